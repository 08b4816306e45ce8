#pragma once
// A number pasted into a figure field, written with either decimal separator, perhaps with
// blanks or thousands separators (a figure copied from a web page, a spreadsheet or a
// receipt on a desktop set for another country).

#include <QChar>
#include <QString>

#include <optional>

namespace kt {

// The pasted text as the field writes it: digits with decimalPoint as the decimal mark, no
// grouping. None when it is not one number (words, two decimal marks, a sign the field does
// not take, a fraction in a whole-number field).
std::optional<QString> pastedNumberText(const QString& pasted, QChar decimalPoint, int decimals, bool negativeAllowed);

}  // namespace kt
