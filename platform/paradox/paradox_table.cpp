/*
 * Opens a Paradox table from a file or from bytes and checks the header, the field list and the
 * data-block chain itself before pxlib parses anything. fromBytes() records where each record
 * starts, keeps the bytes inside the Table for pxlib's memory stream, and computes each field's
 * offset. row() copies one record, and value() decodes each field: blob types through BlobFile,
 * text through CodePage, and everything else through pxlib. pxlib is loaded on first use and
 * shared by every table.
 */
#include "platform/paradox/paradox_table.h"

#include "platform/system/on_demand_library.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTime>
#include <QtEndian>

#include <algorithm>
#include <cstdio>
#include <cstring>
extern "C" {  // the header declares C functions without saying so
#include <paradox.h>
}

namespace kt::paradox {

namespace {

// pxlib, opened with the first table read: it brings GLib and libgsf, which no other part of
// the program needs.
#define KT_PXLIB_FUNCTIONS(X)                                                                                   \
    X(PX_new3) X(PX_open_fp) X(PX_delete) X(PX_get_field) X(PX_get_data_alpha) X(PX_get_data_bytes)            \
    X(PX_get_data_bcd) X(PX_get_data_short) X(PX_get_data_long) X(PX_get_data_double) X(PX_get_data_byte)

// Holds one function pointer per name in KT_PXLIB_FUNCTIONS, plus the error text kept when loading
// fails.
struct Pxlib {
    KT_PXLIB_FUNCTIONS(KT_FUNCTION_POINTER)
    QString error;
};

const Pxlib& pxlib()
{
    // The function-local static loads the library once, on the first call, and keeps the outcome,
    // failed or not, for the rest of the run. fromBytes() tests PX_new3 before relying on the
    // table.
    static const Pxlib loaded = loadFunctionTable<Pxlib>(
        "libpx.so.0", QStringLiteral("pxlib"),
        [](OnDemandLibrary& library, Pxlib& table) { return KT_PXLIB_FUNCTIONS(KT_BIND_FUNCTION) true; });
    return loaded;
}

constexpr qint64 kJulianDayOfDayZero = 1721425;  // Paradox counts days from 1 January of year 1
constexpr int kBlockHeader = 6;
// Both the table and its blob file are refused above this size before being read.
constexpr qint64 kMaxFileSize = qint64(512) * 1024 * 1024;

quint16 u16(const char* p) { return qFromLittleEndian<quint16>(p); }
qint16 s16(const char* p) { return qFromLittleEndian<qint16>(p); }
quint32 u32(const char* p) { return qFromLittleEndian<quint32>(p); }

// Accepts only the codes FieldType names; any other code makes the table NotATable.
bool knownType(int type)
{
    switch (type) {
    case 0x01: case 0x02: case 0x03: case 0x04: case 0x05: case 0x06: case 0x09: case 0x0c: case 0x0d:
    case 0x0e: case 0x0f: case 0x10: case 0x14: case 0x15: case 0x16: case 0x17: case 0x18:
        return true;
    default:
        return false;
    }
}

// Whether a field of this type may take size bytes: pxlib copies a value into a buffer of the
// type's own size, trusting the header.
bool sizeFitsType(int type, int size)
{
    // For example, a Short field declared with 4 bytes is rejected here instead of letting pxlib
    // copy it into a 2-byte buffer.
    switch (type) {
    case 0x03: return size == 2;
    case 0x02: case 0x04: case 0x14: case 0x16: return size == 4;
    case 0x05: case 0x06: case 0x15: return size == 8;
    case 0x09: return size == 1;
    case 0x17: return size <= 32;  // BCD: the decimals; 17 bytes in the record
    case 0x0c: case 0x0d: case 0x0e: case 0x0f: case 0x10: return size >= 10;  // a blob's leader
    default: return size >= 1;
    }
}

bool isBlob(FieldType type)
{
    return type == FieldType::Memo || type == FieldType::FormattedMemo || type == FieldType::Binary
           || type == FieldType::Ole || type == FieldType::Graphic;
}

// What a field of this type takes in the record (BCD fields give their decimals instead).
int storedLength(int type, int size) { return type == 0x17 ? 17 : size; }

// Throws Unreadable with the system's reason when the file will not open, NotATable when it is too
// large, and otherwise returns the whole content.
QByteArray readWhole(const QString& path, const QString& name)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw TableError(TableError::Kind::Unreadable, QStringLiteral("%1: %2").arg(name, file.errorString()));
    if (file.size() > kMaxFileSize)
        throw TableError(TableError::Kind::NotATable, QStringLiteral("%1: file too large").arg(name));
    return file.readAll();
}

// The blob file beside a table, found without regard to the letter case of its extension.
QString blobFileOf(const QString& tablePath)
{
    const QFileInfo info(tablePath);
    const QString wanted = info.completeBaseName() + QStringLiteral(".mb");
    // Listing the directory and comparing names case-insensitively finds "LOG.MB" or "log.Mb"
    // beside "log.db". An empty result means the table has no blobs, and open() then passes an
    // empty array.
    const QStringList names = info.dir().entryList(QDir::Files);
    for (const QString& name : names) {
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            return info.dir().filePath(name);
    }
    return {};
}

// Registered with PX_new3, with the Doc's error string as data. Warnings are dropped and other
// messages appended, so a failed PX_open_fp can report pxlib's own words.
void onPxError(pxdoc_t*, int level, const char* message, void* data)
{
    if (level != PX_Warning && data && message)
        static_cast<QString*>(data)->append(QString::fromLocal8Bit(message));
}

}  // namespace

