#pragma once
// What export and import tell the user, in French or English.

#include "logbook/workbook_import.h"
#include "platform/spreadsheet/workbook_error.h"

#include <QString>

namespace kt {

QString overwriteQuestion(const QString& fileName, bool english);
// The four counters of an import that brought at least one row.
QString importCountsMessage(const ImportCounts& counts, bool english);
QString nothingImportedMessage(bool english);
// A chosen file whose name is not that of a workbook.
QString notAWorkbookNameMessage(const QString& fileName, bool english);
QString workbookReadErrorMessage(const workbook::WorkbookError& error, const QString& fileName, bool english);
QString workbookWriteErrorMessage(const workbook::WorkbookError& error, const QString& fileName, bool english);

}  // namespace kt
