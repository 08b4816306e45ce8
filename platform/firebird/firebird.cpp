/*
 * Implements the database layer over the engine's object interface: attachments, transactions,
 * prepared statements and result sets, and the conversion between QVariant values and the engine's
 * message buffers. A Statement holds input and output Layouts giving each field's type, scale,
 * offset and null-flag offset; bind() writes parameters into an aligned Buffer through
 * bindParameter, and a ResultSet fetches rows into its own Buffer and decodes columns with
 * readValue. Text crosses the boundary as Latin-1, conversion failures raise DatabaseError naming
 * the parameter, and engine exceptions become DatabaseError through guarded().
 */
#include "platform/firebird/firebird.h"

#include <firebird/Interface.h>

#include <QDateTime>
#include <QFile>
#include <QMetaType>
#include <QStringDecoder>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>

// Ownership of the engine handles
// --------------------------------
// Every object made from one Attachment shares an Impl that owns the attachment
// handle and the status objects. Transactions, statements and result sets each own
// the one engine interface they wrap and give it back exactly once (commit /
// rollback / free / close release it on success; release() is the fallback when
// those fail). The Impl keeps a list of them: detaching first closes the cursors,
// frees the statements and rolls back the transactions (the engine crashes when a
// cursor of a detached attachment is touched), so any later call on those objects
// throws DatabaseError instead. None of these objects is safe to use from two
// threads at once.

namespace kt::fb {

using namespace Firebird;

namespace {

// SQL dialect passed with every execute and prepare call.
constexpr unsigned kDialect = SQL_DIALECT_V6;
// Largest piece passed to putSegment or requested from getSegment.
constexpr unsigned kBlobSegment = 32 * 1024;
// Character set id compared with Field::charSet: text in it is read as raw bytes and CHAR fields
// are padded with zero bytes instead of spaces.
constexpr unsigned kCharsetOctets = 1;

// Function-local static: fetched once, on first use, and shared by every Impl.
IMaster* master()
{
    static IMaster* m = fb_get_master_interface();
    return m;
}

// A UTF-8 decoding error makes the whole message fall back to Latin-1, which accepts every byte.
QString decodeEngineText(const char* text)
{
    // The engine's own text is ASCII; file names and values it quotes may be
    // UTF-8 (file system) or Latin-1 (connection character set).
    QByteArray bytes(text);
    auto toUtf16 = QStringDecoder(QStringDecoder::Utf8);
    QString decoded = toUtf16(bytes);
    if (toUtf16.hasError())
        return QString::fromLatin1(bytes);
    return decoded;
}

// Text over 60 characters keeps its first 60 and gains an ellipsis, so 100 characters become 61.
QString quoteForMessage(const QString& text)
{
    constexpr int kMax = 60;
    if (text.size() <= kMax)
        return text;
    return text.left(kMax) + QChar(0x2026);
}

}  // namespace

// ---------------------------------------------------------------------------------
// Shared engine state of one attachment

struct TxHandle;
struct StatementHandle;
struct CursorHandle;

// Shared through shared_ptr by the Attachment and every handle made from it, so the provider and
// both status objects outlive the last of them.
struct Impl {
    IMaster* master = kt::fb::master();
    IUtil* util = master->getUtilInterface();
    IProvider* provider = master->getDispatcher();
    IStatus* throwRaw = master->getStatus();
    IStatus* checkRaw = master->getStatus();
    ThrowStatusWrapper st{throwRaw};     // throws FbException on error
    CheckStatusWrapper check{checkRaw};  // for clean-up paths that must not throw

    IAttachment* att = nullptr;

    // Live handles made from this attachment, closed before it detaches: the engine
    // must not see a cursor, statement or transaction of a detached attachment.
    std::vector<TxHandle*> transactions;
    std::vector<StatementHandle*> statements;
    std::vector<CursorHandle*> cursors;
    void closeChildren();
    void closeCursorsOf(ITransaction* tra);  // the engine closes them when tra ends

    Impl() = default;
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    // Any attachment still held is released without detaching, then the provider and both statuses
    // are given back.
    ~Impl()
    {
        if (att)
            att->release();
        provider->release();
        throwRaw->dispose();
        checkRaw->dispose();
    }

    // The message is formatted into a fixed 4096-byte buffer, then decoded and trimmed.
    QString format(IStatus* status) const
    {
        char buffer[4096];
        util->formatStatus(buffer, sizeof buffer, status);
        return decodeEngineText(buffer).trimmed();
    }

    [[noreturn]] void raise(const FbException& e) const { throw DatabaseError(format(e.getStatus())); }

    // Runs a clean-up call; true when the engine accepted it.
    template <typename F>
    bool quietly(F&& f)
    {
        // init() clears errors left by an earlier clean-up call, so the result reflects only f.
        check.init();
        f(&check);
        return !(check.getState() & IStatus::STATE_ERRORS);
    }

    // Engine calls that need the attachment go through here, so a call after detach raises the
    // closed error instead of using a null handle.
    IAttachment* attachment() const
    {
        if (!att)
            throw closed();
        return att;
    }

    static DatabaseError closed() { return DatabaseError(QStringLiteral("The database connection is closed")); }
};

namespace {

// Runs f, turning engine exceptions into DatabaseError with the engine's text.
template <typename F>
auto guarded(const Impl& impl, F&& f) -> decltype(f())
{
    // Only FbException is translated; a DatabaseError thrown inside f, such as a bad parameter,
    // passes through unchanged. raise() never returns, so nothing is needed after the catch.
    try {
        return f();
    } catch (const FbException& e) {
        impl.raise(e);
    }
}

// Scoped parameter-block builder: inserts use the throwing status and the destructor disposes the
// builder even after a failure; copying is deleted so it is disposed once.
class XpbBuilder {
public:
    XpbBuilder(Impl& impl, unsigned kind) : m_impl(impl), m_b(impl.util->getXpbBuilder(&impl.st, kind, nullptr, 0)) {}
    ~XpbBuilder() { m_b->dispose(); }
    XpbBuilder(const XpbBuilder&) = delete;
    XpbBuilder& operator=(const XpbBuilder&) = delete;

