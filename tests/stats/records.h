#pragma once
// Small logbooks for the statistics tests: records built in memory, or written to the
// test's own database.

#include "logbook/logbook_record.h"
#include "tests/support/fixture.h"

#include <QList>
#include <QTreeWidget>

namespace kt::test {

using Records = QList<LogbookRecord>;

inline LogbookRecord fillUp(qint64 km, double litres, bool full, QDate date = QDate(2025, 6, 1), double price = 1.5)
{
    static int key = 0;
    LogbookRecord r;
    r.key = ++key;
    r.kind = 1;
    r.odometer = km;
    r.volume = litres;
    r.price = price;
    r.amount = litres * price;
    r.date = date;
    r.vidange = full ? 1 : 0;
    return r;
}

// A full tank after a fill-up that was never recorded (VIDANGE = 2).
inline LogbookRecord afterMissed(qint64 km, double litres, QDate date = QDate(2025, 6, 1), double price = 1.5)
{
    LogbookRecord r = fillUp(km, litres, true, date, price);
    r.vidange = 2;
    return r;
}

// Full 30 l at 1000, partial 10 l at 1200, a fill-up never recorded, full 40 l at 1900 after
// it, partial 5 l at 2000, full 25 l at 2400: only (25 + 5) over 500 km measures anything.
inline QList<LogbookRecord> missedGap()
{
    return {fillUp(1000, 30, true), fillUp(1200, 10, false), afterMissed(1900, 40), fillUp(2000, 5, false),
            fillUp(2400, 25, true)};
}

// A maintenance record (kind 2) or an expense (kind 3).
inline LogbookRecord other(int kind, qint64 km, double amount, QDate date = QDate(2025, 6, 1),
                           const QString& category = QString())
{
    LogbookRecord r;
    r.kind = kind;
    r.odometer = km;
    r.amount = amount;
    r.date = date;
    r.category = category;
    return r;
}

inline LogbookRecord without(LogbookRecord r, const char* what)
{
    const QByteArray w(what);
    if (w == "price")
        r.price.reset();
    else if (w == "amount")
        r.amount.reset();
    else if (w == "date")
        r.date = QDate();
    else if (w == "odometer")
        r.odometer.reset();
    return r;
}

inline void addVehicle(TestContext& t, const QString& name)
{
    t.db->execute("INSERT INTO VEHICULES (NOM, ALERTE_MOIS, ALERTE_KILO) VALUES (?, 2, 1500)", {name});
}

inline void addRecord(TestContext& t, const QString& vehicle, const LogbookRecord& r)
{
    auto value = [](const auto& v) { return v ? QVariant(*v) : QVariant(); };
    t.db->execute("INSERT INTO PLEINS (VEHICULE, TYPE_PLEIN, KILOMETRAGE, DATE1, NB_LITRES, PRIX_LITRE, MONTANT, VIDANGE,"
                  " TYPE_DEPENSE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                  {vehicle, r.kind, value(r.odometer), r.date.isValid() ? QVariant(r.date) : QVariant(),
                   value(r.volume), value(r.price), value(r.amount), r.vidange,
                   r.category.isEmpty() ? QVariant() : QVariant(r.category)});
}

// Each row of a list as its column texts joined by "|".
inline QStringList listed(const QTreeWidget* list)
{
    QStringList rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QStringList columns;
        for (int c = 0; c < list->columnCount(); ++c)
            columns << list->topLevelItem(i)->text(c).trimmed();
        rows << columns.join('|');
    }
    return rows;
}

inline QStringList headers(const QTreeWidget* list)
{
    QStringList texts;
    for (int c = 0; c < list->columnCount(); ++c)
        texts << list->headerItem()->text(c);
    return texts;
}

}  // namespace kt::test
