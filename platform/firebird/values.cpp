/*
 * Converts statement parameters from QVariant into message-buffer bytes, and column bytes back
 * into QVariant, driven by each Field's type, scale, length and character set. bindParameter
 * writes the null indicator, then hands the value to a per-type helper that parses and checks it
 * and throws DatabaseError labelled with the parameter's number and name. readValue undoes the
 * same layout. Text uses Windows-1252 unless the field's character set is octets. Blobs go through
 * writeBlob and readBlob in the given transaction.
 */
#include "platform/firebird/values.h"

#include "platform/firebird/blobs.h"

#include <QDateTime>
#include <QMetaType>
#include <QTime>

#include <cmath>
#include <cstring>
#include <limits>

namespace kt::fb {

namespace {

// Fields with this character set are handled as raw bytes: padded with zero bytes, and returned as
// QByteArray instead of decoded text.
constexpr unsigned kCharsetOctets = 1;

// ---- parameters -------------------------------------------------------------------

QString parameterLabel(int index, const Field& f)
{
    // The label is one-based: index 0 with name ID gives "Parameter 1 (ID)", and an unnamed field
    // gives "Parameter 1".
    if (f.name.isEmpty())
        return QStringLiteral("Parameter %1").arg(index + 1);
    return QStringLiteral("Parameter %1 (%2)").arg(index + 1).arg(f.name);
}

// Never returns, so callers may use it as the last statement of a path without a return value.
[[noreturn]] void badParameter(int index, const Field& f, const QString& what)
{
    throw DatabaseError(parameterLabel(index, f) + QStringLiteral(": ") + what);
}

// Bool counts as integral, so true binds as 1. ULongLong is left out because it may exceed qint64
// and is handled separately. Floating types fall through to the double path.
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

bool isText(const QVariant& v)
{
    // A QChar is parsed as a one-character string.
    const int id = v.metaType().id();
    return id == QMetaType::QString || id == QMetaType::QByteArray || id == QMetaType::QChar;
}

// SQL NULL: an invalid QVariant, a null pointer, or a null QString / QByteArray /
// QDate / QTime / QDateTime (an empty but non-null string stays '').
bool isSqlNull(const QVariant& v)
{
    // Checked before the per-type cases, so any variant that reports null is NULL whatever its
    // type.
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
    // digits is the number of decimal places: a NUMERIC with scale -2 gives 2.
    const int digits = -f.scale;
    // The limit of 18 keeps the factor at or below 10^18, which fits in qint64. Integral values
    // with more digits take the double path below.
    if (isIntegral(v) && digits <= 18) {
        qint64 x = v.toLongLong();
        qint64 factor = 1;
        for (int i = 0; i < digits; ++i)
            factor *= 10;
        qint64 result;
        // For example, 10^17 at scale -2 needs 10^19, which overflows and is reported as out of
        // range.
        if (__builtin_mul_overflow(x, factor, &result))
            badParameter(index, f, QStringLiteral("%1 is out of range").arg(x));
        return result;
    }
    // Values up to the qint64 maximum are retried as qint64. Larger ones are refused here because
    // toLongLong would wrap them.
    if (v.metaType().id() == QMetaType::ULongLong) {
        const qulonglong x = v.toULongLong();
        if (x > qulonglong(std::numeric_limits<qint64>::max()))
            badParameter(index, f, QStringLiteral("%1 is out of range").arg(x));
        return scaledInteger(QVariant(qint64(x)), f, index);
    }
    bool ok = false;
    if (isText(v)) {
        const QString s = v.toString().trimmed();
        // At scale 0, text is parsed straight to an integer, so long digit strings keep every
        // digit. Otherwise, or when that parse fails, it goes through double.
        if (digits == 0) {
            const qint64 x = s.toLongLong(&ok);
            if (ok)
                return x;
        }
        const double d = s.toDouble(&ok);
        if (!ok)
            badParameter(index, f, QStringLiteral("«%1» is not a number").arg(quoteForMessage(s)));
        // The recursion receives a double, which is neither integral nor text, so it ends in the
        // rounding path below.
        return scaledInteger(QVariant(d), f, index);
    }
    const double d = v.toDouble(&ok);
    if (!ok)
        badParameter(index, f, QStringLiteral("a value of type %1 is not a number").arg(QString::fromLatin1(v.typeName())));
    // The value is multiplied by 10^-scale and rounded half away from zero: 0.125 at scale -2
    // gives 12.5, which becomes 13.
    const double scaled = std::round(d * f.scaleFactor);
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    if (!std::isfinite(scaled) || scaled >= 9223372036854775808.0 || scaled < -9223372036854775808.0)
        badParameter(index, f, QStringLiteral("%1 is out of range").arg(d));
    return static_cast<qint64>(scaled);
}

double floating(const QVariant& v, const Field& f, int index)
{
    bool ok = false;
    // Text is trimmed before parsing so surrounding blanks are accepted. Other types use
    // QVariant's own conversion.
    const double d = isText(v) ? v.toString().trimmed().toDouble(&ok) : v.toDouble(&ok);
    if (!ok)
        badParameter(index, f, QStringLiteral("«%1» is not a number").arg(quoteForMessage(v.toString())));
    return d;
}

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
        // Any other type is read through its string form as an ISO 8601 date, yyyy-MM-dd.
        date = QDate::fromString(v.toString().trimmed(), Qt::ISODate);
        break;
    }
    // Only years 1 to 9999 are accepted, even though QDate can represent more.
    if (!date.isValid() || date.year() < 1 || date.year() > 9999)
        badParameter(index, f, QStringLiteral("«%1» is not a date").arg(quoteForMessage(v.toString())));
    return date;
}

