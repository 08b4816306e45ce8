// The vehicle windows: adding, renaming and deleting with their checks and what follows in the
// logbook and the reminders; the details window and the oil-change reminder it writes.

#include "core/default_names.h"
#include "core/messages.h"
#include "reference/ui/form_car.h"
#include "reference/ui/form_nouveau.h"
#include "reference/ui/form_vehicule.h"
#include "tests/support/controls.h"
#include "tests/support/fixture.h"
#include "tests/support/focus_chain.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTest>

using namespace kt;

namespace {

// Looks up the message text for an id, in French unless english is set, so the expected prompts
// follow whatever messageText returns.
QString msg(int id, bool english = false) { return messageText(id, english); }

// Builds the expected French refusal for an unstorable text: %1 takes the whole text and %2 the
// characters it refused, in that order.
QString refused(const QString& text, const QString& characters)
{
    return QString("Le texte « %1 » contient des caractères que Kilotrak ne peut pas enregistrer : %2").arg(text, characters);
}

// Inserts one vehicle with margins of 2 months and 1500 by default; passing an empty QVariant
// stores NULL, as detailsShowTheVehicle does for the distance margin.
void addVehicleRow(test::TestContext& t, const QString& name, const QVariant& months = 2,
                   const QVariant& distance = 1500)
{
    t.db->execute("INSERT INTO VEHICULES (NOM, ALERTE_MOIS, ALERTE_KILO) VALUES (?, ?, ?)", {name, months, distance});
}

// A fill-up, a maintenance and an expense, plus a vehicle reminder and a driver reminder
// whose driver bears the vehicle's name.
void addLogbook(test::TestContext& t, const QString& vehicle)
{
    // Kinds 1, 2 and 3 give three logbook rows with distances 1000, 2000 and 3000, so logbookOf
    // reports "3 records" for a vehicle filled this way.
    for (int kind : {1, 2, 3})
        t.db->execute("INSERT INTO PLEINS (VEHICULE, TYPE_PLEIN, KILOMETRAGE, DATE1) VALUES (?, ?, ?, ?)",
                      {vehicle, kind, 1000 * kind, QDate(2026, 1, kind)});
    // Reminder kind 12 is the one tied to the vehicle itself; delete and rename must carry it
    // along with the logbook rows.
    t.db->execute("INSERT INTO ALERTES (NOM, TYPE, VEHICULE, NEXT_KILOMETRAGE) VALUES ('Pneus', 12, ?, 5000)", {vehicle});
    // Reminder kind 52 is the driver reminder whose driver bears the vehicle's name; delete and
    // rename must leave it under the old name.
    t.db->execute("INSERT INTO ALERTES (NOM, TYPE, VEHICULE, NEXT_DATE) VALUES ('Permis', 52, ?, ?)",
                  {vehicle, QDate(2026, 6, 1)});
}

// Per vehicle name: number of logbook rows, and the kinds of its reminders.
QString logbookOf(test::TestContext& t, const QString& vehicle)
{
    // COUNT(*) comes back as text in the first cell of the only row.
    const QString records = t.rows("SELECT COUNT(*) FROM PLEINS WHERE VEHICULE=?", {vehicle}).first().first();
    QStringList kinds;
    // Ordering by TYPE keeps the result fixed, for example "3 records, reminders 12,52" right
    // after addLogbook.
    for (const QStringList& row : t.rows("SELECT TYPE FROM ALERTES WHERE VEHICULE=? ORDER BY TYPE", {vehicle}))
        kinds << row.first();
    return records + " records, reminders " + kinds.join(',');
}

QStringList vehicleNames(test::TestContext& t)
{
    QStringList names;
    // Ordered by CLE rather than by name, so expectations list names in the order they were
    // inserted, such as Zoe before Clio in addChecks.
    for (const QStringList& row : t.rows("SELECT NOM FROM VEHICULES ORDER BY CLE"))
        names << row.first();
    return names;
}

// Reads the names in the order the list shows them, so tests can check its sorting and its single
// entry per name.
QStringList listed(const QListWidget* list)
{
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    return names;
}

// Selects the item whose text matches exactly. On a miss, QVERIFY records the failure and returns
// from this helper only.
void select(QListWidget* list, const QString& name)
{
    const auto items = list->findItems(name, Qt::MatchExactly);
    QVERIFY(!items.isEmpty());
    list->setCurrentItem(items.first());
}

// The oil-change reminder of Clio as "kind/FREQ_KILO/FREQ_MOIS", or "none".
QString oilChangeOf(test::TestContext& t, bool english = false)
{
    // The reminder is looked up by its label in the chosen language. A NULL column reads as
    // "<null>", so a date-only reminder reads "32/<null>/9".
    const auto rows = t.rows("SELECT TYPE, FREQ_KILO, FREQ_MOIS FROM ALERTES WHERE VEHICULE='Clio' AND NOM=?",
                             {oilChangeLabel(english)});
    if (rows.isEmpty())
        return "none";
    return rows.first().join('/');
}

}  // namespace

