// The new reminder and reminder detail windows over a real database: the subjects offered,
// what shows for each choice, the rows OK writes, and refusals that write nothing.

#include "alerts/alert_messages.h"
#include "alerts/ui/form_newalerte.h"
#include "alerts/ui/form_zoomalerte.h"
#include "core/messages.h"
#include "entries/ui/entry_widgets.h"
#include "tests/support/controls.h"
#include "tests/support/fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

using namespace kt;

namespace {

// Messages default to French, the language a TestContext uses unless told otherwise.
QString msg(int id, bool english = false) { return messageText(id, english); }

void seed(test::TestContext& t)
{
    // One vehicle name is inserted twice, so the new-window test can check that the list shows
    // each name once, in first-seen order.
    for (const char* name : {"Zoe", "Clio", "Zoe"})
        t.db->execute("INSERT INTO VEHICULES (NOM, ALERTE_MOIS, ALERTE_KILO) VALUES (?, 2, 1000)", {name});
    // Drivers in the order of their first record; Clio is also a driver's name.
    const char* drivers[] = {"Paul", nullptr, "Clio", "Paul", " ", "Anne"};
    // Readings rise by 500 from 1000, so odometer order matches the array order. The null and
    // blank-only drivers must not reach the driver list, and the repeated driver must appear only
    // once.
    int reading = 1000;
    for (const char* driver : drivers) {
        t.db->execute("INSERT INTO PLEINS (VEHICULE, TYPE_PLEIN, KILOMETRAGE, DATE1, CHAUFFEUR) VALUES ('Clio', 1, ?, ?, ?)",
                      {reading, QDate(2026, 1, 1), driver ? QVariant(driver) : QVariant()});
        reading += 500;
    }
}

// Each row joins its seven columns with '/', and rows join with " ; " in key order, so a whole
// table compares as one string. NULL columns read as <null> in the expected strings, and an empty
// table gives an empty string.
QString alertRows(test::TestContext& t)
{
    QStringList out;
    for (const QStringList& r : t.rows("SELECT NOM, TYPE, VEHICULE, NEXT_KILOMETRAGE, FREQ_KILO, NEXT_DATE, FREQ_MOIS"
                                       " FROM ALERTES ORDER BY CLE"))
        out << r.join('/');
    return out.join(" ; ");
}

int insertAlert(test::TestContext& t, const QString& name, int kind, const QString& subject, const QVariant& reading,
                const QVariant& period, const QVariant& date, const QVariant& months)
{
    t.db->execute("INSERT INTO ALERTES (NOM, TYPE, VEHICULE, NEXT_KILOMETRAGE, FREQ_KILO, NEXT_DATE, FREQ_MOIS)"
                  " VALUES (?, ?, ?, ?, ?, ?, ?)",
                  {name, kind, subject, reading, period, date, months});
    // The new key is read back as the largest CLE, which relies on each inserted row getting the
    // largest key.
    return t.db->scalar("SELECT MAX(CLE) FROM ALERTES").toInt();
}

template <typename T = QWidget>
T* c(const QWidget& w, const char* name)
{
    return test::control<T>(w, name);
}

void pick(QComboBox* box, const QString& text)
{
    const int index = box->findText(text);
    // On failure QVERIFY2 returns only from this helper. The test is marked failed, but the caller
    // goes on and may report further mismatches.
    QVERIFY2(index >= 0, qPrintable(text));
    box->setCurrentIndex(index);
}

void chooseItem(RadioGroup* group, int index)
{
    // The signal is emitted by hand after the index is set, so the window reacts as it would to a
    // user's click and shows or hides fields through its own handler.
    group->setItemIndex(index);
    Q_EMIT group->itemClicked(index);
}

// Which of the fields the user sees (the window itself need not be on screen).
QString shownFields(const QWidget& w)
{
    // Visibility is tested relative to the window, so fields count as shown even though the window
    // never appears. Expected strings must list names in this fixed order.
    QStringList shown;
    for (const char* name : {"choix_kilo", "kilo_rythme", "kilo_rythme_km", "kilo_debut", "kilo_le_km", "date_rythme",
                             "date_rythme_mois", "date_debut", "date_le_mois"})
        if (c(w, name)->isVisibleTo(&w))
            shown << name;
    return shown.join(' ');
}

}  // namespace

