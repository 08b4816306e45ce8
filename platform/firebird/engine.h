#pragma once
// Shared engine state of one attachment and the helpers that turn engine errors into
// DatabaseError. Internal to platform/firebird: included only by its .cpp files.

#include "platform/firebird/firebird.h"

#include <firebird/Interface.h>

#include <QString>

#include <vector>

namespace kt::fb {

using namespace Firebird;

IMaster* master();

// isc_already_opened: another engine instance holds the database file.
constexpr intptr_t kAlreadyOpened = 335545107;
// True when the error vector of status names that engine error code.
bool holdsCode(IStatus* status, intptr_t code);
QString decodeEngineText(const char* text);
QString quoteForMessage(const QString& text);

struct TxHandle;
struct StatementHandle;
struct CursorHandle;

struct Impl {
    IMaster* master = kt::fb::master();
    IUtil* util = master->getUtilInterface();
    IProvider* provider = master->getDispatcher();
    IStatus* throwRaw = master->getStatus();
    IStatus* checkRaw = master->getStatus();
    ThrowStatusWrapper st{throwRaw};     // throws FbException on error
    CheckStatusWrapper check{checkRaw};  // for clean-up paths that must not throw

    IAttachment* att = nullptr;

    // Live handles made from this attachment, closed before it detaches: the engine
    // must not see a cursor, statement or transaction of a detached attachment.
    std::vector<TxHandle*> transactions;
    std::vector<StatementHandle*> statements;
    std::vector<CursorHandle*> cursors;
    void closeChildren();
    void closeCursorsOf(ITransaction* tra);  // the engine closes them when tra ends

    Impl() = default;
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    ~Impl()
    {
        if (att)
            att->release();
        provider->release();
        throwRaw->dispose();
        checkRaw->dispose();
    }

    QString format(IStatus* status) const
    {
        char buffer[4096];
        util->formatStatus(buffer, sizeof buffer, status);
        return decodeEngineText(buffer).trimmed();
    }

    [[noreturn]] void raise(const FbException& e) const
    {
        throw DatabaseError(format(e.getStatus()), holdsCode(e.getStatus(), kAlreadyOpened));
    }

    // Runs a clean-up call; true when the engine accepted it.
    template <typename F>
    bool quietly(F&& f)
    {
        check.init();
        f(&check);
        return !(check.getState() & IStatus::STATE_ERRORS);
    }

    IAttachment* attachment() const
    {
        if (!att)
            throw closed();
        return att;
    }

    static DatabaseError closed() { return DatabaseError(QStringLiteral("The database connection is closed")); }
};

// Runs f, turning engine exceptions into DatabaseError with the engine's text.
template <typename F>
auto guarded(const Impl& impl, F&& f) -> decltype(f())
{
    try {
        return f();
    } catch (const FbException& e) {
        impl.raise(e);
    }
}

// Hands an engine interface back: the closing call releases it on success; when
// that call fails, release() drops it all the same.
template <typename I, typename Close>
void dispose(Impl& impl, I*& iface, Close close)
{
    if (!iface)
        return;
    if (!impl.quietly([&](CheckStatusWrapper* s) { close(iface, s); }))
        iface->release();
    iface = nullptr;
}

}  // namespace kt::fb
