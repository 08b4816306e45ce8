/*
 * Implements the data module: a Firebird attachment to Kilotrak.fdb, one read-only read-committed
 * transaction that query() and scalar() read through, and a cache of prepared statements keyed by
 * their SQL text. Each cached statement carries a busy flag that prepared() sets and that Query's
 * destructor or WriteTransaction::execute clears, so a statement whose cursor is still open is not
 * handed out again; a second use in the meantime gets a statement of its own. Writes run in short
 * transactions that commit as soon as their work returns.
 */
#include "core/database.h"

#include "core/default_names.h"
#include "core/error_messages.h"
#include "core/message_helper.h"
#include "core/schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kt {

// ---- Query

Query::Query(std::unique_ptr<fb::ResultSet> rows, std::unique_ptr<fb::Statement> owned, bool* busy)
    : m_owned(std::move(owned)), m_rows(std::move(rows)), m_busy(busy)
{
}

// Moving hands the busy flag to the new Query and nulls it in the source, so the flag is cleared
// once, by whichever object ends up holding the cursor.
Query::Query(Query&& other) noexcept
    : m_owned(std::move(other.m_owned)), m_rows(std::move(other.m_rows)), m_busy(other.m_busy)
{
    other.m_busy = nullptr;
}

Query::~Query()
{
    m_rows.reset();  // the cursor goes before its statement
    // Clearing the flag frees the cached statement for the next caller; a query running on an
    // owned statement has no flag to clear.
    if (m_busy)
        *m_busy = false;
}

// ---- WriteTransaction

qint64 WriteTransaction::execute(const QString& sql, const QVariantList& params)
{
    // Both stay empty unless prepared() fills one: an idle cached statement sets busy, a busy one
    // fills owned instead.
    bool* busy = nullptr;
    std::unique_ptr<fb::Statement> owned;
    fb::Statement& statement = m_db.prepared(sql, busy, owned);
    // Release clears the busy flag on every way out, including an exception from
    // statement.execute, and runs before owned is destroyed because it is declared after it.
    struct Release {
        bool* flag;
        ~Release()
        {
            if (flag)
                *flag = false;
        }
    } release{busy};
    return statement.execute(m_tx, params);
}

Query WriteTransaction::query(const QString& sql, const QVariantList& params)
{
    // The cursor runs inside this write transaction rather than in the module's read transaction.
    return m_db.openQuery(m_tx, sql, params);
}

// ---- TDataModule1

TDataModule1::TDataModule1(const QString& databaseFolder) : m_fileName(fileNameIn(databaseFolder)) {}

TDataModule1::~TDataModule1()
{
    // closeTables can throw while committing the read transaction or detaching; a destructor must
    // not let that escape.
    try {
        closeTables();
    } catch (const fb::DatabaseError&) {
        // Nothing is pending: every change was committed when it was posted.
    }
}

QString TDataModule1::fileNameIn(const QString& databaseFolder)
{
    // Example: folder /data gives /data/Kilotrak.fdb; the folder is used as given, with no
    // separator check.
    return databaseFolder + QStringLiteral("/Kilotrak.fdb");
}

fb::ConnectParams TDataModule1::connectParams() const
{
    fb::ConnectParams params;
    params.user = QString::fromLatin1(kDatabaseUser);
    params.password = QString::fromLatin1(kDatabasePassword);
    params.charset = QStringLiteral("ISO8859_1");
    return params;
}

void TDataModule1::createDatabase()
{
    fb::CreateParams params;
    params.user = QString::fromLatin1(kDatabaseUser);
    params.password = QString::fromLatin1(kDatabasePassword);
    params.pageSize = 4096;
    params.dialect = 3;
    auto attachment = fb::Attachment::create(m_fileName, params);
    auto tx = attachment->startTransaction();
    // Each creation statement is committed in its own transaction before the next starts; the
    // final commit ends the last, empty, transaction.
    for (const QString& statement : creationStatements()) {
        attachment->executeImmediate(*tx, statement);
        // Tables and generators must exist before the triggers that name them.
        tx->commit();
        tx = attachment->startTransaction();
    }
    tx->commit();
    // The creating attachment is dropped; openTables attaches again with the connection
    // parameters.
    attachment->detach();
}

std::optional<OpenFailure> TDataModule1::tryOpenOrCreate(bool english)
{
    if (!QFileInfo::exists(m_fileName)) {
        // Creation is tried only for a missing file; an existing file is not altered here.
        try {
            createDatabase();
        } catch (const fb::DatabaseError&) {
            // A file this attempt created but could not finish is not a logbook.
            QFile::remove(m_fileName);
            // Creation errors and later engine errors alike map to catalogue message 50.
            return OpenFailure{50, {}};
        }
    }
    // Creation returned without an error yet left no file: a failure with nothing to show.
    if (!QFileInfo::exists(m_fileName))
        return OpenFailure{OpenFailure::kNothingToShow, {}};
    try {
        openTables();
        seedCategories(english);
    } catch (const fb::DatabaseError& e) {
        // The partial connection is dropped so isOpen() is false and a later call starts from an
        // unattached module.
        m_read.reset();
        m_statements.clear();
        m_attachment.reset();
        // Only a logbook held by another program gets its own text, passed with id 0 so the
        // catalogue is bypassed.
        if (e.databaseInUse())
            return OpenFailure{0, logbookInUseMessage(QDir::toNativeSeparators(m_fileName), english)};
        return OpenFailure{50, {}};
    }
    return std::nullopt;
}

