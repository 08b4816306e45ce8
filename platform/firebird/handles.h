#pragma once
// The engine interfaces behind Transaction, Statement and ResultSet.

#include "platform/firebird/engine.h"
#include "platform/firebird/values.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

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

template <typename T>
void unregister(std::vector<T*>& list, T* item)
{
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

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
        impl->closeCursorsOf(tra);
        dispose(*impl, tra, [](ITransaction* t, CheckStatusWrapper* s) { t->rollback(s); });
    }
};

struct Transaction::Data : TxHandle {
    using TxHandle::TxHandle;

    ITransaction* active() const
    {
        if (!tra)
            throw impl->att ? DatabaseError(QStringLiteral("The transaction is no longer active")) : Impl::closed();
        return tra;
    }
};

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
    std::shared_ptr<StatementHandle> handle = std::make_shared<StatementHandle>(impl);
    Layout in;
    std::shared_ptr<Layout> out = std::make_shared<Layout>();
    Buffer inBuffer;
    Buffer outBuffer;  // for statements run with execute() that return values

    explicit Data(std::shared_ptr<Impl> i) : impl(std::move(i)) {}
    Data(const Data&) = delete;
    Data& operator=(const Data&) = delete;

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
        const Field& f = field(column);
        checkOpen();
        if (!onRow || !rs)
            throw DatabaseError(QStringLiteral("There is no current row"));
        return f;
    }
};

}  // namespace kt::fb
