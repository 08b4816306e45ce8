// Reminder evaluation: kinds, modes and margins around today and around the odometer, the
// start-up check's own rules, the acknowledge rule, and the same over a real logbook.

#include "alerts/alert_acknowledge.h"
#include "alerts/alert_evaluation.h"
#include "alerts/alert_repository.h"
#include "alerts/startup_alert_check.h"
#include "tests/support/fixture.h"

#include <QElapsedTimer>
#include <QTest>

using namespace kt;

namespace {

// A fixed today keeps every expected date and margin independent of the clock.
const QDate kToday(2026, 3, 15);
// Integer table columns cannot hold an empty value, so -1 marks NULL, and a real -1 cannot be
// expressed.
constexpr int kNull = -1;

std::optional<int> opt(int value) { return value == kNull ? std::nullopt : std::optional<int>(value); }

// The columns shared by the evaluation tables: one reminder and its vehicle's figures.
void addCaseColumns()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("nextReading");   // kNull for NULL
    QTest::addColumn<QDate>("nextDate");    // invalid for NULL
    QTest::addColumn<int>("freqDistance");  // kNull for NULL
    QTest::addColumn<int>("freqMonths");    // kNull for NULL
    QTest::addColumn<int>("highest");       // M
    QTest::addColumn<QDate>("firstRecord"); // invalid: no record
    QTest::addColumn<QDate>("maintenance"); // invalid: no maintenance record
    QTest::addColumn<int>("maintenanceReading");
    QTest::addColumn<int>("marginDistance");
    QTest::addColumn<int>("marginMonths");
}

struct Case {
    AlertRow row;
    VehicleFigures figures;
    VehicleMargins margins;
};

Case fetchCase()
{
    // QFETCH works in this helper because it reads the current data row of the calling test
    // function. That function's table must have been built with addCaseColumns.
    QFETCH(int, kind);
    QFETCH(int, nextReading);
    QFETCH(QDate, nextDate);
    QFETCH(int, freqDistance);
    QFETCH(int, freqMonths);
    QFETCH(int, highest);
    QFETCH(QDate, firstRecord);
    QFETCH(QDate, maintenance);
    QFETCH(int, maintenanceReading);
    QFETCH(int, marginDistance);
    QFETCH(int, marginMonths);
    Case c;
    // Key, name and subject are fixed; only kinds, due values, periods, figures and margins vary
    // by row.
    c.row.key = 1;
    c.row.kind = kind;
    c.row.name = QString("Rappel");
    c.row.subject = QString("Clio");
    if (nextReading != kNull)
        c.row.nextReading = nextReading;
    if (nextDate.isValid())
        c.row.nextDate = nextDate;
    c.row.freqDistance = opt(freqDistance);
    c.row.freqMonths = opt(freqMonths);
    c.figures.highestReading = highest;
    c.figures.firstRecordDate = firstRecord.isValid() ? firstRecord : noDate();
    c.figures.lastMaintenanceDate = maintenance.isValid() ? maintenance : noDate();
    c.figures.lastMaintenanceReading = maintenanceReading;
    // The margins are braced in the order distance, then months.
    c.margins = {marginDistance, marginMonths};
    return c;
}

QString evaluated(const Case& c, AlertMode mode)
{
    // An empty string means the reminder is not listed in that mode. The text is always French and
    // in kilometres.
    const auto status = evaluateAlert(c.row, mode, c.margins, c.figures, kToday);
    return status ? statusText(*status, false, DistanceUnit::Kilometres) : QString();
}

void addVehicle(test::TestContext& t, const QString& name, const QVariant& marginMonths, const QVariant& marginDistance)
{
    t.db->execute("INSERT INTO VEHICULES (NOM, ALERTE_MOIS, ALERTE_KILO) VALUES (?, ?, ?)",
                  {name, marginMonths, marginDistance});
}

void addRecord(test::TestContext& t, const QString& vehicle, int kind, QDate date, int reading)
{
    t.db->execute("INSERT INTO PLEINS (VEHICULE, TYPE_PLEIN, DATE1, KILOMETRAGE) VALUES (?, ?, ?, ?)",
                  {vehicle, kind, date, reading});
}

void addAlert(test::TestContext& t, const QString& vehicle, const QString& name, const QVariant& kind,
              const QVariant& nextReading, const QVariant& nextDate, const QVariant& freqDistance = {},
              const QVariant& freqMonths = {})
{
    t.db->execute("INSERT INTO ALERTES (VEHICULE, NOM, TYPE, NEXT_KILOMETRAGE, NEXT_DATE, FREQ_KILO, FREQ_MOIS)"
                  " VALUES (?, ?, ?, ?, ?, ?, ?)",
                  {vehicle, name, kind, nextReading, nextDate, freqDistance, freqMonths});
}

