#pragma once
// Reads a workbook, .xlsx or .xls, told apart by its content rather than by its name: the
// sheets in workbook order, then one sheet's rows, streamed one at a time.
//
// Every function throws WorkbookError when the file cannot be read.

#include "platform/spreadsheet/cell.h"
#include "platform/spreadsheet/excel_date.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace kt::workbook {

// The rows of one sheet, in increasing order; rows without any cell are left out.
class SheetRows {
public:
    virtual ~SheetRows() = default;
    // Moves to the next row that holds a cell; false at the end of the sheet.
    virtual bool next() = 0;
    virtual const Row& row() const = 0;
};

class WorkbookReader {
public:
    virtual ~WorkbookReader() = default;
    virtual QStringList sheetNames() const = 0;
    // How plain numbers in a date column are to be read.
    virtual DateSystem dateSystem() const = 0;
    // The rows of sheet index (0 for the first); one sheet is read at a time.
    virtual std::unique_ptr<SheetRows> rows(int index) = 0;
};

enum class WorkbookFormat { Unknown, Xlsx, Xls };

// What the first bytes of a file say it is.
WorkbookFormat sniffWorkbookFormat(const QString& fileName);

// Opens the workbook; throws WorkbookError (CannotRead, NotAWorkbook, Encrypted, Corrupt).
std::unique_ptr<WorkbookReader> openWorkbook(const QString& fileName);

}  // namespace kt::workbook