    void tag(unsigned char t) { m_b->insertTag(&m_impl.st, t); }
    void integer(unsigned char t, int v) { m_b->insertInt(&m_impl.st, t, v); }
    void string(unsigned char t, const QByteArray& v) { m_b->insertString(&m_impl.st, t, v.constData()); }
    unsigned length() { return m_b->getBufferLength(&m_impl.st); }
    const unsigned char* buffer() { return m_b->getBuffer(&m_impl.st); }

private:
    Impl& m_impl;
    IXpbBuilder* m_b;
};

// One field of a message, with everything needed to read or write it.
struct Field {
    // Plain SQL_* type; Layout::read clears the nullable bit.
    unsigned type = 0;
    int subType = 0;
    unsigned length = 0;
    int scale = 0;
    unsigned charSet = 0;
    unsigned offset = 0;
    unsigned nullOffset = 0;
    double scaleFactor = 1.0;  // 10^-scale
    // Used both in error messages and for the case-insensitive lookup in ResultSet::columnIndex.
    QString name;              // alias, or the field name when there is none
};

// Owns the metadata interface and releases it once; copying is deleted so it cannot be released
// twice.
struct Layout {
    IMessageMetadata* meta = nullptr;
    unsigned length = 0;
    std::vector<Field> fields;

    Layout() = default;
    Layout(const Layout&) = delete;
    Layout& operator=(const Layout&) = delete;
    ~Layout()
    {
        if (meta)
            meta->release();
    }

