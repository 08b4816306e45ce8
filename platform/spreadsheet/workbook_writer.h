#pragma once
// Writes an .xlsx workbook through libxlsxwriter, row after row, in constant memory.
//
// The workbook goes to a temporary file beside the chosen one, which commit() moves over it
// only when the workbook is complete: a failure, or a writer destroyed before commit(),
// leaves no half file and an existing file as it was. Rows and columns count from 1; the rows
// of one sheet are written in increasing order (sheets may take turns).

#include "platform/spreadsheet/cell.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace kt::workbook {

enum class SheetNameProblem {
    None,
    Empty,
    TooLong,             // more than 31 characters
    ForbiddenCharacter,  // one of [ ] : * ? / backslash
    EdgeApostrophe,      // starts or ends with '
    Taken,               // equal to another sheet's name, letter case aside
};

inline constexpr int kMaxSheetNameLength = 31;
inline constexpr int kMaxTextLength = 32767;

// Whether a workbook accepts name beside sheets already named taken.
SheetNameProblem sheetNameProblem(const QString& name, const QStringList& taken);

class WorkbookWriter {
public:
    // Opens the temporary file beside fileName; throws WorkbookError (CannotWrite).
    explicit WorkbookWriter(const QString& fileName);
    ~WorkbookWriter();
    WorkbookWriter(const WorkbookWriter&) = delete;
    WorkbookWriter& operator=(const WorkbookWriter&) = delete;

    // Adds a sheet at the end and returns its index (0 for the first); throws BadSheetName.
    int addSheet(const QString& name);
    int sheetCount() const;

    // Each throws WorkbookError (BadCell) for a cell the format cannot hold. An empty text
    // and an invalid date leave the cell empty; a date before 1900 is written as ISO text.
    void setText(int sheet, int row, int column, const QString& text);
    void setNumber(int sheet, int row, int column, double value);
    void setDate(int sheet, int row, int column, QDate date);
    void setCell(int sheet, int row, int column, const Cell& cell);

    // Completes the workbook and moves it over the chosen file; throws CannotWrite.
    void commit();

private:
    struct State;
    std::unique_ptr<State> d;
};

}  // namespace kt::workbook
