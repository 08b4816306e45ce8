#pragma once
// The data module: the connection to Kilotrak.fdb and the way every window reaches it.
//
// Reads go through one read-only, read-committed transaction that always sees the latest
// committed data. Every change is committed as soon as it is posted: execute() runs in its
// own transaction, and transaction() groups several statements that stand or fall together.
// (Keeping a whole session's work in one transaction until exit would lose it at a crash.)

#include "platform/firebird/firebird.h"

#include <QString>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>

namespace kt {

class Prompts;

// The rows of a SELECT; keeps its statement busy until destroyed.
class Query {
public:
    Query(std::unique_ptr<fb::ResultSet> rows, std::unique_ptr<fb::Statement> owned, bool* busy);
    Query(Query&& other) noexcept;
    Query& operator=(Query&&) = delete;
    ~Query();

    bool next() { return m_rows->next(); }
    fb::ResultSet& row() { return *m_rows; }
    fb::ResultSet* operator->() { return m_rows.get(); }

private:
    std::unique_ptr<fb::Statement> m_owned;  // a statement prepared for this query alone
    std::unique_ptr<fb::ResultSet> m_rows;
    bool* m_busy = nullptr;
};

// A group of changes committed together (rolled back when an exception leaves it).
class WriteTransaction {
public:
    qint64 execute(const QString& sql, const QVariantList& params = {});
    Query query(const QString& sql, const QVariantList& params = {});

private:
    friend class TDataModule1;
    WriteTransaction(class TDataModule1& db, fb::Transaction& tx) : m_db(db), m_tx(tx) {}
    TDataModule1& m_db;
    fb::Transaction& m_tx;
};

// Why the logbook could not be opened: the message to show, by its id, with its text when the
// catalogue's does not say it (id 0).
struct OpenFailure {
    static constexpr int kNothingToShow = -1;
    int messageId = 50;
    QString text;
};

void showOpenFailure(const OpenFailure& failure, Prompts& prompts, bool english);

class TDataModule1 {
public:
    explicit TDataModule1(const QString& databaseFolder);
    ~TDataModule1();  // closes the connection
    TDataModule1(const TDataModule1&) = delete;
    TDataModule1& operator=(const TDataModule1&) = delete;

    static QString fileNameIn(const QString& databaseFolder);
    QString fileName() const { return m_fileName; }

    // Opens the database file, creating it with its schema when it does not exist, then
    // seeds the default categories of the current language. On an engine error it shows
    // message 50 and returns false; an existing file that cannot be opened is left untouched.
    bool openOrCreate(Prompts& prompts, bool english);
    // The same without showing anything, so that it may run on another thread than the
    // windows': what stopped it, or nothing once the logbook is open.
    std::optional<OpenFailure> tryOpenOrCreate(bool english);

    // The close/open pair used around work behind the tables' backs and on the file.
    void openTables();
    void closeTables();
    bool isOpen() const;

    // Runs one change and commits it at once; returns the number of rows affected.
    qint64 execute(const QString& sql, const QVariantList& params = {});
    // Runs fn inside one transaction, committed when fn returns.
    void transaction(const std::function<void(WriteTransaction&)>& fn);
    // Opens the rows of a SELECT in the read transaction.
    Query query(const QString& sql, const QVariantList& params = {});
    // The first column of the first row, or an invalid QVariant when there is no row.
    QVariant scalar(const QString& sql, const QVariantList& params = {});

    // Adds the sixteen default categories when DEPENSES holds no row.
    void seedCategories(bool english);

    fb::Attachment& attachment();

private:
    friend class WriteTransaction;
    struct Cached {
        std::unique_ptr<fb::Statement> statement;
        bool busy = false;
    };
    fb::Statement& prepared(const QString& sql, bool*& busy, std::unique_ptr<fb::Statement>& owned);
    Query openQuery(fb::Transaction& tx, const QString& sql, const QVariantList& params);
    void createDatabase();
    fb::ConnectParams connectParams() const;

    QString m_fileName;
    std::unique_ptr<fb::Attachment> m_attachment;
    std::unique_ptr<fb::Transaction> m_read;
    std::unordered_map<QString, Cached> m_statements;  // nodes stay put: busy flags are pointed to
};

}  // namespace kt
