/*
 * Runs the engine's backup and restore as service-manager actions inside this process. A
 * ServiceRun attaches to the service manager with the login, starts one action described through
 * an SPB builder, and polls the output line by line, handing each line to the caller's callback,
 * until the service reports its end. Engine exceptions become DatabaseError carrying the engine's
 * formatted text. Database paths go through PlainPath, so the engine is given a name without ":".
 */
#include "platform/firebird/services.h"

#include "platform/firebird/engine.h"
#include "platform/firebird/plain_path.h"

#include <QFile>

#include <exception>

namespace kt::fb {

namespace {

// One attachment to the service manager, running one action and reading its output.
class ServiceRun {
public:
    explicit ServiceRun(const ServiceLogin& login)
    {
        guard([&] {
            // The builder is disposed on every path, including when attaching throws.
            IXpbBuilder* spb = m_util->getXpbBuilder(&m_st, IXpbBuilder::SPB_ATTACH, nullptr, 0);
            try {
                // User and password are passed to the engine as UTF-8 bytes.
                spb->insertString(&m_st, isc_spb_user_name, login.user.toUtf8().constData());
                spb->insertString(&m_st, isc_spb_password, login.password.toUtf8().constData());
                m_service = m_provider->attachServiceManager(&m_st, "service_mgr", spb->getBufferLength(&m_st),
                                                             spb->getBuffer(&m_st));
            } catch (...) {
                spb->dispose();
                throw;
            }
            spb->dispose();
        });
    }

    ~ServiceRun()
    {
        if (m_service) {
            // Detach uses a separate non-throwing status, so a failing detach in the destructor
            // cannot throw; release() then gives the interface back.
            CheckStatusWrapper check(m_checkRaw);
            m_service->detach(&check);
            if (check.getState() & IStatus::STATE_ERRORS)
                m_service->release();
        }
        // The provider and both statuses are given back whatever happened to the service.
        m_provider->release();
        m_raw->dispose();
        m_checkRaw->dispose();
    }

    ServiceRun(const ServiceRun&) = delete;
    ServiceRun& operator=(const ServiceRun&) = delete;

    // Starts the action the builder describes, then reads its lines until it ends.
    void run(const std::function<void(IXpbBuilder*, ThrowStatusWrapper*)>& describe, const ServiceOutput& output)
    {
        guard([&] {
            IXpbBuilder* spb = m_util->getXpbBuilder(&m_st, IXpbBuilder::SPB_START, nullptr, 0);
            try {
                describe(spb, &m_st);
                m_service->start(&m_st, spb->getBufferLength(&m_st), spb->getBuffer(&m_st));
            } catch (...) {
                spb->dispose();
                throw;
            }
            spb->dispose();
        });

        std::exception_ptr abandoned;
        // Each query asks only for the next output line; a 32 KiB buffer holds most lines in one
        // reply.
        const unsigned char items[] = {isc_info_svc_line};
        std::vector<unsigned char> buffer(32 * 1024);
        for (;;) {
            guard([&] {
                m_service->query(&m_st, 0, nullptr, sizeof items, items, unsigned(buffer.size()), buffer.data());
            });
            const unsigned char* p = buffer.data();
            if (*p == isc_info_truncated)
                continue;  // a line longer than the buffer: the rest comes with the next query
            // Any other leading tag, such as the end-of-information tag, stops the reading.
            if (*p != isc_info_svc_line)
                break;
            // The line length takes two bytes, low byte first: bytes 0x10 0x01 give 16 + 256 =
            // 272.
            const unsigned length = unsigned(p[1]) | (unsigned(p[2]) << 8);
            if (length == 0)
                break;  // the service has ended
            // Once the callback has thrown, lines are still drained until the service ends but are
            // no longer passed on.
            if (!output || abandoned)
                continue;
            const QByteArray line(reinterpret_cast<const char*>(p + 3), int(length));
            try {
                output(decodeEngineText(line.constData()));
            } catch (...) {
                // The engine gives no way to stop the action: let it end, then leave.
                abandoned = std::current_exception();
            }
        }
        // The callback's exception comes out only after the service has reported its end.
        if (abandoned)
            std::rethrow_exception(abandoned);
    }

private:
    // Turns an engine exception from any call in f into DatabaseError with the engine's status
    // text, formatted into at most 4096 bytes and trimmed.
    template <typename F>
    void guard(F&& f)
    {
        try {
            f();
        } catch (const FbException& e) {
            char text[4096];
            m_util->formatStatus(text, sizeof text, e.getStatus());
            throw DatabaseError(decodeEngineText(text).trimmed());
        }
    }

    // Members initialise in declaration order: the master first, then the interfaces taken from
    // it, and m_st after m_raw, which it wraps.
    IMaster* m_master = master();
    IUtil* m_util = m_master->getUtilInterface();
    IProvider* m_provider = m_master->getDispatcher();
    IStatus* m_raw = m_master->getStatus();
    IStatus* m_checkRaw = m_master->getStatus();
    ThrowStatusWrapper m_st{m_raw};
    IService* m_service = nullptr;
};

}  // namespace

void backupDatabase(const QString& database, const QString& backupFile, const ServiceLogin& login,
                    const ServiceOutput& output)
{
    // For a path holding ":", the backup reads a hard link, which is removed when name is
    // destroyed after the service.
    const PlainPath name(database, PlainPath::Use::Existing);
    ServiceRun service(login);
    service.run(
        [&](IXpbBuilder* spb, ThrowStatusWrapper* st) {
            spb->insertTag(st, isc_action_svc_backup);
            spb->insertString(st, isc_spb_dbname, QFile::encodeName(name.engineName()).constData());
            spb->insertString(st, isc_spb_bkp_file, QFile::encodeName(backupFile).constData());
            spb->insertTag(st, isc_spb_verbose);
        },
        output);
}

void restoreDatabase(const QString& backupFile, const QString& database, const ServiceLogin& login,
                     const ServiceOutput& output)
{
    // A path holding ":" is restored under a plain name, then moved over the real file.
    PlainPath name(database, PlainPath::Use::Replace);
    {
        // The inner scope detaches from the service manager before publish() moves the restored
        // file.
        ServiceRun service(login);
        service.run(
            [&](IXpbBuilder* spb, ThrowStatusWrapper* st) {
                spb->insertTag(st, isc_action_svc_restore);
                spb->insertString(st, isc_spb_bkp_file, QFile::encodeName(backupFile).constData());
                spb->insertString(st, isc_spb_dbname, QFile::encodeName(name.engineName()).constData());
                // res_create together with res_replace lets the restore write over a file already
                // present under the engine name.
                spb->insertInt(st, isc_spb_options, isc_spb_res_create | isc_spb_res_replace);
                spb->insertTag(st, isc_spb_verbose);
            },
            output);
    }
    // For a path holding ":", the restored file reaches its real name only here, so a restore that
    // throws never moves it over the real path.
    name.publish();
}

}  // namespace kt::fb
