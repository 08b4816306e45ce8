#pragma once
// A small RAII layer over the Firebird OO API with the engine embedded in-process.
//
// Values cross as QVariant: an invalid QVariant is SQL NULL (so is a null QString,
// QByteArray, QDate, QTime or QDateTime when binding); INTEGER/SMALLINT/BIGINT
// come back as qint64, FLOAT/DOUBLE as double, DATE as QDate, VARCHAR/CHAR and text
// blobs as QString, binary blobs as QByteArray. Text crosses the ISO8859_1 connection as
// Windows-1252 both ways (the code page of the files the older program wrote: Latin-1 plus
// € œ Œ Ÿ Š š Ž ž and the typographic quotes and dashes in bytes 0x80-0x9F); binding text
// that Windows-1252 cannot hold throws TextEncodingError instead of letting the engine
// store "?".
//
// Lifetime: transactions, statements and result sets share the engine state of the
// attachment they came from, so no destruction order can crash; a result set keeps
// its statement prepared while it lives. Once the attachment is detached (which rolls
// back its open transactions) they throw DatabaseError when used. The intended order
// is still: close result sets, end the transaction, then detach. Objects of one
// attachment are for one thread at a time.

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <memory>
#include <stdexcept>
#include <vector>

namespace kt::fb {

// An error reported by the engine (or by this layer), carrying the engine's text.
class DatabaseError : public std::runtime_error {
public:
    explicit DatabaseError(const QString& message, bool inUse = false)
        : std::runtime_error(message.toStdString()), m_message(message), m_inUse(inUse) {}
    const QString& message() const { return m_message; }
    // The database file is open in another process's engine (which holds it exclusively).
    bool databaseInUse() const { return m_inUse; }

private:
    QString m_message;
    bool m_inUse = false;
};

// Text that Windows-1252 cannot hold.
class TextEncodingError : public DatabaseError {
public:
    explicit TextEncodingError(const QString& text);
    const QString& text() const { return m_text; }

private:
    QString m_text;
};

struct CreateParams {
    QString user;
    QString password;
    int pageSize = 4096;
    int dialect = 3;
};

struct ConnectParams {
    QString user;
    QString password;
    QString charset = QStringLiteral("ISO8859_1");
};

struct Impl;  // shared engine handles (master, status, util)
class Attachment;
class ResultSet;

class Transaction {
public:
    ~Transaction();  // rolls back when still active
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    void rollback();
    bool isActive() const;

private:
    friend class Attachment;
    friend class Statement;
    struct Data;
    explicit Transaction(std::unique_ptr<Data> d);
    std::unique_ptr<Data> d;
};

// A prepared statement. Parameters are bound by position from a QVariantList;
// each value is converted to the type the engine described for the parameter.
class Statement {
public:
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    int parameterCount() const;
    int columnCount() const;
    QString columnName(int column) const;  // alias (or field name) as the engine describes it

    // Runs a statement that returns no rows; returns the number of rows affected
    // (0 for statements where the engine gives none).
    qint64 execute(Transaction& tx, const QVariantList& params = {});

    // Opens a cursor over the rows of a SELECT.
    std::unique_ptr<ResultSet> open(Transaction& tx, const QVariantList& params = {});

private:
    friend class Attachment;
    friend class ResultSet;
    struct Data;
    explicit Statement(std::unique_ptr<Data> d);
    std::unique_ptr<Data> d;
};

class ResultSet {
public:
    ~ResultSet();
    ResultSet(const ResultSet&) = delete;
    ResultSet& operator=(const ResultSet&) = delete;

    bool next();  // moves to the next row; false after the last one
    int columnCount() const;
    QString columnName(int column) const;
    int columnIndex(const QString& name) const;  // -1 when no such column (case-insensitive)

    bool isNull(int column) const;
    QVariant value(int column) const;  // typed as described at the top of this file
    QVariant value(const QString& name) const;

    // Convenience readers: null reads as the fallback.
    qint64 integer(int column, qint64 fallback = 0) const;
    double number(int column, double fallback = 0.0) const;
    QString text(int column) const;  // null reads as ""
    QDate date(int column) const;    // null reads as an invalid QDate
    QByteArray bytes(int column) const;

    void close();

private:
    friend class Statement;
    struct Data;
    explicit ResultSet(std::unique_ptr<Data> d);
    std::unique_ptr<Data> d;
};

struct TransactionOptions {
    bool readOnly = false;
    bool readCommitted = true;  // read committed, record version, wait
};

class Attachment {
public:
    ~Attachment();  // detaches (open transactions are rolled back)
    Attachment(const Attachment&) = delete;
    Attachment& operator=(const Attachment&) = delete;

    // Creates a new database file; throws DatabaseError with the engine's message.
    static std::unique_ptr<Attachment> create(const QString& path, const CreateParams& params);
    // Attaches to an existing database file; throws DatabaseError with the engine's message.
    static std::unique_ptr<Attachment> attach(const QString& path, const ConnectParams& params);

    const QString& path() const;
    void detach();
    bool isAttached() const;

    std::unique_ptr<Transaction> startTransaction(const TransactionOptions& options = {});

    // Sends one statement as it stands (DDL and the like).
    void executeImmediate(Transaction& tx, const QString& sql);

    std::unique_ptr<Statement> prepare(Transaction& tx, const QString& sql);

private:
    struct Data;
    explicit Attachment(std::unique_ptr<Data> d);
    std::unique_ptr<Data> d;
};

// Windows-1252 helpers shared by the layer and by code that checks text before storing it.
bool fitsWindows1252(const QString& text);
QByteArray toWindows1252OrThrow(const QString& text);
QString fromWindows1252(const QByteArray& bytes);
// The characters of text that Windows-1252 cannot hold, each once, in order.
QStringList unstorableCharacters(const QString& text);

}  // namespace kt::fb