QDateTime dateTimeOf(const QVariant& v, const Field& f, int index)
{
    QDateTime dt;
    switch (v.metaType().id()) {
    case QMetaType::QDateTime:
        dt = v.toDateTime();
        break;
    case QMetaType::QDate:
        // A date alone becomes the start of that day, with the time at midnight.
        dt = v.toDate().startOfDay();
        break;
    default:
        // Text may carry milliseconds. Text that is not ISO 8601 fails and is reported below.
        dt = QDateTime::fromString(v.toString().trimmed(), Qt::ISODateWithMs);
        break;
    }
    if (!dt.isValid() || dt.date().year() < 1 || dt.date().year() > 9999)
        badParameter(index, f, QStringLiteral("«%1» is not a date and time").arg(quoteForMessage(v.toString())));
    return dt;
}

QTime timeOf(const QVariant& v, const Field& f, int index)
{
    // The time is taken from a QTime, from the time part of a QDateTime, or else from ISO 8601
    // text.
    QTime t = v.metaType().id() == QMetaType::QTime ? v.toTime()
            : v.metaType().id() == QMetaType::QDateTime ? v.toDateTime().time()
                                                        : QTime::fromString(v.toString().trimmed(), Qt::ISODateWithMs);
    if (!t.isValid())
        badParameter(index, f, QStringLiteral("«%1» is not a time").arg(quoteForMessage(v.toString())));
    return t;
}

ISC_TIME encodeTime(IUtil* util, const QTime& t)
{
    // The fraction is counted here in tenths of a millisecond, so 250 ms becomes 2500. readValue
    // divides by 10 to reverse this.
    return util->encodeTime(t.hour(), t.minute(), t.second(), t.msec() * 10);
}

// Bytes to send for a text or blob parameter: QByteArray as it is, everything else
// as Windows-1252 text.
QByteArray bytesOf(const QVariant& v)
{
    // Byte arrays are sent unchanged. Everything else must map to Windows-1252, or
    // toWindows1252OrThrow throws TextEncodingError.
    if (v.metaType().id() == QMetaType::QByteArray)
        return v.toByteArray();
    return toWindows1252OrThrow(v.toString());
}

void checkFits(const QVariant& v, const QByteArray& bytes, const Field& f, int index)
{
    // The check compares bytes with the declared length. With a one-byte code page, the byte count
    // is the character count of the text.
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

}  // namespace