// Owns the pxlib document and the memory stream it reads. The destructor deletes the document
// before closing the stream it was opened on.
struct Table::Doc {
    QString error;
    FILE* stream = nullptr;
    pxdoc_t* px = nullptr;
    ~Doc()
    {
        if (px)
            pxlib().PX_delete(px);  // closes the document; the stream is ours
        if (stream)
            std::fclose(stream);
    }
};

// The special members are defaulted here, where Doc is complete, as std::unique_ptr<Doc> requires.
Table::Table() = default;
Table::Table(Table&&) noexcept = default;
Table& Table::operator=(Table&&) noexcept = default;
Table::~Table() = default;

Table Table::open(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    QByteArray table = readWhole(path, name);
    const QString blobPath = blobFileOf(path);
    QByteArray blobs = blobPath.isEmpty() ? QByteArray() : readWhole(blobPath, QFileInfo(blobPath).fileName());
    return fromBytes(name, std::move(table), std::move(blobs));
}

Table Table::fromBytes(const QString& name, QByteArray bytes, QByteArray blobs)
{
    const auto fail = [&](TableError::Kind kind, const QString& why) {
        return TableError(kind, QStringLiteral("%1: %2").arg(name, why));
    };
    const auto notATable = [&] { return fail(TableError::Kind::NotATable, QStringLiteral("not a Paradox table")); };
    const auto truncated = [&] { return fail(TableError::Kind::Truncated, QStringLiteral("the table is truncated")); };

    // What pxlib takes on trust is checked here first: sizes, the field list, the names.
    const qint64 size = bytes.size();
    const char* b = bytes.constData();
    // 0x58 is where the field list starts for versions below 5, so a shorter file cannot hold a
    // header.
    if (size < 0x58)
        throw notATable();
    const int recordSize = u16(b);
    const int headerSize = u16(b + 2);
    const int fileType = quint8(b[4]);
    const int blockKilobytes = quint8(b[5]);
    const int fieldCount = u16(b + 0x21);
    const int version = quint8(b[0x39]);
    if ((fileType != 0 && fileType != 2) || version < 3 || version > 12 || recordSize == 0 || fieldCount == 0
        || blockKilobytes < 1 || blockKilobytes > 32)
        throw notATable();
    if (headerSize > size)
        throw truncated();
    // From version 5 on the field list starts later, and version 12 widens the slot for the table
    // name from 79 to 261 bytes.
    const int infoStart = version >= 5 ? 0x78 : 0x58;
    const int nameLength = version >= 12 ? 261 : 79;
    qint64 at = infoStart;
    // The field list takes two bytes per field: a type, then a length.
    if (at + qint64(fieldCount) * 2 > headerSize)
        throw notATable();
    int sum = 0;
    for (int i = 0; i < fieldCount; ++i) {
        const int type = quint8(b[at + 2 * i]);
        const int length = quint8(b[at + 2 * i + 1]);
        if (!knownType(type) || !sizeFitsType(type, length))
            throw notATable();
        // For example, Alpha 20 + Long 4 + a BCD field (17 stored) make 41, which must equal
        // recordSize.
        sum += storedLength(type, length);
    }
    if (sum != recordSize)
        throw notATable();
    // Skips the type/length pairs, 4 more bytes and 4 bytes per field to reach the table name,
    // which must end with a zero inside its slot.
    at += qint64(fieldCount) * 2 + 4 + qint64(fieldCount) * 4;
    if (at + nameLength > headerSize || !std::memchr(b + at, 0, size_t(nameLength)))
        throw notATable();
    at += nameLength;
    // Each field name must end with a zero inside the header; afterwards, at points just past the
    // last name.
    for (int i = 0; i < fieldCount; ++i) {
        const void* end = at < headerSize ? std::memchr(b + at, 0, size_t(headerSize - at)) : nullptr;
        if (!end)
            throw notATable();
        at = static_cast<const char*>(end) - b + 1;
    }
    // A marker value in the first word sends the check to a second word in headers of version 5
    // and later (0 before that). Any non-zero result means the table needs a password.
    quint32 encryption = u32(b + 0x25);
    if (encryption == 0xff00ff00u)
        encryption = version >= 5 ? u32(b + 0x5c) : 0;
    if (encryption != 0)
        throw fail(TableError::Kind::Protected, QStringLiteral("the table is protected by a password"));

    // The data blocks, along their chain (pxlib follows it too when it opens the table); a
    // block outside the file or met twice is a fault.
    const qint64 blockSize = qint64(blockKilobytes) * 1024;
    // The number of records a block holds after its 6-byte header. For example, 2 KB blocks with
    // 41-byte records give (2048-6)/41 = 49.
    const int perBlock = int((blockSize - kBlockHeader) / recordSize);
    QSet<int> seen;
    std::vector<qsizetype> rows;
    for (int block = u16(b + 0x0e); block != 0;) {
        // Blocks are numbered from 1, starting right after the header, so block 1 begins at
        // headerSize.
        const qint64 start = headerSize + (qint64(block) - 1) * blockSize;
        if (seen.contains(block))
            throw fail(TableError::Kind::Damaged, QStringLiteral("the chain of data blocks loops"));
        seen.insert(block);
        if (start + blockSize > size)
            throw truncated();
        const char* header = b + start;
        const int lastRecord = s16(header + 4);
        // The header gives the byte offset of the block's last record, negative when the block is
        // empty. An offset of 82 with 41-byte records means 3 records.
        const int count = lastRecord < 0 ? 0 : lastRecord / recordSize + 1;
        if (count > perBlock)
            throw fail(TableError::Kind::Damaged, QStringLiteral("data block %1 is damaged").arg(block));
        for (int r = 0; r < count; ++r)
            rows.push_back(start + kBlockHeader + qint64(r) * recordSize);
        // The first two bytes of a block name the next one; 0 ends the chain, and the seen set
        // stops a loop.
        block = u16(header);
    }

    Table t;
    t.m_name = name;
    t.m_rows = std::move(rows);
    // The stream opened below reads this buffer in place, so the Table must keep these bytes for
    // as long as its Doc lives.
    t.m_bytes = std::move(bytes);
    t.m_blobs = BlobFile(std::move(blobs));
    t.m_recordSize = recordSize;
    t.m_doc = std::make_unique<Doc>();
    Doc& doc = *t.m_doc;
    doc.stream = fmemopen(const_cast<char*>(t.m_bytes.constData()), size_t(size), "rb");
    if (!doc.stream)
        throw fail(TableError::Kind::Unreadable, QStringLiteral("cannot be read"));
    if (!pxlib().PX_new3)
        throw fail(TableError::Kind::Unreadable, pxlib().error);
    doc.px = pxlib().PX_new3(onPxError, nullptr, nullptr, nullptr, &doc.error);
    if (!doc.px)
        throw fail(TableError::Kind::Unreadable, QStringLiteral("cannot be read"));
    if (pxlib().PX_open_fp(doc.px, doc.stream) < 0) {
        // A failed open frees the block list it was building but keeps pointing to it.
        doc.px->px_indexdata = nullptr;
        throw fail(TableError::Kind::NotATable, doc.error.isEmpty() ? QStringLiteral("not a Paradox table") : doc.error);
    }
    const pxhead_t* head = doc.px->px_head;
    // pxlib's own parse must agree with the checks above on both the field count and the record
    // size.
    if (!head || head->px_numfields != fieldCount || head->px_recordsize != recordSize)
        throw notATable();
    // The code page is taken from the header only in version 5 and later and only when it is
    // positive; otherwise 1252 stays.
    if (version >= 5 && head->px_doscodepage > 0)
        t.m_codePage = head->px_doscodepage;
    t.m_decoder = CodePage(t.m_codePage);
    // Offsets accumulate field lengths: fields of 20, 4 and 2 bytes start at 0, 20 and 24, and the
    // total of 26 must equal recordSize.
    int offset = 0;
    for (int i = 0; i < fieldCount; ++i) {
        const pxfield_t* f = pxlib().PX_get_field(doc.px, i);
        if (!f || f->px_flen <= 0 || !knownType(quint8(f->px_ftype)))
            throw notATable();
        // Field names are decoded with the table's own code page.
        t.m_fields.push_back({t.m_decoder.decode(QByteArray(f->px_fname ? f->px_fname : "")), FieldType(quint8(f->px_ftype)),
                              f->px_flen, f->px_fdc});
        t.m_offsets.push_back(offset);
        offset += f->px_flen;
    }
    if (offset != recordSize)
        throw notATable();

    return t;
}

