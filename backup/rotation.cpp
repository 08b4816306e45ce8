/*
 * Picks, names, lists and fills the numbered slots of the automatic backups. readRotationSlots
 * reads which slots exist and their dates, chooseRotationSlot picks one from that map,
 * rotationSlotPath names it, and moveIntoSlot moves a freshly written set there. Compressed slots
 * are single archives dated by their modification time; uncompressed slots are folders dated by
 * their identity file.
 */
#include "backup/rotation.h"

#include "backup/backup_operation.h"
#include "backup/backup_set.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kt {

int chooseRotationSlot(int n, const QMap<int, QDateTime>& existing, const QDateTime& now)
{
    // For example, with n = 3 and slots {1, 3} this returns 2; with {1, 2} the check below returns
    // 3. With all three present, dated Mon, Sun and Tue before now, the last loop picks 2.
    for (int k = 1; k <= n - 1; ++k) {
        if (!existing.contains(k))
            return k;
    }
    if (!existing.contains(n))
        return n;
    int chosen = 0;
    QDateTime earliest = now;
    // Slot 0 is never a candidate here, even when readRotationSlots found it. Slots with an
    // invalid date are skipped as well.
    for (int k = 1; k <= n; ++k) {
        const QDateTime date = existing.value(k);
        if (date.isValid() && date < earliest) {
            earliest = date;
            chosen = k;
        }
    }
    return chosen;
}

QString rotationSlotPath(const QString& folder, int k, bool compressed)
{
    const QString name = QString::fromLatin1(kAutoBackupName) + QString::number(k);
    return QDir(folder).filePath(compressed ? name + QStringLiteral(".zip") : name);
}

QMap<int, QDateTime> readRotationSlots(const QString& folder, int n, bool compressed)
{
    QMap<int, QDateTime> slots;
    // For n = 3 this reads k = 0..3; for n = 0 it reads 0 and 1.
    for (int k = std::min(0, n); k <= std::max(1, n); ++k) {
        const QString path = rotationSlotPath(folder, k, compressed);
        const QFileInfo info(path);
        if (compressed) {
            if (info.isFile())
                slots.insert(k, info.lastModified());
            continue;
        }
        if (!info.isDir())
            continue;
        QDateTime date;
        QFile identity(setIdentityPath(path));
        if (identity.open(QIODevice::ReadOnly)) {
            if (const auto idsave = parseIdsave(readIdentity(identity.read(64 * 1024)).idsave))
                date = *idsave;
        }
        // A folder is listed even with an invalid date, so it counts as existing but is never
        // chosen as the oldest.
        slots.insert(k, date);
    }
    return slots;
}

bool moveIntoSlot(const QString& fresh, const QString& slot, QString* errorText)
{
    const bool folder = QFileInfo(fresh).isDir();
    if (!folder)
        return replaceFile(fresh, slot, errorText);
    // A folder cannot replace another at once: the old one steps aside first.
    const QString aside = slot + QStringLiteral(".old");
    // Any earlier aside folder is removed before the old slot is renamed to it.
    QDir(aside).removeRecursively();
    const bool hadOld = QFileInfo::exists(slot);
    if (hadOld && !replaceFile(slot, aside, errorText))
        return false;
    if (!replaceFile(fresh, slot, errorText)) {
        // When the new set cannot be moved in, the old set is moved back from its aside name.
        if (hadOld)
            replaceFile(aside, slot);
        return false;
    }
    QDir(aside).removeRecursively();
    return true;
}

}  // namespace kt
