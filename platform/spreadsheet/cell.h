#pragma once
// A cell of a workbook as a spreadsheet program types it: empty, a number, a text or a date.
// Booleans read as the numbers 1 and 0; error values (#DIV/0! ...) read as their text.

#include <QDate>
#include <QList>
#include <QString>

namespace kt::workbook {

struct Cell {
    enum class Type { Empty, Number, Text, Date };

    Type type = Type::Empty;
    double number = 0.0;   // Number
    QString text;          // Text
    QDate date;            // Date (a date and time keeps its day)

    static Cell ofNumber(double value) { Cell c; c.type = Type::Number; c.number = value; return c; }
    static Cell ofText(const QString& value) { Cell c; c.type = Type::Text; c.text = value; return c; }
    static Cell ofDate(QDate value) { Cell c; c.type = Type::Date; c.date = value; return c; }

    bool isEmpty() const { return type == Type::Empty || (type == Type::Text && text.isEmpty()); }
};

// One row of a sheet: its number (1 for the first) and its cells from column 1 on; a column
// past the end of cells is empty.
struct Row {
    int number = 0;
    QList<Cell> cells;

    const Cell& at(int column) const;  // column 1 for the first
    bool isEmpty() const;
};

}  // namespace kt::workbook