void bindParameter(Impl& impl, ITransaction* tra, unsigned char* buf, const Field& f, const QVariant& v, int index)
{
    // The indicator is -1 for NULL and 0 otherwise. It is written first, and for NULL the value
    // bytes are left untouched.
    const bool null = isSqlNull(v);
    store<ISC_SHORT>(buf + f.nullOffset, null ? -1 : 0);
    if (null)
        return;

    unsigned char* p = buf + f.offset;
    switch (f.type) {
    case SQL_SHORT: {
        // The range check applies to the scaled value. A SMALLINT at scale -2 holds at most
        // 327.67, so 400 becomes 40000, which exceeds 32767 and is refused.
        const qint64 x = scaledInteger(v, f, index);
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
        // No further check is needed here, because scaledInteger already refuses anything outside
        // qint64.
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
    case SQL_VARYING: {
        const QByteArray bytes = bytesOf(v);
        checkFits(v, bytes, f, index);
        // A VARYING field holds a two-byte length followed by the bytes. checkFits has already
        // ensured the bytes fit the declared length.
        store<ISC_USHORT>(p, ISC_USHORT(bytes.size()));
        std::memcpy(p + sizeof(ISC_USHORT), bytes.constData(), size_t(bytes.size()));
        break;
    }
    case SQL_TEXT: {
        const QByteArray bytes = bytesOf(v);
        checkFits(v, bytes, f, index);
        std::memcpy(p, bytes.constData(), size_t(bytes.size()));
        // The rest of the fixed length is padded: spaces for character text, zero bytes for
        // octets. For example, "AB" in a field of length 5 becomes "AB" followed by three spaces.
        std::memset(p + bytes.size(), f.charSet == kCharsetOctets ? 0 : ' ', f.length - unsigned(bytes.size()));
        break;
    }
    case SQL_BLOB:
        // The bytes are written as a new blob within the transaction, and only its id goes into
        // the message.
        store<ISC_QUAD>(p, writeBlob(impl, tra, bytesOf(v)));
        break;
    case SQL_BOOLEAN: {
        // Non-text values use QVariant's own truth conversion. Text accepts only true, false (in
        // any case), 1 or 0, so "yes" is refused.
        bool b = v.toBool();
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
    // Only the null indicator is written for this type.
    case SQL_NULL:
        break;
    default:
        // The error names the type by its number.
        badParameter(index, f, QStringLiteral("the SQL type %1 is not supported").arg(f.type));
    }
}

// ---- columns ----------------------------------------------------------------------

QVariant readValue(Impl& impl, ITransaction* tra, const unsigned char* buf, const Field& f)
{
    // A nonzero indicator reads as SQL NULL and returns an invalid QVariant.
    if (load<ISC_SHORT>(buf + f.nullOffset))
        return {};
    const unsigned char* p = buf + f.offset;
    switch (f.type) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64: {
        // All three integer widths are widened to qint64. A scaled value is returned as a double:
        // 1234 at scale -2 becomes 12.34.
        const qint64 x = f.type == SQL_SHORT ? load<ISC_SHORT>(p) : f.type == SQL_LONG ? load<ISC_LONG>(p) : load<ISC_INT64>(p);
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
        // The fraction is divided by 10 to give milliseconds, mirroring encodeTime.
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
        // n comes from the length prefix, so only the stored bytes are read, not the whole
        // declared length.
        const auto n = load<ISC_USHORT>(p);
        const char* data = reinterpret_cast<const char*>(p + sizeof(ISC_USHORT));
        if (f.charSet == kCharsetOctets)
            return QVariant(QByteArray(data, n));
        return QVariant(fromWindows1252(QByteArray(data, n)));
    }
    case SQL_TEXT: {
        const char* data = reinterpret_cast<const char*>(p);
        // CHAR values are returned at their full declared length, trailing padding included.
        if (f.charSet == kCharsetOctets)
            return QVariant(QByteArray(data, qsizetype(f.length)));
        return QVariant(fromWindows1252(QByteArray(data, qsizetype(f.length))));
    }
    case SQL_BLOB: {
        QByteArray bytes = readBlob(impl, tra, load<ISC_QUAD>(p));
        // Text-subtype blobs are decoded from Windows-1252. Every other subtype comes back as raw
        // bytes.
        if (f.subType == isc_blob_text)
            return QVariant(fromWindows1252(bytes));
        return QVariant(bytes);
    }
    case SQL_BOOLEAN:
        // Any value other than FB_FALSE reads as true.
        return QVariant(load<FB_BOOLEAN>(p) != FB_FALSE);
    case SQL_NULL:
        return {};
    default:
        throw DatabaseError(QStringLiteral("Column %1: the SQL type %2 is not supported").arg(f.name).arg(f.type));
    }
}

}  // namespace kt::fb
