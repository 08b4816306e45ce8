#pragma once
// The reference full tank of a reading: the latest full tank below it, with the volumes of the
// partial fill-ups between the two.

#include <QDate>
#include <QString>

namespace kt {

class TDataModule1;

struct FillReference {
    qint64 odometer = 0;         // 0: no full tank below the reading
    double partialVolume = 0.0;  // partial fill-ups between the reference and the reading
    QDate date;
    bool hasPrice = false;
    double price = 0.0;          // PRIX_LITRE of the reference tank

    bool found() const { return odometer != 0; }
};

// One query over the vehicle's fill-ups below the reading, read only as far as the first full tank.
FillReference findReference(TDataModule1& db, const QString& vehicle, qint64 reading);

}  // namespace kt
