// kilotrak print: the printouts of the windows as PDF files, written whole or not at all.

#include "app/command_output.h"
#include "app/command_texts.h"
#include "app/commands.h"
#include "core/app_context.h"
#include "core/error_messages.h"
#include "core/messages.h"
#include "core/report_options.h"
#include "alerts/alert_report.h"
#include "logbook/logbook_print.h"
#include "logbook/logbook_repository.h"
#include "platform/firebird/firebird.h"
#include "platform/report/report_run.h"
#include "stats/summary_report.h"

#include <QFileInfo>

namespace kt::cli {

namespace {

// The vehicle named (exactly, else in another letter case when only one matches), or the one
// the logbook list would show first: the last vehicle listed, else the first name.
std::optional<QString> chosenVehicle(const QStringList& names, const CommandRequest& request, const AppSettings& s)
{
    // With no vehicle asked for, the last vehicle listed wins if it still exists, else the first
    // name; names is never empty here, as the caller checks first.
    if (!request.vehicle)
        return names.contains(s.lastCar) ? s.lastCar : names.first();
    if (names.contains(*request.vehicle))
        return *request.vehicle;
    // The stored name is trimmed before the case-blind compare, so " Clio" matches "clio"; two
    // names that differ only in case give no single match and the vehicle is refused as unknown.
    QStringList alike;
    for (const QString& name : names) {
        if (name.trimmed().compare(*request.vehicle, Qt::CaseInsensitive) == 0)
            alike << name;
    }
    if (alike.size() == 1)
        return alike.first();
    return std::nullopt;
}

int printVehicleList(const CommandRequest& request, AppContext& ctx)
{
    const bool english = ctx.english();
    const QStringList names = sortedVehicleNames(ctx.db);
    if (names.isEmpty()) {
        printReason(messageText(5, english));
        return 1;
    }
    const std::optional<QString> vehicle = chosenVehicle(names, request, ctx.settings);
    if (!vehicle) {
        // Only a named vehicle can fail to match, so request.vehicle is set whenever this line
        // runs.
        printReason(unknownVehicleText(*request.vehicle, english));
        return 1;
    }
    LogbookPrintSetup setup;
    setup.vehicle = *vehicle;
    // Year 0 from the command line means every year and is shown as the all-years label of the
    // language.
    setup.yearText = request.year != 0 ? QString::number(request.year)
                                       : (english ? QStringLiteral("[All]") : QStringLiteral("[Toutes]"));
    // The maintenance printout takes the filter that covers both maintenance and expenses.
    setup.filter = request.printout == Printout::FillUps ? KindFilter::FillUps : KindFilter::MaintenanceAndExpenses;
    setup.distance = ctx.settings.distanceUnit;
    setup.volume = ctx.settings.volumeUnit;
    setup.english = english;
    setup.today = ctx.today();
    setup.locale = QLocale();
    const QList<LogbookRecord> records = loadLogbook(ctx.db, setup.vehicle, setup.filter, request.year);
    if (records.isEmpty()) {
        printReason(nothingToPrintText(setup.vehicle, request.year, english));
        return 1;
    }
    int reports = 0;
    QString error;
    // The callback runs once per report built; after the first failure no further report is
    // written, and a failure that left no text becomes "?" so that error alone marks it.
    printLogbook(records, setup, reportOptions(ctx), [&](report::Report& report) {
        ++reports;
        if (error.isEmpty() && !report::writePdf(report, request.pdf, &error) && error.isEmpty())
            error = QStringLiteral("?");
    });
    // A callback that never ran means no template produced a report, which is a failure too.
    if (reports == 0)
        error = QStringLiteral("no report template");
    if (!error.isEmpty()) {
        printReason(pdfWriteErrorText(request.pdf, error, english));
        return 1;
    }
    return 0;
}

// Writes the run's pages to the file; the exit status.
int writeRun(report::ReportRun& run, const QString& pdf, bool english)
{
    QString error;
    if (!report::writePdf(run.report(), pdf, &error)) {
        printReason(pdfWriteErrorText(pdf, error, english));
        return 1;
    }
    return 0;
}

// The summary window's printout: every vehicle over the year and month asked for.
int printSummary(const CommandRequest& request, AppContext& ctx)
{
    SummaryPrintSetup setup;
    setup.year = request.year;
    setup.month = request.month;
    setup.distance = ctx.settings.distanceUnit;
    setup.volume = ctx.settings.volumeUnit;
    setup.english = ctx.english();
    setup.locale = QLocale();
    const std::unique_ptr<report::ReportRun> run = buildSummaryReport(ctx.db, setup, reportOptions(ctx));
    // No run to print gives the same message 5 as an empty vehicle list.
    if (!run) {
        printReason(messageText(5, ctx.english()));
        return 1;
    }
    return writeRun(*run, request.pdf, ctx.english());
}

// The reminder list as its window opens: the reminders due or soon due, of every subject.
int printAlerts(const CommandRequest& request, AppContext& ctx)
{
    AlertListSetup setup;
    setup.mode = AlertMode::Imminent;
    setup.filter = AlertSubjectFilter::All;
    setup.english = ctx.english();
    setup.distance = ctx.settings.distanceUnit;
    setup.today = ctx.today();
    const std::unique_ptr<report::ReportRun> run = buildAlertListReport(ctx.db, setup, reportOptions(ctx));
    if (!run) {
        printReason(noReminderToPrintText(ctx.english()));
        return 1;
    }
    return writeRun(*run, request.pdf, ctx.english());
}

}  // namespace

int runPrint(const CommandRequest& request, AppContext& ctx)
{
    const bool english = ctx.english();
    // The PDF's folder must already exist; this is checked before the logbook is read.
    if (!QFileInfo(QFileInfo(request.pdf).absolutePath()).isDir()) {
        printReason(notAFileFolderText(request.pdf, english));
        return 1;
    }
    try {
        // Summary and reminders return from the switch; both vehicle lists fall through to the
        // shared code, and an engine error from any of them becomes a one-line reason.
        switch (request.printout) {
        case Printout::Summary:
            return printSummary(request, ctx);
        case Printout::Alerts:
            return printAlerts(request, ctx);
        case Printout::FillUps:
        case Printout::Maintenance:
            break;
        }
        return printVehicleList(request, ctx);
    } catch (const fb::DatabaseError& e) {
        printReason(databaseErrorMessage(e.message(), english));
        return 1;
    }
}

}  // namespace kt::cli
