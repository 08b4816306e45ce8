#pragma once
// A named source of rows for a report, pulled through the engine's events: open, column
// declaration, first, end test, row validation, row fetch and next.

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

#include <vector>

namespace kt::report {

enum class FieldType { String, Integer, Float, Date, Memo, Graphic };

struct Column {
    QString name;
    FieldType type = FieldType::String;
    int width = 0;
    QString fullName;
    QString description;
};

// One value of a row as the connection wrote it.
struct Value {
    FieldType type = FieldType::String;
    bool null = true;
    QString text;      // String, Memo
    qint64 integer = 0;
    double number = 0.0;
    QDate date;
    QByteArray bytes;  // Graphic
};

// What a row fetch writes: one value per declared column, in column order. Writes past the
// declared columns are ignored; columns left unwritten read as empty.
class RowWriter {
public:
    void writeString(const QString& text);
    void writeMemo(const QString& text);
    void writeInteger(qint64 value);
    void writeFloat(double value);
    void writeDate(QDate date);
    void writeBytes(const QByteArray& bytes);
    void writeNull();

    // The engine's side: starts a row of columnCount values and reads them back.
    void reset(int columnCount);
    const Value& value(int column) const { return m_values[size_t(column)]; }
    int columnCount() const { return int(m_values.size()); }

private:
    Value* nextSlot();

    std::vector<Value> m_values;
    int m_next = 0;
};

class DataConnection {
public:
    virtual ~DataConnection() = default;

    virtual void open() {}
    virtual QList<Column> columns() { return defaultColumns(); }
    virtual void first() {}
    virtual bool eof() = 0;
    virtual bool validateRow() { return true; }
    // The default row content leaves every column empty.
    virtual void getRow(RowWriter& row) {}
    virtual void next() = 0;

    // The engine's default declaration: one string column FieldName, width 30.
    static QList<Column> defaultColumns();
};

}  // namespace kt::report
