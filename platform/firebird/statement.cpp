/*
 * Wraps one prepared statement and its input and output layouts. Each run first binds the given
 * parameters into the input buffer, then either executes once and reports the affected row count
 * (execute) or opens a cursor (open). Both run their engine calls through guarded with the
 * connection's Impl. The ResultSet that open returns shares the statement handle and output
 * layout, and holds its own reference to the transaction.
 */
#include "platform/firebird/handles.h"

#include <utility>

namespace kt::fb {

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
    // Valid indexes run from 0 to columnCount() - 1; -1 or columnCount() throws DatabaseError.
    if (column < 0 || column >= columnCount())
        throw DatabaseError(QStringLiteral("Column %1 is out of range").arg(column));
    return d->out->fields[size_t(column)].name;
}

qint64 Statement::execute(Transaction& tx, const QVariantList& params)
{
    Impl& impl = *d->impl;
    ITransaction* tra = tx.d->active();
    return guarded(impl, [&]() -> qint64 {
        d->bind(tra, params);
        // A statement with no output columns gets null output metadata and a null buffer.
        const bool hasOutput = !d->out->fields.empty();
        IStatement* stmt = d->handle->prepared();
        stmt->execute(&impl.st, tra, d->in.meta, d->inBuffer.data(), hasOutput ? d->out->meta : nullptr,
                      hasOutput ? d->outBuffer.data() : nullptr);
        // If the affected-row count cannot be read, the call reports 0 rows instead of failing the
        // execute that has already run.
        try {
            return qint64(stmt->getAffectedRecords(&impl.st));
        } catch (const FbException&) {
            return 0;
        }
    });
}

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
    // The reference is taken only after openCursor returned, and it is held by the result set.
    tra->addRef();
    rd->tra = tra;
    return std::unique_ptr<ResultSet>(new ResultSet(std::move(rd)));
}

}  // namespace kt::fb
