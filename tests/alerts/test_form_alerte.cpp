// The reminder list over a real database: modes and subject filters, acknowledging, the
// windows it opens, deleting, reminders left without their vehicle, and the column widths.

#include "alerts/alert_messages.h"
#include "alerts/ui/form_alerte.h"
#include "alerts/ui/form_newalerte.h"
#include "core/language_switch.h"
#include "core/messages.h"
#include "core/settings_store.h"
#include "entries/ui/entry_widgets.h"
#include "tests/support/controls.h"
#include "tests/support/fixture.h"
#include "tests/support/pdf_text.h"
#include "tests/support/preview_watcher.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

using namespace kt;

namespace {

QString msg(int id, bool english = false) { return messageText(id, english); }

int addAlert(test::TestContext& t, const QString& subject, const QString& name, int kind, const QVariant& reading,
             const QVariant& period, const QVariant& date, const QVariant& months)
{
    t.db->execute("INSERT INTO ALERTES (VEHICULE, NOM, TYPE, NEXT_KILOMETRAGE, FREQ_KILO, NEXT_DATE, FREQ_MOIS)"
                  " VALUES (?, ?, ?, ?, ?, ?, ?)",
                  {subject, name, kind, reading, period, date, months});
    return t.db->scalar("SELECT MAX(CLE) FROM ALERTES").toInt();
}

// Today is 15 March 2026. Clio has reached 10,000 km and warns 1,000 km or 2 months ahead.
void seed(test::TestContext& t)
{
    t.db->execute("INSERT INTO VEHICULES (NOM, ALERTE_MOIS, ALERTE_KILO) VALUES ('Clio', 2, 1000)");
    t.db->execute("INSERT INTO PLEINS (VEHICULE, TYPE_PLEIN, KILOMETRAGE, DATE1) VALUES ('Clio', 1, 10000, ?)",
                  {QDate(2026, 1, 10)});
    // Its 500 period is what one acknowledgement adds to the 9,000 due, as
    // acknowledgingMovesByOnePeriod traces.
    addAlert(t, "Clio", "Pneus", 11, 9000, 500, {}, {});                     // overdue by 1,000
    // 50,000 due less the 10,000 reached leaves the 40,000 shown as "dans 40000 Kms", well outside
    // Clio's 1,000 km window.
    addAlert(t, "Clio", "Courroie", 12, 50000, {}, {}, {});                  // far off
    addAlert(t, "Paul", "Permis", 52, {}, {}, QDate(2026, 4, 1), {});        // within the drivers' 2 months
    addAlert(t, "Anne", "Visite", 51, {}, {}, QDate(2027, 1, 1), 12);        // far off
    // Type 31 keeps no reading of its own; its status comes from the 15,000 period against the
    // 10,000 reached, and acknowledging or zooming it opens other windows.
    addAlert(t, "Clio", "Vidange à effectuer", 31, {}, 15000, {}, {});       // due at 15,000: 5,000 to go
}

// Each top-level row as subject|name|status, the three columns in order, which is the form every
// expected row in these tests is written in.
QStringList lines(const TForm_alerte& w)
{
    QStringList out;
    for (int i = 0; i < w.liste_alerte->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = w.liste_alerte->topLevelItem(i);
        out << item->text(0) + '|' + item->text(1) + '|' + item->text(2);
    }
    return out;
}

// Matches on the name column only, so two subjects sharing a name would return the first; an empty
// string is what the tests read as "not listed".
QString lineOf(const TForm_alerte& w, const QString& name)
{
    for (const QString& line : lines(w))
        if (line.section('|', 1, 1) == name)
            return line;
    return QString();
}

// The first row whose name column matches exactly becomes the current item, which acknowledge,
// zoom and delete all act on.
void select(TForm_alerte& w, const QString& name)
{
    const auto items = w.liste_alerte->findItems(name, Qt::MatchExactly, 1);
    QVERIFY2(!items.isEmpty(), qPrintable(name));
    w.liste_alerte->setCurrentItem(items.first());
}

// Mode 0 is imminent and 1 all; subjects 0 all, 1 vehicles, 2 drivers, as the data rows below
// show; affiche rebuilds the list from the database.
void show(TForm_alerte& w, int mode, int subjects)
{
    w.type_alarme->setItemIndex(mode);
    w.type_alerte->setItemIndex(subjects);
    w.affiche();
}

// Runs the action; the first modal window it opens is handed to onOpen (or closed), and its
// class name is returned.
QString modalOpenedBy(const std::function<void()>& action, const std::function<void(QDialog*)>& onOpen = {})
{
    // The test's message texts are taken from the same table the form uses, in French unless
    // asked, so prompt checks follow wording changes.
    QString opened;
    QTimer timer;
    // The action blocks inside the dialog's own event loop, which keeps running timers, so polling
    // every 20 ms is how the handler gets control while the dialog is up.
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!modal)
            return;
        // Stopped first so a second modal opened by onOpen, or the same one seen again, is not
        // handled twice.
        timer.stop();
        opened = QString::fromLatin1(modal->metaObject()->className());
        if (onOpen)
            onOpen(modal);
        // onOpen may already have closed the dialog by a button; rejecting only a still-visible
        // one lets the action return either way.
        if (modal->isVisible())
            modal->reject();
    });
    // Started before the action because the action does not return until the modal closes.
    timer.start();
    action();
    return opened;
}

