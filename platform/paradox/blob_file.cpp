/*
 * Resolves a record's blob field to its bytes. value() reads the 10-byte leader at the end of the
 * field and either copies the memo out of the record itself or hands the offset, length and
 * modification number to fromBlock(). fromBlock() looks for the blob in the file held in m_bytes.
 * Any mismatch or out-of-range pointer along the way yields an empty array.
 */
#include "platform/paradox/blob_file.h"

#include <QtEndian>

namespace kt::paradox {

namespace {

constexpr int kLeaderSize = 10;
constexpr qint64 kChunk = 4096;
constexpr int kSingleBlobBlock = 2;
constexpr int kSharedBlobBlock = 3;
constexpr int kSlotCount = 64;
constexpr int kSlotsStart = 12;
constexpr int kSlotSize = 5;
constexpr int kPictureHeader = 8;

quint16 u16(const char* p) { return qFromLittleEndian<quint16>(p); }
quint32 u32(const char* p) { return qFromLittleEndian<quint32>(p); }

}  // namespace

QByteArray BlobFile::value(const char* field, int fieldLength, bool picture) const
{
    if (fieldLength < kLeaderSize)
        return {};
    const char* leader = field + fieldLength - kLeaderSize;
    const quint32 offset = u32(leader);
    const quint32 length = u32(leader + 4);
    const quint16 modification = u16(leader + 8);
    if (length == 0)
        return {};
    QByteArray data;
    // The record holds the whole value when its length fits in the bytes before the leader. For
    // example, a 30-byte field leaves 20 bytes, so a length of 20 or less is copied from the field
    // and the blob file is never read.
    if (length <= quint32(fieldLength - kLeaderSize))
        data = QByteArray(field, int(length));
    else
        data = fromBlock(offset, length, modification);
    if (picture)
        return data.size() > kPictureHeader ? data.mid(kPictureHeader) : QByteArray();
    return data;
}

QByteArray BlobFile::fromBlock(quint32 offset, quint32 length, quint16 modification) const
{
    const qint64 size = m_bytes.size();
    const char* bytes = m_bytes.constData();
    // The high three bytes give the block's byte offset and the low byte says where the blob sits
    // inside it. For example, offset 0x2005 is the block at 0x2000, slot 5.
    const qint64 block = offset & 0xffffff00u;
    const int slot = int(offset & 0xffu);
    // Block 0 is the file's header, never a blob.
    if (block == 0 || block + kChunk > size)
        return {};
    const int type = quint8(bytes[block]);
    // The block's extent in chunks is stored after its type byte and is clipped to the end of the
    // file.
    const qint64 blockEnd = qMin(size, block + qint64(u16(bytes + block + 1)) * kChunk);
    if (slot == 0xff) {
        if (type != kSingleBlobBlock || u32(bytes + block + 3) != length || u16(bytes + block + 7) != modification)
            return {};
        const qint64 start = block + 9;
        if (start + qint64(length) > blockEnd)
            return {};
        return QByteArray(bytes + start, qsizetype(length));
    }
    if (type != kSharedBlobBlock || slot >= kSlotCount)
        return {};
    const char* entry = bytes + block + kSlotsStart + slot * kSlotSize;
    const qint64 start = block + qint64(quint8(entry[0])) * 16;
    const quint32 sixteens = quint8(entry[1]);
    const quint32 rest = quint8(entry[4]);
    // Byte 1 of a slot counts 16-byte units and byte 4 gives the bytes used in the last unit, with
    // 0 meaning full. Three units with a rest of 5 give 2*16+5 = 37 bytes; with a rest of 0 they
    // give 48.
    const quint32 slotLength = rest == 0 ? sixteens * 16 : (sixteens - 1) * 16 + rest;
    if (quint8(entry[0]) == 0 || sixteens == 0 || slotLength != length || u16(entry + 2) != modification)
        return {};
    // A blob in a shared block must end within the first chunk of that block.
    if (start + qint64(length) > block + kChunk)
        return {};
    return QByteArray(bytes + start, qsizetype(length));
}

}  // namespace kt::paradox
