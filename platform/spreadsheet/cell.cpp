/*
 * Row helpers. at() turns 1-based columns into list indices and gives one shared empty cell for 0,
 * negatives or columns past the end. isEmpty() is true when every cell is empty.
 */
#include "platform/spreadsheet/cell.h"

namespace kt::workbook {

const Cell& Row::at(int column) const
{
    static const Cell empty;
    return column >= 1 && column <= cells.size() ? cells[column - 1] : empty;
}

bool Row::isEmpty() const
{
    for (const Cell& c : cells)
        if (!c.isEmpty())
            return false;
    return true;
}

}  // namespace kt::workbook
