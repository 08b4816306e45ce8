#include "core/language_switch.h"

#include "core/database.h"
#include "core/default_names.h"
#include "core/settings_store.h"

#include <utility>
#include <vector>

namespace kt {

namespace {

// One read of the keys and names, then one prepared UPDATE per row by key.
void translateColumn(WriteTransaction& tx, const QString& table, const QString& column, bool toEnglish)
{
    std::vector<std::pair<qint64, QString>> rows;
    {
        Query query = tx.query(QStringLiteral("SELECT CLE, %1 FROM %2").arg(column, table));
        while (query.next()) {
            // A null name stays null rather than becoming an empty text.
            if (!query->isNull(1))
                rows.emplace_back(query->integer(0), query->text(1));
        }
    }
    const QString update = QStringLiteral("UPDATE %1 SET %2 = ? WHERE CLE = ?").arg(table, column);
    for (const auto& [key, name] : rows)
        tx.execute(update, {translateName(name, toEnglish), key});
}

}  // namespace

void translateStoredNames(TDataModule1& db, bool toEnglish)
{
    db.transaction([&](WriteTransaction& tx) {
        translateColumn(tx, QStringLiteral("DEPENSES"), QStringLiteral("DEPENSE"), toEnglish);
        translateColumn(tx, QStringLiteral("ALERTES"), QStringLiteral("NOM"), toEnglish);
    });
}

void recordLanguageChoice(SettingsStore& store, bool english)
{
    store.writeString(QStringLiteral("Options"), QStringLiteral("Language"),
                      english ? QStringLiteral("English") : QStringLiteral("Francais"));
    store.deleteKey(QStringLiteral("Grid"));
}

}  // namespace kt
