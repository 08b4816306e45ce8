/*
 * Reads rows through a ResultSet: next() fetches each row into a buffer laid out by the
 * statement's output Layout, and the readers decode one column of the current row from that
 * buffer, reading blobs through the cursor's own transaction reference. Every reader goes through
 * current(), so a closed, orphaned or unpositioned cursor throws instead of returning stale bytes.
 * close() gives the cursor back to the engine once, then drops the transaction reference and the
 * shared statement handle.
 */
#include "platform/firebird/handles.h"

#include <cmath>
#include <utility>

namespace kt::fb {

ResultSet::ResultSet(std::unique_ptr<Data> data) : d(std::move(data)) {}
ResultSet::~ResultSet() = default;

bool ResultSet::next()
{
    d->checkOpen();
    // After the last row, or after close() (when checkOpen does not throw), next() keeps returning
    // false without fetching.
    if (d->atEnd || !d->rs) {
        d->onRow = false;
        return false;
    }
    const int rc = guarded(*d->impl, [&] { return d->rs->fetchNext(&d->impl->st, d->buffer.data()); });
    // Any result other than RESULT_OK ends the cursor, so later calls return false without asking
    // the engine again.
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
    // The null indicator is a SHORT stored at the field's nullOffset; any nonzero value means SQL
    // NULL.
    return load<ISC_SHORT>(d->buffer.data() + f.nullOffset) != 0;
}

QVariant ResultSet::value(int column) const
{
    const Field& f = d->current(column);
    return guarded(*d->impl, [&] { return readValue(*d->impl, d->tra, d->buffer.data(), f); });
}

QVariant ResultSet::value(const QString& name) const
{
    const int column = columnIndex(name);
    if (column < 0)
        throw DatabaseError(QStringLiteral("The result has no column named «%1»").arg(name));
    return value(column);
}

qint64 ResultSet::integer(int column, qint64 fallback) const
{
    const QVariant v = value(column);
    if (!v.isValid())
        return fallback;
    // Doubles are rounded to the nearest integer, halves away from zero: 2.5 gives 3 and -2.5
    // gives -3.
    if (v.metaType().id() == QMetaType::Double)
        return qint64(std::llround(v.toDouble()));
    bool ok = false;
    const qint64 x = v.toLongLong(&ok);
    // A value that does not convert, such as non-numeric text, gives the fallback.
    return ok ? x : fallback;
}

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
    // A binary value is decoded as Windows-1252 text; a null value gives an empty string through
    // toString().
    if (v.metaType().id() == QMetaType::QByteArray)
        return fromWindows1252(v.toByteArray());
    return v.toString();
}

QDate ResultSet::date(int column) const
{
    return value(column).toDate();
}

QByteArray ResultSet::bytes(int column) const
{
    const QVariant v = value(column);
    // Text is re-encoded as Windows-1252, so a character that does not fit throws
    // TextEncodingError.
    if (v.metaType().id() == QMetaType::QString)
        return toWindows1252OrThrow(v.toString());
    return v.toByteArray();
}

void ResultSet::close()
{
    d->onRow = false;
    // Clearing orphaned makes a closed cursor read as plainly closed: next() then returns false
    // instead of throwing.
    d->orphaned = false;
    // rs is taken out first so that the d->close() calls below do not close the cursor a second
    // time.
    IResultSet* rs = std::exchange(d->rs, nullptr);
    if (rs) {
        try {
            rs->close(&d->impl->st);  // releases the cursor
        } catch (const FbException& e) {
            // When the engine's close fails, the interface is released instead and the rest of the
            // handle is dropped before the error is raised.
            rs->release();
            d->close();
            d->impl->raise(e);
        }
    }
    d->close();
}

}  // namespace kt::fb
