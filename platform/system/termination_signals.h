#pragma once
// SIGTERM, SIGINT and SIGHUP turned into a Qt signal on the main thread, so that a logout,
// `kill` or Ctrl+C ends the program through its event loop (and its destructors) instead of
// killing it mid-write or being swallowed by a library.
//
// The handler only writes the signal number to a socket pair; a socket notifier reads it on
// the main thread. One instance per process.

#include <QObject>

class QSocketNotifier;

namespace kt {

class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;  // the default actions come back

    // (Re)installs the handlers. Call it again after a library that installs its own
    // handlers has loaded, to take the signals back. False when the system refuses.
    bool install();

    // The first termination signal received, 0 while none came.
    int received() const { return m_received; }

    // The exit status for a signal: 0 for a request to end (SIGTERM, SIGHUP), 128 + 2 for an
    // interrupt from the terminal, as shells expect.
    static int exitStatus(int signal);

Q_SIGNALS:
    void terminationRequested(int signal);

private:
    void readPending();

    int m_fds[2] = {-1, -1};
    QSocketNotifier* m_notifier = nullptr;
    int m_received = 0;
};

}  // namespace kt
