#pragma once
// Which cell styles of an .xlsx workbook show numbers as dates: the only thing that tells a
// date from a number there.

#include <QIODevice>
#include <QString>

#include <vector>

namespace kt::workbook {

// Whether a number format code shows a day (d, y, or months without hours and seconds),
// once quoted texts, escaped characters and [colour]/[locale] sections are set aside.
bool isDateFormatCode(const QString& code);
bool isBuiltInDateFormat(int id);

// One flag per entry of cellXfs in styles.xml: true when that style shows a date.
std::vector<bool> readDateStyles(QIODevice& stylesXml);

}  // namespace kt::workbook
