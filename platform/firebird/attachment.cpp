/*
 * Opens, creates and detaches one database attachment, and starts transactions, runs immediate SQL
 * and prepares statements on it. Each Attachment owns a Data holding the shared Impl, the path as
 * given, and a PlainPath whose engineName() is the name actually handed to the engine; that
 * PlainPath lives until detach succeeds. Every engine call runs inside guarded(), so an
 * FbException reaches callers as DatabaseError. Transactions and statements receive the same
 * shared Impl, and detach() closes them through Impl::closeChildren() before the engine lets go.
 */
#include "platform/firebird/handles.h"
#include "platform/firebird/plain_path.h"

#include <QFile>

#include <utility>

namespace kt::fb {

namespace {

// SQL dialect passed with every execute and prepare call on the attachment.
constexpr unsigned kDialect = SQL_DIALECT_V6;

// Scoped wrapper over the engine's parameter-block builder. Every insert uses the throwing status,
// so a rejected tag raises FbException inside guarded(), and the destructor still disposes the
// builder. Copying is deleted so the builder is disposed only once.
class XpbBuilder {
public:
    XpbBuilder(Impl& impl, unsigned kind) : m_impl(impl), m_b(impl.util->getXpbBuilder(&impl.st, kind, nullptr, 0)) {}
    ~XpbBuilder() { m_b->dispose(); }
    XpbBuilder(const XpbBuilder&) = delete;
    XpbBuilder& operator=(const XpbBuilder&) = delete;