    // Takes ownership of m, then reads the message length and each field's description.
    void read(Impl& impl, IMessageMetadata* m)
    {
        meta = m;
        length = m->getMessageLength(&impl.st);
        const unsigned count = m->getCount(&impl.st);
        fields.resize(count);
        for (unsigned i = 0; i < count; ++i) {
            Field& f = fields[i];
            // The engine sets bit 0 of the type on nullable fields; clearing it lets the switches
            // compare with the plain SQL_* constants.
            f.type = m->getType(&impl.st, i) & ~1u;
            f.subType = m->getSubType(&impl.st, i);
            f.length = m->getLength(&impl.st, i);
            f.scale = m->getScale(&impl.st, i);
            // Only the low byte is kept, and that is what is compared with kCharsetOctets.
            f.charSet = m->getCharSet(&impl.st, i) & 0xFF;
            f.offset = m->getOffset(&impl.st, i);
            f.nullOffset = m->getNullOffset(&impl.st, i);
            // Scale -2 gives 100, so 12.34 is written as 1234 and 1234 reads back as 12.34.
            f.scaleFactor = std::pow(10.0, -f.scale);
            const char* alias = m->getAlias(&impl.st, i);
            // An empty or missing alias falls back to the field name.
            f.name = QString::fromLatin1(alias && *alias ? alias : m->getField(&impl.st, i));
        }
    }
};

// A message buffer aligned for every SQL type.
class Buffer {
public:
    // Rounds up to whole 8-byte words, which aligns any SQL type and zero-fills: 13 bytes become 2
    // words. Previous content is discarded.
    void resize(unsigned bytes) { m_words.assign((bytes + 7) / 8, 0); }
    unsigned char* data() { return reinterpret_cast<unsigned char*>(m_words.data()); }
    const unsigned char* data() const { return reinterpret_cast<const unsigned char*>(m_words.data()); }

private:
    std::vector<std::uint64_t> m_words;
};

// memcpy reads a typed value at any offset without alignment or aliasing concerns; store() is its
// inverse.
template <typename T>
T load(const unsigned char* p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <typename T>
void store(unsigned char* p, T v)
{
    std::memcpy(p, &v, sizeof v);
}

// ---- parameters -------------------------------------------------------------------

QString parameterLabel(int index, const Field& f)
{
    // Parameters are numbered from 1 in messages, so index 0 is shown as Parameter 1.
    if (f.name.isEmpty())
        return QStringLiteral("Parameter %1").arg(index + 1);
    return QStringLiteral("Parameter %1 (%2)").arg(index + 1).arg(f.name);
}

[[noreturn]] void badParameter(int index, const Field& f, const QString& what)
{
    throw DatabaseError(parameterLabel(index, f) + QStringLiteral(": ") + what);
}

// ULongLong is left out because values above the qint64 maximum need the separate check in
// scaledInteger. Bool counts, with true as 1.
bool isIntegral(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::Bool:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
        return true;
    default:
        return false;
    }
}

// QChar counts as text, so a single character goes through the same string parsing.
bool isText(const QVariant& v)
{
    const int id = v.metaType().id();
    return id == QMetaType::QString || id == QMetaType::QByteArray || id == QMetaType::QChar;
}

// SQL NULL: an invalid QVariant, a null pointer, or a null QString / QByteArray /
// QDate / QTime / QDateTime (an empty but non-null string stays '').
bool isSqlNull(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return true;
    switch (v.metaType().id()) {
    case QMetaType::QString:
        return v.toString().isNull();
    case QMetaType::QByteArray:
        return v.toByteArray().isNull();
    case QMetaType::QDate:
        return v.toDate().isNull();
    case QMetaType::QTime:
        return v.toTime().isNull();
    case QMetaType::QDateTime:
        return v.toDateTime().isNull();
    default:
        return false;
    }
}

// The value as an integer scaled by 10^-scale (scale <= 0), e.g. 12.34 at scale -2 -> 1234.
qint64 scaledInteger(const QVariant& v, const Field& f, int index)
{
    const int digits = -f.scale;
    // Integers are scaled exactly by 10^digits, built by repeated multiplication; past 18 digits
    // the factor no longer fits qint64, so those values take the double path below. Example: 7 at
    // scale -2 becomes 700.
    if (isIntegral(v) && digits <= 18) {
        qint64 x = v.toLongLong();
        qint64 factor = 1;
        for (int i = 0; i < digits; ++i)
            factor *= 10;
        qint64 result;
        // A GCC/Clang builtin that reports an overflowing product instead of letting it wrap.
        if (__builtin_mul_overflow(x, factor, &result))
            badParameter(index, f, QStringLiteral("%1 is out of range").arg(x));
        return result;
    }
    // Accepted only up to the qint64 maximum, then scaled as a signed value.
    if (v.metaType().id() == QMetaType::ULongLong) {
        const qulonglong x = v.toULongLong();
        if (x > qulonglong(std::numeric_limits<qint64>::max()))
            badParameter(index, f, QStringLiteral("%1 is out of range").arg(x));
        return scaledInteger(QVariant(qint64(x)), f, index);
    }
    bool ok = false;
    // At scale 0 the text is first parsed as a whole number, keeping full 64-bit precision.
    // Otherwise, or when that fails, it is parsed as a double and rounded below: "12.5" at scale 0
    // gives 13.
    if (isText(v)) {
        const QString s = v.toString().trimmed();
        if (digits == 0) {
            const qint64 x = s.toLongLong(&ok);
            if (ok)
                return x;
        }
        const double d = s.toDouble(&ok);
        if (!ok)
            badParameter(index, f, QStringLiteral("«%1» is not a number").arg(quoteForMessage(s)));
        return scaledInteger(QVariant(d), f, index);
    }
    const double d = v.toDouble(&ok);
    if (!ok)
        badParameter(index, f, QStringLiteral("a value of type %1 is not a number").arg(QString::fromLatin1(v.typeName())));
    // Rounds half away from zero: 0.125 at scale -2 is 12.5, stored as 13.
    const double scaled = std::round(d * f.scaleFactor);
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    if (!std::isfinite(scaled) || scaled >= 9223372036854775808.0 || scaled < -9223372036854775808.0)
        badParameter(index, f, QStringLiteral("%1 is out of range").arg(d));
    return static_cast<qint64>(scaled);
}

// Text is trimmed before parsing; other types use QVariant's own conversion, and any failure names
// the value.
double floating(const QVariant& v, const Field& f, int index)
{
    bool ok = false;
    const double d = isText(v) ? v.toString().trimmed().toDouble(&ok) : v.toDouble(&ok);
    if (!ok)
        badParameter(index, f, QStringLiteral("«%1» is not a number").arg(quoteForMessage(v.toString())));
    return d;
}

// Accepts a QDate, the date part of a QDateTime, or ISO yyyy-MM-dd text; years outside 1 to 9999
// are rejected.
QDate dateOf(const QVariant& v, const Field& f, int index)
{
    QDate date;
    switch (v.metaType().id()) {
    case QMetaType::QDate:
        date = v.toDate();
        break;
    case QMetaType::QDateTime:
        date = v.toDateTime().date();
        break;
    default:
        date = QDate::fromString(v.toString().trimmed(), Qt::ISODate);
        break;
    }
    if (!date.isValid() || date.year() < 1 || date.year() > 9999)
        badParameter(index, f, QStringLiteral("«%1» is not a date").arg(quoteForMessage(v.toString())));
    return date;
}

// A QDate becomes the start of that day; text is parsed as ISO date and time with optional
// milliseconds. Years outside 1 to 9999 are rejected.
QDateTime dateTimeOf(const QVariant& v, const Field& f, int index)
{
    QDateTime dt;
    switch (v.metaType().id()) {
    case QMetaType::QDateTime:
        dt = v.toDateTime();
        break;
    case QMetaType::QDate:
        dt = v.toDate().startOfDay();
        break;
    default:
        dt = QDateTime::fromString(v.toString().trimmed(), Qt::ISODateWithMs);
        break;
    }
    if (!dt.isValid() || dt.date().year() < 1 || dt.date().year() > 9999)
        badParameter(index, f, QStringLiteral("«%1» is not a date and time").arg(quoteForMessage(v.toString())));
    return dt;
}

QTime timeOf(const QVariant& v, const Field& f, int index)
{
    // A QTime is taken as is, a QDateTime gives its time, anything else is parsed as ISO text.
    QTime t = v.metaType().id() == QMetaType::QTime ? v.toTime()
            : v.metaType().id() == QMetaType::QDateTime ? v.toDateTime().time()
                                                        : QTime::fromString(v.toString().trimmed(), Qt::ISODateWithMs);
    if (!t.isValid())
        badParameter(index, f, QStringLiteral("«%1» is not a time").arg(quoteForMessage(v.toString())));
    return t;
}

// The engine counts fractions of a second in ten-thousandths, so 250 ms is sent as 2500; readValue
// divides by 10 again.
ISC_TIME encodeTime(IUtil* util, const QTime& t)
{
    return util->encodeTime(t.hour(), t.minute(), t.second(), t.msec() * 10);
}

// Bytes to send for a text or blob parameter: QByteArray as it is, everything else
// as Latin-1 text.
QByteArray bytesOf(const QVariant& v)
{
    if (v.metaType().id() == QMetaType::QByteArray)
        return v.toByteArray();
    // Throws TextEncodingError when any character lies beyond Latin-1.
    return toLatin1OrThrow(v.toString());
}

// Compares the byte count with the declared length; in Latin-1 one byte is one character. "ABCDEF"
// into a length-5 field fails with 6 and 5.
void checkFits(const QVariant& v, const QByteArray& bytes, const Field& f, int index)
{
    if (unsigned(bytes.size()) <= f.length)
        return;
    const QString shown = v.metaType().id() == QMetaType::QByteArray ? QStringLiteral("%1 bytes").arg(bytes.size())
                                                                     : QStringLiteral("«%1»").arg(quoteForMessage(v.toString()));
    badParameter(index, f,
                 QStringLiteral("the text %1 is %2 characters long but at most %3 can be stored")
                     .arg(shown)
                     .arg(bytes.size())
                     .arg(f.length));
}

// Writes bytes into a new blob in 32 KiB pieces and returns its id; on any failure the blob is
// cancelled, or released if cancel fails, before rethrowing.
ISC_QUAD writeBlob(Impl& impl, ITransaction* tra, const QByteArray& bytes)
{
    ISC_QUAD id{};
    IBlob* blob = impl.attachment()->createBlob(&impl.st, tra, &id, 0, nullptr);
    try {
        for (qsizetype pos = 0; pos < bytes.size(); pos += kBlobSegment) {
            const unsigned n = unsigned(std::min<qsizetype>(kBlobSegment, bytes.size() - pos));
            blob->putSegment(&impl.st, n, bytes.constData() + pos);
        }
        blob->close(&impl.st);  // releases the blob
    } catch (...) {
        if (!impl.quietly([&](CheckStatusWrapper* s) { blob->cancel(s); }))
            blob->release();
        throw;
    }
    return id;
}

// Appends one full segment of space per call and trims it to what arrived; only RESULT_NO_DATA
// ends the loop. On failure the blob is closed or released before rethrowing.
QByteArray readBlob(Impl& impl, ITransaction* tra, ISC_QUAD id)
{
    IBlob* blob = impl.attachment()->openBlob(&impl.st, tra, &id, 0, nullptr);
    QByteArray data;
    try {
        for (;;) {
            const qsizetype old = data.size();
            data.resize(old + kBlobSegment);
            unsigned got = 0;
            const int rc = blob->getSegment(&impl.st, kBlobSegment, data.data() + old, &got);
            data.resize(old + got);
            if (rc == IStatus::RESULT_NO_DATA)
                break;
        }
        blob->close(&impl.st);  // releases the blob
    } catch (...) {
        if (!impl.quietly([&](CheckStatusWrapper* s) { blob->close(s); }))
            blob->release();
        throw;
    }
    return data;
}

// The null indicator is written first, -1 for null and 0 otherwise; a null leaves the value bytes
// as they were. Each case converts v to the field's type and stores it at f.offset, and every
// conversion failure goes through badParameter with the parameter's index and name.
void bindParameter(Impl& impl, ITransaction* tra, unsigned char* buf, const Field& f, const QVariant& v, int index)
{
    const bool null = isSqlNull(v);
    store<ISC_SHORT>(buf + f.nullOffset, null ? -1 : 0);
    if (null)
        return;

    unsigned char* p = buf + f.offset;
    switch (f.type) {
    case SQL_SHORT: {
        const qint64 x = scaledInteger(v, f, index);
        // The range check applies after scaling: 400 at scale -2 becomes 40000, which does not fit
        // SQL_SHORT.
        if (x < std::numeric_limits<ISC_SHORT>::min() || x > std::numeric_limits<ISC_SHORT>::max())
            badParameter(index, f, QStringLiteral("%1 is out of range").arg(v.toString()));
        store<ISC_SHORT>(p, ISC_SHORT(x));
        break;
    }
    case SQL_LONG: {
        const qint64 x = scaledInteger(v, f, index);
        if (x < std::numeric_limits<ISC_LONG>::min() || x > std::numeric_limits<ISC_LONG>::max())
            badParameter(index, f, QStringLiteral("%1 is out of range").arg(v.toString()));
        store<ISC_LONG>(p, ISC_LONG(x));
        break;
    }
    case SQL_INT64:
        store<ISC_INT64>(p, scaledInteger(v, f, index));
        break;
    case SQL_FLOAT:
        store<float>(p, float(floating(v, f, index)));
        break;
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        store<double>(p, floating(v, f, index));
        break;
    case SQL_TYPE_DATE: {
        const QDate d = dateOf(v, f, index);
        store<ISC_DATE>(p, impl.util->encodeDate(d.year(), d.month(), d.day()));
        break;
    }
    case SQL_TYPE_TIME:
        store<ISC_TIME>(p, encodeTime(impl.util, timeOf(v, f, index)));
        break;
    case SQL_TIMESTAMP: {
        const QDateTime dt = dateTimeOf(v, f, index);
        ISC_TIMESTAMP ts;
        ts.timestamp_date = impl.util->encodeDate(dt.date().year(), dt.date().month(), dt.date().day());
        ts.timestamp_time = encodeTime(impl.util, dt.time());
        store<ISC_TIMESTAMP>(p, ts);
        break;
    }
    // A two-byte length prefix followed by the bytes, without padding.
    case SQL_VARYING: {
        const QByteArray bytes = bytesOf(v);
        checkFits(v, bytes, f, index);
        store<ISC_USHORT>(p, ISC_USHORT(bytes.size()));
        std::memcpy(p + sizeof(ISC_USHORT), bytes.constData(), size_t(bytes.size()));
        break;
    }
    case SQL_TEXT: {
        const QByteArray bytes = bytesOf(v);
        checkFits(v, bytes, f, index);
        std::memcpy(p, bytes.constData(), size_t(bytes.size()));
        // CHAR is fixed width: the rest of the field is padded with spaces, or zero bytes for the
        // octets character set.
        std::memset(p + bytes.size(), f.charSet == kCharsetOctets ? 0 : ' ', f.length - unsigned(bytes.size()));
        break;
    }
    case SQL_BLOB:
        // The blob is created and filled in tra at bind time, before the statement runs; only its
        // id goes into the buffer.
        store<ISC_QUAD>(p, writeBlob(impl, tra, bytesOf(v)));
        break;
    case SQL_BOOLEAN: {
        bool b = v.toBool();
        // Other types use toBool. Text must be true, false, 1 or 0 after trimming,
        // case-insensitively; anything else, including empty text, is rejected.
        if (isText(v)) {
            const QString s = v.toString().trimmed();
            if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || s == QLatin1String("1"))
                b = true;
            else if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 || s == QLatin1String("0"))
                b = false;
            else
                badParameter(index, f, QStringLiteral("«%1» is not a truth value").arg(quoteForMessage(s)));
        }
        store<FB_BOOLEAN>(p, b ? FB_TRUE : FB_FALSE);
        break;
    }
    // Only the null indicator matters for this type.
    case SQL_NULL:
        break;
    default:
        badParameter(index, f, QStringLiteral("the SQL type %1 is not supported").arg(f.type));
    }
}

