#pragma once
// The names the program itself writes in one language: the oil-change alert's label and
// the sixteen default expense categories, in French and English item by item.

#include <QString>
#include <QStringList>

namespace kt {

QString oilChangeLabel(bool english);             // "Vidange à effectuer" / "Change oil"
QStringList defaultCategories(bool english);      // seeding order

// Trims the name and, when it equals (exactly) a name of the table in the other
// language, returns its counterpart in the target language.
QString translateName(const QString& name, bool toEnglish);

}  // namespace kt
