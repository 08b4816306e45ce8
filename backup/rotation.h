#pragma once
// The rotation of the automatic backups over nb_saveauto slots: "auto_bck<k>.zip" archives or
// "auto_bck<k>" folders in the automatic backup folder.

#include <QDateTime>
#include <QMap>
#include <QString>

namespace kt {

// The slot the new set goes to, given the slots that exist with their dates (an invalid
// date: a slot whose date cannot be read, passed over when looking for the oldest):
//   1. the lowest k from 1 to n - 1 that does not exist; when all exist, n if it does not;
//   2. when all n exist, the one with the oldest date strictly before now (ties keep the
//      lower number); 0 when none is older than now.
int chooseRotationSlot(int n, const QMap<int, QDateTime>& existing, const QDateTime& now);

// "auto_bck<k>.zip" (compressed) or "auto_bck<k>" (a folder) in folder.
QString rotationSlotPath(const QString& folder, int k, bool compressed);

// The slots 0..n (and n when n < 1) found in folder with their dates: an archive's date is
// its last modification, a folder's the Idsave of its "sauve.id" (invalid when unreadable).
QMap<int, QDateTime> readRotationSlots(const QString& folder, int n, bool compressed);

// Moves the new set (the archive or the folder at fresh) into slot k, replacing what was
// there. The old slot is only removed once the new set is in its place. False with
// errorText when it could not be moved.
bool moveIntoSlot(const QString& fresh, const QString& slot, QString* errorText = nullptr);

}  // namespace kt
