// Feeds a table and its blob file to the Paradox reader and reads every value of every row.
// Input: a 4-byte little-endian length n, n bytes of ".db", then the ".mb" bytes.

#include "platform/paradox/paradox_table.h"

#include <QtEndian>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 4)
        return 0;
    const size_t tableSize = qMin<size_t>(qFromLittleEndian<quint32>(data), size - 4);
    const char* bytes = reinterpret_cast<const char*>(data) + 4;
    QByteArray table(bytes, qsizetype(tableSize));
    QByteArray blobs(bytes + tableSize, qsizetype(size - 4 - tableSize));
    try {
        const auto t = kt::paradox::Table::fromBytes(QStringLiteral("fuzz.db"), table, blobs);
        for (int i = 0; i < t.rowCount(); ++i) {
            for (const QVariant& v : t.row(i))
                (void)v.toString();
        }
    } catch (const kt::paradox::TableError&) {
    }
    return 0;
}