// ---- columns ----------------------------------------------------------------------

QVariant readValue(Impl& impl, ITransaction* tra, const unsigned char* buf, const Field& f)
{
    // Inverse of bindParameter; a nonzero null indicator gives an invalid QVariant.
    if (load<ISC_SHORT>(buf + f.nullOffset))
        return {};
    const unsigned char* p = buf + f.offset;
    switch (f.type) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64: {
        const qint64 x = f.type == SQL_SHORT ? load<ISC_SHORT>(p) : f.type == SQL_LONG ? load<ISC_LONG>(p) : load<ISC_INT64>(p);
        // With scale 0 the value is a qint64; with a scale it becomes a double, so 1234 at scale
        // -2 reads as 12.34 with the usual binary rounding.
        if (f.scale == 0)
            return QVariant(x);
        return QVariant(double(x) / f.scaleFactor);
    }
    case SQL_FLOAT:
        return QVariant(double(load<float>(p)));
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return QVariant(load<double>(p));
    case SQL_TYPE_DATE: {
        unsigned y, m, d;
        impl.util->decodeDate(load<ISC_DATE>(p), &y, &m, &d);
        return QVariant(QDate(int(y), int(m), int(d)));
    }
    case SQL_TYPE_TIME: {
        unsigned h, m, s, frac;
        impl.util->decodeTime(load<ISC_TIME>(p), &h, &m, &s, &frac);
        // The engine's ten-thousandths become milliseconds: 2500 gives 250 ms.
        return QVariant(QTime(int(h), int(m), int(s), int(frac / 10)));
    }
    case SQL_TIMESTAMP: {
        const auto ts = load<ISC_TIMESTAMP>(p);
        unsigned y, mo, d, h, mi, s, frac;
        impl.util->decodeDate(ts.timestamp_date, &y, &mo, &d);
        impl.util->decodeTime(ts.timestamp_time, &h, &mi, &s, &frac);
        return QVariant(QDateTime(QDate(int(y), int(mo), int(d)), QTime(int(h), int(mi), int(s), int(frac / 10))));
    }
    case SQL_VARYING: {
        const auto n = load<ISC_USHORT>(p);
        const char* data = reinterpret_cast<const char*>(p + sizeof(ISC_USHORT));
        // Octets text is returned as raw bytes, any other character set as Latin-1 text of the
        // stored length.
        if (f.charSet == kCharsetOctets)
            return QVariant(QByteArray(data, n));
        return QVariant(QString::fromLatin1(data, n));
    }
    case SQL_TEXT: {
        const char* data = reinterpret_cast<const char*>(p);
        if (f.charSet == kCharsetOctets)
            return QVariant(QByteArray(data, qsizetype(f.length)));
        // The full declared length is returned, including the padding written on bind.
        return QVariant(QString::fromLatin1(data, qsizetype(f.length)));
    }
    case SQL_BLOB: {
        // Read in full through the cursor's transaction on every call; text blobs become Latin-1
        // strings, others stay bytes.
        QByteArray bytes = readBlob(impl, tra, load<ISC_QUAD>(p));
        if (f.subType == isc_blob_text)
            return QVariant(QString::fromLatin1(bytes));
        return QVariant(bytes);
    }
    case SQL_BOOLEAN:
        return QVariant(load<FB_BOOLEAN>(p) != FB_FALSE);
    case SQL_NULL:
        return {};
    default:
        throw DatabaseError(QStringLiteral("Column %1: the SQL type %2 is not supported").arg(f.name).arg(f.type));
    }
}