    void tag(unsigned char t) { m_b->insertTag(&m_impl.st, t); }
    void integer(unsigned char t, int v) { m_b->insertInt(&m_impl.st, t, v); }
    void string(unsigned char t, const QByteArray& v) { m_b->insertString(&m_impl.st, t, v.constData()); }
    unsigned length() { return m_b->getBufferLength(&m_impl.st); }
    // The buffer belongs to the builder, so it must reach the engine while this object is alive,
    // as create, attach and startTransaction do within one lambda.
    const unsigned char* buffer() { return m_b->getBuffer(&m_impl.st); }

private:
    Impl& m_impl;
    IXpbBuilder* m_b;
};

}  // namespace

// Handles stay in their lists after closing; close(), free() and end() each return at once on a
// handle already closed, so running this twice does no harm.
void Impl::closeChildren()
{
    // Cursors first (they hold statements and transactions), then statements,
    // then transactions, which roll back.
    for (CursorHandle* c : cursors)
        c->close();
    for (StatementHandle* s : statements)
        s->free();
    for (TxHandle* t : transactions)
        t->end();
}

// Called before a transaction commits, rolls back or ends. Cursors already closed (rs null) are
// skipped and keep their flag.
void Impl::closeCursorsOf(ITransaction* tra)
{
    for (CursorHandle* c : cursors) {
        if (c->rs && c->tra == tra) {
            c->close();
            // Set after close(), which leaves the flag alone, so later use reports the ended
            // transaction rather than a closed connection.
            c->orphaned = true;
        }
    }
}

struct Attachment::Data {
    std::shared_ptr<Impl> impl = std::make_shared<Impl>();
    QString path;
    std::unique_ptr<PlainPath> engineName;  // kept while attached: the engine may open the file again
};

Attachment::Attachment(std::unique_ptr<Data> data) : d(std::move(data)) {}

// Nothing to do once detached. Otherwise detach() can throw DatabaseError, which must not leave a
// destructor; the catch releases the handle if the engine call failed and left att set.
Attachment::~Attachment()
{
    if (!d->impl->att)
        return;
    try {
        detach();
    } catch (const DatabaseError&) {
        // The engine would not detach cleanly; dropping the handle frees it regardless.
        if (d->impl->att) {
            d->impl->att->release();
            d->impl->att = nullptr;
        }
    }
}

// Creates a new file through a PlainPath made for a new file and passes its engineName() to the
// engine; publish() runs only after createDatabase succeeds. If publish() fails, the new database
// is dropped and att cleared before rethrowing, so the Attachment destructor, run as the
// unique_ptr unwinds, finds nothing to detach.
std::unique_ptr<Attachment> Attachment::create(const QString& path, const CreateParams& params)
{
    auto data = std::make_unique<Data>();
    data->path = path;
    data->engineName = std::make_unique<PlainPath>(path, PlainPath::Use::New);
    Impl& impl = *data->impl;
    // If this throws, data is destroyed before any Attachment exists and Impl's destructor finds
    // att null.
    guarded(impl, [&] {
        XpbBuilder dpb(impl, IXpbBuilder::DPB);
        dpb.string(isc_dpb_user_name, params.user.toUtf8());
        dpb.string(isc_dpb_password, params.password.toUtf8());
        dpb.integer(isc_dpb_page_size, params.pageSize);
        dpb.integer(isc_dpb_sql_dialect, params.dialect);
        // The connection's character set only; the database keeps no default one.
        dpb.string(isc_dpb_lc_ctype, QByteArrayLiteral("ISO8859_1"));
        impl.att = impl.provider->createDatabase(&impl.st, QFile::encodeName(data->engineName->engineName()).constData(),
                                                 dpb.length(), dpb.buffer());
    });
    auto attachment = std::unique_ptr<Attachment>(new Attachment(std::move(data)));
    try {
        attachment->d->engineName->publish();
    } catch (const DatabaseError&) {
        // The failure of dropDatabase is ignored so that the DatabaseError from publish() is the
        // one rethrown.
        impl.quietly([&](CheckStatusWrapper* s) { impl.att->dropDatabase(s); });
        impl.att = nullptr;
        throw;
    }
    return attachment;
}

// Attaches through a PlainPath made for an existing file; no publish step follows. The character
// set is passed as given, converted with toLatin1.
std::unique_ptr<Attachment> Attachment::attach(const QString& path, const ConnectParams& params)
{
    auto data = std::make_unique<Data>();
    data->path = path;
    data->engineName = std::make_unique<PlainPath>(path, PlainPath::Use::Existing);
    Impl& impl = *data->impl;
    guarded(impl, [&] {
        XpbBuilder dpb(impl, IXpbBuilder::DPB);
        dpb.string(isc_dpb_user_name, params.user.toUtf8());
        dpb.string(isc_dpb_password, params.password.toUtf8());
        dpb.string(isc_dpb_lc_ctype, params.charset.toLatin1());
        impl.att = impl.provider->attachDatabase(&impl.st, QFile::encodeName(data->engineName->engineName()).constData(),
                                                 dpb.length(), dpb.buffer());
    });
    return std::unique_ptr<Attachment>(new Attachment(std::move(data)));
}

const QString& Attachment::path() const
{
    return d->path;
}

bool Attachment::isAttached() const
{
    return d->impl->att != nullptr;
}

// Child handles are closed while att is still valid, then the engine detaches. If that throws, att
// stays set and the PlainPath is kept, so the destructor can still release the handle. A second
// call after success returns at once.
void Attachment::detach()
{
    Impl& impl = *d->impl;
    if (!impl.att)
        return;
    impl.closeChildren();
    guarded(impl, [&] { impl.att->detach(&impl.st); });  // releases the attachment
    impl.att = nullptr;
    // Dropped only once the engine has let go of the file.
    d->engineName.reset();
}

// readCommitted chooses read-committed with record versions, otherwise a concurrency (snapshot)
// transaction; both wait on lock conflicts. The Transaction::Data registers itself with impl
// before the engine call, so if startTransaction throws its destructor unregisters it with tra
// still null.
std::unique_ptr<Transaction> Attachment::startTransaction(const TransactionOptions& options)
{
    Impl& impl = *d->impl;
    auto data = std::make_unique<Transaction::Data>(d->impl);
    guarded(impl, [&] {
        XpbBuilder tpb(impl, IXpbBuilder::TPB);
        if (options.readCommitted) {
            tpb.tag(isc_tpb_read_committed);
            tpb.tag(isc_tpb_rec_version);
        } else {
            tpb.tag(isc_tpb_concurrency);
        }
        tpb.tag(isc_tpb_wait);
        tpb.tag(options.readOnly ? isc_tpb_read : isc_tpb_write);
        data->tra = impl.attachment()->startTransaction(&impl.st, tpb.length(), tpb.buffer());
    });
    return std::unique_ptr<Transaction>(new Transaction(std::move(data)));
}

// active() throws when the transaction has ended or the connection is closed, and the Windows-1252
// conversion throws for a character outside that set, both before any engine call.
void Attachment::executeImmediate(Transaction& tx, const QString& sql)
{
    Impl& impl = *d->impl;
    ITransaction* tra = tx.d->active();
    const QByteArray text = toWindows1252OrThrow(sql);
    guarded(impl, [&] {
        impl.attachment()->execute(&impl.st, tra, unsigned(text.size()), text.constData(), kDialect, nullptr, nullptr,
                                   nullptr, nullptr);
    });
}

// Metadata is prefetched with the prepare, then the input and output layouts are read and the
// buffers sized to their message lengths. The output layout sits in a shared_ptr so result sets
// opened later can keep it.
std::unique_ptr<Statement> Attachment::prepare(Transaction& tx, const QString& sql)
{
    Impl& impl = *d->impl;
    ITransaction* tra = tx.d->active();
    const QByteArray text = toWindows1252OrThrow(sql);
    auto data = std::make_unique<Statement::Data>(d->impl);
    guarded(impl, [&] {
        data->handle->stmt = impl.attachment()->prepare(&impl.st, tra, unsigned(text.size()), text.constData(), kDialect,
                                                IStatement::PREPARE_PREFETCH_METADATA);
        data->in.read(impl, data->handle->stmt->getInputMetadata(&impl.st));
        data->out->read(impl, data->handle->stmt->getOutputMetadata(&impl.st));
    });
    data->inBuffer.resize(data->in.length);
    data->outBuffer.resize(data->out->length);
    return std::unique_ptr<Statement>(new Statement(std::move(data)));
}

}  // namespace kt::fb
