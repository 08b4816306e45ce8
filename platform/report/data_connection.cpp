/*
 * Fills a row's values in declared column order through a cursor that each write moves forward,
 * and clears the row between fetches. reset must run before a fetch writes, because it sets how
 * many slots the writes may fill. The file also supplies the engine's default one-column
 * declaration.
 */
#include "platform/report/data_connection.h"

namespace kt::report {

// Hands out the slot at the cursor and moves the cursor on. Past the last column it returns
// nullptr, so each write method drops the value. The slot is marked non-null before the caller
// fills it.
Value* RowWriter::nextSlot()
{
    if (m_next >= int(m_values.size()))
        return nullptr;
    Value* v = &m_values[size_t(m_next++)];
    v->null = false;
    return v;
}

void RowWriter::writeString(const QString& text)
{
    if (Value* v = nextSlot()) {
        v->type = FieldType::String;
        v->text = text;
    }
}

void RowWriter::writeMemo(const QString& text)
{
    if (Value* v = nextSlot()) {
        v->type = FieldType::Memo;
        v->text = text;
    }
}

void RowWriter::writeInteger(qint64 value)
{
    if (Value* v = nextSlot()) {
        v->type = FieldType::Integer;
        v->integer = value;
    }
}

void RowWriter::writeFloat(double value)
{
    if (Value* v = nextSlot()) {
        v->type = FieldType::Float;
        v->number = value;
    }
}

void RowWriter::writeDate(QDate date)
{
    if (Value* v = nextSlot()) {
        v->type = FieldType::Date;
        v->date = date;
        // An invalid date is still stored, but it reads as null, so it prints empty.
        v->null = !date.isValid();
    }
}

void RowWriter::writeBytes(const QByteArray& bytes)
{
    if (Value* v = nextSlot()) {
        v->type = FieldType::Graphic;
        v->bytes = bytes;
    }
}

void RowWriter::writeNull()
{
    if (Value* v = nextSlot())
        v->null = true;
}

void RowWriter::reset(int columnCount)
{
    // Values keep their storage from row to row; only what a row leaves unwritten is cleared.
    m_values.resize(size_t(columnCount));
    // Type, integer, number and date keep what the previous row wrote; null set to true hides them
    // until a write marks the slot non-null again.
    for (Value& v : m_values) {
        v.null = true;
        v.text.clear();
        v.bytes.clear();
    }
    m_next = 0;
}

QList<Column> DataConnection::defaultColumns()
{
    return {Column{QStringLiteral("FieldName"), FieldType::String, 30, QStringLiteral("FieldName"), QString()}};
}

}  // namespace kt::report
