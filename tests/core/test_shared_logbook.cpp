// Two users, one logbook: each engine keeps its lock files in its user's own folder, and a
// second process that opens a logbook this one holds is refused clearly and changes nothing.
//
// The second process is this test program started again with --open <folder>: it opens the
// logbook of that folder as the program does and prints the messages it would have shown.

#include "core/database.h"
#include "core/error_messages.h"
#include "platform/firebird/lock_folder.h"
#include "tests/support/fixture.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

using namespace kt;

namespace {

int openAsSecondProcess(const QString& databaseFolder)
{
    qunsetenv("FIREBIRD_LOCK");  // the test's own folder: this process plays another user
    fb::useOwnLockFolder();
    test::RecordingPrompts prompts;
    TDataModule1 db(databaseFolder);
    const bool opened = db.openOrCreate(prompts, true);
    for (const QString& message : prompts.messages)
        std::printf("%s\n", message.toUtf8().constData());
    std::printf("lock folder: %s\n", qgetenv("FIREBIRD_LOCK").constData());
    return opened ? 0 : 3;
}

QByteArray digest(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

struct Outcome {
    int exitCode = -1;
    QString output;
};

// Another user: no lock folder given, a runtime folder of their own.
Outcome openFromAnotherUser(const QString& databaseFolder, const QString& runtimeFolder)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("FIREBIRD_LOCK"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder);
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--open"), databaseFolder});
    Outcome outcome;
    if (child.waitForFinished(60000) && child.exitStatus() == QProcess::NormalExit)
        outcome.exitCode = child.exitCode();
    outcome.output = QString::fromUtf8(child.readAll());
    return outcome;
}

}  // namespace

class TestSharedLogbook : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void lockFolderIsTheUsersOwn()
    {
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        const QByteArray cache = qgetenv("XDG_CACHE_HOME");
        QTemporaryDir dir;
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir.filePath("run")));
        qputenv("XDG_CACHE_HOME", QFile::encodeName(dir.filePath("cache")));
        QDir().mkpath(dir.filePath("run"));
        QCOMPARE(fb::ownLockFolder(), dir.filePath("run/kilotrak-firebird"));
        qunsetenv("XDG_RUNTIME_DIR");
        QCOMPARE(fb::ownLockFolder(), dir.filePath("cache/kilotrak-firebird"));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir.filePath("missing")));  // set but absent
        QCOMPARE(fb::ownLockFolder(), dir.filePath("cache/kilotrak-firebird"));
        runtime.isNull() ? qunsetenv("XDG_RUNTIME_DIR") : qputenv("XDG_RUNTIME_DIR", runtime);
        cache.isNull() ? qunsetenv("XDG_CACHE_HOME") : qputenv("XDG_CACHE_HOME", cache);
    }

    void secondProcessIsRefusedAndChangesNothing()
    {
        QTemporaryDir other;  // the other user's runtime folder
        test::TestContext context;
        test::TestContext* t = &context;
        const QString file = t->db->fileName();
        const QByteArray before = digest(file);
        QVERIFY(!before.isEmpty());

        const Outcome refused = openFromAnotherUser(t->settings.databaseFolder, other.path());
        QCOMPARE(refused.exitCode, 3);
        QVERIFY2(refused.output.contains(logbookInUseMessage(QDir::toNativeSeparators(file), true)),
                 qPrintable(refused.output));
        // Its engine used the other user's folder, not ours.
        QVERIFY2(refused.output.contains(other.filePath("kilotrak-firebird/")), qPrintable(refused.output));
        QVERIFY(QFileInfo(other.filePath("kilotrak-firebird")).isDir());
        QCOMPARE(QFile::permissions(other.filePath("kilotrak-firebird")) & 0x0077, QFileDevice::Permissions());
        QCOMPARE(digest(file), before);

        // A database tool is refused as well (with its own lock folder).
        QProcess isql;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("FIREBIRD_LOCK"), other.filePath("kilotrak-firebird/"));
        isql.setProcessEnvironment(env);
        isql.setProcessChannelMode(QProcess::MergedChannels);
        isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("KILOTRAK"),
                                               QStringLiteral("-password"), QStringLiteral("TQAVEMBOLIX"), file});
        QVERIFY(isql.waitForStarted(10000));
        isql.write("INSERT INTO VEHICULES (NOM) VALUES ('Intrus'); COMMIT;\n");
        isql.closeWriteChannel();
        QVERIFY(isql.waitForFinished(60000));
        QVERIFY2(QString::fromLatin1(isql.readAll()).contains(QStringLiteral("already opened")), "isql-fb refused");
        QCOMPARE(digest(file), before);
        QVERIFY(t->rows(QStringLiteral("SELECT NOM FROM VEHICULES")).isEmpty());

        // Once this program lets go, the other opens the same logbook.
        t->db->closeTables();
        const Outcome opened = openFromAnotherUser(t->settings.databaseFolder, other.path());
        QVERIFY2(opened.exitCode == 0, qPrintable(opened.output));
    }
};

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--open") == 0)
        return openAsSecondProcess(QString::fromLocal8Bit(argv[2]));
    TestSharedLogbook test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_shared_logbook.moc"
