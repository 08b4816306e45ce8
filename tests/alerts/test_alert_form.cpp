// The reminder editors' checks in their order, the row each choice writes, the detail view of
// a stored row, and the printed list's titles and rows.

#include "alerts/alert_form.h"
#include "alerts/alert_messages.h"
#include "alerts/alert_print.h"
#include "core/messages.h"

#include <QSet>
#include <QTest>

using namespace kt;

namespace {

// A valid recurring odometer reminder on Clio, changed by each case.
AlertForm validForm()
{
    AlertForm f;
    f.name = "Freins";
    f.subject = "Clio";
    f.distancePeriod = "10000";
    f.startReading = "20000";
    f.dueReading = "";
    f.months = "1";
    f.startDate = QDate(2026, 4, 1);
    f.dueDate = QDate(2026, 5, 1);
    return f;
}

// "<id>" for a catalogue message, the text otherwise, "" when accepted.
QString outcome(const AlertForm& form, const QSet<QString>& taken = {})
{
    // The lookup stands in for the stored reminders: a pair counts as taken when the set holds its
    // name and subject joined by '@', so {"Pneus@Clio"} matches only that exact pair.
    const auto refusal = checkAlertForm(form, false, [&](const QString& name, const QString& subject) {
        return taken.contains(name + '@' + subject);
    });
    if (!refusal)
        return QString();
    // A zero messageId means the refusal carries free text, as the too-large messages do, so the
    // text itself is returned and compared.
    return refusal->messageId ? QString::number(refusal->messageId) : refusal->text;
}

QString describe(const AlertRow& row)
{
    // Prints the value of a filled optional field and "null" for an empty one, so a missing column
    // stays distinguishable from zero.
    auto num = [](const auto& v) { return v ? QString::number(*v) : QString("null"); };
    // The key is not part of the description; only kind, name, subject and the four schedule
    // fields are compared.
    return QString("%1 %2/%3 km=%4 every=%5 date=%6 months=%7")
        .arg(num(row.kind), row.name.value_or("?"), row.subject.value_or("?"), num(row.nextReading),
             num(row.freqDistance), row.nextDate ? row.nextDate->toString(Qt::ISODate) : QString("null"),
             num(row.freqMonths));
}

}  // namespace

