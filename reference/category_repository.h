#pragma once
// The expense categories in DEPENSES. Expense records carry the category's name as text.

#include <QString>
#include <QStringList>

namespace kt {

class TDataModule1;

// Every category name as stored, in table order.
QStringList readStoredCategories(TDataModule1& db);
// The names the list shows: in table order, the first of the names that differ only in case.
QStringList readCategoryNames(TDataModule1& db);

void addCategory(TDataModule1& db, const QString& name);
// Removes the category bearing exactly this name; expense records keep their text.
void deleteCategory(TDataModule1& db, const QString& name);
// The category and the expense records that name it take the new name together; then the
// tables are closed and opened again.
void renameCategory(TDataModule1& db, const QString& oldName, const QString& newName);

}  // namespace kt
