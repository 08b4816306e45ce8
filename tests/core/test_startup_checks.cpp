// The decisions of the main window's show step, apart from any window.

#include "core/startup_checks.h"

#include <QTest>

using namespace kt;

class TestStartupChecks : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void updateCheckDue_data()
    {
        QTest::addColumn<bool>("checkOn");
        QTest::addColumn<QDate>("lastCheck");
        QTest::addColumn<bool>("due");
        // A fixed today keeps the rows apart from the real clock; the same date is passed to the
        // helper below.
        const QDate today(2026, 3, 15);
        // A check is due once the last one is at least 7 days away, counted either way, so a date
        // 7 days ahead also makes it due.
        QTest::newRow("6 days ago") << true << today.addDays(-6) << false;
        QTest::newRow("7 days ago") << true << today.addDays(-7) << true;
        QTest::newRow("a month ago (first start)") << true << today.addMonths(-1) << true;
        QTest::newRow("today") << true << today << false;
        QTest::newRow("6 days ahead") << true << today.addDays(6) << false;
        QTest::newRow("7 days ahead") << true << today.addDays(7) << true;
        QTest::newRow("check off") << false << today.addMonths(-1) << false;
        // An invalid date, as for a check never made, counts as due.
        QTest::newRow("never checked") << true << QDate() << true;
    }
    void updateCheckDue()
    {
        QFETCH(bool, checkOn);
        QFETCH(QDate, lastCheck);
        QFETCH(bool, due);
        QCOMPARE(kt::updateCheckDue(checkOn, lastCheck, QDate(2026, 3, 15)), due);
    }

    void alertCheckRunsOnlyWhenTurnedOn()
    {
        int calls = 0;
        // The counter proves the check is not even called when the setting is off.
        const auto found = [&] { ++calls; return true; };
        QVERIFY(!alertCheckDue(false, found));
        QCOMPARE(calls, 0);
        QVERIFY(alertCheckDue(true, found));
        QCOMPARE(calls, 1);
        QVERIFY(!alertCheckDue(true, [] { return false; }));
        QVERIFY(!alertCheckDue(true, {}));  // no check wired: nothing due
    }
};

QTEST_GUILESS_MAIN(TestStartupChecks)
#include "test_startup_checks.moc"
