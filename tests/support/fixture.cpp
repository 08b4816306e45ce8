/*
 * Builds a test's whole program context inside a temporary folder. The settings point every folder
 * into it, a settings store sits on two files there, and a database module is opened or created at
 * once, with its questions answered by the recording prompts. The AppContext is built from these
 * members and is released first in the destructor, ahead of the store and database it was given.
 * rows and runIsql let tests check the database afterwards, either through the module's query or
 * through the external isql-fb tool.
 */
#include "tests/support/fixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

namespace kt::test {

int RecordingPrompts::question(const QString& text, bool english)
{
    Q_UNUSED(english);
    questions << text;
    // Scripted answers are used front to back; once they run out, defaultAnswer decides. A yes
    // returns kAnswerYes and a no returns the other code, 7.
    const bool yes = answers.isEmpty() ? defaultAnswer : answers.takeFirst();
    return yes ? kAnswerYes : 7;
}

TestContext::TestContext(const ContextOptions& options) : clock(options.today)
{
    // This sets the process-wide default locale, so it stays in force for every later test in the
    // same run.
    QLocale::setDefault(options.locale);
    settings.english = options.english;
    // The data and database folders are the same folder under the temporary directory, so each
    // test gets a fresh database.
    settings.dataFolder = m_dir.filePath(QStringLiteral("data"));
    settings.databaseFolder = settings.dataFolder;
    settings.workingFolder = m_dir.path();
    settings.programFolder = m_dir.filePath(QStringLiteral("program"));
    settings.scale = false;
    settings.help = true;
    settings.preview = true;
    settings.checkAll = true;
    settings.devise1 = settings.devise2 = QStringLiteral("€");
    settings.taux = 1.0;
    settings.money = 1;
    settings.nbSaveAuto = 5;
    settings.savePath = QStringLiteral("None");
    // Both folders are created before the database module is given its folder.
    QDir().mkpath(settings.dataFolder);
    QDir().mkpath(settings.programFolder);

    store = std::make_unique<SettingsStore>(settingsFile(), machineFile());
    db = std::make_unique<TDataModule1>(settings.databaseFolder);
    // With openDatabase off, the module is built but left unopened.
    if (options.openDatabase && !db->openOrCreate(prompts, settings.english))
        qFatal("the test database could not be created");

    ScreenMetrics screen;
    screen.width = 1280;
    screen.height = 1024;
    ctx = std::make_unique<AppContext>(AppContext{settings, session, *store, *db, prompts, clock, screen});
}

TestContext::~TestContext()
{
    // Objects are released in reverse order of creation: the context goes first because it was
    // built from the store and the database.
    ctx.reset();
    db.reset();
    store.reset();
}

QString TestContext::settingsFile() const { return m_dir.filePath(QStringLiteral("config/Kilotrak/Kilotrak.conf")); }

QString TestContext::machineFile() const { return m_dir.filePath(QStringLiteral("system/Kilotrak/Kilotrak.conf")); }

QList<QStringList> TestContext::rows(const QString& sql, const QVariantList& params)
{
    QList<QStringList> result;
    Query query = db->query(sql, params);
    while (query.next()) {
        QStringList row;
        for (int c = 0; c < query->columnCount(); ++c)
            row << (query->isNull(c) ? QStringLiteral("<null>") : query->value(c).toString());
        result << row;
    }
    return result;
}

QString dataFile(const QString& name) { return QStringLiteral(KILOTRAK_TEST_DATA "/") + name; }

QString runIsql(const QString& databaseFile, const QString& script)
{
    QProcess isql;
    isql.setProcessChannelMode(QProcess::MergedChannels);
    isql.start(QStringLiteral("isql-fb"),
               {QStringLiteral("-q"), QStringLiteral("-ch"), QStringLiteral("ISO8859_1"), QStringLiteral("-user"),
                QStringLiteral("KILOTRAK"), QStringLiteral("-password"), QStringLiteral("TQAVEMBOLIX"),
                databaseFile});
    // If isql-fb does not start within 10 s, a marker text is returned instead of output, and the
    // comparison fails on it; the run itself may take up to 60 s.
    if (!isql.waitForStarted(10000))
        return QStringLiteral("<isql-fb did not start>");
    // The script is sent as Latin-1 to match the ISO8859_1 character set given on the command
    // line, and closing the channel ends isql's input.
    isql.write(script.toLatin1());
    isql.closeWriteChannel();
    isql.waitForFinished(60000);
    return QString::fromLatin1(isql.readAll());
}

}  // namespace kt::test
