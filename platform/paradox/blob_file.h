#pragma once
// The blob file (".mb") beside a Paradox table: memo, picture and binary values too long for
// the record. Read from memory and checked at every step: a pointer that does not lead to a
// matching blob inside the file reads as empty, never past the end of the buffer.
//
// A blob field in a record ends with a 10-byte leader: the blob's place (block offset in the
// high bytes; in the low byte 0xff for a blob alone in its block, or its slot in a block shared
// by small blobs), its length and its modification number. The bytes before the leader hold the
// start of a memo; a memo that fits there is stored in the record only.

#include <QByteArray>

namespace kt::paradox {

class BlobFile {
public:
    BlobFile() = default;
    explicit BlobFile(QByteArray bytes) : m_bytes(std::move(bytes)) {}

    bool isEmpty() const { return m_bytes.isEmpty(); }

    // The value of a blob field: field holds the field's fieldLength bytes of the record
    // (leader included). Pictures lose the 8-byte header stored before the image file.
    QByteArray value(const char* field, int fieldLength, bool picture) const;

private:
    QByteArray fromBlock(quint32 offset, quint32 length, quint16 modification) const;

    QByteArray m_bytes;
};

}  // namespace kt::paradox