// Drives the new-reminder and reminder-detail windows through their controls and OK handler
// against a seeded database.
class TestAlertEditors : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void newWindowOpensOnAVehicleOdometerReminder()
    {
        test::TestContext t;
        seed(t);
        // A fresh window offers the vehicles with none chosen, the vehicle subject, the odometer
        // mode with a recurring period, and both dates on the context's today with a one-month
        // period.
        TForm_newalerte w(*t.ctx);
        QCOMPARE(w.windowTitle(), QString("Détail d'une alerte"));
        QCOMPARE(test::comboItems(*w.liste_vehicule), QStringList({"Zoe", "Clio"}));
        QCOMPARE(w.liste_vehicule->currentIndex(), -1);
        QCOMPARE(w.type_alerte->itemIndex(), 0);
        QVERIFY(w.choix_kilo->isChecked());
        QCOMPARE(w.kilo_rythme->itemIndex(), 0);
        QCOMPARE(w.date_debut->date(), t.ctx->today());
        QCOMPARE(w.date_le_mois->date(), t.ctx->today());
        QCOMPARE(w.date_rythme_mois->value(), 1);
        QCOMPARE(shownFields(w), QString("choix_kilo kilo_rythme kilo_rythme_km kilo_debut"));
        QCOMPARE(w.Label_vehicule->text(), QString("Véhicule :"));
        // The calendar's today button in French.
        QCOMPARE(w.date_debut->calendar()->todayButton()->text(), QString("Aujourd'hui"));
        QVERIFY(w.date_debut->calendar()->todayButton()->minimumWidth() >= 80);
    }

    void choicesShowTheirFields()
    {
        test::TestContext t;
        seed(t);
        TForm_newalerte w(*t.ctx);
        // Item 1 of the odometer choice replaces the period and start fields with the single
        // due-reading field.
        chooseItem(w.kilo_rythme, 1);
        QCOMPARE(shownFields(w), QString("choix_kilo kilo_rythme kilo_le_km"));
        // Switching mode selects item 0 of the new mode's choice and clears the other choice to
        // -1. choix_kilo stays in the shown list throughout.
        w.choix_date->click();
        QCOMPARE(w.date_rythme->itemIndex(), 0);
        QCOMPARE(w.kilo_rythme->itemIndex(), -1);
        QCOMPARE(shownFields(w), QString("choix_kilo date_rythme date_rythme_mois date_debut"));
        chooseItem(w.date_rythme, 1);
        QCOMPARE(shownFields(w), QString("choix_kilo date_rythme date_le_mois"));
        w.choix_kilo->click();
        QCOMPARE(w.kilo_rythme->itemIndex(), 0);
        QCOMPARE(w.date_rythme->itemIndex(), -1);
        QCOMPARE(shownFields(w), QString("choix_kilo kilo_rythme kilo_rythme_km kilo_debut"));
    }

    void driverSubjectListsTheLogbookDrivers()
    {
        test::TestContext t;
        seed(t);
        TForm_newalerte w(*t.ctx);
        // The driver subject fills the list from the logbook's drivers in first-record order,
        // keeping the one named like a vehicle and dropping the null and blank ones. It forces the
        // date mode and hides choix_kilo. Going back to item 0 restores the vehicles and the
        // odometer mode.
        chooseItem(w.type_alerte, 1);
        QCOMPARE(test::comboItems(*w.liste_vehicule), QStringList({"Paul", "Clio", "Anne"}));
        QCOMPARE(w.Label_vehicule->text(), QString("Chauffeur :"));
        QCOMPARE(w.liste_vehicule->toolTip(), QString("Liste des chauffeurs"));
        QVERIFY(w.choix_date->isChecked());
        QCOMPARE(shownFields(w), QString("date_rythme date_rythme_mois date_debut"));
        chooseItem(w.type_alerte, 0);
        QCOMPARE(test::comboItems(*w.liste_vehicule), QStringList({"Zoe", "Clio"}));
        QVERIFY(w.choix_kilo->isChecked());
        QCOMPARE(w.Label_vehicule->text(), QString("Véhicule :"));
    }

    void newReminderWritesItsKind_data()
    {
        QTest::addColumn<bool>("driver");
        QTest::addColumn<bool>("byDate");
        QTest::addColumn<bool>("once");
        QTest::addColumn<QString>("row");
        // Each row name is the TYPE its combination writes. Odometer kinds take the due reading
        // from kilo_debut and the period from kilo_rythme_km, or kilo_le_km alone when once. Date
        // kinds take date_debut with six months, or date_le_mois alone. Driver kinds mirror the
        // vehicle date kinds.
        QTest::newRow("11") << false << false << false << "Pneus/11/Clio/20000/10000/<null>/<null>";
        QTest::newRow("12") << false << false << true << "Pneus/12/Clio/45000/<null>/<null>/<null>";
        QTest::newRow("21") << false << true << false << "Pneus/21/Clio/<null>/<null>/2026-04-30/6";
        QTest::newRow("22") << false << true << true << "Pneus/22/Clio/<null>/<null>/2026-06-01/<null>";
        QTest::newRow("51") << true << true << false << "Pneus/51/Clio/<null>/<null>/2026-04-30/6";
        QTest::newRow("52") << true << true << true << "Pneus/52/Clio/<null>/<null>/2026-06-01/<null>";
    }

    void newReminderWritesItsKind()
    {
        QFETCH(bool, driver);
        QFETCH(bool, byDate);
        QFETCH(bool, once);
        QFETCH(QString, row);
        test::TestContext t;
        seed(t);
        TForm_newalerte w(*t.ctx);
        if (driver)
            chooseItem(w.type_alerte, 1);
        pick(w.liste_vehicule, "Clio");
        // Every field is filled whatever the choice, so the expected rows also show that the
        // unchosen fields are never written. The blanks around the name are trimmed on save.
        w.entretien->setText("  Pneus ");
        w.kilo_rythme_km->setText("10000");
        w.kilo_debut->setText("20000");
        w.kilo_le_km->setText("45000");
        w.date_rythme_mois->setValue(6);
        w.date_debut->setDate(QDate(2026, 4, 30));
        w.date_le_mois->setDate(QDate(2026, 6, 1));
        // A driver subject is already in date mode, so only a vehicle reminder needs the date
        // button.
        if (byDate && !driver)
            w.choix_date->click();
        if (byDate)
            chooseItem(w.date_rythme, once ? 1 : 0);
        else
            chooseItem(w.kilo_rythme, once ? 1 : 0);
        w.LMDShapeButton1Click();
        QCOMPARE(t.prompts.messages, QStringList());
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(alertRows(t), row);
    }

    void refusalsWriteNothing_data()
    {
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("period");
        QTest::addColumn<QString>("message");
        // Each refusal shows one message, leaves the result rejected and the table unchanged. A
        // blank-only name gives 36, no chosen vehicle gives 52, and a name already used on that
        // vehicle gives 35. A twelve-digit period gives its own message. The reserved name with a
        // leading blank gives 34, so trimming comes before the reserved-name check.
        QTest::newRow("blank name") << "Clio" << "   " << "5000" << msg(36);
        QTest::newRow("no vehicle") << "" << "Pneus" << "5000" << msg(52);
        QTest::newRow("duplicate") << "Clio" << "Vidange" << "5000" << msg(35);
        QTest::newRow("12-digit period") << "Clio" << "Pneus" << "123456789012" << distancePeriodTooLargeMessage(false);
        QTest::newRow("reserved") << "Clio" << " Vidange à effectuer" << "5000" << msg(34);
    }

    void refusalsWriteNothing()
    {
        QFETCH(QString, subject);
        QFETCH(QString, name);
        QFETCH(QString, period);
        QFETCH(QString, message);
        test::TestContext t;
        seed(t);
        // This existing reminder is what the duplicate row clashes with; the other rows use
        // another name.
        insertAlert(t, "Vidange", 12, "Clio", 9000, {}, {}, {});
        const QString before = alertRows(t);
        TForm_newalerte w(*t.ctx);
        if (!subject.isEmpty())
            pick(w.liste_vehicule, subject);
        w.entretien->setText(name);
        w.kilo_rythme_km->setText(period);
        w.kilo_debut->setText("1000");
        w.LMDShapeButton1Click();
        QCOMPARE(t.prompts.messages, QStringList{message});
        QCOMPARE(w.result(), int(QDialog::Rejected));
        // The field keeps the text as typed, even when the saved name would have been trimmed.
        QCOMPARE(w.entretien->text(), name);
        QCOMPARE(alertRows(t), before);
    }

    // The duplicate check compares subject names alone, so a driver named like a vehicle clashes
    // with that vehicle's reminder, while another driver is accepted.
    void sameNameOnAVehicleAndADriverOfThatName()
    {
        test::TestContext t;
        seed(t);
        insertAlert(t, "Contrôle", 12, "Clio", 9000, {}, {}, {});
        TForm_newalerte w(*t.ctx);
        chooseItem(w.type_alerte, 1);
        pick(w.liste_vehicule, "Clio");
        w.entretien->setText("Contrôle");
        w.LMDShapeButton1Click();
        QCOMPARE(t.prompts.messages, QStringList{msg(35)});
        t.prompts.messages.clear();
        pick(w.liste_vehicule, "Paul");
        w.LMDShapeButton1Click();
        QCOMPARE(t.prompts.messages, QStringList());
        // Nothing else was set, so the row takes the defaults: the context's today, 2026-03-15, as
        // start date and one month as period.
        QVERIFY(alertRows(t).endsWith("Contrôle/51/Paul/<null>/<null>/2026-03-15/1"));
    }

    void textTheLogbookCannotHoldIsRefused()
    {
        test::TestContext t;
        seed(t);
        TForm_newalerte w(*t.ctx);
        pick(w.liste_vehicule, "Clio");
        // The refusal quotes the whole name in its single message and writes no row.
        w.entretien->setText("Pneus ✓");
        w.kilo_rythme_km->setText("5000");
        w.kilo_debut->setText("1000");
        w.LMDShapeButton1Click();
        QCOMPARE(t.prompts.messages.size(), 1);
        QVERIFY(t.prompts.messages.first().contains("Pneus ✓"));
        QCOMPARE(w.result(), int(QDialog::Rejected));
        QCOMPARE(alertRows(t), QString());
    }

    void detailShowsEachKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("fields");
        QTest::addColumn<QString>("label");
        // Each kind shows its own fields. The driver kinds hide choix_kilo and change the subject
        // label.
        QTest::newRow("11") << 11 << "choix_kilo kilo_rythme kilo_rythme_km kilo_debut" << "Véhicule :";
        QTest::newRow("12") << 12 << "choix_kilo kilo_rythme kilo_le_km" << "Véhicule :";
        QTest::newRow("21") << 21 << "choix_kilo date_rythme date_rythme_mois date_debut" << "Véhicule :";
        QTest::newRow("22") << 22 << "choix_kilo date_rythme date_le_mois" << "Véhicule :";
        QTest::newRow("51") << 51 << "date_rythme date_rythme_mois date_debut" << "Chauffeur :";
        QTest::newRow("52") << 52 << "date_rythme date_le_mois" << "Chauffeur :";
    }

    void detailShowsEachKind()
    {
        QFETCH(int, kind);
        QFETCH(QString, fields);
        QFETCH(QString, label);
        test::TestContext t;
        // Every column is filled, so each kind must pick its own values. 60000 becomes the start
        // or due reading, 30000 the distance period, 2027-01-31 the start or due date, and 24 the
        // month period.
        const int key = insertAlert(t, "Courroie", kind, "Clio", 60000, 30000, QDate(2027, 1, 31), 24);
        // The key is set before the window is built, since the window loads that row while it is
        // constructed.
        t.session.currentAlertKey = key;
        TForm_zoomalerte w(*t.ctx);
        QCOMPARE(w.entretien->text(), QString("Courroie"));
        QCOMPARE(w.vehicule->text(), QString("Clio"));
        QVERIFY(w.vehicule->isReadOnly());
        QCOMPARE(shownFields(w), fields);
        QCOMPARE(w.Label_vehicule->text(), label);
        if (kind == 11) {
            QCOMPARE(w.kilo_rythme_km->text(), QString("30000"));
            QCOMPARE(w.kilo_debut->text(), QString("60000"));
        }
        if (kind == 12)
            QCOMPARE(w.kilo_le_km->text(), QString("60000"));
        if (kind == 21 || kind == 51) {
            QCOMPARE(w.date_rythme_mois->value(), 24);
            QCOMPARE(w.date_debut->date(), QDate(2027, 1, 31));
        }
        if (kind == 22 || kind == 52)
            QCOMPARE(w.date_le_mois->date(), QDate(2027, 1, 31));

        // Saved unchanged: not a duplicate of itself, and the same kind.
        w.LMDShapeButton1Click();
        QCOMPARE(t.prompts.messages, QStringList());
        QCOMPARE(w.result(), int(QDialog::Accepted));
        // The table holds only this row, so its TYPE and subject show that the save kept both.
        QCOMPARE(t.rows("SELECT TYPE, VEHICULE FROM ALERTES").first(), QStringList({QString::number(kind), "Clio"}));
    }

    void detailMovesAVehicleReminderFromOdometerToDate()
    {
        test::TestContext t;
        // The first rename below must clash with this second reminder's name.
        const int key = insertAlert(t, "Courroie", 11, "Clio", 60000, 30000, {}, {});
        insertAlert(t, "Pneus", 12, "Clio", 9000, {}, {}, {});
        t.session.currentAlertKey = key;
        TForm_zoomalerte w(*t.ctx);
        w.entretien->setText("Pneus");
        w.LMDShapeButton1Click();
        QCOMPARE(t.prompts.messages, QStringList{msg(35)});
        t.prompts.messages.clear();

        // The blanks around the new name are trimmed. Moving to date mode with a recurring period
        // turns kind 11 into 21 and clears both odometer columns. The leap day 2028-02-29 is
        // stored as given.
        w.entretien->setText(" Courroie de distribution ");
        w.choix_date->click();
        w.date_rythme_mois->setValue(48);
        w.date_debut->setDate(QDate(2028, 2, 29));
        w.LMDShapeButton1Click();
        QCOMPARE(t.prompts.messages, QStringList());
        QCOMPARE(alertRows(t), QString("Courroie de distribution/21/Clio/<null>/<null>/2028-02-29/48 ; "
                                       "Pneus/12/Clio/9000/<null>/<null>/<null>"));
    }

    void detailOfAReminderDeletedMeanwhileSavesNothing()
    {
        test::TestContext t;
        const int key = insertAlert(t, "Courroie", 12, "Clio", 60000, {}, {}, {});
        t.session.currentAlertKey = key;
        TForm_zoomalerte w(*t.ctx);
        // The row disappears after the window has loaded it. OK then reports message 12 and writes
        // no new row.
        t.db->execute("DELETE FROM ALERTES");
        w.LMDShapeButton1Click();
        QCOMPARE(t.prompts.messages, QStringList{msg(12)});
        QCOMPARE(w.result(), int(QDialog::Rejected));
        QCOMPARE(alertRows(t), QString());
    }

    void englishTexts()
    {
        test::ContextOptions options;
        options.english = true;
        test::TestContext t(options);
        // Miles change the wording of the odometer choice, which the check below reads from the
        // choice's second radio button.
        t.settings.distanceUnit = DistanceUnit::Miles;
        seed(t);
        TForm_newalerte w(*t.ctx);
        QCOMPARE(w.windowTitle(), QString("Reminder detail"));
        QCOMPARE(w.choix_kilo->text(), QString("Check odometer"));
        const auto items = w.kilo_rythme->findChildren<QRadioButton*>();
        QCOMPARE(items.at(1)->text(), QString("By Mile :"));
        QCOMPARE(w.LMDShapeButton2->text(), QString("&Cancel"));
        QCOMPARE(w.date_debut->calendar()->todayButton()->text(), QString("Today"));
        pick(w.liste_vehicule, "Clio");
        // With a vehicle chosen but no name, OK refuses with the English form of message 36.
        w.LMDShapeButton1Click();
        QCOMPARE(t.prompts.messages, QStringList{msg(36, true)});
    }
};

QTEST_MAIN(TestAlertEditors)
#include "test_alert_editors.moc"
