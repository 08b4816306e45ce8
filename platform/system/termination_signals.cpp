/*
 * Each handler writes its signal number as one byte to a nonblocking socket pair. A
 * QSocketNotifier on the read end calls readPending on the Qt thread, which records the first
 * signal and emits terminationRequested once. The constructor creates the pair and publishes its
 * write end in g_writeFd. install must follow before any signal reaches the handler.
 */
#include "platform/system/termination_signals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kt {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

int g_writeFd = -1;  // read by the handler: a plain int is all it may touch

void onSignal(int signal)
{
    // write may change errno, and the interrupted code may be just about to read it.
    const int saved = errno;
    const char byte = static_cast<char>(signal);
    if (g_writeFd >= 0)
        (void)::write(g_writeFd, &byte, 1);  // nothing to do when the pipe is full: one is enough
    errno = saved;
}

}  // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, m_fds) != 0) {
        m_fds[0] = m_fds[1] = -1;
        return;
    }
    ::fcntl(m_fds[1], F_SETFL, ::fcntl(m_fds[1], F_GETFL) | O_NONBLOCK);
    ::fcntl(m_fds[0], F_SETFL, ::fcntl(m_fds[0], F_GETFL) | O_NONBLOCK);
    g_writeFd = m_fds[1];
    m_notifier = new QSocketNotifier(m_fds[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::readPending);
}

TerminationSignals::~TerminationSignals()
{
    for (int signal : kSignals)
        std::signal(signal, SIG_DFL);
    // The handlers are back to their defaults first, so g_writeFd is cleared before any descriptor
    // it names is closed.
    g_writeFd = -1;
    delete m_notifier;
    for (int fd : m_fds) {
        if (fd >= 0)
            ::close(fd);
    }
}

bool TerminationSignals::install()
{
    if (m_fds[1] < 0)
        return false;
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    bool ok = true;
    for (int signal : kSignals)
        ok = ::sigaction(signal, &action, nullptr) == 0 && ok;
    return ok;
}

// SIGINT gives 128 + 2 = 130; SIGTERM, SIGHUP and any other number give 0.
int TerminationSignals::exitStatus(int signal) { return signal == SIGINT ? 128 + SIGINT : 0; }

void TerminationSignals::readPending()
{
    char bytes[16];
    ssize_t n = 0;
    // Drains every byte that is waiting so the notifier does not wake again for old ones; bytes
    // after the first signal are read and ignored.
    while ((n = ::read(m_fds[0], bytes, sizeof bytes)) > 0) {
        for (ssize_t i = 0; i < n; ++i) {
            if (m_received != 0)
                continue;  // the first request decides; the rest are repeats
            m_received = bytes[i];
            Q_EMIT terminationRequested(m_received);
        }
    }
}

}  // namespace kt
