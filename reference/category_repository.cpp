/*
 * Wraps the DEPENSES table in plain functions over the database module. The shown list is the
 * stored list with case duplicates dropped. A rename rewrites the matching expense rows
 * (PLEINS.TYPE_DEPENSE) and the category row in one transaction, then closes and reopens the
 * tables.
 */
#include "reference/category_repository.h"

#include "core/database.h"
#include "reference/vehicle_names.h"

namespace kt {

QStringList readStoredCategories(TDataModule1& db)
{
    QStringList names;
    // NULL names are skipped; ordering by CLE is the table order that decides which spelling
    // readCategoryNames keeps.
    Query q = db.query(QStringLiteral("SELECT DEPENSE FROM DEPENSES\nWHERE DEPENSE IS NOT NULL\nORDER BY CLE"));
    while (q.next())
        names << q->text(0);
    return names;
}

QStringList readCategoryNames(TDataModule1& db) { return withoutCaseDuplicates(readStoredCategories(db)); }

void addCategory(TDataModule1& db, const QString& name)
{
    db.execute(QStringLiteral("INSERT INTO DEPENSES (DEPENSE) VALUES (?)"), {name});
}

void deleteCategory(TDataModule1& db, const QString& name)
{
    db.execute(QStringLiteral("DELETE FROM DEPENSES\nWHERE (DEPENSE=?)"), {name});
}

void renameCategory(TDataModule1& db, const QString& oldName, const QString& newName)
{
    // Both updates share one transaction, so they are applied or refused together.
    db.transaction([&](WriteTransaction& tx) {
        tx.execute(QStringLiteral("UPDATE PLEINS\nSET TYPE_DEPENSE=?\nWHERE (TYPE_DEPENSE=?)"), {newName, oldName});
        tx.execute(QStringLiteral("UPDATE DEPENSES\nSET DEPENSE=?\nWHERE (DEPENSE=?)"), {newName, oldName});
    });
    db.closeTables();
    db.openTables();
}

}  // namespace kt
