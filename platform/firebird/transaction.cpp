/*
 * Ends a transaction by commit or rollback. Each first closes the connection's cursors still open
 * on it, then clears the handle, which makes isActive report false.
 */
#include "platform/firebird/handles.h"

namespace kt::fb {

Transaction::Transaction(std::unique_ptr<Data> data) : d(std::move(data)) {}
Transaction::~Transaction() = default;

void Transaction::commit()
{
    ITransaction* t = d->active();
    d->impl->closeCursorsOf(t);
    guarded(*d->impl, [&] { t->commit(&d->impl->st); });
    // Cleared only after the engine call has returned.
    d->tra = nullptr;
}

void Transaction::rollback()
{
    ITransaction* t = d->active();
    d->impl->closeCursorsOf(t);
    guarded(*d->impl, [&] { t->rollback(&d->impl->st); });
    d->tra = nullptr;
}

bool Transaction::isActive() const
{
    return d->tra != nullptr;
}

}  // namespace kt::fb
