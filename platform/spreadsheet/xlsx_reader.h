#pragma once
// The .xlsx reader: the ZIP package through libzip, its XML parts through QXmlStreamReader.
// Shared strings and styles are read once; a sheet's rows are parsed as they are asked for.

#include "platform/spreadsheet/workbook_reader.h"

namespace kt::workbook {

// Throws WorkbookError when the package or its workbook part cannot be read.
std::unique_ptr<WorkbookReader> openXlsx(const QString& fileName);

// Column number of a cell reference ("C12" is 3); 0 when it starts with no letter.
int columnOfReference(QStringView reference);

}  // namespace kt::workbook
