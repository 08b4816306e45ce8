// What the page frame of every printout shows, taken from the program's context: today's date
// in the four-digit short date format, the program's picture, and the web address setting.

#include "core/report_options.h"
#include "core/settings_store.h"
#include "tests/support/fixture.h"

#include <QTest>

using namespace kt;

class TestReportOptions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void frameFromTheContext()
    {
        test::ContextOptions o;
        o.locale = QLocale(QLocale::English, QLocale::UnitedStates);
        test::TestContext t(o);
        report::RenderOptions options = reportOptions(*t.ctx);
        QCOMPARE(options.printDate, QDate(2026, 3, 15));
        QCOMPARE(options.locale.toString(options.printDate, options.dateFormat), QString("3/15/2026"));
        QCOMPARE(options.locale.decimalPoint(), QString("."));
        QVERIFY(!options.picture.isNull());
        QVERIFY(options.webAddress.isEmpty());

        t.store->writeString("Software", "Website", " www.example.org ");
        QCOMPARE(reportOptions(*t.ctx).webAddress, QString("www.example.org"));
    }
};

QTEST_MAIN(TestReportOptions)
#include "test_report_options.moc"
