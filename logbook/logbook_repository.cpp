/*
 * Reads and deletes rows of the PLEINS table and lists the years and vehicle names the logbook
 * list offers. loadLogbook builds its SQL from the kind filter and the year, binds the vehicle and
 * the year as parameters, and maps each result row to a LogbookRecord. NULL odometer, volume,
 * price and amount become empty optionals.
 */
#include "logbook/logbook_repository.h"

#include "core/database.h"

#include <QCollator>
#include <QSet>

#include <algorithm>

namespace kt {

QList<LogbookRecord> loadLogbook(TDataModule1& db, const QString& vehicle, KindFilter filter, int year,
                                 Comments comments)
{
    QString sql = QStringLiteral(
        "SELECT CLE, TYPE_PLEIN, KILOMETRAGE, DATE1, NB_LITRES, PRIX_LITRE, MONTANT, VIDANGE, FILTRE_HUILE,\n"
        "FILTRE_AIR, FILTRE_GAS, TYPE_DEPENSE, COMMENTAIRES, CHAUFFEUR, TYPE_PARCOURS, LIEU FROM PLEINS\n"
        "WHERE (VEHICULE=?)\n");
    switch (filter) {
    case KindFilter::All:
        // TYPE_PLEIN of 0 or below is never listed, whatever the filter.
        sql += QStringLiteral("AND (TYPE_PLEIN>0)\n");
        break;
    case KindFilter::FillUps:
        sql += QStringLiteral("AND (TYPE_PLEIN=1)\n");
        break;
    case KindFilter::MaintenanceAndExpenses:
        sql += QStringLiteral("AND (TYPE_PLEIN>=2)\n");
        break;
    }
    // The vehicle name is trimmed before binding; the year is appended after it, matching the
    // order of the placeholders.
    QVariantList params{vehicle.trimmed()};
    if (year != 0) {
        sql += QStringLiteral(" AND (extract(year from DATE1)=?)\n");
        params << year;
    }
    // buildListRows and the print connections depend on this order to walk from the last record
    // up.
    sql += QStringLiteral("ORDER BY KILOMETRAGE DESC, CLE DESC");

    QList<LogbookRecord> records;
    Query q = db.query(sql, params);
    while (q.next()) {
        fb::ResultSet& row = q.row();
        LogbookRecord r;
        r.key = int(row.integer(0));
        r.kind = int(row.integer(1));
        if (!row.isNull(2))
            r.odometer = row.integer(2);
        r.date = row.date(3);
        if (!row.isNull(4))
            r.volume = row.number(4);
        if (!row.isNull(5))
            r.price = row.number(5);
        if (!row.isNull(6))
            r.amount = row.number(6);
        r.vidange = int(row.integer(7));
        r.filtreHuile = int(row.integer(8));
        r.filtreAir = int(row.integer(9));
        r.filtreGas = int(row.integer(10));
        r.category = row.text(11);
        // Comments of fill-ups are read only on request; otherwise they stay empty.
        if (comments == Comments::All || r.kind >= 2)
            r.comment = row.text(12);
        r.driver = row.text(13);
        r.routeKind = row.text(14);
        r.place = row.text(15);
        records.append(std::move(r));
    }
    return records;
}

QList<int> logbookYears(TDataModule1& db)
{
    QList<int> years;
    Query q = db.query(QStringLiteral("SELECT DISTINCT EXTRACT(YEAR FROM DATE1) FROM PLEINS\n"
                                      "WHERE (TYPE_PLEIN>0) AND (DATE1 IS NOT NULL)\n"
                                      "ORDER BY 1"));
    while (q.next())
        years << int(q->integer(0));
    return years;
}

QStringList sortedVehicleNames(TDataModule1& db)
{
    QStringList names;
    QSet<QString> seen;
    Query q = db.query(QStringLiteral("SELECT NOM FROM VEHICULES"));
    while (q.next()) {
        const QString name = q->text(0);
        // Skips empty names and keeps the first of any duplicates.
        if (name.isEmpty() || seen.contains(name))
            continue;
        seen.insert(name);
        names << name;
    }
    // The locale's collation, so "Élise" sorts with the E's and not after "Zoe".
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(names.begin(), names.end(), collator);
    return names;
}

void deleteLogbookRecord(TDataModule1& db, int key)
{
    // Removes exactly the record with this key; nothing else is checked.
    db.execute(QStringLiteral("DELETE FROM PLEINS WHERE (CLE=?)"), {key});
}

}  // namespace kt
