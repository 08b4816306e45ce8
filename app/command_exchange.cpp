// kilotrak export and kilotrak import: the logbook list's workbook exchange without its dialogs.
// The workbook is written under a temporary name beside the chosen file and takes its place
// only when complete; an existing file of that name is replaced (nobody is there to be asked).

#include "app/command_output.h"
#include "app/command_texts.h"
#include "app/commands.h"
#include "core/app_context.h"
#include "core/error_messages.h"
#include "entries/fill_up_texts.h"
#include "logbook/workbook_export.h"
#include "logbook/workbook_import.h"
#include "logbook/workbook_messages.h"
#include "platform/firebird/firebird.h"

#include <QFileInfo>

namespace kt::cli {

namespace {

bool isPlainCsv(const QString& fileName)
{
    const QString suffix = QFileInfo(fileName).suffix();
    return suffix.compare(QLatin1String("csv"), Qt::CaseInsensitive) == 0
           || suffix.compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0;
}

}  // namespace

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

int runImport(const CommandRequest& request, AppContext& ctx)
{
    const bool english = ctx.english();
    const QString& fileName = request.file;
    if (!QFileInfo(fileName).isFile()) {
        printReason(fileNotFoundText(fileName, english));
        return 1;
    }
    if (!isWorkbookFileName(fileName)) {
        printReason(isPlainCsv(fileName) ? plainCsvText(fileName, english)
                                         : notAWorkbookNameMessage(fileName, english));
        return 1;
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
