// The charts window and the print system are opened from their modules, as the program opens
// them: this test executable sits beside the modules and links none of their code.

#include "platform/report/report.h"
#include "platform/report/ui/report_preview.h"
#include "platform/system/program_module.h"
#include "stats/ui/charts_window.h"
#include "tests/support/fixture.h"
#include "tests/support/preview_watcher.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QTest>
#include <QTimer>

using namespace kt;

namespace {

// Whether the process has that library mapped.
bool loaded(const char* library)
{
    // Reads the kernel's list of this process's mappings and matches the name as a substring, so
    // "libQt6Charts" also finds a versioned file name; an unopenable file answers false.
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}

}  // namespace

class TestProgramModules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void chartsWindowOpensFromItsModule()
    {
        test::TestContext t;
        // Neither library may be mapped yet, so finding both mapped afterwards shows
        // openChartsWindow itself loaded them.
        QVERIFY(!loaded("libQt6Charts") && !loaded("kilotrak_charts.so"));
        QString seen;
        // A zero-delay timer fires only from a running event loop; seen must be filled when
        // openChartsWindow returns, so the window runs one, and rejecting it lets the call return.
        QTimer::singleShot(0, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w->objectName() == QLatin1String("Form_courbe") && w->isVisible()) {
                    seen = w->windowTitle();
                    static_cast<QDialog*>(w)->reject();
                }
            }
        });
        openChartsWindow(*t.ctx, nullptr);
        QVERIFY(!seen.isEmpty());
        QVERIFY(loaded("libQt6Charts") && loaded("kilotrak_charts.so"));
        // Any prompt raised while loading or opening is printed in the failure text.
        QVERIFY2(t.prompts.messages.isEmpty(), qPrintable(t.prompts.messages.join('\n')));
    }

    void printSystemOpensFromItsModule()
    {
        QVERIFY(!loaded("kilotrak_printing.so"));
        QString why;
        // The call loads the print module as it answers; on failure why carries the reason.
        QVERIFY2(report::printSystemAvailable(&why), qPrintable(why));
        QVERIFY(why.isEmpty());
        QVERIFY(loaded("kilotrak_printing.so"));

        const report::PageFrame frame;
        report::ReportTemplate page;
        // An A4 page in inches with half-inch margins: 8.27 − 1 = 7.27 wide, 11.69 − 1 = 10.69
        // high.
        page.page = QSizeF(8.27, 11.69);
        page.region = QRectF(0.5, 0.5, 7.27, 10.69);
        report::Report printout(frame, page);
        test::PreviewWatcher watcher;
        report::previewReport(printout, {}, [](const QString&) {}, nullptr);
        QCOMPARE(watcher.previews.size(), 1);
    }

    void missingModuleIsToldNotCrashed()
    {
        const ProgramModule missing = openProgramModule(QStringLiteral("kilotrak_nothing.so"), "kilotrak_nothing");
        QVERIFY(!missing.entry);
        QVERIFY(missing.error.contains(QLatin1String("kilotrak_nothing.so")));
        // A module without the entry asked for.
        const ProgramModule wrong = openProgramModule(QStringLiteral("kilotrak_charts.so"), "kilotrak_nothing");
        QVERIFY(!wrong.entry);
        QVERIFY(wrong.error.contains(QLatin1String("kilotrak_nothing")));
    }
};

QTEST_MAIN(TestProgramModules)
#include "program_modules.moc"
