#pragma once
// The .xls reader (the binary format of older spreadsheet programs) over FreeXL, which reads
// the whole workbook when it opens it.

#include "platform/spreadsheet/workbook_reader.h"

namespace kt::workbook {

// Throws WorkbookError when FreeXL cannot read the file.
std::unique_ptr<WorkbookReader> openXls(const QString& fileName);

}  // namespace kt::workbook
