#pragma once
// The checks of the category and driver names typed in the reference windows.

#include <QString>
#include <QStringList>

namespace kt {

// What the name fields accept.
inline constexpr int kCategoryNameMaxLength = 20;
inline constexpr int kDriverNameMaxLength = 20;

struct NameCheck {
    QString name;       // the typed text, trimmed
    int messageId = 0;  // 0 when the name is acceptable, else the message to show
};

// A new category: empty gives 61; a name the list shows in any letter case gives 60.
NameCheck checkNewCategory(const QString& typed, const QStringList& listed);

// Renaming a category: empty gives 61; a name that another category bears in any letter case
// gives 60 (two categories differing only in case would show as one). The category's own
// name, in any case, is accepted: the rename then rewrites it as typed.
NameCheck checkCategoryRename(const QString& oldName, const QString& typed, const QStringList& stored);

// Renaming a driver: empty gives 72, the old name 73, and the name of another driver (blanks
// around ignored, any letter case) 71, so that two drivers never merge by accident.
NameCheck checkDriverRename(const QString& oldName, const QString& typed, const QStringList& drivers);

}  // namespace kt