bool TDataModule1::openOrCreate(Prompts& prompts, bool english)
{
    const std::optional<OpenFailure> failure = tryOpenOrCreate(english);
    if (failure)
        showOpenFailure(*failure, prompts, english);
    return !failure;
}

void showOpenFailure(const OpenFailure& failure, Prompts& prompts, bool english)
{
    // kNothingToShow skips the prompt; id 0 reaches showMessage with the text as its fallback,
    // which messageText returns unchanged.
    if (failure.messageId != OpenFailure::kNothingToShow)
        showMessage(prompts, english, failure.messageId, failure.text);
}

void TDataModule1::openTables()
{
    // Already attached: the existing read transaction and statement cache are kept.
    if (isOpen())
        return;
    m_attachment = fb::Attachment::attach(m_fileName, connectParams());
    fb::TransactionOptions options;
    options.readOnly = true;
    options.readCommitted = true;
    m_read = m_attachment->startTransaction(options);
}

void TDataModule1::closeTables()
{
    if (!m_attachment)
        return;
    // Cached statements go first, before the transaction they were prepared in is ended and the
    // attachment detached.
    m_statements.clear();
    if (m_read && m_read->isActive())
        m_read->commit();
    m_read.reset();
    m_attachment->detach();
    m_attachment.reset();
}

bool TDataModule1::isOpen() const { return m_attachment && m_attachment->isAttached(); }

fb::Attachment& TDataModule1::attachment()
{
    // Every entry point that touches the engine passes through here, so a closed module throws
    // DatabaseError rather than dereferencing a null attachment.
    if (!isOpen())
        throw fb::DatabaseError(QStringLiteral("The logbook database is not open"));
    return *m_attachment;
}

// busy and owned are outputs. Example: two nested queries with the same SQL: the first gets the
// cached statement with busy pointing at its flag, the second gets a fresh statement in owned with
// busy null.
fb::Statement& TDataModule1::prepared(const QString& sql, bool*& busy, std::unique_ptr<fb::Statement>& owned)
{
    fb::Attachment& db = attachment();
    auto it = m_statements.find(sql);
    if (it == m_statements.end()) {
        Cached cached;
        // Statements are prepared in the read transaction whichever transaction later runs them.
        cached.statement = db.prepare(*m_read, sql);
        it = m_statements.emplace(sql, std::move(cached)).first;
    }
    Cached& entry = it->second;
    if (entry.busy) {
        // The cached statement has an open cursor: this use gets a statement of its own.
        owned = db.prepare(*m_read, sql);
        busy = nullptr;
        return *owned;
    }
    entry.busy = true;
    busy = &entry.busy;
    return *entry.statement;
}

Query TDataModule1::openQuery(fb::Transaction& tx, const QString& sql, const QVariantList& params)
{
    bool* busy = nullptr;
    std::unique_ptr<fb::Statement> owned;
    fb::Statement& statement = prepared(sql, busy, owned);
    try {
        auto rows = statement.open(tx, params);
        return Query(std::move(rows), std::move(owned), busy);
    } catch (...) {
        // A failed open releases the flag at once; owned is freed by its unique_ptr as the
        // exception leaves.
        if (busy)
            *busy = false;
        throw;
    }
}

Query TDataModule1::query(const QString& sql, const QVariantList& params)
{
    // Called for its check alone: it throws when the module is closed, before m_read is
    // dereferenced.
    attachment();
    return openQuery(*m_read, sql, params);
}

QVariant TDataModule1::scalar(const QString& sql, const QVariantList& params)
{
    Query rows = query(sql, params);
    // rows is destroyed on return, which releases the statement.
    return rows.next() ? rows->value(0) : QVariant();
}

qint64 TDataModule1::execute(const QString& sql, const QVariantList& params)
{
    qint64 count = 0;
    // The lambda stores the count so it survives past the transaction's commit.
    transaction([&](WriteTransaction& tx) { count = tx.execute(sql, params); });
    return count;
}

void TDataModule1::transaction(const std::function<void(WriteTransaction&)>& fn)
{
    auto tx = attachment().startTransaction();
    WriteTransaction writer(*this, *tx);
    fn(writer);  // an exception leaves tx to roll back in its destructor
    // Reached only when fn returned normally.
    tx->commit();
}

void TDataModule1::seedCategories(bool english)
{
    // Seeding happens only into an empty DEPENSES, so a second open adds no duplicates; each name
    // is inserted and committed on its own.
    if (scalar(QStringLiteral("SELECT COUNT(*) FROM DEPENSES")).toLongLong() > 0)
        return;
    for (const QString& name : defaultCategories(english))
        execute(QStringLiteral("INSERT INTO DEPENSES (DEPENSE) VALUES (?)"), {name});
}

}  // namespace kt
