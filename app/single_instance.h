#pragma once
// Keeps the program to one running instance per data folder: the first start holds a lock
// file there and listens on a local socket; a later start asks it to come forward and ends.

#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

class QWidget;

namespace kt {

class LocalServer;

class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString& dataFolder, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True for the first instance, which now holds the lock and listens. False when another
    // instance runs; that one has been asked to come forward. A lock held with no window to
    // answer is a command working on the logbook: the claim tries again for up to
    // waitForCommandMs, since such a run soon ends.
    bool claim(int waitForCommandMs = 0);
    // After a refused claim: whether a running window was reached (false: a command held on).
    bool windowReached() const { return m_windowReached; }

    // Whether a running window of this data folder answers, without asking it to come forward.
    static bool windowAnswers(const QString& dataFolder);

    // The window that comes forward when a later start asks for it.
    void setWindow(QWidget* window) { m_window = window; }

    // Derived from the data folder, so instances on other folders (tests) never meet. The
    // socket is this name in the temporary folder.
    static QString serverName(const QString& dataFolder);
    static QString lockFileName(const QString& dataFolder);
    // The socket's file: in $XDG_RUNTIME_DIR when it names a folder of the user's, else in the
    // temporary folder.
    static QString socketPath(const QString& dataFolder);

Q_SIGNALS:
    void activationRequested();

private:
    void onLine(const QByteArray& line);
    void bringForward();

    QString m_dataFolder;
    QLockFile m_lock;
    LocalServer* m_server = nullptr;
    QWidget* m_window = nullptr;
    bool m_windowReached = false;
};

}  // namespace kt