// Hands an engine interface back: the closing call releases it on success; when
// that call fails, release() drops it all the same.
template <typename I, typename Close>
void dispose(Impl& impl, I*& iface, Close close)
{
    if (!iface)
        return;
    if (!impl.quietly([&](CheckStatusWrapper* s) { close(iface, s); }))
        iface->release();
    // Cleared in every case, so a second call does nothing.
    iface = nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------------
// Latin-1

bool fitsLatin1(const QString& text)
{
    // Each UTF-16 unit must be at most 0xFF; surrogates exceed it, so any character above U+00FF
    // fails. Empty text passes.
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() <= 0xFF; });
}

QByteArray toLatin1OrThrow(const QString& text)
{
    if (!fitsLatin1(text))
        throw TextEncodingError(text);
    return text.toLatin1();
}

// The message quotes a shortened text; m_text keeps the whole of it.
TextEncodingError::TextEncodingError(const QString& text)
    : DatabaseError(QStringLiteral("The text «%1» contains characters that cannot be stored (Latin-1 only)")
                        .arg(quoteForMessage(text))),
      m_text(text)
{
}

// ---------------------------------------------------------------------------------
// Transaction

template <typename T>
void unregister(std::vector<T*>& list, T* item)
{
    // Erase-remove drops every occurrence of item; nothing happens if it is absent.
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// Registers itself with the Impl on construction and unregisters on destruction; a null tra means
// the transaction has ended.
struct TxHandle {
    std::shared_ptr<Impl> impl;
    ITransaction* tra = nullptr;

    explicit TxHandle(std::shared_ptr<Impl> i) : impl(std::move(i)) { impl->transactions.push_back(this); }
    TxHandle(const TxHandle&) = delete;
    TxHandle& operator=(const TxHandle&) = delete;
    ~TxHandle()
    {
        end();
        unregister(impl->transactions, this);
    }

    void end()
    {
        if (!tra)
            return;
        // Cursors of tra are closed and marked orphaned first, because the engine closes them when
        // the transaction ends.
        impl->closeCursorsOf(tra);
        dispose(*impl, tra, [](ITransaction* t, CheckStatusWrapper* s) { t->rollback(s); });
    }
};

struct Transaction::Data : TxHandle {
    using TxHandle::TxHandle;

    // Tells an ended transaction from a closed connection: after detach, closeChildren has ended
    // it and att is null.
    ITransaction* active() const
    {
        if (!tra)
            throw impl->att ? DatabaseError(QStringLiteral("The transaction is no longer active")) : Impl::closed();
        return tra;
    }
};

Transaction::Transaction(std::unique_ptr<Data> data) : d(std::move(data)) {}
Transaction::~Transaction() = default;

// tra is cleared only after the commit succeeds, so a failed commit leaves the transaction active
// and end() rolls it back later.
void Transaction::commit()
{
    ITransaction* t = d->active();
    d->impl->closeCursorsOf(t);
    guarded(*d->impl, [&] { t->commit(&d->impl->st); });
    d->tra = nullptr;
}

// As in commit, a failed rollback leaves tra set for end() to retry.
void Transaction::rollback()
{
    ITransaction* t = d->active();
    d->impl->closeCursorsOf(t);
    guarded(*d->impl, [&] { t->rollback(&d->impl->st); });
    d->tra = nullptr;
}

bool Transaction::isActive() const
{
    return d->tra != nullptr;
}

// ---------------------------------------------------------------------------------
// Statement

// The prepared statement handle, shared by the Statement and the result sets it
// opened: freeing the statement would close their cursors under them, so the
// handle goes only when the last of them does.
struct StatementHandle {
    std::shared_ptr<Impl> impl;
    IStatement* stmt = nullptr;

    explicit StatementHandle(std::shared_ptr<Impl> i) : impl(std::move(i)) { impl->statements.push_back(this); }
    StatementHandle(const StatementHandle&) = delete;
    StatementHandle& operator=(const StatementHandle&) = delete;
    ~StatementHandle()
    {
        free();
        unregister(impl->statements, this);
    }

    // After this, prepared() throws, which is how a Statement behaves after detach.
    void free() { dispose(*impl, stmt, [](IStatement* st, CheckStatusWrapper* s) { st->free(s); }); }

    IStatement* prepared() const
    {
        if (!stmt)
            throw Impl::closed();
        return stmt;
    }
};

struct Statement::Data {
    std::shared_ptr<Impl> impl;
    // impl is declared before handle, so this initializer sees impl already set by the
    // constructor; reordering the members would break it.
    std::shared_ptr<StatementHandle> handle = std::make_shared<StatementHandle>(impl);
    Layout in;
    // Shared with every result set opened from this statement.
    std::shared_ptr<Layout> out = std::make_shared<Layout>();
    Buffer inBuffer;
    Buffer outBuffer;  // for statements run with execute() that return values

    explicit Data(std::shared_ptr<Impl> i) : impl(std::move(i)) {}
    Data(const Data&) = delete;
    Data& operator=(const Data&) = delete;

    // The parameter count must match exactly before any value is written; then each field is bound
    // in order.
    void bind(ITransaction* tra, const QVariantList& params)
    {
        if (params.size() != qsizetype(in.fields.size()))
            throw DatabaseError(QStringLiteral("The statement takes %1 parameters but %2 were given")
                                    .arg(in.fields.size())
                                    .arg(params.size()));
        unsigned char* buf = inBuffer.data();
        for (size_t i = 0; i < in.fields.size(); ++i)
            bindParameter(*impl, tra, buf, in.fields[i], params[qsizetype(i)], int(i));
    }
};

Statement::Statement(std::unique_ptr<Data> data) : d(std::move(data)) {}
Statement::~Statement() = default;

int Statement::parameterCount() const
{
    return int(d->in.fields.size());
}

int Statement::columnCount() const
{
    return int(d->out->fields.size());
}

QString Statement::columnName(int column) const
{
    if (column < 0 || column >= columnCount())
        throw DatabaseError(QStringLiteral("Column %1 is out of range").arg(column));
    return d->out->fields[size_t(column)].name;
}

// Binds and executes, passing the output message only when the statement has columns, and returns
// the affected-record count. A failure to read that count is reported as 0, since the execute
// itself has already succeeded.
qint64 Statement::execute(Transaction& tx, const QVariantList& params)
{
    Impl& impl = *d->impl;
    ITransaction* tra = tx.d->active();
    return guarded(impl, [&]() -> qint64 {
        // Inside guarded so that engine errors from blob writing during bind also become
        // DatabaseError.
        d->bind(tra, params);
        const bool hasOutput = !d->out->fields.empty();
        IStatement* stmt = d->handle->prepared();
        stmt->execute(&impl.st, tra, d->in.meta, d->inBuffer.data(), hasOutput ? d->out->meta : nullptr,
                      hasOutput ? d->outBuffer.data() : nullptr);
        try {
            return qint64(stmt->getAffectedRecords(&impl.st));
        } catch (const FbException&) {
            return 0;
        }
    });
}

// ---------------------------------------------------------------------------------
// ResultSet

struct CursorHandle {
    std::shared_ptr<Impl> impl;
    std::shared_ptr<StatementHandle> statement;  // keeps the statement prepared while the cursor is open
    IResultSet* rs = nullptr;
    ITransaction* tra = nullptr;  // own reference, for reading blobs
    bool orphaned = false;        // closed because its transaction ended

    explicit CursorHandle(std::shared_ptr<Impl> i) : impl(std::move(i)) { impl->cursors.push_back(this); }
    CursorHandle(const CursorHandle&) = delete;
    CursorHandle& operator=(const CursorHandle&) = delete;
    ~CursorHandle()
    {
        close();
        unregister(impl->cursors, this);
    }

    // Releases the cursor, the own transaction reference and this share of the statement; each
    // step is skipped when already done, so repeated calls are harmless. orphaned is left for the
    // caller to set.
    void close()
    {
        dispose(*impl, rs, [](IResultSet* r, CheckStatusWrapper* s) { r->close(s); });
        if (tra) {
            tra->release();
            tra = nullptr;
        }
        statement.reset();
    }
};

struct ResultSet::Data : CursorHandle {
    using CursorHandle::CursorHandle;

    std::shared_ptr<const Layout> layout;
    Buffer buffer;
    // onRow is true only after a fetch that produced a row; atEnd stays true once fetching stops.
    bool onRow = false;
    bool atEnd = false;

    const Field& field(int column) const
    {
        if (column < 0 || size_t(column) >= layout->fields.size())
            throw DatabaseError(QStringLiteral("Column %1 is out of range").arg(column));
        return layout->fields[size_t(column)];
    }

    // Why the cursor can give no more rows, when that is an error.
    void checkOpen() const
    {
        if (rs)
            return;
        if (!impl->att)
            throw Impl::closed();
        if (orphaned)
            throw DatabaseError(QStringLiteral("The transaction of this result set has ended"));
    }

    const Field& current(int column) const
    {
        // The column is checked before the cursor state, so an out-of-range column is reported
        // first.
        const Field& f = field(column);
        checkOpen();
        if (!onRow || !rs)
            throw DatabaseError(QStringLiteral("There is no current row"));
        return f;
    }
};

// The result set shares the output layout and statement handle, so it remains readable after the
// Statement is destroyed. If openCursor throws, rd is destroyed with no cursor and no transaction
// reference to give back.
std::unique_ptr<ResultSet> Statement::open(Transaction& tx, const QVariantList& params)
{
    Impl& impl = *d->impl;
    ITransaction* tra = tx.d->active();
    auto rd = std::make_unique<ResultSet::Data>(d->impl);
    rd->layout = d->out;
    rd->statement = d->handle;
    rd->buffer.resize(d->out->length);
    guarded(impl, [&] {
        d->bind(tra, params);
        rd->rs = d->handle->prepared()->openCursor(&impl.st, tra, d->in.meta, d->inBuffer.data(), d->out->meta, 0);
    });
    // Taken only once the cursor is open; the cursor keeps it for reading blobs.
    tra->addRef();
    rd->tra = tra;
    return std::unique_ptr<ResultSet>(new ResultSet(std::move(rd)));
}

ResultSet::ResultSet(std::unique_ptr<Data> data) : d(std::move(data)) {}
ResultSet::~ResultSet() = default;

bool ResultSet::next()
{
    d->checkOpen();
    if (d->atEnd || !d->rs) {
        d->onRow = false;
        return false;
    }
    // Any result other than RESULT_OK ends the fetching; atEnd then sticks and later calls return
    // false without calling the engine.
    const int rc = guarded(*d->impl, [&] { return d->rs->fetchNext(&d->impl->st, d->buffer.data()); });
    d->onRow = rc == IStatus::RESULT_OK;
    d->atEnd = !d->onRow;
    return d->onRow;
}

int ResultSet::columnCount() const
{
    return int(d->layout->fields.size());
}

QString ResultSet::columnName(int column) const
{
    return d->field(column).name;
}

// Case-insensitive linear search returning the first match, or -1 when none matches.
int ResultSet::columnIndex(const QString& name) const
{
    const auto& fields = d->layout->fields;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

bool ResultSet::isNull(int column) const
{
    const Field& f = d->current(column);
    // Reads the indicator directly, without decoding the value.
    return load<ISC_SHORT>(d->buffer.data() + f.nullOffset) != 0;
}

QVariant ResultSet::value(int column) const
{
    const Field& f = d->current(column);
    // Guarded because reading a blob column calls the engine.
    return guarded(*d->impl, [&] { return readValue(*d->impl, d->tra, d->buffer.data(), f); });
}

QVariant ResultSet::value(const QString& name) const
{
    const int column = columnIndex(name);
    if (column < 0)
        throw DatabaseError(QStringLiteral("The result has no column named «%1»").arg(name));
    return value(column);
}

// Null gives the fallback; a double, as scaled columns are, is rounded to nearest, so 12.5 gives
// 13; values QVariant cannot convert, such as text "abc", give the fallback.
qint64 ResultSet::integer(int column, qint64 fallback) const
{
    const QVariant v = value(column);
    if (!v.isValid())
        return fallback;
    if (v.metaType().id() == QMetaType::Double)
        return qint64(std::llround(v.toDouble()));
    bool ok = false;
    const qint64 x = v.toLongLong(&ok);
    return ok ? x : fallback;
}

// Null or unconvertible values give the fallback.
double ResultSet::number(int column, double fallback) const
{
    const QVariant v = value(column);
    if (!v.isValid())
        return fallback;
    bool ok = false;
    const double x = v.toDouble(&ok);
    return ok ? x : fallback;
}

QString ResultSet::text(int column) const
{
    const QVariant v = value(column);
    // Octets columns are decoded as Latin-1; a null column gives a null QString.
    if (v.metaType().id() == QMetaType::QByteArray)
        return QString::fromLatin1(v.toByteArray());
    return v.toString();
}

QDate ResultSet::date(int column) const
{
    // Uses QVariant's conversion, so a timestamp column yields its date part.
    return value(column).toDate();
}

QByteArray ResultSet::bytes(int column) const
{
    const QVariant v = value(column);
    // Text is turned back into Latin-1 bytes, the inverse of how it was decoded.
    if (v.metaType().id() == QMetaType::QString)
        return v.toString().toLatin1();
    return v.toByteArray();
}

void ResultSet::close()
{
    d->onRow = false;
    // Cleared so later calls see a plainly closed cursor rather than an ended transaction.
    d->orphaned = false;
    // Taken out of d first so d->close() does not close it again; on an engine failure the
    // interface is released, the rest cleaned up, then the error raised.
    IResultSet* rs = std::exchange(d->rs, nullptr);
    if (rs) {
        try {
            rs->close(&d->impl->st);  // releases the cursor
        } catch (const FbException& e) {
            rs->release();
            d->close();
            d->impl->raise(e);
        }
    }
    d->close();
}

// ---------------------------------------------------------------------------------
// Attachment

void Impl::closeChildren()
{
    // Cursors first (they hold statements and transactions), then statements,
    // then transactions, which roll back.
    for (CursorHandle* c : cursors)
        c->close();
    for (StatementHandle* s : statements)
        s->free();
    for (TxHandle* t : transactions)
        t->end();
}

void Impl::closeCursorsOf(ITransaction* tra)
{
    for (CursorHandle* c : cursors) {
        if (c->rs && c->tra == tra) {
            c->close();
            c->orphaned = true;
        }
    }
}

// Holds the shared Impl and the path as given to create or attach.
struct Attachment::Data {
    std::shared_ptr<Impl> impl = std::make_shared<Impl>();
    QString path;
};

Attachment::Attachment(std::unique_ptr<Data> data) : d(std::move(data)) {}

// Nothing to do once detached; otherwise a DatabaseError from detach() must not escape the
// destructor, so the catch releases the handle if it is still set.
Attachment::~Attachment()
{
    if (!d->impl->att)
        return;
    try {
        detach();
    } catch (const DatabaseError&) {
        // The engine would not detach cleanly; dropping the handle frees it regardless.
        if (d->impl->att) {
            d->impl->att->release();
            d->impl->att = nullptr;
        }
    }
}

// Creates the file and attaches with the given page size and dialect. If createDatabase throws,
// data is destroyed before an Attachment exists and Impl finds att null.
std::unique_ptr<Attachment> Attachment::create(const QString& path, const CreateParams& params)
{
    auto data = std::make_unique<Data>();
    data->path = path;
    Impl& impl = *data->impl;
    guarded(impl, [&] {
        XpbBuilder dpb(impl, IXpbBuilder::DPB);
        dpb.string(isc_dpb_user_name, params.user.toUtf8());
        dpb.string(isc_dpb_password, params.password.toUtf8());
        dpb.integer(isc_dpb_page_size, params.pageSize);
        dpb.integer(isc_dpb_sql_dialect, params.dialect);
        // The connection's character set only; the database keeps no default one.
        dpb.string(isc_dpb_lc_ctype, QByteArrayLiteral("ISO8859_1"));
        impl.att = impl.provider->createDatabase(&impl.st, QFile::encodeName(path).constData(), dpb.length(), dpb.buffer());
    });
    return std::unique_ptr<Attachment>(new Attachment(std::move(data)));
}

// The character set is passed as given, converted with toLatin1.
std::unique_ptr<Attachment> Attachment::attach(const QString& path, const ConnectParams& params)
{
    auto data = std::make_unique<Data>();
    data->path = path;
    Impl& impl = *data->impl;
    guarded(impl, [&] {
        XpbBuilder dpb(impl, IXpbBuilder::DPB);
        dpb.string(isc_dpb_user_name, params.user.toUtf8());
        dpb.string(isc_dpb_password, params.password.toUtf8());
        dpb.string(isc_dpb_lc_ctype, params.charset.toLatin1());
        impl.att = impl.provider->attachDatabase(&impl.st, QFile::encodeName(path).constData(), dpb.length(), dpb.buffer());
    });
    return std::unique_ptr<Attachment>(new Attachment(std::move(data)));
}

const QString& Attachment::path() const
{
    return d->path;
}

bool Attachment::isAttached() const
{
    return d->impl->att != nullptr;
}

// Child handles are closed while att is still valid, then the engine detaches. If detach throws,
// att stays set for the destructor to release; a second call after success returns at once.
void Attachment::detach()
{
    Impl& impl = *d->impl;
    if (!impl.att)
        return;
    impl.closeChildren();
    guarded(impl, [&] { impl.att->detach(&impl.st); });  // releases the attachment
    impl.att = nullptr;
}

// readCommitted chooses read-committed with record versions, otherwise a concurrency transaction;
// both wait on lock conflicts. The Data registers itself before the engine call, so on failure its
// destructor unregisters it with tra null.
std::unique_ptr<Transaction> Attachment::startTransaction(const TransactionOptions& options)
{
    Impl& impl = *d->impl;
    auto data = std::make_unique<Transaction::Data>(d->impl);
    guarded(impl, [&] {
        XpbBuilder tpb(impl, IXpbBuilder::TPB);
        if (options.readCommitted) {
            tpb.tag(isc_tpb_read_committed);
            tpb.tag(isc_tpb_rec_version);
        } else {
            tpb.tag(isc_tpb_concurrency);
        }
        tpb.tag(isc_tpb_wait);
        tpb.tag(options.readOnly ? isc_tpb_read : isc_tpb_write);
        data->tra = impl.attachment()->startTransaction(&impl.st, tpb.length(), tpb.buffer());
    });
    return std::unique_ptr<Transaction>(new Transaction(std::move(data)));
}

// The SQL must be Latin-1; conversion and active() both throw before any engine call.
void Attachment::executeImmediate(Transaction& tx, const QString& sql)
{
    Impl& impl = *d->impl;
    ITransaction* tra = tx.d->active();
    const QByteArray text = toLatin1OrThrow(sql);
    guarded(impl, [&] {
        impl.attachment()->execute(&impl.st, tra, unsigned(text.size()), text.constData(), kDialect, nullptr, nullptr,
                                   nullptr, nullptr);
    });
}

// Metadata is prefetched with the prepare, then both layouts are read and the buffers sized to
// their message lengths.
std::unique_ptr<Statement> Attachment::prepare(Transaction& tx, const QString& sql)
{
    Impl& impl = *d->impl;
    ITransaction* tra = tx.d->active();
    const QByteArray text = toLatin1OrThrow(sql);
    auto data = std::make_unique<Statement::Data>(d->impl);
    guarded(impl, [&] {
        data->handle->stmt = impl.attachment()->prepare(&impl.st, tra, unsigned(text.size()), text.constData(), kDialect,
                                                IStatement::PREPARE_PREFETCH_METADATA);
        data->in.read(impl, data->handle->stmt->getInputMetadata(&impl.st));
        data->out->read(impl, data->handle->stmt->getOutputMetadata(&impl.st));
    });
    data->inBuffer.resize(data->in.length);
    data->outBuffer.resize(data->out->length);
    return std::unique_ptr<Statement>(new Statement(std::move(data)));
}

}  // namespace kt::fb
