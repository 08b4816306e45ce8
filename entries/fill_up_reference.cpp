/*
 * Finds the latest full tank below a reading for one vehicle and sums the volumes of the partial
 * fill-ups met before it. Rows come highest reading first, and partial volumes are added until the
 * first full tank, whose reading, date and price fill the result. Without a full tank, odometer
 * stays 0 and partialVolume holds every partial volume below the reading.
 */
#include "entries/fill_up_reference.h"

#include "core/database.h"
#include "entries/fill_up_calc.h"

namespace kt {

FillReference findReference(TDataModule1& db, const QString& vehicle, qint64 reading)
{
    FillReference ref;
    // Equal readings in the logbook list's order, so window and list find the same tank.
    Query q = db.query(QStringLiteral("SELECT KILOMETRAGE, DATE1, VIDANGE, NB_LITRES, PRIX_LITRE FROM PLEINS\n"
                                      "WHERE (VEHICULE=?)\n"
                                      "AND (TYPE_PLEIN=1)\n"
                                      "AND (KILOMETRAGE<?)\n"
                                      "ORDER BY KILOMETRAGE DESC, CLE DESC"),
                       {vehicle.trimmed(), reading});
    while (q.next()) {
        if (isFullTank(int(q->integer(2)))) {
            ref.odometer = q->integer(0);
            ref.date = q->date(1);
            ref.hasPrice = !q->isNull(4);
            ref.price = q->number(4);
            break;
        }
        ref.partialVolume += q->number(3);
    }
    return ref;
}

}  // namespace kt