class TestAlertForm : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void checks_data()
    {
        QTest::addColumn<AlertForm>("form");
        QTest::addColumn<QString>("expected");
        // These two refusals come back as text rather than a catalogue id, so the expected strings
        // are fetched from the same message functions.
        const QString tooLargeReading = readingTooLargeMessage(false);
        const QString tooLargePeriod = distancePeriodTooLargeMessage(false);

        // Rows in each group build on the previous row's form; each group restarts from
        // validForm().
        auto f = validForm();
        QTest::newRow("valid") << f << "";
        f.name = "   ";
        // Only the name is broken, yet its refusal must come first; later rows show the other
        // checks in their order.
        QTest::newRow("blank name first, before anything else") << f << "36";

        f = validForm();
        f.subject.clear();
        QTest::newRow("no vehicle") << f << "52";
        // A driver reminder with an empty subject gets its own refusal, 69 instead of 52.
        f.driver = true;
        f.byOdometer = false;
        QTest::newRow("no driver") << f << "69";
        // Once the form is not new, the empty subject is not refused at all.
        f.isNew = false;
        f.subject = "";
        QTest::newRow("detail window has no subject check") << f << "";

        f = validForm();
        f.odometerOnce = true;
        QTest::newRow("one-time reading empty") << f << "56";
        // The blanks are trimmed, so this reads as zero (55) rather than empty (56).
        f.dueReading = " 0 ";
        QTest::newRow("one-time reading zero") << f << "55";
        // 2147483648 is refused and 2147483647 accepted, so the bound is the largest signed 32-bit
        // value.
        f.dueReading = "2147483648";
        QTest::newRow("one-time reading beyond INTEGER") << f << tooLargeReading;
        f.dueReading = "2147483647";
        QTest::newRow("one-time reading at the INTEGER limit") << f << "";
        f.distancePeriod = "";
        QTest::newRow("one-time ignores the period") << f << "";

        f = validForm();
        f.distancePeriod = "";
        f.startReading = "";
        // Both the period and the start are empty, and the period's refusal wins, so the period is
        // checked first.
        QTest::newRow("period empty before start") << f << "51";
        f.distancePeriod = "0";
        QTest::newRow("period zero") << f << "53";
        f.distancePeriod = "123456789012";
        QTest::newRow("12-digit period") << f << tooLargePeriod;
        f.distancePeriod = "99999999999999999999999";
        // A number too large even for 64 bits gets the same too-large message as a 12-digit one,
        // not a different refusal.
        QTest::newRow("period beyond 64 bits") << f << tooLargePeriod;
        f.distancePeriod = "5000";
        QTest::newRow("start empty") << f << "32";
        // "000" counts as zero (54), not as empty (32).
        f.startReading = "000";
        QTest::newRow("start zero") << f << "54";
        f.startReading = "123456789012";
        QTest::newRow("start beyond INTEGER") << f << tooLargeReading;

        f = validForm();
        f.byOdometer = false;
        f.distancePeriod = "";
        f.months = "";
        // startReading still holds "20000" and the period is empty, yet only the month refusal
        // appears, because date mode skips the odometer checks.
        QTest::newRow("date: months empty, odometer fields ignored") << f << "57";
        f.months = "0";
        QTest::newRow("date: months zero") << f << "58";
        f.dateOnce = true;
        // Marking the date as one-time does not skip the month check; 0 is still refused.
        QTest::newRow("one-time date still needs its hidden month count") << f << "58";
        f.months = "1";
        QTest::newRow("one-time date with the default month count") << f << "";

        f = validForm();
        f.name = "  Pneus ";
        // The taken set holds "Pneus@Clio", so the name is trimmed before the duplicate lookup.
        QTest::newRow("duplicate of the trimmed name") << f << "35";
        f.subject = "Paul";
        f.driver = true;
        f.byOdometer = false;
        QTest::newRow("same name on a driver named otherwise") << f << "";
        f.subject = "Clio";
        // The lookup sees only name and subject, so a driver named like a vehicle collides with
        // that vehicle's reminders.
        QTest::newRow("driver bearing the vehicle's name shares its names") << f << "35";

        f = validForm();
        f.name = " Vidange à effectuer ";
        // Reserved labels are refused after trimming, in French and in English.
        QTest::newRow("reserved label with blanks") << f << "34";
        f.name = "Change oil";
        QTest::newRow("reserved English label") << f << "34";
        f.name = "vidange à effectuer";
        // A different case is accepted, so the reserved-label comparison is case-sensitive.
        QTest::newRow("reserved label in another case") << f << "";
        f.name = "Pneus";
        f.distancePeriod = "0";
        // Both a zero period and a duplicate name are present; 53 wins, so the period check comes
        // before the duplicate check.
        QTest::newRow("period checked before the duplicate") << f << "53";
    }

    void checks()
    {
        QFETCH(AlertForm, form);
        QFETCH(QString, expected);
        // Every row runs against a store that holds only Pneus on Clio.
        QCOMPARE(outcome(form, {"Pneus@Clio"}), expected);
    }

    // The detail form trims its subject before the duplicate lookup, but the new form passes "
    // Clio " through unchanged, so the same padded subject finds no duplicate there.
    void detailSubjectIsTrimmedForTheDuplicate()
    {
        AlertForm f = validForm();
        f.name = "Pneus";
        f.isNew = false;
        f.subject = " Clio ";
        QCOMPARE(outcome(f, {"Pneus@Clio"}), QString("35"));
        f.isNew = true;  // the new reminder takes the list's item as it stands
        QCOMPARE(outcome(f, {"Pneus@Clio"}), QString(""));
    }

    void mapping_data()
    {
        QTest::addColumn<AlertForm>("form");
        QTest::addColumn<QString>("row");
        auto f = validForm();
        f.name = " Pneus ";
        // A recurring odometer row takes startReading as its next reading and the period as its
        // frequency, with the name trimmed.
        QTest::newRow("11") << f << "11 Pneus/Clio km=20000 every=10000 date=null months=null";
        f.odometerOnce = true;
        f.dueReading = "45000";
        // A one-time odometer row reads dueReading and stores no frequency.
        QTest::newRow("12") << f << "12 Pneus/Clio km=45000 every=null date=null months=null";
        f.byOdometer = false;
        f.months = "6";
        // A recurring date row takes startDate and the month count; the odometer values are
        // dropped.
        QTest::newRow("21") << f << "21 Pneus/Clio km=null every=null date=2026-04-01 months=6";
        f.dateOnce = true;
        // A one-time date row takes dueDate and stores no month count.
        QTest::newRow("22") << f << "22 Pneus/Clio km=null every=null date=2026-05-01 months=null";
        f.driver = true;
        f.subject = "Paul";
        f.byOdometer = true;  // a driver reminder is always by date
        QTest::newRow("52") << f << "52 Pneus/Paul km=null every=null date=2026-05-01 months=null";
        f.dateOnce = false;
        // A recurring driver row takes the same fields as kind 21.
        QTest::newRow("51") << f << "51 Pneus/Paul km=null every=null date=2026-04-01 months=6";
    }

    void mapping()
    {
        QFETCH(AlertForm, form);
        QFETCH(QString, row);
        QCOMPARE(describe(alertFromForm(form)), row);
    }

    // What the detail window shows of each stored kind, and the same row saved back.
    void detailRoundTrip_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("byOdometer");
        QTest::addColumn<bool>("once");
        QTest::addColumn<bool>("driver");
        QTest::newRow("11") << 11 << true << false << false;
        QTest::newRow("12") << 12 << true << true << false;
        QTest::newRow("21") << 21 << false << false << false;
        QTest::newRow("22") << 22 << false << true << false;
        QTest::newRow("51") << 51 << false << false << true;
        QTest::newRow("52") << 52 << false << true << true;
    }

    void detailRoundTrip()
    {
        QFETCH(int, kind);
        QFETCH(bool, byOdometer);
        QFETCH(bool, once);
        QFETCH(bool, driver);
        AlertRow stored;
        stored.key = 7;
        stored.kind = kind;
        stored.name = QString("Contrôle");
        stored.subject = QString("Clio");
        // Kinds below 20 are the odometer kinds; only kind 11 repeats and so has a distance
        // frequency.
        if (kind < 20) {
            stored.nextReading = 30000;
            if (kind == 11)
                stored.freqDistance = 15000;
        } else {
            stored.nextDate = QDate(2027, 1, 31);
            // Kinds 21 and 51 repeat and carry a month count; kinds 22 and 52 carry only their
            // date.
            if (kind % 10 == 1)
                stored.freqMonths = 12;
        }
        // The form starts out filled, so fields the stored row leaves empty must still come back
        // empty in the saved row.
        AlertForm form = validForm();
        form.isNew = false;
        showAlertInForm(stored, form);
        QCOMPARE(form.byOdometer, byOdometer);
        // Only the one-time flag of the mode in use is checked.
        QCOMPARE(byOdometer ? form.odometerOnce : form.dateOnce, once);
        QCOMPARE(form.driver, driver);
        AlertRow saved = alertFromForm(form);
        saved.key = stored.key;
        // The round trip holds when the saved row prints exactly like the stored one.
        QCOMPARE(describe(saved), describe(stored));
    }

    void printParameters_data()
    {
        QTest::addColumn<bool>("all");
        QTest::addColumn<int>("filter");
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("label1");
        // Filter 0 gives "Toutes", 1 "Véhicules" and 2 "Chauffeurs", each with its own first
        // column label.
        QTest::newRow("fr all 0") << true << 0 << false << "Liste des alertes (Toutes)" << "Véhic./Chauf.";
        QTest::newRow("fr all 1") << true << 1 << false << "Liste des alertes (Véhicules)" << "Véhicule";
        QTest::newRow("fr imminent 2") << false << 2 << false << "Liste des alertes imminentes (Chauffeurs)"
                                       << "Chauffeur";
        QTest::newRow("en all 2") << true << 2 << true << "List of reminders (Drivers)" << "Driver";
        QTest::newRow("en imminent 0") << false << 0 << true << "List of active reminders (All)" << "Vehicle/Driver";
        QTest::newRow("en imminent 1") << false << 1 << true << "List of active reminders (Vehicles)" << "Vehicle";
    }

    void printParameters()
    {
        QFETCH(bool, all);
        QFETCH(int, filter);
        QFETCH(bool, english);
        QFETCH(QString, title);
        QFETCH(QString, label1);
        const AlertPrintParameters p =
            alertPrintParameters(all ? AlertMode::All : AlertMode::Imminent, AlertSubjectFilter(filter), english);
        QCOMPARE(p.title, title);
        QCOMPARE(p.label1, label1);
        // The second and third labels depend only on the language, never on mode or filter.
        QCOMPARE(p.label2, english ? QString("Reminder") : QString("Alerte"));
        QCOMPARE(p.label3, english ? QString("Comments") : QString("Commentaires"));
    }

    void printRows()
    {
        // The French default locale gives the dd/MM/yyyy date in "le 02/04/2026".
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        ListedAlert oil;
        oil.row.kind = 31;
        oil.row.name = QString("Change oil");  // written in English, listed in French
        oil.row.subject = QString("Clio");
        oil.status = {AlertState::Overdue, false, 120, {}};
        ListedAlert piped;
        piped.row.kind = 52;
        piped.row.name = QString("Visite | médicale");
        piped.row.subject = QString("Paul");
        piped.status = {AlertState::Upcoming, true, 0, QDate(2026, 4, 2)};
        const QList<AlertPrintRow> rows = alertPrintRows({oil, piped}, false, DistanceUnit::Kilometres);
        QCOMPARE(rows.size(), 2);
        // A name stored as the English reserved label is listed under its French label when the
        // list is printed in French.
        QCOMPARE(rows[0], (AlertPrintRow{"-", "Clio", "Vidange à effectuer", "depuis 120 Kms"}));
        // A '|' inside a name is printed unchanged.
        QCOMPARE(rows[1], (AlertPrintRow{"-", "Paul", "Visite | médicale", "le 02/04/2026"}));

        QStringList columns;
        for (const AlertPrintColumn& c : alertPrintColumns())
            columns << QString("%1:%2").arg(c.name).arg(c.width);
        // Column names and widths are fixed and do not depend on language.
        QCOMPARE(columns, QStringList({"FieldName:30", "Vehicule:30", "Entretien:80", "Comments:200"}));
    }
};

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestAlertForm)
#include "test_alert_form.moc"