// Each slot builds its own TestContext with a fresh database, prompts and settings, so no slot
// depends on another's rows.
class TestVehicles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void addChecks_data()
    {
        QTest::addColumn<QString>("typed");
        // The message column holds the expected text, already resolved through msg or refused.
        QTest::addColumn<QString>("message");  // empty: accepted
        QTest::addColumn<QStringList>("listAfter");
        const QStringList before{"Clio", "Zoe"};
        QTest::newRow("blank") << "   " << msg(23) << before;
        QTest::newRow("dot") << "Clio 1.2" << msg(22) << before;
        QTest::newRow("quote") << "l'auto" << msg(22) << before;
        // Refused although the case and the surrounding spaces differ, so the list window compares
        // trimmed names without regard to case.
        QTest::newRow("same name in another case") << " CLIO " << msg(59) << before;
        // The name is stored trimmed, and the list sorts without regard to case, so "megane" falls
        // between "Clio" and "Zoe".
        QTest::newRow("trimmed and sorted") << "  megane " << "" << QStringList{"Clio", "megane", "Zoe"};
        QTest::newRow("accented sorts among letters") << "Évasion" << "" << QStringList{"Clio", "Évasion", "Zoe"};
        // Letters outside ASCII are accepted when Windows-1252 can hold them; the next row shows
        // one it cannot.
        QTest::newRow("Windows-1252 letters") << "Škoda Œ" << "" << QStringList{"Clio", "Škoda Œ", "Zoe"};
        QTest::newRow("not Windows-1252") << "Ωmega" << refused("Ωmega", "Ω") << before;
    }

    void addChecks()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QStringList, listAfter);
        test::TestContext t;
        addVehicleRow(t, "Zoe");
        addVehicleRow(t, "Clio");
        TForm_vehicule w(*t.ctx);
        // The field keeps what was typed whether the add succeeds or fails, as the check after the
        // click confirms.
        w.nom_vehicule->setText(typed);
        w.AjouClick();
        QCOMPARE(t.prompts.messages, message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(listed(w.liste_vehicule), listAfter);
        QCOMPARE(w.nom_vehicule->text(), typed);
        if (message.isEmpty()) {
            // An accepted name is stored trimmed with the default margins, 2 months and 1500.
            QCOMPARE(t.rows("SELECT NOM, ALERTE_MOIS, ALERTE_KILO FROM VEHICULES WHERE NOM=?", {typed.trimmed()}),
                     QList<QStringList>{QStringList({typed.trimmed(), "2", "1500"})});
        } else {
            // On refusal the table is unchanged, still in insertion order, Zoe then Clio.
            QCOMPARE(vehicleNames(t), QStringList({"Zoe", "Clio"}));
        }
    }

    void listShowsEachNameOnce()
    {
        test::TestContext t;
        // "zoe" and "Zoe" differ only in case. The list shows the first one inserted, lower case,
        // and sorts without regard to case: audi, Clio, zoe.
        for (const char* name : {"zoe", "Clio", "Zoe", "audi"})
            addVehicleRow(t, name);
        TForm_vehicule w(*t.ctx);
        QCOMPARE(listed(w.liste_vehicule), QStringList({"audi", "Clio", "zoe"}));
        QCOMPARE(w.windowTitle(), QString("Gestion des véhicules"));
    }

    void nameWindow_data()
    {
        QTest::addColumn<bool>("rename");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("namesAfter");
        // Unlike the list window, the new-vehicle window accepts a name that differs only in case.
        // It refuses only an exact match after trimming, as the next row shows.
        QTest::newRow("new: another case is accepted") << false << "CLIO" << "" << QStringList{"Clio", "Zoe", "CLIO"};
        QTest::newRow("new: exact duplicate") << false << " Clio" << msg(59) << QStringList{"Clio", "Zoe"};
        QTest::newRow("new: blank") << false << "" << msg(23) << QStringList{"Clio", "Zoe"};
        // Renaming to the current name, once trimmed, is reported with its own message rather than
        // as a duplicate.
        QTest::newRow("rename: same name") << true << " Clio " << msg(47) << QStringList{"Clio", "Zoe"};
        QTest::newRow("rename: taken") << true << "Zoe" << msg(59) << QStringList{"Clio", "Zoe"};
        QTest::newRow("rename: quote") << true << "Clio'" << msg(22) << QStringList{"Clio", "Zoe"};
        // Changing only the case of the edited vehicle's own name is allowed and renames it.
        QTest::newRow("rename: another case") << true << "clio" << "" << QStringList{"clio", "Zoe"};
        // Two vehicles differing only in case would show as one in the lists, hiding the other's records.
        QTest::newRow("rename: another vehicle in another case") << true << "ZOE" << msg(59) << QStringList{"Clio", "Zoe"};
        QTest::newRow("rename: not Windows-1252") << true << "Ωmega" << refused("Ωmega", "Ω") << QStringList{"Clio", "Zoe"};
    }

    void nameWindow()
    {
        QFETCH(bool, rename);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QStringList, namesAfter);
        test::TestContext t;
        addVehicleRow(t, "Clio");
        addVehicleRow(t, "Zoe");
        // Set before the window is built, because the rename mode fills the field from it at
        // construction.
        t.session.nameUnderEdit = "Clio";
        TForm_nouveau w(*t.ctx, rename ? TForm_nouveau::Mode::Rename : TForm_nouveau::Mode::NewVehicle);
        QCOMPARE(w.nom_vehicule->text(), rename ? QString("Clio") : QString());
        // The new-name field takes at most 20 characters.
        QCOMPARE(w.nom_vehicule->maxLength(), 20);
        w.nom_vehicule->setText(typed);
        w.LMDShapeButton1Click();
        QCOMPARE(t.prompts.messages, message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(vehicleNames(t), namesAfter);
        // The dialog closes as accepted only when no message was shown; any refusal leaves it
        // rejected.
        QCOMPARE(w.result(), message.isEmpty() ? int(QDialog::Accepted) : int(QDialog::Rejected));
        // A vehicle created here gets the same default margins, 2 months and 1500, as one added
        // from the list.
        if (!rename && message.isEmpty())
            QCOMPARE(t.rows("SELECT ALERTE_MOIS, ALERTE_KILO FROM VEHICULES WHERE NOM=?", {typed}).first(),
                     QStringList({"2", "1500"}));
    }

    void renamingALongStoredNameKeepsItWhole()
    {
        // Written by another program: longer than the 20 characters the name fields take.
        const QString stored = "Camping-car Hymer B-Klasse 2019";
        test::TestContext t;
        addVehicleRow(t, stored);
        addLogbook(t, stored);
        t.session.nameUnderEdit = stored;
        TForm_nouveau w(*t.ctx, TForm_nouveau::Mode::Rename);
        // The stored name is shown whole although it is longer than the field's 20-character
        // limit.
        QCOMPARE(w.nom_vehicule->text(), stored);
        w.LMDShapeButton1Click();
        // Clicking OK without editing counts as renaming to the same name: a message shows, and
        // neither the vehicle nor its logbook changes.
        QCOMPARE(t.prompts.messages, QStringList{msg(47)});
        QCOMPARE(vehicleNames(t), QStringList{stored});
        QCOMPARE(logbookOf(t, stored), QString("3 records, reminders 12,52"));

        // Shortening it renames; the field never takes more than the stored name.
        w.nom_vehicule->setText(stored + "XYZ");
        QCOMPARE(w.nom_vehicule->text(), stored);
        w.nom_vehicule->setText("Hymer");
        w.LMDShapeButton1Click();
        QCOMPARE(vehicleNames(t), QStringList{"Hymer"});
    }

    void enterInTheNewNameFieldAdds()
    {
        test::TestContext t;
        addVehicleRow(t, "Clio");
        TForm_vehicule w(*t.ctx);
        // The window has to be shown and active for the key clicks to reach the field.
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.nom_vehicule->setFocus();
        QTest::keyClicks(w.nom_vehicule, "Kangoo");
        // Enter in the new-name field adds the vehicle and leaves the window open.
        QTest::keyClick(w.nom_vehicule, Qt::Key_Return);
        QVERIFY(w.isVisible());
        QCOMPARE(listed(w.liste_vehicule), QStringList({"Clio", "Kangoo"}));
        QCOMPARE(vehicleNames(t), QStringList({"Clio", "Kangoo"}));

        // Enter in any other control accepts the dialog without adding another vehicle.
        QTest::keyClick(w.liste_vehicule, Qt::Key_Return);  // anywhere else Enter is OK
        QVERIFY(!w.isVisible());
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(vehicleNames(t), QStringList({"Clio", "Kangoo"}));
    }

    void firstVehicleTitleHasRoom_data()
    {
        QTest::addColumn<bool>("english");
        QTest::addColumn<bool>("scale");
        QTest::newRow("French") << false << false;
        QTest::newRow("French, scaled") << false << true;
        QTest::newRow("English, scaled") << true << true;
    }

    void firstVehicleTitleHasRoom()
    {
        QFETCH(bool, english);
        QFETCH(bool, scale);
        // Each data row sets the language and the scale setting before the window is built, on a
        // 1366 by 768 screen at 96 DPI.
        test::TestContext t(test::ContextOptions{.english = english});
        t.settings.scale = scale;
        t.ctx->screen = ScreenMetrics{1366, 768, 96.0};
        // Set before the window is built so that its title carries the program's name, as the
        // desktop would show it.
        QGuiApplication::setApplicationDisplayName("Kilotrak");  // as the program does
        TForm_nouveau w(*t.ctx, TForm_nouveau::Mode::NewVehicle);
        // A desktop draws the title, then the program's name, in a bold, larger face, beside an
        // icon and three buttons.
        QFont titleFont = QApplication::font();
        titleFont.setBold(true);
        titleFont.setPointSizeF(titleFont.pointSizeF() * 1.2);
        const int titleWidth = QFontMetrics(titleFont).horizontalAdvance(w.windowTitle() + " \u2014 Kilotrak");
        // Width example: the title text plus " — Kilotrak" in bold, 1.2 times larger, plus 4 × 32
        // pixels for the icon and three buttons.
        QVERIFY2(w.width() >= titleWidth + 4 * 32, qPrintable(QString("width %1").arg(w.width())));
    }

    void deleteAsksThenCascades()
    {
        test::TestContext t;
        t.settings.lastCar = "Clio";
        addVehicleRow(t, "Clio");
        addVehicleRow(t, "Zoe");
        addLogbook(t, "Clio");
        addLogbook(t, "Zoe");
        TForm_vehicule w(*t.ctx);

        // With nothing selected, delete shows a message and asks nothing.
        w.supprClick();
        QCOMPARE(t.prompts.messages, QStringList{msg(14)});
        QVERIFY(t.prompts.questions.isEmpty());

        select(w.liste_vehicule, "Clio");
        // The queued answer "no" to the confirmation leaves both vehicles and the whole logbook in
        // place.
        t.prompts.answers = {false};
        w.supprClick();
        QCOMPARE(t.prompts.questions.last(), QString("Voulez vous supprimer le véhicule Clio ?"));
        QCOMPARE(vehicleNames(t), QStringList({"Clio", "Zoe"}));
        QCOMPARE(logbookOf(t, "Clio"), QString("3 records, reminders 12,52"));

        t.prompts.answers = {true};
        // Answering yes removes the vehicle, its logbook rows and its kind-12 reminder, and
        // updates the list. The other vehicle is not touched.
        w.supprClick();
        QCOMPARE(vehicleNames(t), QStringList{"Zoe"});
        QCOMPARE(listed(w.liste_vehicule), QStringList{"Zoe"});
        // The driver who bears the vehicle's name keeps the reminder.
        QCOMPARE(logbookOf(t, "Clio"), QString("0 records, reminders 52"));
        QCOMPARE(logbookOf(t, "Zoe"), QString("3 records, reminders 12,52"));
        // The last-car setting keeps naming the deleted vehicle.
        QCOMPARE(t.settings.lastCar, QString("Clio"));
    }

    void renameThroughTheList()
    {
        test::TestContext t(test::ContextOptions{.english = true});
        t.settings.lastCar = "Clio";
        addVehicleRow(t, "Clio");
        addVehicleRow(t, "Zoe");
        addLogbook(t, "Clio");
        addLogbook(t, "Zoe");
        TForm_vehicule w(*t.ctx);
        QString shownName;
        // runModal replaces the dialog's modal loop. The callback records the name the dialog
        // shows, types "Austin", clicks OK and returns the dialog's result for the list window to
        // act on.
        w.runModal = [&](QDialog& dialog) {
            auto* names = qobject_cast<TForm_nouveau*>(&dialog);
            Q_ASSERT(names);
            shownName = names->nom_vehicule->text();
            names->nom_vehicule->setText("Austin");
            names->LMDShapeButton1Click();
            return names->result();
        };

        w.Renomme1Click();
        // The context is English, so the no-selection message comes in English.
        QCOMPARE(t.prompts.messages, QStringList{msg(14, true)});

        select(w.liste_vehicule, "Clio");
        t.prompts.answers = {true};
        w.Renomme1Click();
        QCOMPARE(t.prompts.questions.last(), QString("Do you want to rename the vehicle Clio ?"));
        QCOMPARE(shownName, QString("Clio"));
        QCOMPARE(listed(w.liste_vehicule), QStringList({"Austin", "Zoe"}));
        // The logbook rows and the kind-12 reminder move to the new name. The driver's kind-52
        // reminder stays under "Clio", as the next check shows.
        QCOMPARE(logbookOf(t, "Austin"), QString("3 records, reminders 12"));
        QCOMPARE(logbookOf(t, "Clio"), QString("0 records, reminders 52"));  // the driver's reminder stays
        QCOMPARE(logbookOf(t, "Zoe"), QString("3 records, reminders 12,52"));
        // The last-car setting still says "Clio" after the rename.
        QCOMPARE(t.settings.lastCar, QString("Clio"));
        QVERIFY(t.db->isOpen());
    }

    void detailsOpenForTheSelectedVehicle()
    {
        test::TestContext t;
        addVehicleRow(t, "Clio");
        TForm_vehicule w(*t.ctx);
        QString shown;
        w.runModal = [&](QDialog& dialog) {
            auto* car = qobject_cast<TForm_car*>(&dialog);
            Q_ASSERT(car);
            shown = car->Label_vehicule->text();
            // Returning 0 closes the details window without saving, so only what it showed when
            // built is checked.
            return 0;
        };
        w.Detail1Click();
        QCOMPARE(t.prompts.messages, QStringList{msg(14)});
        select(w.liste_vehicule, "Clio");
        w.Detail1Click();
        // Opening the details stores the selected name as the vehicle under edit, and the details
        // window reads it from there.
        QCOMPARE(t.session.nameUnderEdit, QString("Clio"));
        QCOMPARE(shown, QString("Véhicule : Clio"));
    }

    void detailsShowTheVehicle()
    {
        test::TestContext t;
        // Clio gets a month margin of 0 and a NULL distance margin, which the window replaces with
        // 1000 and 2.
        addVehicleRow(t, "Clio", 0, QVariant());
        addVehicleRow(t, "Zoe");
        t.db->execute("UPDATE VEHICULES SET CHAUFFEUR='Marie', IMMATRICULATION='AB-123-CD', COMMENTAIRES=? WHERE NOM='Clio'",
                      {"ligne 1\nligne 2"});
        t.db->execute("UPDATE VEHICULES SET CHAUFFEUR='paul' WHERE NOM='Zoe'");
        // The driver list gathers names from the vehicles and from the logbook, each once without
        // regard to case, keeping the first spelling. The vehicles' "paul" wins over the logbook's
        // "Paul", and "MARIE" merges into "Marie".
        for (const char* driver : {"Paul", "Marie", "Jean", "MARIE"})
            t.db->execute("INSERT INTO PLEINS (VEHICULE, TYPE_PLEIN, CHAUFFEUR) VALUES ('Zoe', 1, ?)", {driver});
        // A kind-33 oil-change reminder with both periods ticks both boxes and fills 15000 and 12.
        t.db->execute("INSERT INTO ALERTES (NOM, TYPE, VEHICULE, FREQ_KILO, FREQ_MOIS) VALUES (?, 33, 'Clio', 15000, 12)",
                      {oilChangeLabel(false)});
        t.session.nameUnderEdit = "Clio";
        TForm_car w(*t.ctx);
        QCOMPARE(w.windowTitle(), QString("Caractéristiques véhicule"));
        QCOMPARE(w.Immatriculation->text(), QString("AB-123-CD"));
        QCOMPARE(w.Immatriculation->maxLength(), 30);
        QCOMPARE(w.commentaires->toPlainText(), QString("ligne 1\nligne 2"));
        QCOMPARE(w.liste_chauffeur->currentText(), QString("Marie"));
        QCOMPARE(test::comboItems(*w.liste_chauffeur), QStringList({"Marie", "paul", "Jean"}));
        QCOMPARE(w.alerte_kilo->text(), QString("1000"));  // unset margin
        QCOMPARE(w.alerte_mois->value(), 2);                // margin 0
        QVERIFY(w.Controle_kilo->isChecked());
        QVERIFY(w.Controle_mois->isChecked());
        QCOMPARE(w.rythme_kilo->text(), QString("15000"));
        QCOMPARE(w.rythme_mois->value(), 12);

        // In English the French-named reminder is not the vehicle's oil-change reminder.
        t.settings.english = true;
        TForm_car english(*t.ctx);
        QCOMPARE(english.windowTitle(), QString("Car features"));
        QCOMPARE(english.Label_vehicule->text(), QString("Vehicle : Clio"));
        QVERIFY(!english.Controle_kilo->isChecked());
        QVERIFY(!english.Controle_mois->isChecked());
    }

    void detailsChecks_data()
    {
        QTest::addColumn<QString>("distanceMargin");
        QTest::addColumn<int>("monthMargin");
        QTest::addColumn<bool>("checkDistance");
        QTest::addColumn<QString>("distancePeriod");
        QTest::addColumn<bool>("checkDate");
        QTest::addColumn<int>("monthPeriod");
        QTest::addColumn<int>("message");
        // Several fields are invalid in this row, but the distance margin's message alone shows,
        // so it is checked first and checking stops at the first fault.
        QTest::newRow("distance margin empty") << "  " << 0 << true << "" << true << 0 << 64;
        QTest::newRow("distance margin not a number") << "1 000" << 2 << false << "" << false << 0 << 65;
        QTest::newRow("month margin 0") << "1500" << 0 << false << "" << false << 0 << 63;
        QTest::newRow("distance period empty") << "1500" << 2 << true << " " << true << 0 << 66;
        QTest::newRow("distance period not a number") << "1500" << 2 << true << "10km" << false << 0 << 68;
        QTest::newRow("month period 0") << "1500" << 2 << true << "-5" << true << 0 << 67;
        // Padding around the margin is accepted, and a period whose box is unticked is not
        // checked, even with "x" in it. The margins 2/1500 are then saved.
        QTest::newRow("unticked periods are not checked") << " 1500 " << 2 << false << "x" << false << 0 << 0;
    }

    void detailsChecks()
    {
        QFETCH(QString, distanceMargin);
        QFETCH(int, monthMargin);
        QFETCH(bool, checkDistance);
        QFETCH(QString, distancePeriod);
        QFETCH(bool, checkDate);
        QFETCH(int, monthPeriod);
        QFETCH(int, message);
        test::TestContext t;
        addVehicleRow(t, "Clio", 3, 2000);
        t.session.nameUnderEdit = "Clio";
        TForm_car w(*t.ctx);
        w.alerte_kilo->setText(distanceMargin);
        w.alerte_mois->setValue(monthMargin);
        w.Controle_kilo->setChecked(checkDistance);
        w.rythme_kilo->setText(distancePeriod);
        w.Controle_mois->setChecked(checkDate);
        w.rythme_mois->setValue(monthPeriod);
        w.LMDShapeButton1Click();
        // There is only one vehicle, so the first row holds Clio's margins.
        const QString margins = t.rows("SELECT ALERTE_MOIS, ALERTE_KILO FROM VEHICULES").first().join('/');
        if (message) {
            QCOMPARE(t.prompts.messages, QStringList{msg(message)});
            // On any refusal, the margins keep their stored 3/2000 and the dialog stays rejected.
            QCOMPARE(margins, QString("3/2000"));
            QCOMPARE(w.result(), int(QDialog::Rejected));
        } else {
            QVERIFY(t.prompts.messages.isEmpty());
            QCOMPARE(margins, QString("2/1500"));
            QCOMPARE(w.result(), int(QDialog::Accepted));
        }
    }

    void oilChangeReminder_data()
    {
        QTest::addColumn<QString>("stored");  // kind/FREQ_KILO/FREQ_MOIS or none
        QTest::addColumn<bool>("tickDistance");
        QTest::addColumn<bool>("tickDate");
        QTest::addColumn<QString>("saved");
        QTest::newRow("none, nothing ticked") << "none" << false << false << "none";
        QTest::newRow("none, distance") << "none" << true << false << "31/8000/<null>";
        QTest::newRow("none, date") << "none" << false << true << "32/<null>/9";
        QTest::newRow("none, both") << "none" << true << true << "33/8000/9";
        // Going from distance only to date only rewrites the kind and FREQ_MOIS but leaves the old
        // FREQ_KILO in the row.
        QTest::newRow("31 ticked to date only keeps FREQ_KILO") << "31/15000/<null>" << false << true << "32/15000/9";
        // Likewise, going to distance only rewrites FREQ_KILO to 8000 and keeps FREQ_MOIS at 12.
        QTest::newRow("33 to distance only keeps FREQ_MOIS") << "33/15000/12" << true << false << "31/8000/12";
        // With both boxes unticked, an existing reminder is deleted.
        QTest::newRow("32 unticked is deleted") << "32/<null>/12" << false << false << "none";
    }

    void oilChangeReminder()
    {
        QFETCH(QString, stored);
        QFETCH(bool, tickDistance);
        QFETCH(bool, tickDate);
        QFETCH(QString, saved);
        test::TestContext t;
        addVehicleRow(t, "Clio");
        addVehicleRow(t, "Zoe");
        if (stored != "none") {
            const QStringList v = stored.split('/');
            // "<null>" in the data becomes a NULL column, matching how rows() reads NULLs back.
            auto value = [](const QString& s) { return s == "<null>" ? QVariant() : QVariant(s.toInt()); };
            t.db->execute("INSERT INTO ALERTES (NOM, TYPE, VEHICULE, FREQ_KILO, FREQ_MOIS) VALUES (?, ?, 'Clio', ?, ?)",
                          {oilChangeLabel(false), value(v[0]), value(v[1]), value(v[2])});
        }
        // Zoe's reminder carries the same label. The checks at the end show that only Clio's row
        // is written or deleted.
        t.db->execute("INSERT INTO ALERTES (NOM, TYPE, VEHICULE, FREQ_KILO) VALUES (?, 31, 'Zoe', 5000)",
                      {oilChangeLabel(false)});
        t.session.nameUnderEdit = "Clio";
        TForm_car w(*t.ctx);
        w.Controle_kilo->setChecked(tickDistance);
        w.rythme_kilo->setText(tickDistance ? "8000" : "");
        w.Controle_mois->setChecked(tickDate);
        w.rythme_mois->setValue(tickDate ? 9 : 0);
        w.LMDShapeButton1Click();
        QVERIFY(t.prompts.messages.isEmpty());
        QCOMPARE(oilChangeOf(t), saved);
        // Clio never holds more than one reminder afterwards, so an existing one is updated rather
        // than a second added.
        QCOMPARE(t.rows("SELECT COUNT(*) FROM ALERTES WHERE VEHICULE='Clio'").first().first(),
                 saved == "none" ? QString("0") : QString("1"));
        QCOMPARE(t.rows("SELECT TYPE, FREQ_KILO FROM ALERTES WHERE VEHICULE='Zoe'").first().join('/'),
                 QString("31/5000"));
    }

    void oilChangeReminderNamedInTheCurrentLanguage()
    {
        test::TestContext t(test::ContextOptions{.english = true});
        addVehicleRow(t, "Clio");
        t.session.nameUnderEdit = "Clio";
        TForm_car w(*t.ctx);
        w.Controle_mois->setChecked(true);
        w.rythme_mois->setValue(6);
        w.LMDShapeButton1Click();
        // Saved under the English label only; looking it up under the French label finds nothing.
        QCOMPARE(oilChangeOf(t, true), QString("32/<null>/6"));
        QCOMPARE(oilChangeOf(t, false), QString("none"));
    }

    void detailsOfAVanishedVehicleSaveNothing()
    {
        test::TestContext t;
        // No vehicle row has this name: the fields start empty, OK still accepts, and no reminder
        // is written.
        t.session.nameUnderEdit = "Fantôme";
        TForm_car w(*t.ctx);
        QVERIFY(w.Immatriculation->text().isEmpty());
        w.Controle_kilo->setChecked(true);
        w.rythme_kilo->setText("5000");
        w.LMDShapeButton1Click();
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(t.rows("SELECT COUNT(*) FROM ALERTES").first().first(), QString("0"));
    }

    void enterInTheCommentsAddsALine()
    {
        test::TestContext t;
        addVehicleRow(t, "Clio");
        t.session.nameUnderEdit = "Clio";
        TForm_car w(*t.ctx);
        w.show();
        QTest::keyClicks(w.commentaires, "Vidange faite");
        // Enter in the comments adds a line break and does not close the window. Nothing is saved
        // until the dialog is accepted.
        QTest::keyClick(w.commentaires, Qt::Key_Return);
        QTest::keyClicks(w.commentaires, "Pneus neufs");
        QVERIFY(w.isVisible());
        QCOMPARE(t.rows("SELECT COMMENTAIRES FROM VEHICULES").first().first(), QString("<null>"));

        // Enter in another field accepts and saves the comments, with the line break kept.
        QTest::keyClick(w.Immatriculation, Qt::Key_Return);  // anywhere else Enter is OK
        QVERIFY(!w.isVisible());
        QCOMPARE(t.rows("SELECT COMMENTAIRES FROM VEHICULES").first().first(), QString("Vidange faite\nPneus neufs"));
    }

    void detailsTabFollowsTheScreen()
    {
        test::TestContext t;
        addVehicleRow(t, "Clio");
        t.session.nameUnderEdit = "Clio";
        TForm_car w(*t.ctx);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // drawnOrder lists the controls as they are laid out on screen; the first three are the
        // plate, the driver list and the comments.
        const QList<QWidget*> drawn = test::drawnOrder(w);
        QCOMPARE(test::controlNames(drawn).mid(0, 3),
                 QStringList({"Immatriculation", "liste_chauffeur", "commentaires"}));
        // Walking with Tab from the first drawn control must visit the controls in the same order
        // they are drawn.
        QCOMPARE(test::controlNames(test::tabWalk(w, drawn.first())).join(", "), test::controlNames(drawn).join(", "));
    }

    void unstorableDetailsAreRefused()
    {
        test::TestContext t;
        addVehicleRow(t, "Clio");
        t.session.nameUnderEdit = "Clio";
        TForm_car w(*t.ctx);
        // "Ł" cannot be stored, so saving is refused with the text and that character, the dialog
        // stays rejected, and CHAUFFEUR stays NULL.
        w.liste_chauffeur->setEditText("Łukasz");
        w.LMDShapeButton1Click();
        QCOMPARE(t.prompts.messages, QStringList{refused("Łukasz", "Ł")});
        QCOMPARE(w.result(), int(QDialog::Rejected));
        QCOMPARE(t.rows("SELECT CHAUFFEUR FROM VEHICULES").first().first(), QString("<null>"));
    }
};

// Builds the application object and runs every private slot, each _data slot feeding the test of
// the same name.
QTEST_MAIN(TestVehicles)
#include "test_vehicles.moc"
