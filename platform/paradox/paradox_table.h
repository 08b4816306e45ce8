#pragma once
// A Paradox table (".db") read whole into memory, with its blob file (".mb") when it has one.
//
// pxlib reads the header, the field list and the field values; the data blocks are walked
// here, along their chain from the first block, with every offset checked against the file,
// and blobs come from our own BlobFile (the pxlib of Debian 12 aborts on blob files). Every
// fault of a file (not a table, truncated, encrypted, a chain that loops) is a TableError
// naming the file, never a crash.

#include "platform/paradox/blob_file.h"
#include "platform/paradox/code_page.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <memory>
#include <stdexcept>
#include <vector>

namespace kt::paradox {

class TableError : public std::runtime_error {
public:
    enum class Kind {
        Unreadable,  // the file cannot be opened or read (message: the system's reason)
        NotATable,   // not a Paradox data table
        Truncated,   // shorter than its header says
        Protected,   // encrypted with a password
        Damaged,     // its data blocks contradict each other
    };
    TableError(Kind kind, const QString& message)
        : std::runtime_error(message.toStdString()), m_kind(kind), m_message(message) {}
    Kind kind() const { return m_kind; }
    const QString& message() const { return m_message; }  // English, naming the file

private:
    Kind m_kind;
    QString m_message;
};

enum class FieldType {
    Alpha = 0x01, Date = 0x02, Short = 0x03, Long = 0x04, Currency = 0x05, Number = 0x06, Logical = 0x09,
    Memo = 0x0c, Binary = 0x0d, FormattedMemo = 0x0e, Ole = 0x0f, Graphic = 0x10, Time = 0x14,
    Timestamp = 0x15, AutoIncrement = 0x16, Bcd = 0x17, Bytes = 0x18,
};

struct Field {
    QString name;
    FieldType type;
    int length = 0;  // bytes in the record
    int decimals = 0;  // BCD only
};

class Table {
public:
    // Reads path and, when it exists, the ".mb" of the same name (any letter case of the
    // extension). Throws TableError.
    static Table open(const QString& path);
    // The same from bytes in memory; name is what messages call the file.
    static Table fromBytes(const QString& name, QByteArray table, QByteArray blobs);

    Table(Table&&) noexcept;
    Table& operator=(Table&&) noexcept;
    ~Table();

    const std::vector<Field>& fields() const { return m_fields; }
    int fieldIndex(const QString& name) const;  // without regard to letter case; -1 when absent
    int codePage() const { return m_codePage; }
    int rowCount() const { return int(m_rows.size()); }

    // The values of a row, one per field: an invalid QVariant for an empty field; text (alpha,
    // memos, BCD) as QString, short/long/autoincrement as qint64, number and currency as double,
    // date as QDate, time as QTime, timestamp as QDateTime, logical as bool, binary, OLE,
    // graphic and bytes as QByteArray.
    std::vector<QVariant> row(int index) const;

private:
    struct Doc;
    Table();
    QVariant value(const Field& field, const char* data) const;

    QString m_name;
    QByteArray m_bytes;
    BlobFile m_blobs;
    std::unique_ptr<Doc> m_doc;
    std::vector<Field> m_fields;
    std::vector<int> m_offsets;      // of each field in a record
    std::vector<qsizetype> m_rows;   // where each record starts in m_bytes, in chain order
    int m_recordSize = 0;
    int m_codePage = 1252;
    CodePage m_decoder;
};

}  // namespace kt::paradox
