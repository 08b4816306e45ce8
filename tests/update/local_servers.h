#pragma once
// Real servers on 127.0.0.1 for the update tests: the Python scripts beside this file, each
// started on a free port and stopped by its destructor; certificates made with openssl; update
// packages made with Python's zipfile.

#include "tests/backup/backup_fixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <memory>
#include <utility>

namespace kt::test {

inline const QString kUpdateScripts = QStringLiteral(KILOTRAK_SOURCE_DIR "/tests/update");

// Debian's interpreter, where python3-pyftpdlib is installed, before another one on the PATH.
inline QString systemPython()
{
    return QFileInfo::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                 : QStringLiteral("python3");
}

class LocalServer {
public:
    LocalServer() = default;
    ~LocalServer() { stop(); }
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    // Starts tests/update/<script> with the arguments; true once it listens.
    bool start(const QString& script, const QStringList& arguments, const QString& folder)
    {
        stop();
        const QString portFile =
            QDir(folder).filePath(script + QLatin1Char('-') + QString::number(quintptr(this), 16) + ".port");
        QFile::remove(portFile);
        m_process = std::make_unique<QProcess>();
        m_process->setProcessChannelMode(QProcess::MergedChannels);
        m_process->start(systemPython(),
                         QStringList{"-B", kUpdateScripts + QLatin1Char('/') + script, "--port-file", portFile}
                             + arguments);
        QElapsedTimer waited;
        waited.start();
        while (!QFile::exists(portFile)) {
            if (m_process->state() == QProcess::NotRunning || waited.elapsed() > 10000) {
                qWarning("%s did not start: %s", qPrintable(script), m_process->readAll().constData());
                stop();
                return false;
            }
            m_process->waitForFinished(20);
        }
        QFile file(portFile);
        file.open(QIODevice::ReadOnly);
        m_port = file.readAll().trimmed().toInt();
        file.close();
        file.remove();
        return m_port > 0;
    }

    int port() const { return m_port; }
    QString address(const QString& scheme = QStringLiteral("http")) const
    {
        return scheme + QStringLiteral("://127.0.0.1:") + QString::number(m_port);
    }

    void stop()
    {
        if (!m_process)
            return;
        m_process->terminate();
        if (!m_process->waitForFinished(3000)) {
            m_process->kill();
            m_process->waitForFinished(3000);
        }
        m_process.reset();
        m_port = 0;
    }

private:
    std::unique_ptr<QProcess> m_process;
    int m_port = 0;
};

// A CA and a server certificate it signed for 127.0.0.1, and a self-signed one nobody trusts.
struct Certificates {
    QString ca, cert, key, rogueCert, rogueKey;

    bool make(const QString& folder)
    {
        const QDir dir(folder);
        ca = dir.filePath("ca.pem");
        cert = dir.filePath("server.pem");
        key = dir.filePath("server.key");
        rogueCert = dir.filePath("rogue.pem");
        rogueKey = dir.filePath("rogue.key");
        const QString caKey = dir.filePath("ca.key");
        const QString request = dir.filePath("server.csr");
        const QString extensions = dir.filePath("server.ext");
        QFile ext(extensions);
        if (!ext.open(QIODevice::WriteOnly))
            return false;
        ext.write("subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n");
        ext.close();
        const QStringList ec{"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"};
        const QList<QStringList> steps{
            QStringList{"req", "-x509"} + ec
                + QStringList{"-keyout", caKey, "-out", ca, "-days", "2", "-subj", "/CN=Kilotrak test CA",
                              "-addext", "basicConstraints=critical,CA:TRUE", "-addext",
                              "keyUsage=critical,keyCertSign,cRLSign"},
            QStringList{"req"} + ec + QStringList{"-keyout", key, "-out", request, "-subj", "/CN=127.0.0.1"},
            QStringList{"x509", "-req", "-in", request, "-CA", ca, "-CAkey", caKey, "-set_serial", "2", "-out",
                        cert, "-days", "2", "-extfile", extensions},
            QStringList{"req", "-x509"} + ec
                + QStringList{"-keyout", rogueKey, "-out", rogueCert, "-days", "2", "-subj", "/CN=127.0.0.1",
                              "-addext", "subjectAltName=IP:127.0.0.1"},
        };
        for (const QStringList& step : steps) {
            int code = 0;
            const QString out = runTool(QStringLiteral("openssl"), step, &code);
            if (code != 0) {
                qWarning("openssl: %s", qPrintable(out));
                return false;
            }
        }
        return true;
    }
};

// A zip archive made by Python's zipfile. Each entry: name, content and Unix mode (0: none
// stored); a mode of 0120777 stores a symbolic link whose target is the content.
struct PackageEntry {
    QString name;
    QByteArray content;
    int mode = 0;
};

inline bool makeZip(const QString& path, const QList<PackageEntry>& entries)
{
    QString script = QStringLiteral("import zipfile, sys\nz = zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED)\n");
    for (const PackageEntry& e : entries) {
        script += QStringLiteral("i = zipfile.ZipInfo(bytes.fromhex('%1').decode())\n")
                      .arg(QString::fromLatin1(e.name.toUtf8().toHex()));
        script += QStringLiteral("i.compress_type = zipfile.ZIP_DEFLATED\n");
        if (e.mode != 0)
            script += QStringLiteral("i.external_attr = 0o%1 << 16\n").arg(e.mode, 0, 8);
        script += QStringLiteral("z.writestr(i, bytes.fromhex('%1'))\n").arg(QString::fromLatin1(e.content.toHex()));
    }
    script += QStringLiteral("z.close()\n");
    int code = 0;
    // The script on standard input: large contents would pass the length limit of an argument.
    const QString out = runTool(QStringLiteral("python3"), {"-", path}, &code, script);
    if (code != 0)
        qWarning("zipfile: %s", qPrintable(out));
    return code == 0;
}

// The updater of the test packages: it leaves "updater-ran" in its folder (where it is started).
inline const QByteArray kUpdaterScript = "#!/bin/sh\necho ran > updater-ran\n";

// writeFile, with the folders it needs.
inline void putFile(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).path());
    writeFile(path, data);
}

}  // namespace kt::test