// Returns only the text lines, in the order listAlerts gives them, measured in kilometres.
QStringList lines(test::TestContext& t, AlertMode mode, AlertSubjectFilter filter = AlertSubjectFilter::All,
                  bool english = false)
{
    QStringList result;
    for (const ListedAlert& a : listAlerts(*t.db, mode, filter, kToday, english, DistanceUnit::Kilometres))
        result << a.line;
    return result;
}

}  // namespace

// Evaluates reminders row by row from data tables, then through listAlerts, the start-up check and
// acknowledgement over a real database.
class TestAlertEvaluation : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A French default locale makes dates read day/month/year, as in 15/03/2026. statusTexts
    // changes the locale and then restores it.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }

    void monthShift_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<int>("months");
        QTest::addColumn<QDate>("expected");
        // The day is clamped to the end of the target month. So 31 January plus one month is 28
        // February, or 29 in a leap year, and 31 August plus six months is 28 February of the next
        // year.
        QTest::newRow("31 January + 1") << QDate(2026, 1, 31) << 1 << QDate(2026, 2, 28);
        QTest::newRow("31 January + 1, leap year") << QDate(2024, 1, 31) << 1 << QDate(2024, 2, 29);
        QTest::newRow("31 March - 1") << QDate(2026, 3, 31) << -1 << QDate(2026, 2, 28);
        QTest::newRow("across the year backwards") << QDate(2026, 1, 15) << -2 << QDate(2025, 11, 15);
        QTest::newRow("31 August + 6") << QDate(2025, 8, 31) << 6 << QDate(2026, 2, 28);
        QTest::newRow("zero") << QDate(2026, 3, 15) << 0 << QDate(2026, 3, 15);
    }

    void monthShift()
    {
        QFETCH(QDate, from);
        QFETCH(int, months);
        QFETCH(QDate, expected);
        QCOMPARE(shiftMonths(from, months), expected);
    }

    void evaluation_data()
    {
        addCaseColumns();
        QTest::addColumn<QString>("imminent");  // French status text, empty when not listed
        QTest::addColumn<QString>("all");
        // Each row is checked in both modes. In the first row, the highest reading 10500 is 500
        // past the due reading 10000, so both modes show it overdue by 500.
        const QDate none;
        // kind, N, D, FREQ_KILO, FREQ_MOIS, M, first record, maintenance, L, ALERTE_KILO, ALERTE_MOIS
        QTest::newRow("11 past the due reading")
            << 11 << 10000 << none << 5000 << kNull << 10500 << QDate(2025, 1, 1) << none << 0 << 1500 << 2
            << "depuis 500 Kms" << "depuis 500 Kms";
        // With no distance left and a margin of 0 the reminder is not imminent, because the
        // distance left must be strictly below the margin. The all mode still shows 0.
        QTest::newRow("12 at the due reading, margin 0")
            << 12 << 10000 << none << kNull << kNull << 10000 << QDate(2025, 1, 1) << none << 0 << 0 << 2
            << "" << "dans 0 Kms";
        QTest::newRow("11 inside the margin")
            << 11 << 10000 << none << 5000 << kNull << 8600 << QDate(2025, 1, 1) << none << 0 << 1500 << 2
            << "dans 1400 Kms" << "dans 1400 Kms";
        // Exactly 1500 left against a margin of 1500 lies outside the margin, while 1400 in the
        // row above lies inside.
        QTest::newRow("11 on the margin's edge")
            << 11 << 10000 << none << 5000 << kNull << 8500 << QDate(2025, 1, 1) << none << 0 << 1500 << 2
            << "" << "dans 1500 Kms";
        // A highest reading of 0 stands for no records, so the full 500 shows as still to go.
        QTest::newRow("12 vehicle without records is never overdue")
            << 12 << 500 << none << kNull << kNull << 0 << none << none << 0 << 0 << 0 << "" << "dans 500 Kms";
        QTest::newRow("11 without a due reading")
            << 11 << kNull << none << 5000 << kNull << 10500 << QDate(2025, 1, 1) << none << 0 << 1500 << 2 << ""
            << "";
        // For a fixed due date, the due day itself already counts as overdue.
        QTest::newRow("21 due today is overdue")
            << 21 << kNull << kToday << kNull << 12 << 0 << none << none << 0 << 0 << 0 << "depuis le 15/03/2026"
            << "depuis le 15/03/2026";
        // The month margin reaches 2026-05-15, two months after today. 10 April falls inside it,
        // but 15 May, on the edge, does not.
        QTest::newRow("22 inside the month margin")
            << 22 << kNull << QDate(2026, 4, 10) << kNull << kNull << 0 << none << none << 0 << 0 << 2
            << "le 10/04/2026" << "le 10/04/2026";
        QTest::newRow("22 on the month margin's edge")
            << 22 << kNull << QDate(2026, 5, 15) << kNull << kNull << 0 << none << none << 0 << 0 << 2 << ""
            << "le 15/05/2026";
        QTest::newRow("21 without a due date")
            << 21 << kNull << none << kNull << 12 << 0 << none << none << 0 << 0 << 2 << "" << "";
        // Driver kinds use a two-month margin of their own: 10 May is listed although the vehicle
        // margin is 0, and 20 May is not although it is 6.
        QTest::newRow("51 uses two months, not the vehicle's margin")
            << 51 << kNull << QDate(2026, 5, 10) << kNull << 12 << 0 << none << none << 0 << 0 << 0
            << "le 10/05/2026" << "le 10/05/2026";
        QTest::newRow("52 beyond two months")
            << 52 << kNull << QDate(2026, 5, 20) << kNull << kNull << 0 << none << none << 0 << 0 << 6 << ""
            << "le 20/05/2026";
        // The due reading counts from the last maintenance: 20000 + 10000 = 30000. So 29000 leaves
        // 1000, under the 1500 margin, and 30500 is 500 past.
        QTest::newRow("31 inside the margin")
            << 31 << kNull << none << 10000 << kNull << 29000 << QDate(2024, 1, 1) << QDate(2025, 6, 1) << 20000
            << 1500 << 2 << "dans 1000 Kms" << "dans 1000 Kms";
        QTest::newRow("31 past due")
            << 31 << kNull << none << 10000 << kNull << 30500 << QDate(2024, 1, 1) << QDate(2025, 6, 1) << 20000
            << 1500 << 2 << "depuis 500 Kms" << "depuis 500 Kms";
        // With no maintenance record the count starts at 0, so 10000 − 9000 leaves 1000, which is
        // not below a margin of 0.
        QTest::newRow("31 records but no maintenance counts from 0")
            << 31 << kNull << none << 10000 << kNull << 9000 << QDate(2025, 1, 1) << none << 0 << 0 << 2 << ""
            << "dans 1000 Kms";
        QTest::newRow("31 without a period")
            << 31 << kNull << none << kNull << 6 << 9000 << QDate(2025, 1, 1) << none << 0 << 0 << 2 << "" << "";
        // The due date counts from the maintenance date. 2025-09-15 plus six months is today,
        // which for this kind is still upcoming; 2025-09-14 gives yesterday, which is overdue.
        QTest::newRow("32 due today is still upcoming")
            << 32 << kNull << none << kNull << 6 << 5000 << QDate(2025, 1, 1) << QDate(2025, 9, 15) << 4000 << 0
            << 2 << "le 15/03/2026" << "le 15/03/2026";
        QTest::newRow("32 due yesterday")
            << 32 << kNull << none << kNull << 6 << 5000 << QDate(2025, 1, 1) << QDate(2025, 9, 14) << 4000 << 0
            << 2 << "depuis le 14/03/2026" << "depuis le 14/03/2026";
        // With no maintenance record the count starts at the first record: 2025-08-31 plus six
        // months clamps to 2026-02-28, already past.
        QTest::newRow("32 records but no maintenance counts from the first record")
            << 32 << kNull << none << kNull << 6 << 5000 << QDate(2025, 8, 31) << none << 0 << 0 << 2
            << "depuis le 28/02/2026" << "depuis le 28/02/2026";
        QTest::newRow("32 records without any date: nothing to count from")
            << 32 << kNull << none << kNull << 6 << 5000 << none << none << 0 << 0 << 2 << "" << "";
        // With no dated record the date part is dropped and the distance part stands alone. 0 +
        // 10000 − 5000 leaves 5000, over the 1500 margin, so only the all mode shows it.
        QTest::newRow("33 records without any date: the distance part alone")
            << 33 << kNull << none << 10000 << 6 << 5000 << none << none << 0 << 1500 << 2 << ""
            << "dans 5000 Kms";
        QTest::newRow("32 vehicle without records")
            << 32 << kNull << none << kNull << 6 << 0 << none << none << 0 << 0 << 2 << "" << "";
        // 2026-01-01 plus twelve months is 2027-01-01, beyond the two-month margin. In the next
        // row, 2025-05-14 plus twelve months gives 2026-05-14, just inside it.
        QTest::newRow("32 outside the month margin")
            << 32 << kNull << none << kNull << 12 << 5000 << QDate(2025, 1, 1) << QDate(2026, 1, 1) << 4000 << 0
            << 2 << "" << "le 01/01/2027";
        QTest::newRow("32 margin counted from the maintenance")
            << 32 << kNull << none << kNull << 12 << 5000 << QDate(2025, 1, 1) << QDate(2025, 5, 14) << 4000 << 0
            << 2 << "le 14/05/2026" << "le 14/05/2026";
        // Both parts are weighed. The distance part leaves 30000 − 25000 = 5000 and is not
        // imminent, while the date part, 2025-06-01 plus six months, has been overdue since
        // 2025-12-01. So the imminent mode shows the date part and the all mode the distance part.
        QTest::newRow("33 all mode shows the distance part")
            << 33 << kNull << none << 10000 << 6 << 25000 << QDate(2024, 1, 1) << QDate(2025, 6, 1) << 20000
            << 1500 << 2 << "depuis le 01/12/2025" << "dans 5000 Kms";
        // Once the distance part is due, it is shown in both modes: 30100 is 100 past 30000.
        QTest::newRow("33 distance part first")
            << 33 << kNull << none << 10000 << 6 << 30100 << QDate(2024, 1, 1) << QDate(2025, 6, 1) << 20000
            << 1500 << 2 << "depuis 100 Kms" << "depuis 100 Kms";
        // Without its distance period the reminder is dropped in both modes, even though its date
        // part is due.
        QTest::newRow("33 without its distance period")
            << 33 << kNull << none << kNull << 6 << 25000 << QDate(2024, 1, 1) << QDate(2025, 6, 1) << 20000
            << 1500 << 2 << "" << "";
        // A kind outside the known set yields nothing, even with every column filled.
        QTest::newRow("13 is no kind") << 13 << 100 << kToday << 5 << 5 << 5000 << QDate(2025, 1, 1) << none << 0
                                       << 0 << 0 << "" << "";
    }

    void evaluation()
    {
        QFETCH(QString, imminent);
        QFETCH(QString, all);
        const Case c = fetchCase();
        QCOMPARE(evaluated(c, AlertMode::Imminent), imminent);
        QCOMPARE(evaluated(c, AlertMode::All), all);
    }

    void startupCheck_data()
    {
        addCaseColumns();
        QTest::addColumn<bool>("listed");  // in the imminent list
        QTest::addColumn<bool>("startup");
        const QDate none;
        // The start-up check has its own rule. A kind 33 reminder with only a date period is never
        // listed, yet it fires once that part is due: 2025-06-01 plus six months is long past.
        QTest::newRow("33 with a date period only, due")
            << 33 << kNull << none << kNull << 6 << 5000 << QDate(2025, 1, 1) << QDate(2025, 6, 1) << 4000 << 0 << 2
            << false << true;
        // With only a distance period, the due reading is 4000 + 1000 = 5000, and 5500 has passed
        // it.
        QTest::newRow("33 with a distance period only, due")
            << 33 << kNull << none << 1000 << kNull << 5500 << QDate(2025, 1, 1) << QDate(2025, 6, 1) << 4000 << 0
            << 2 << false << true;
        QTest::newRow("33 date period only, vehicle without records")
            << 33 << kNull << none << kNull << 6 << 0 << none << none << 0 << 0 << 2 << false << false;
        QTest::newRow("33 both periods, date part due")
            << 33 << kNull << none << 10000 << 6 << 5000 << QDate(2025, 1, 1) << QDate(2025, 6, 1) << 4000 << 0 << 2
            << true << true;
        // 2025-06-01 plus 24 months is 2027-06-01, and 4000 + 10000 is well above 5000, so neither
        // part is due.
        QTest::newRow("33 both periods, neither due")
            << 33 << kNull << none << 10000 << 24 << 5000 << QDate(2025, 1, 1) << QDate(2025, 6, 1) << 4000 << 0
            << 2 << false << false;
        // Kind 53 appears in the list but never triggers the start-up check.
        QTest::newRow("53 is not a driver kind at start-up")
            << 53 << kNull << QDate(2026, 3, 1) << kNull << kNull << 0 << none << none << 0 << 0 << 0 << true
            << false;
        QTest::newRow("51 overdue") << 51 << kNull << QDate(2026, 3, 1) << kNull << 12 << 0 << none << none << 0
                                    << 0 << 0 << true << true;
        // 10000 left is far beyond the margin. In the next row 1000 is within 1500, so the
        // start-up check also fires inside the margin, not only when overdue.
        QTest::newRow("11 outside the margin") << 11 << 20000 << none << 5000 << kNull << 10000 << QDate(2025, 1, 1)
                                               << none << 0 << 1500 << 2 << false << false;
        QTest::newRow("12 inside the margin") << 12 << 11000 << none << kNull << kNull << 10000 << QDate(2025, 1, 1)
                                              << none << 0 << 1500 << 2 << true << true;
    }

    void startupCheck()
    {
        QFETCH(bool, listed);
        QFETCH(bool, startup);
        const Case c = fetchCase();
        // has_value() stands for being listed in the imminent mode.
        QCOMPARE(evaluateAlert(c.row, AlertMode::Imminent, c.margins, c.figures, kToday).has_value(), listed);
        QCOMPARE(isDueAtStartup(c.row, c.margins, c.figures, kToday), startup);
    }

    void statusTexts_data()
    {
        QTest::addColumn<bool>("overdue");
        QTest::addColumn<bool>("isDate");
        QTest::addColumn<bool>("english");
        QTest::addColumn<bool>("miles");
        QTest::addColumn<QLocale>("desktop");
        QTest::addColumn<QString>("expected");
        // Only the French texts tell overdue from upcoming. Both English forms read "due at" for a
        // distance and "due by" for a date.
        const QLocale fr(QLocale::French, QLocale::France);
        QTest::newRow("French distance overdue") << true << false << false << false << fr << "depuis 120 Kms";
        QTest::newRow("French distance upcoming") << false << false << false << true << fr << "dans 120 Miles";
        QTest::newRow("French date overdue") << true << true << false << false << fr << "depuis le 15/03/2026";
        QTest::newRow("French date upcoming") << false << true << false << false << fr << "le 15/03/2026";
        QTest::newRow("English distance overdue") << true << false << true << true << fr << "due at 120 Miles";
        QTest::newRow("English distance upcoming") << false << false << true << false << fr << "due at 120 Kms";
        QTest::newRow("English date overdue") << true << true << true << false << fr << "due by 15/03/2026";
        QTest::newRow("English date upcoming") << false << true << true << false << fr << "due by 15/03/2026";
        // Desktops whose own short date has a two-digit year still show four digits.
        QTest::newRow("American desktop") << true << true << true << false << QLocale(QLocale::English, QLocale::UnitedStates)
                                          << "due by 3/15/2026";
        QTest::newRow("German desktop") << false << true << false << false << QLocale(QLocale::German, QLocale::Germany)
                                        << "le 15.03.2026";
    }

    void statusTexts()
    {
        QFETCH(bool, overdue);
        QFETCH(bool, isDate);
        QFETCH(bool, english);
        QFETCH(bool, miles);
        QFETCH(QLocale, desktop);
        QFETCH(QString, expected);
        // The desktop locale applies to this row only.
        QLocale::setDefault(desktop);
        // The braced fields are the state, whether the status is a date, the distance and the
        // date. The text uses whichever one isDate selects.
        AlertStatus status{overdue ? AlertState::Overdue : AlertState::Upcoming, isDate, 120, kToday};
        const QString text = statusText(status, english, miles ? DistanceUnit::Miles : DistanceUnit::Kilometres);
        // The locale is restored before the comparison, because a failing QCOMPARE returns at once
        // and would leave the changed locale for later tests.
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        QCOMPARE(text, expected);
    }

    void acknowledgement_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("nextReading");
        QTest::addColumn<QDate>("nextDate");
        QTest::addColumn<int>("freqDistance");
        QTest::addColumn<int>("freqMonths");
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("newReading");
        QTest::addColumn<QDate>("newDate");
        using A = Acknowledgement::Action;
        const QDate none;
        // Recurring kinds move one period from the old due value: 10000 + 5000 = 15000.
        QTest::newRow("11 moves one period") << 11 << 10000 << none << 5000 << kNull << int(A::SetNextReading)
                                             << 15000 << none;
        // Without a period the due reading stays at 10000.
        QTest::newRow("11 without a period stays") << 11 << 10000 << none << kNull << kNull
                                                   << int(A::SetNextReading) << 10000 << none;
        QTest::newRow("21 from 31 January") << 21 << kNull << QDate(2026, 1, 31) << kNull << 1
                                            << int(A::SetNextDate) << 0 << QDate(2026, 2, 28);
        // Counting from the old date, 2025-01-31 plus twelve months gives 2026-01-31, which is
        // still before today.
        QTest::newRow("51 from the old due date, not today")
            << 51 << kNull << QDate(2025, 1, 31) << kNull << 12 << int(A::SetNextDate) << 0 << QDate(2026, 1, 31);
        // One-time kinds are deleted.
        QTest::newRow("12 deleted") << 12 << 100 << none << kNull << kNull << int(A::DeleteRow) << 0 << none;
        QTest::newRow("22 deleted") << 22 << kNull << kToday << kNull << kNull << int(A::DeleteRow) << 0 << none;
        QTest::newRow("52 deleted") << 52 << kNull << kToday << kNull << kNull << int(A::DeleteRow) << 0 << none;
        // Kind 33 asks for a maintenance entry instead of changing the row.
        QTest::newRow("33 opens the maintenance") << 33 << kNull << none << 100 << 6 << int(A::OpenMaintenance)
                                                  << 0 << none;
        // 2147483000 + 1000 passes 2147483647, the largest 32-bit INTEGER, so the move is refused.
        // In the next row, + 647 lands exactly on that limit and is allowed.
        QTest::newRow("11 past the INTEGER column") << 11 << 2147483000 << none << 1000 << kNull
                                                    << int(A::OutOfRange) << 0 << none;
        QTest::newRow("11 up to the INTEGER limit") << 11 << 2147483000 << none << 647 << kNull
                                                    << int(A::SetNextReading) << 2147483647 << none;
        // One month past 9999-12-31 leaves year 9999, whereas 9999-11-30 plus one month stays at
        // 9999-12-30.
        QTest::newRow("21 past the year 9999") << 21 << kNull << QDate(9999, 12, 31) << kNull << 1
                                               << int(A::OutOfRange) << 0 << none;
        QTest::newRow("51 to the last storable month") << 51 << kNull << QDate(9999, 11, 30) << kNull << 1
                                                       << int(A::SetNextDate) << 0 << QDate(9999, 12, 30);
        // An unknown kind does nothing.
        QTest::newRow("40 unknown") << 40 << 100 << kToday << 100 << 6 << int(A::Nothing) << 0 << none;
    }

    void acknowledgement()
    {
        QFETCH(int, kind);
        QFETCH(int, nextReading);
        QFETCH(QDate, nextDate);
        QFETCH(int, freqDistance);
        QFETCH(int, freqMonths);
        QFETCH(int, action);
        QFETCH(int, newReading);
        QFETCH(QDate, newDate);
        AlertRow row;
        row.kind = kind;
        if (nextReading != kNull)
            row.nextReading = nextReading;
        if (nextDate.isValid())
            row.nextDate = nextDate;
        row.freqDistance = opt(freqDistance);
        row.freqMonths = opt(freqMonths);
        // The call is qualified with kt:: because inside this class the plain name would find the
        // test method itself.
        const Acknowledgement ack = kt::acknowledgement(row);
        QCOMPARE(int(ack.action), action);
        // Each value field is compared only for the action that sets it.
        if (ack.action == Acknowledgement::Action::SetNextReading)
            QCOMPARE(ack.nextReading, qint64(newReading));
        if (ack.action == Acknowledgement::Action::SetNextDate)
            QCOMPARE(ack.nextDate, newDate);
    }

    // The list over a real logbook: figures per vehicle over every record kind, names trimmed
    // for the logbook but exact for the margins, other-language oil-change labels.
    void listFromDatabase()
    {
        test::TestContext t;
        addVehicle(t, "Clio", 2, 1000);
        // NULL margins act like margins of 0, so this vehicle's reminders show only in the all
        // mode.
        addVehicle(t, "Twingo", QVariant(), QVariant());
        addVehicle(t, "Zoe", 2, 1500);
        addRecord(t, "Clio", 1, QDate(2025, 6, 1), 10000);
        addRecord(t, "Clio", 2, QDate(2025, 9, 1), 12000);
        addRecord(t, "Clio", 3, QDate(2026, 1, 10), 14500);  // an expense holds the highest reading
        addRecord(t, "Twingo", 1, QDate(2025, 8, 31), 5000);
        addRecord(t, "Twingo", 1, QDate(2025, 10, 1), 9500);

        // 15000 − 14500 leaves 500, under the vehicle's margin of 1000, so this reminder is
        // imminent.
        addAlert(t, "Clio", "Pneus", 11, 15000, {}, 10000);
        addAlert(t, "Clio", "Change oil", 33, {}, {}, 3000, 12);  // written in English mode
        addAlert(t, " Clio", "Courroie", 11, 15000, {});          // no such vehicle: margins 0
        // This vehicle has only kind 1 records, so its count starts at 0 and 10000 − 9500 leaves
        // 500.
        addAlert(t, "Twingo", "Vidange à effectuer", 31, {}, {}, 10000);
        // A vehicle with no records gives this date-counted kind nothing to count from, so the
        // reminder never shows.
        addAlert(t, "Zoe", "Vidange à effectuer", 32, {}, {}, {}, 1);
        addAlert(t, "Zoe", "Assurance", 22, {}, kToday);
        // A subject with no vehicle row still lists by its date, but with no margin it shows only
        // in the all mode.
        addAlert(t, "Fantôme", "Vignette", 21, {}, QDate(2026, 3, 20), {}, 12);
        addAlert(t, "Paul", "Permis", 52, {}, QDate(2026, 4, 1));
        // A NULL kind and a NULL name are never listed.
        addAlert(t, "Clio", "Sans type", QVariant(), 100, kToday);
        addAlert(t, "Clio", QString(), 12, 100, {});

        const QStringList imminent = lines(t, AlertMode::Imminent);
        QStringList sorted = imminent;
        sorted.sort();
        // The English oil-change name shows under its French label. Its distance part counts from
        // the kind 2 record at 12000: 12000 + 3000 − 14500 leaves 500.
        QCOMPARE(sorted, QStringList({"Clio|Pneus|dans 500 Kms", "Clio|Vidange à effectuer|dans 500 Kms",
                                      "Paul|Permis|le 01/04/2026", "Zoe|Assurance|depuis le 15/03/2026"}));
        QStringList subjects;
        for (const QString& line : imminent)
            subjects << line.section('|', 0, 0);
        QStringList ascending = subjects;
        ascending.sort();
        // The imminent list comes out ordered by subject.
        QCOMPARE(subjects, ascending);

        sorted = lines(t, AlertMode::All);
        sorted.sort();
        // The subject with a leading blank takes its figures from the trimmed name, with 14500 as
        // its highest reading, but finds no margins under its exact name. So it is listed only in
        // the all mode.
        QCOMPARE(sorted, QStringList({" Clio|Courroie|dans 500 Kms", "Clio|Pneus|dans 500 Kms",
                                      "Clio|Vidange à effectuer|dans 500 Kms", "Fantôme|Vignette|le 20/03/2026",
                                      "Paul|Permis|le 01/04/2026", "Twingo|Vidange à effectuer|dans 500 Kms",
                                      "Zoe|Assurance|depuis le 15/03/2026"}));

        // The drivers filter keeps only driver subjects, and the vehicles filter below drops them.
        QCOMPARE(lines(t, AlertMode::Imminent, AlertSubjectFilter::Drivers), QStringList{"Paul|Permis|le 01/04/2026"});
        QVERIFY(!lines(t, AlertMode::All, AlertSubjectFilter::Vehicles).join('\n').contains("Paul"));
        // In English the same reminder shows the stored English name and the English status
        // wording.
        QVERIFY(lines(t, AlertMode::Imminent, AlertSubjectFilter::All, true).contains("Clio|Change oil|due at 500 Kms"));

        // Every evaluation sees the database as it is now.
        addRecord(t, "Twingo", 2, QDate(2026, 3, 1), 9600);
        // The new kind 2 record at 9600 moves the due reading to 19600, leaving 10000.
        QVERIFY(lines(t, AlertMode::All).contains("Twingo|Vidange à effectuer|dans 10000 Kms"));
    }

    void startupCheckFromDatabase()
    {
        test::TestContext t;
        // An empty database has nothing due.
        QVERIFY(!startupAlertCheck(*t.db, kToday));
        addVehicle(t, "Clio", 2, 1500);
        addRecord(t, "Clio", 1, QDate(2025, 1, 10), 10000);
        addAlert(t, "Clio", "Pneus", 11, 20000, {}, 10000);  // far off
        addAlert(t, "Paul", "Visite", 53, {}, QDate(2026, 1, 1));
        // 20000 − 10000 leaves 10000, over the 1500 margin, and kind 53 never counts at start-up.
        QVERIFY(!startupAlertCheck(*t.db, kToday));
        QVERIFY(!lines(t, AlertMode::Imminent).isEmpty());  // the list does show kind 53

        // A date-only kind 33: the list ignores it, the start-up check does not.
        addAlert(t, "Clio", "Vidange à effectuer", 33, {}, {}, {}, 6);
        QVERIFY(lines(t, AlertMode::All).filter("Vidange").isEmpty());
        // Six months from the first record, 2025-01-10, gives 2025-07-10, which is long past.
        QVERIFY(startupAlertCheck(*t.db, kToday));
        // Seen from 2025-05-10, that due date is still two months ahead, so nothing fires.
        QVERIFY(!startupAlertCheck(*t.db, QDate(2025, 5, 10)));
    }

    void acknowledgeInDatabase()
    {
        test::TestContext t;
        addAlert(t, "Clio", "Vignette", 21, {}, QDate(2026, 1, 31), {}, 1);
        addAlert(t, "Clio", "Pneus", 12, 100, {});
        addAlert(t, "Clio", "Vidange à effectuer", 31, {}, {}, 5000);

        auto row = findAlert(*t.db, "Vignette", "Clio");
        QVERIFY(row);
        // 2026-01-31 plus one month clamps to 2026-02-28.
        QCOMPARE(acknowledgeAlert(*t.db, *row), Acknowledgement::Action::SetNextDate);
        QCOMPARE(t.rows("SELECT NEXT_DATE FROM ALERTES WHERE NOM='Vignette'").first().first(), QString("2026-02-28"));
        // Still overdue: it moved from the old due date.
        QVERIFY(lines(t, AlertMode::Imminent).contains("Clio|Vignette|depuis le 28/02/2026"));

        QCOMPARE(acknowledgeAlert(*t.db, *findAlert(*t.db, "Pneus", "Clio")), Acknowledgement::Action::DeleteRow);
        QVERIFY(!findAlert(*t.db, "Pneus", "Clio"));
        // Opening the maintenance leaves the row unchanged, as the query after it shows.
        QCOMPARE(acknowledgeAlert(*t.db, *findAlert(*t.db, "Vidange à effectuer", "Clio")),
                 Acknowledgement::Action::OpenMaintenance);
        QCOMPARE(t.rows("SELECT TYPE, FREQ_KILO FROM ALERTES WHERE NOM=?", {"Vidange à effectuer"}),
                 QList<QStringList>{QStringList({"31", "5000"})});
        QVERIFY(!findAlert(*t.db, "vignette", "Clio"));  // names match exactly

        // Subjects differing by a trailing blank are two reminders: acknowledging the line of
        // "Paul " moves its own date and leaves Paul's one-time reminder alone.
        addAlert(t, "Paul", "Permis", 52, {}, QDate(2026, 3, 1));
        addAlert(t, "Paul ", "Permis", 51, {}, QDate(2026, 3, 1), {}, 12);
        // The name and the subject must both match exactly, so a trailing blank on the name finds
        // nothing.
        QVERIFY(!findAlert(*t.db, "Permis ", "Paul"));
        const auto spaced = findAlert(*t.db, "Permis", "Paul ");
        QVERIFY(spaced);
        // The spaced subject's recurring twelve-month reminder moves from 2026-03-01 to
        // 2027-03-01.
        QCOMPARE(acknowledgeAlert(*t.db, *spaced), Acknowledgement::Action::SetNextDate);
        // The appended dot makes the subject's trailing blank visible in the comparison.
        QCOMPARE(t.rows("SELECT VEHICULE || '.', TYPE, NEXT_DATE FROM ALERTES WHERE NOM='Permis' ORDER BY CLE"),
                 QList<QStringList>({{"Paul.", "52", "2026-03-01"}, {"Paul .", "51", "2027-03-01"}}));
    }

    // Reminders over a big logbook are read in a fixed number of statements.
    void largeLogbookStaysInteractive()
    {
        test::TestContext t;
        // Builds fifty vehicles with four reminders each, then 100000 records. Record i goes to
        // vehicle i mod 50, its kind cycles from 1 to 3, it is dated up to 699 days before
        // 2026-03-01, and its reading is i itself.
        t.db->execute("EXECUTE BLOCK AS DECLARE i INTEGER = 0; BEGIN\n"
                      "  WHILE (i < 50) DO BEGIN\n"
                      "    INSERT INTO VEHICULES (NOM, ALERTE_MOIS, ALERTE_KILO) VALUES ('V' || :i, 2, 1500);\n"
                      "    INSERT INTO ALERTES (NOM, TYPE, VEHICULE, FREQ_KILO, FREQ_MOIS)"
                      " VALUES ('Vidange à effectuer', 33, 'V' || :i, 10000, 6);\n"
                      "    INSERT INTO ALERTES (NOM, TYPE, VEHICULE, NEXT_KILOMETRAGE, FREQ_KILO)"
                      " VALUES ('Pneus', 11, 'V' || :i, 2500000, 40000);\n"
                      "    INSERT INTO ALERTES (NOM, TYPE, VEHICULE, NEXT_DATE, FREQ_MOIS)"
                      " VALUES ('Vignette', 21, 'V' || :i, DATE '2026-04-01', 12);\n"
                      "    INSERT INTO ALERTES (NOM, TYPE, VEHICULE, NEXT_KILOMETRAGE) VALUES ('Courroie', 12, 'V' || :i, 900000);\n"
                      "    i = i + 1;\n"
                      "  END\n"
                      "  i = 0;\n"
                      "  WHILE (i < 100000) DO BEGIN\n"
                      "    INSERT INTO PLEINS (VEHICULE, TYPE_PLEIN, DATE1, KILOMETRAGE)"
                      " VALUES ('V' || MOD(:i, 50), MOD(:i, 3) + 1, DATEADD(DAY, -MOD(:i, 700), DATE '2026-03-01'), :i);\n"
                      "    i = i + 1;\n"
                      "  END\n"
                      "END");
        QCOMPARE(t.db->scalar("SELECT COUNT(*) FROM PLEINS").toInt(), 100000);

        QElapsedTimer timer;
        timer.start();
        // The timer covers both the full list and the start-up check.
        const QList<ListedAlert> listed =
            listAlerts(*t.db, AlertMode::All, AlertSubjectFilter::All, kToday, false, DistanceUnit::Kilometres);
        const bool due = startupAlertCheck(*t.db, kToday);
        const qint64 elapsed = timer.elapsed();
        // All 200 reminders appear in the all mode.
        QCOMPARE(listed.size(), 200);
        QVERIFY(due);
        // V0's figures: its highest reading is the largest multiple of 50 below 100000.
        QVERIFY(listed.first().line.startsWith("V0|"));
        bool sawV0Tyres = false;
        for (const ListedAlert& a : listed) {
            if (a.line.startsWith("V0|Pneus|")) {
                // 2500000 − 99950 = 2400050 is left to go.
                QCOMPARE(a.line, QString("V0|Pneus|dans 2400050 Kms"));
                sawV0Tyres = true;
            }
        }
        QVERIFY(sawV0Tyres);
        // The limit is three seconds for both calls together.
        QVERIFY2(elapsed < 3000, qPrintable(QString("took %1 ms").arg(elapsed)));
    }
};

// No widget is built here, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestAlertEvaluation)
#include "test_alert_evaluation.moc"
