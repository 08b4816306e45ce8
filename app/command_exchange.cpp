// kilotrak export and kilotrak import: the logbook list's exchange without its dialogs. Import
// takes a workbook or another app's export (Fuelio, Fuelly), told apart by content.
// The workbook is written under a temporary name beside the chosen file and takes its place
// only when complete; an existing file of that name is replaced (nobody is there to be asked).

#include "app/command_output.h"
#include "app/command_texts.h"
#include "app/commands.h"
#include "core/app_context.h"
#include "core/error_messages.h"
#include "entries/fill_up_texts.h"
#include "logbook/app_import.h"
#include "logbook/workbook_export.h"
#include "logbook/workbook_import.h"
#include "logbook/workbook_messages.h"
#include "platform/firebird/firebird.h"

#include <QFileInfo>

namespace kt::cli {

int runExport(const CommandRequest& request, AppContext& ctx)
{
    const bool english = ctx.english();
    // Whatever name was given, the workbook is written, as .xlsx.
    const QString fileName = workbookFileName(request.file);
    if (!QFileInfo(QFileInfo(fileName).absolutePath()).isDir()) {
        printReason(notAFileFolderText(fileName, english));
        return 1;
    }
    try {
        // The window writes nothing for an empty logbook; here a script must hear of it.
        if (!logbookHasRows(ctx.db)) {
            printReason(emptyLogbookText(english));
            return 1;
        }
        exportLogbook(ctx.db, fileName, unitsOf(ctx.settings));
    } catch (const workbook::WorkbookError& e) {
        printReason(workbookWriteErrorMessage(e, fileName, english));
        return 1;
    } catch (const fb::DatabaseError& e) {
        printReason(databaseErrorMessage(e.message(), english));
        return 1;
    }
    return 0;
}

namespace {

// Another app's export (Fuelio, Fuelly): its report on standard output, as the window shows it.
int importOtherApp(const QString& fileName, AppImportFormat format, AppContext& ctx)
{
    const bool english = ctx.english();
    AppImportResult result;
    try {
        result = importAppExport(ctx.db, fileName, format, unitsOf(ctx.settings));
    } catch (const AppImportError& e) {
        printReason(e.message());
        return 1;
    } catch (const fb::DatabaseError& e) {
        printReason(databaseErrorMessage(e.message(), english));
        return 1;
    }
    if (!result.anyImported()) {
        printReason(nothingImportedMessage(english) + QLatin1Char('\n') + appImportReport(result, english));
        return 1;
    }
    printOut(appImportReport(result, english) + QLatin1Char('\n'));
    return 0;
}

}  // namespace

int runImport(const CommandRequest& request, AppContext& ctx)
{
    const bool english = ctx.english();
    const QString& fileName = request.file;
    if (!QFileInfo(fileName).isFile()) {
        printReason(fileNotFoundText(fileName, english));
        return 1;
    }
    const AppImportFormat format = detectAppImportFormat(fileName);
    switch (format) {
    case AppImportFormat::Unknown:
        printReason(notAWorkbookNameMessage(fileName, english));
        return 1;
    case AppImportFormat::PlainCsv:
        // Its columns are matched in the window's dialog: nobody is here to match them.
        printReason(plainCsvText(fileName, english));
        return 1;
    case AppImportFormat::Fuelio:
    case AppImportFormat::Fuelly:
        return importOtherApp(fileName, format, ctx);
    case AppImportFormat::Workbook:
        break;
    }
    ImportCounts counts;
    try {
        counts = importLogbook(ctx.db, fileName);
    } catch (const workbook::WorkbookError& e) {
        printReason(workbookReadErrorMessage(e, fileName, english));
        return 1;
    } catch (const fb::DatabaseError& e) {
        printReason(databaseErrorMessage(e.message(), english));
        return 1;
    }
    if (!counts.anyImported()) {
        printReason(nothingImportedMessage(english));
        return 1;
    }
    printOut(oneLine(importCountsMessage(counts, english)) + QLatin1Char('\n'));
    return 0;
}

}  // namespace kt::cli