// A linear scan that returns the first name matching without regard to letter case.
int Table::fieldIndex(const QString& name) const
{
    for (size_t i = 0; i < m_fields.size(); ++i) {
        if (m_fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

std::vector<QVariant> Table::row(int index) const
{
    std::vector<QVariant> values;
    // An index outside 0..rowCount()-1 yields an empty vector rather than throwing.
    if (index < 0 || index >= rowCount())
        return values;
    // pxlib's readers take a writable pointer; they read the copy.
    QByteArray record = m_bytes.mid(m_rows[size_t(index)], m_recordSize);
    values.reserve(m_fields.size());
    for (size_t i = 0; i < m_fields.size(); ++i)
        values.push_back(value(m_fields[i], record.data() + m_offsets[i]));
    return values;
}

QVariant Table::value(const Field& field, const char* cdata) const
{
    pxdoc_t* px = m_doc->px;
    char* data = const_cast<char*>(cdata);
    const int len = field.length;
    // Blob types never reach pxlib. Graphic asks BlobFile to drop the picture header, and a blob
    // that resolves to nothing reads as an invalid QVariant.
    if (isBlob(field.type)) {
        const QByteArray blob = m_blobs.value(data, len, field.type == FieldType::Graphic);
        if (blob.isEmpty())
            return {};
        if (field.type == FieldType::Memo || field.type == FieldType::FormattedMemo) {
            // A memo may end with the terminating zero of the program that wrote it.
            const qsizetype end = blob.indexOf('\0');
            return m_decoder.decode(end < 0 ? blob : blob.left(end));
        }
        return blob;
    }
    // An empty field is all zeros. Checked here: pxlib 0.6.8 tests a 4-byte long for zero by
    // reading 8 bytes on 64-bit systems, and so takes some empty fields for numbers.
    if (std::all_of(cdata, cdata + len, [](char c) { return c == 0; }))
        return {};
    switch (field.type) {
    case FieldType::Alpha:
    case FieldType::Bytes:
    case FieldType::Bcd: {
        char* text = nullptr;
        int ok = 0;
        if (field.type == FieldType::Alpha)
            ok = pxlib().PX_get_data_alpha(px, data, len, &text);
        else if (field.type == FieldType::Bytes)
            ok = pxlib().PX_get_data_bytes(px, data, len, &text);
        else if ((quint8(data[0]) & 0x3f) == field.decimals)  // pxlib leaks its buffer otherwise
            ok = pxlib().PX_get_data_bcd(px, reinterpret_cast<unsigned char*>(data), field.decimals, &text);
        // The result stays invalid when pxlib reports failure, or for a BCD field whose decimals
        // do not match, which is never passed to pxlib.
        QVariant result;
        if (ok > 0 && text) {
            if (field.type == FieldType::Alpha)
                result = m_decoder.decode(QByteArray(text, qsizetype(qstrnlen(text, uint(len)))));
            else if (field.type == FieldType::Bytes)
                result = QByteArray(text, len);
            else
                result = QString::fromLatin1(text);
        }
        // A buffer pxlib returned is freed through the document's allocator even when ok is not
        // positive.
        if (text)
            px->free(px, text);
        return result;
    }
    case FieldType::Short: {
        short v = 0;
        return pxlib().PX_get_data_short(px, data, len, &v) > 0 ? QVariant(qint64(v)) : QVariant();
    }
    case FieldType::Long:
    case FieldType::AutoIncrement: {
        long v = 0;
        return pxlib().PX_get_data_long(px, data, len, &v) > 0 ? QVariant(qint64(v)) : QVariant();
    }
    case FieldType::Number:
    case FieldType::Currency: {
        double v = 0;
        return pxlib().PX_get_data_double(px, data, len, &v) > 0 ? QVariant(v) : QVariant();
    }
    case FieldType::Logical: {
        char v = 0;
        return pxlib().PX_get_data_byte(px, data, len, &v) > 0 ? QVariant(v != 0) : QVariant();
    }
    case FieldType::Date: {
        long v = 0;
        if (pxlib().PX_get_data_long(px, data, len, &v) <= 0)
            return {};
        // The stored long counts days and is added to the Julian day of day zero.
        return QDate::fromJulianDay(kJulianDayOfDayZero + v);
    }
    case FieldType::Time: {
        long v = 0;
        // The value is milliseconds since midnight; anything outside a single day reads as empty.
        if (pxlib().PX_get_data_long(px, data, len, &v) <= 0 || v < 0 || v >= 86400000)
            return {};
        return QTime::fromMSecsSinceStartOfDay(int(v));
    }
    case FieldType::Timestamp: {
        double v = 0;
        // The value is milliseconds since day zero stored as a double. Non-positive values, NaN
        // and values above 1e15 read as empty.
        if (pxlib().PX_get_data_double(px, data, len, &v) <= 0 || !(v > 0) || v > 1e15)
            return {};
        const qint64 ms = qint64(v);
        // For example, ms = 1000 * 86400000 + 3600000 gives the day 1000 days after day zero, at
        // 01:00.
        const QDate day = QDate::fromJulianDay(kJulianDayOfDayZero + ms / 86400000);
        return QDateTime(day, QTime::fromMSecsSinceStartOfDay(int(ms % 86400000)));
    }
    default:
        return {};
    }
}

}  // namespace kt::paradox
