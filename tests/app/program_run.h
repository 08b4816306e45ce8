#pragma once
// The kilotrak program run as a child process with every file it writes kept below a
// temporary folder of its own: user and system settings, data, temporary files and sockets,
// the engine's locks. Names stay short: a socket's whole path must fit in 107 bytes.

#include "app/single_instance.h"
#include "tests/support/fixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace kt::test {

class ProgramRun {
public:
    ProgramRun() : m_dir(QDir::tempPath() + "/p-XXXXXX"), m_folder(m_dir.path())
    {
        for (const char* sub : {"config", "system", "data", "t", "r", "firebird"})
            QDir().mkpath(path(sub));
        QFile::setPermissions(path("r"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CONFIG_HOME", path("config"));
        env.insert("XDG_CONFIG_DIRS", path("system"));
        env.insert("XDG_DATA_HOME", path("data"));
        env.insert("TMPDIR", path("t"));
        env.insert("XDG_RUNTIME_DIR", path("r"));
        env.insert("FIREBIRD_LOCK", path("firebird") + "/");
        env.insert("QT_QPA_PLATFORM", "offscreen");
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    }

    ~ProgramRun()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }

    QString path(const QString& sub) const { return QDir(m_folder).filePath(sub); }
    QString dataFolder() const { return path("data/Kilotrak"); }
    QString databaseFile() const { return dataFolder() + "/Kilotrak.fdb"; }
    QString lockFile() const { return SingleInstance::lockFileName(dataFolder()); }
    // The program keeps its socket in its runtime folder.
    QString socketPath() const { return path("r/") + SingleInstance::serverName(dataFolder()); }

    // A value in the user's settings file before the program starts ("Options/Office2007").
    void presetSetting(const QString& key, const QString& value) const
    {
        QSettings file(path("config/Kilotrak/Kilotrak.conf"), QSettings::IniFormat);
        file.setValue(key, value);
        file.sync();
    }

    void start() { process.start(KILOTRAK_BINARY, {}); }

    QProcess process;

    // Listening for a later start, and (with database) its database created and open.
    bool waitUntilReady(bool database = true, int ms = 30000)
    {
        if (socketPath().toLocal8Bit().size() > 107) {
            qWarning("The socket path %s is too long for the system", qPrintable(socketPath()));
            return false;
        }
        if (!process.waitForStarted(5000))
            return false;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < ms && process.state() == QProcess::Running) {
            QLocalSocket probe;
            probe.connectToServer(socketPath());
            if (probe.waitForConnected(200) && (!database || QFileInfo::exists(databaseFile())))
                return true;
            QTest::qWait(100);
        }
        return false;
    }

private:
    QTemporaryDir m_dir;
    QString m_folder;
};

}  // namespace kt::test
