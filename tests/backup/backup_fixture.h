#pragma once
// What the backup tests share: a small logbook, the real tools run on what we write, and
// a look at a file's identity on disk.

#include "tests/support/fixture.h"

#include <QFileInfo>
#include <QProcess>
#include <QStringList>

#include <sys/stat.h>

namespace kt::test {

// Two vehicles with a fill-up each.
inline void seedLogbook(TestContext& t)
{
    for (const char* name : {"Clio", "Kangoo"}) {
        t.db->execute("INSERT INTO VEHICULES (NOM, ALERTE_MOIS, ALERTE_KILO) VALUES (?, 2, 1500)", {QString(name)});
        t.db->execute("INSERT INTO PLEINS (VEHICULE, KILOMETRAGE, TYPE_PLEIN, DATE1, MONTANT) VALUES (?, 1000, 1, ?, 50)",
                      {QString(name), QDate(2026, 1, 5)});
    }
}

inline QStringList vehicles(TestContext& t)
{
    QStringList names;
    for (const QStringList& row : t.rows("SELECT NOM FROM VEHICULES ORDER BY NOM"))
        names << row.first();
    return names;
}

// Runs a program to its end; its merged output, and exitCode set.
inline QString runTool(const QString& program, const QStringList& arguments, int* exitCode = nullptr,
                       const QString& input = QString())
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForStarted(10000)) {
        if (exitCode)
            *exitCode = -1;
        return QStringLiteral("<%1 did not start>").arg(program);
    }
    if (!input.isEmpty())
        process.write(input.toUtf8());
    process.closeWriteChannel();
    process.waitForFinished(120000);
    if (exitCode)
        *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromUtf8(process.readAll());
}

// Every value of an INI file as Python's configparser reads it: "Section.Key=value" lines.
inline QStringList configParserValues(const QString& file)
{
    const QString script = QStringLiteral(
        "import configparser, sys\n"
        "c = configparser.ConfigParser(interpolation=None)\n"
        "c.optionxform = str\n"
        "c.read(sys.argv[1], encoding='utf-8')\n"
        "for s in c.sections():\n"
        "    for k, v in c.items(s):\n"
        "        print(s + '.' + k + '=' + v)\n");
    int code = 0;
    const QString out = runTool(QStringLiteral("python3"), {QStringLiteral("-c"), script, file}, &code);
    return code == 0 ? out.split(QLatin1Char('\n'), Qt::SkipEmptyParts) : QStringList{out};
}

// The file's inode: a file replaced by another has a new one.
inline quint64 inodeOf(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? quint64(st.st_ino) : 0;
}

inline QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(path));
}

}  // namespace kt::test