// Three columns only: subject, name, status.
QList<int> widths(const TForm_alerte& w)
{
    QList<int> out;
    for (int i = 0; i < 3; ++i)
        out << w.liste_alerte->header()->sectionSize(i);
    return out;
}

}  // namespace

class TestFormAlerte : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void modesAndSubjects_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("subjects");
        // Rows are compared as sets, so their order here does not matter; the test checks ordering
        // separately.
        QTest::addColumn<QStringList>("expected");
        const QString pneus = "Clio|Pneus|depuis 1000 Kms";
        const QString courroie = "Clio|Courroie|dans 40000 Kms";
        const QString vidange = "Clio|Vidange à effectuer|dans 5000 Kms";
        const QString permis = "Paul|Permis|le 01/04/2026";
        const QString visite = "Anne|Visite|le 01/01/2027";
        // Imminent keeps Pneus, overdue, and Permis, 17 days ahead; Courroie at 40,000 and Vidange
        // at 5,000 to go are outside the 1,000 km window, and Visite is months away.
        QTest::newRow("imminent, all") << 0 << 0 << QStringList{pneus, permis};
        QTest::newRow("imminent, vehicles") << 0 << 1 << QStringList{pneus};
        QTest::newRow("imminent, drivers") << 0 << 2 << QStringList{permis};
        QTest::newRow("all, all") << 1 << 0 << QStringList{visite, pneus, courroie, vidange, permis};
        QTest::newRow("all, vehicles") << 1 << 1 << QStringList{pneus, courroie, vidange};
        QTest::newRow("all, drivers") << 1 << 2 << QStringList{visite, permis};
    }

    void modesAndSubjects()
    {
        QFETCH(int, mode);
        QFETCH(int, subjects);
        QFETCH(QStringList, expected);
        test::TestContext t;
        seed(t);
        TForm_alerte w(*t.ctx);
        // A new window opens in imminent mode over all subjects.
        QCOMPARE(w.type_alarme->itemIndex(), 0);
        QCOMPARE(w.type_alerte->itemIndex(), 0);
        show(w, mode, subjects);
        QStringList got = lines(w);
        // Grouped by subject in ascending order; within one subject the database's order.
        QStringList subjectsListed;
        for (const QString& line : got)
            subjectsListed << line.section('|', 0, 0);
        QStringList sortedSubjects = subjectsListed;
        std::sort(sortedSubjects.begin(), sortedSubjects.end());
        // Only the subject column is checked for order, so rows of one subject may come in any
        // order.
        QCOMPARE(subjectsListed, sortedSubjects);
        std::sort(got.begin(), got.end());
        std::sort(expected.begin(), expected.end());
        QCOMPARE(got, expected);
    }

    void emptyListAndNoSelection()
    {
        test::TestContext t;
        TForm_alerte w(*t.ctx);
        QCOMPARE(lines(w), QStringList());
        // With nothing selected, acknowledging is the only action that shows a message; zoom,
        // delete and print stay silent, which the count of one proves.
        w.Acquitter1Click();
        QCOMPARE(t.prompts.messages, QStringList{msg(6)});
        w.liste_alerteDblClick();
        w.Supprime1Click();
        w.LMDShapeButton3Click();  // printing an empty list does nothing
        QCOMPARE(t.prompts.messages.size(), 1);
    }

    void acknowledgingMovesByOnePeriod()
    {
        test::TestContext t;
        seed(t);
        // Type 21 dated 31 December 2025 with a one-month period; being past, it shows even in the
        // default imminent mode.
        addAlert(t, "Clio", "Assurance", 21, {}, {}, QDate(2025, 12, 31), 1);
        TForm_alerte w(*t.ctx);
        QCOMPARE(lineOf(w, "Pneus"), QString("Clio|Pneus|depuis 1000 Kms"));
        select(w, "Pneus");
        w.Acquitter1Click();
        // One period of 500 on: still overdue, by 500.
        QCOMPARE(lineOf(w, "Pneus"), QString("Clio|Pneus|depuis 500 Kms"));
        QCOMPARE(t.rows("SELECT NEXT_KILOMETRAGE FROM ALERTES WHERE NOM='Pneus'").first().first(), QString("9500"));

        // Selected again because acknowledging rebuilds the list and the earlier item is gone.
        select(w, "Assurance");
        w.Acquitter1Click();
        // 31 December plus one month gives 31 January 2026, still before 15 March, hence "depuis
        // le".
        QCOMPARE(lineOf(w, "Assurance"), QString("Clio|Assurance|depuis le 31/01/2026"));
        select(w, "Assurance");
        w.Acquitter1Click();
        // 31 January plus one month lands on 28 February: the day is clamped to the month's end.
        QCOMPARE(lineOf(w, "Assurance"), QString("Clio|Assurance|depuis le 28/02/2026"));
        QCOMPARE(t.prompts.messages, QStringList());
    }

    // Permis has no period, so acknowledging deletes its row instead of moving it.
    void acknowledgingAOneTimeReminderRemovesIt()
    {
        test::TestContext t;
        seed(t);
        TForm_alerte w(*t.ctx);
        select(w, "Permis");
        w.Acquitter1Click();
        QCOMPARE(lineOf(w, "Permis"), QString());
        QCOMPARE(t.rows("SELECT COUNT(*) FROM ALERTES WHERE NOM='Permis'").first().first(), QString("0"));
    }

    void acknowledgingBeyondTheColumnsIsRefused_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QVariant>("reading");
        QTest::addColumn<QVariant>("date");
        // The fill-up at 2,147,483,600 makes the reminder due; 2,147,483,000 plus the 1,000 period
        // would pass 2,147,483,647, the largest INTEGER.
        QTest::newRow("reading past INTEGER") << 11 << QVariant(2147483000) << QVariant();
        // 1 December 9999 plus one month would fall in year 10000.
        QTest::newRow("date past 9999") << 21 << QVariant() << QVariant(QDate(9999, 12, 1));
    }

    void acknowledgingBeyondTheColumnsIsRefused()
    {
        QFETCH(int, kind);
        QFETCH(QVariant, reading);
        QFETCH(QVariant, date);
        test::TestContext t;
        t.db->execute("INSERT INTO VEHICULES (NOM, ALERTE_MOIS, ALERTE_KILO) VALUES ('Clio', 2, 1000)");
        t.db->execute("INSERT INTO PLEINS (VEHICULE, TYPE_PLEIN, KILOMETRAGE, DATE1) VALUES ('Clio', 1, 2147483600, ?)",
                      {QDate(2026, 1, 10)});
        addAlert(t, "Clio", "Loin", kind, reading, 1000, date, 1);
        const auto before = t.rows("SELECT * FROM ALERTES");
        TForm_alerte w(*t.ctx);
        show(w, 1, 0);
        select(w, "Loin");
        w.Acquitter1Click();
        QCOMPARE(t.prompts.messages, QStringList{acknowledgeOutOfRangeMessage(false)});
        // Refused before any write: every column of every row is as before and the line stays
        // listed.
        QCOMPARE(t.rows("SELECT * FROM ALERTES"), before);
        QVERIFY(!lineOf(w, "Loin").isEmpty());
    }

    void oilChangeLineOpensTheMaintenanceEntry()
    {
        test::TestContext t;
        seed(t);
        t.db->execute("INSERT INTO VEHICULES (NOM, ALERTE_MOIS, ALERTE_KILO) VALUES ('Zoe', 2, 1000)");
        // The last vehicle used is Zoe, so proposing Clio shows the window takes the reminder's
        // vehicle.
        t.settings.lastCar = "Zoe";
        const auto before = t.rows("SELECT * FROM ALERTES");
        TForm_alerte w(*t.ctx);
        show(w, 1, 0);
        select(w, "Vidange à effectuer");
        QString vehicleProposed;
        const QString opened = modalOpenedBy([&] { w.Acquitter1Click(); }, [&](QDialog* d) {
            vehicleProposed = test::control<QComboBox>(*d, "liste_vehicule")->currentText();
        });
        QCOMPARE(opened, QString("kt::TForm_entretien"));
        QCOMPARE(vehicleProposed, QString("Clio"));
        // The entry window was only cancelled here, so the reminder is left as it was.
        QCOMPARE(t.rows("SELECT * FROM ALERTES"), before);
        QCOMPARE(t.prompts.messages, QStringList());
    }

    void zoomOpensTheDetailOrTheVehicle()
    {
        test::TestContext t;
        seed(t);
        // Read before the form opens, to check the zoom hands this same key to the detail window
        // through the session.
        const int key = t.db->scalar("SELECT CLE FROM ALERTES WHERE NOM='Pneus'").toInt();
        TForm_alerte w(*t.ctx);
        show(w, 1, 0);
        select(w, "Pneus");
        QString shownName;
        QString opened = modalOpenedBy([&] { w.liste_alerteDblClick(); }, [&](QDialog* d) {
            shownName = test::control<QLineEdit>(*d, "entretien")->text();
            test::control<QLineEdit>(*d, "entretien")->setText("Pneus hiver");
            // Saving the new name in the detail window must rebuild the list, which the next line
            // shows.
            test::control<QPushButton>(*d, "LMDShapeButton1")->click();
        });
        QCOMPARE(opened, QString("kt::TForm_zoomalerte"));
        QCOMPARE(t.session.currentAlertKey, key);
        QCOMPARE(shownName, QString("Pneus"));
        QCOMPARE(lineOf(w, "Pneus hiver"), QString("Clio|Pneus hiver|depuis 1000 Kms"));  // refreshed

        select(w, "Vidange à effectuer");
        // An oil-change line opens the vehicle window instead, with its vehicle named in the
        // session.
        opened = modalOpenedBy([&] { w.liste_alerteDblClick(); });
        QCOMPARE(opened, QString("kt::TForm_car"));
        QCOMPARE(t.session.nameUnderEdit, QString("Clio"));
    }

    void newReminderShowsInTheList()
    {
        test::TestContext t;
        seed(t);
        TForm_alerte w(*t.ctx);
        const QString opened = modalOpenedBy([&] { w.Nouveau1Click(); }, [&](QDialog* d) {
            auto* editor = qobject_cast<TForm_newalerte*>(d);
            // Clio is the only vehicle seeded, so index 0 is Clio.
            editor->liste_vehicule->setCurrentIndex(0);
            editor->entretien->setText("Vignette");
            editor->kilo_rythme->setItemIndex(1);
            // 10,500 due against the 10,000 reached gives "dans 500 Kms".
            editor->kilo_le_km->setText("10500");
            editor->LMDShapeButton1Click();
        });
        QCOMPARE(opened, QString("kt::TForm_newalerte"));
        QCOMPARE(lineOf(w, "Vignette"), QString("Clio|Vignette|dans 500 Kms"));
    }

    void deleteFindsTheLineByNameAndSubject()
    {
        test::TestContext t;
        seed(t);
        addAlert(t, "Clio", "Change oil", 32, {}, {}, {}, 6);  // written in English: not found in French
        TForm_alerte w(*t.ctx);
        show(w, 1, 0);
        select(w, "Courroie");
        w.Supprime1Click();
        QCOMPARE(lineOf(w, "Courroie"), QString());
        select(w, "Vidange à effectuer");
        w.Supprime1Click();
        // Deleting the French oil-change line leaves the English-named one, the only row left
        // among types 31 to 39.
        QCOMPARE(t.rows("SELECT NOM FROM ALERTES WHERE TYPE>30 AND TYPE<40"), QList<QStringList>{{"Change oil"}});
        QCOMPARE(t.prompts.messages, QStringList());
        // Deleting asks no question and shows no message.
        QVERIFY(t.prompts.questions.isEmpty());
    }

    // A reminder whose vehicle or driver is gone is still listed in all mode, so that it can be
    // deleted; in imminent mode it follows the usual rules.
    void remindersOfAGoneSubjectCanBeDeleted()
    {
        test::TestContext t;
        addAlert(t, "Ghost", "Contrôle", 12, 5000, {}, {}, {});
        addAlert(t, "Ghost", "Vidange à effectuer", 32, {}, {}, {}, 6);
        addAlert(t, "Nobody", "Permis", 52, {}, {}, QDate(2030, 1, 1), {});
        TForm_alerte w(*t.ctx);
        // Nothing is listed in the default imminent mode, since none of these three is due soon.
        QCOMPARE(lines(w), QStringList());
        show(w, 1, 0);
        QStringList got = lines(w);
        std::sort(got.begin(), got.end());
        // With no fill-up, Contrôle's full 5,000 is left; the oil-change line, having no vehicle
        // to measure from, says so in its status.
        QCOMPARE(got, QStringList({"Ghost|Contrôle|dans 5000 Kms", "Ghost|Vidange à effectuer|véhicule introuvable",
                                   "Nobody|Permis|le 01/01/2030"}));
        // Each is selected afresh since every deletion rebuilds the list.
        for (const char* name : {"Contrôle", "Vidange à effectuer", "Permis"}) {
            select(w, name);
            w.Supprime1Click();
        }
        QCOMPARE(lines(w), QStringList());
        QCOMPARE(t.rows("SELECT COUNT(*) FROM ALERTES").first().first(), QString("0"));
    }

    void columnWidthsAndLanguageSwitch()
    {
        test::TestContext t;
        {
            TForm_alerte w(*t.ctx);
            QCOMPARE(widths(w), QList<int>({120, 130, 250}));
            w.liste_alerte->header()->resizeSection(0, 200);
            // Closing by reject leaves the stored widths untouched, as the next window's defaults
            // show.
            w.reject();  // Escape: nothing kept
        }
        {
            TForm_alerte w(*t.ctx);
            QCOMPARE(widths(w), QList<int>({120, 130, 250}));
            w.liste_alerte->header()->resizeSection(0, 200);
            // The close button accepts, and only then are the widths stored, each as the column
            // title and its width.
            w.LMDShapeButton1Click();
            QCOMPARE(w.result(), int(QDialog::Accepted));
        }
        // Column 1 is also stored; 0 and 2 are enough to show the format.
        QCOMPARE(t.store->readString("Grid/List_Reminder", "0").value_or(""), QString("Véhicule/Chauffeur,200"));
        QCOMPARE(t.store->readString("Grid/List_Reminder", "2").value_or(""), QString("Commentaires,250"));
        {
            TForm_alerte w(*t.ctx);
            QCOMPARE(widths(w), QList<int>({200, 130, 250}));
        }
        // After switching to English the widths stored under the French titles are not applied,
        // and the English titles show.
        recordLanguageChoice(*t.store, true);
        t.settings.english = true;
        TForm_alerte w(*t.ctx);
        QCOMPARE(widths(w), QList<int>({120, 130, 250}));
        QCOMPARE(w.liste_alerte->headerItem()->text(1), QString("Task"));
    }

    void scaledWindow()
    {
        test::TestContext t;  // a 1280-pixel screen
        t.settings.scale = true;
        TForm_alerte w(*t.ctx);
        // 120, 130 and 250 each multiplied by 1.6.
        QCOMPARE(widths(w), QList<int>({192, 208, 400}));
    }

    void englishTexts()
    {
        test::ContextOptions options;
        options.english = true;
        test::TestContext t(options);
        seed(t);
        TForm_alerte w(*t.ctx);
        QCOMPARE(w.windowTitle(), QString("Maintenance reminders"));
        QCOMPARE(w.type_alarme->title(), QString("Display :"));
        QCOMPARE(QStringList({w.Acquitter1->text(), w.Nouveau1->text(), w.Zoom1->text(), w.Supprime1->text()}),
                 QStringList({"&Confirm", "&New", "&Details", "&Delete"}));
        QCOMPARE(w.LMDShapeButton2->text(), QString("&Help"));
        QCOMPARE(lineOf(w, "Pneus"), QString("Clio|Pneus|due at 1000 Kms"));
        // No row is selected, so this is the no-selection message, in English.
        w.Acquitter1Click();
        QCOMPARE(t.prompts.messages, QStringList{msg(6, true)});
    }

    // The print button previews what the list shows, titled by its mode and subjects; the
    // preview saves the same page as a PDF.
    void printsTheListShown()
    {
        test::TestContext t;
        seed(t);
        TForm_alerte w(*t.ctx);
        // All mode over drivers: Permis and Visite, no vehicle reminder.
        show(w, 1, 2);
        QVERIFY(w.LMDShapeButton3->isEnabled());
        // The watcher takes the preview the button opens and saves its page to the given path.
        test::PreviewWatcher watcher;
        watcher.savePdfTo = t.folder() + "/alertes.pdf";
        w.LMDShapeButton3->click();
        QCOMPARE(watcher.previews.size(), 1);
        // The alert list prints in portrait.
        QVERIFY(!watcher.previews[0].landscape);
        const QList<test::PdfPage> pages = test::readPdf(watcher.savePdfTo);
        QCOMPARE(pages.size(), 1);
        QVERIFY(pages[0].find("Liste des alertes (Chauffeurs)"));
        QVERIFY(pages[0].find("Permis") && pages[0].find("Visite") && !pages[0].find("Pneus"));
        QVERIFY(t.prompts.messages.isEmpty());
    }
};

QTEST_MAIN(TestFormAlerte)
#include "test_form_alerte.moc"
