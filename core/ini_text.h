#pragma once
// A value of an INI settings file as it is written there. Qt reads an unquoted value with a
// comma as a list of texts and drops the blanks around each comma ("Clio, rouge" comes back
// as "Clio" and "rouge"); a hand-edited file is read as its owner wrote it with this.

#include <QString>

#include <optional>

namespace kt {

// The text of keyPath ("Options/Lastcar", "Grid/List_book/0") in the INI file, blanks
// around it removed, quotes and backslash escapes resolved, commas kept as written;
// nullopt when the file or the key is missing.
std::optional<QString> iniValueAsWritten(const QString& file, const QString& keyPath);

}  // namespace kt
