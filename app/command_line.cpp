#include "app/command_line.h"

#include "app/command_output.h"
#include "app/command_request.h"
#include "app/command_texts.h"
#include "app/commands.h"
#include "app/single_instance.h"
#include "core/app_context.h"
#include "core/database.h"
#include "core/settings_loader.h"
#include "core/settings_store.h"
#include "core/startup.h"
#include "platform/firebird/lock_folder.h"
#include "platform/firebird/signals.h"
#include "platform/system/termination_signals.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QLockFile>
#include <QStandardPaths>

namespace kt::cli {

namespace {

// Settings, the single-instance lock, the logbook: what a command needs before its work.
int runOnLogbook(const CommandRequest& request, SettingsStore& store)
{
    AppSettings settings;
    settings.programFolder = QCoreApplication::applicationDirPath();
    readProgramVersion(settings);
    settings.dataFolder = findDataFolder(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
                                         settings.programFolder);
    bool english = englishOfSettings(store);

    // Held for the whole run, so the window cannot open the logbook meanwhile. Taken without
    // asking a running window to come forward: the logbook is busy there, which is refused.
    QLockFile lock(SingleInstance::lockFileName(settings.dataFolder));
    lock.setStaleLockTime(0);
    if (!lock.tryLock(0) && lock.error() == QLockFile::LockFailedError) {
        printReason(SingleInstance::windowAnswers(settings.dataFolder) ? openInProgramText(english)
                                                                       : otherCommandRunningText(english));
        return 1;
    }

    CommandPrompts prompts;
    Clock clock;
    LoaderEnvironment env;
    env.workingFolder = QDir::currentPath();
    env.systemLanguageFrench = QLocale().language() == QLocale::French;
    env.today = clock.today();
    loadSettings(store, env, prompts, settings);
    english = settings.english;

    // A command never creates a logbook: an empty one would be backed up, exported or printed
    // in place of the user's.
    const QString databaseFile = TDataModule1::fileNameIn(settings.databaseFolder);
    if (!QFileInfo(databaseFile).isFile()) {
        printReason(noDatabaseText(databaseFile, english));
        return 1;
    }

    TerminationSignals termination;
    fb::useOwnLockFolder();
    fb::keepEngineThroughSignals();
    TDataModule1 db(settings.databaseFolder);
    if (!db.openOrCreate(prompts, english))
        return 1;  // the prompts said why (open in another program, not a logbook)
    termination.install();  // the engine's client library installed its own handlers

    Session session;
    AppContext ctx{settings, session, store, db, prompts, clock, ScreenMetrics{}};
    const Interrupted interrupted = [&termination] {
        QCoreApplication::processEvents();
        return termination.received() != 0;
    };
    switch (request.command) {
    case Command::Backup: {
        const int status = runBackup(request, ctx, interrupted);
        return termination.received() != 0 && status != 0 ? 128 + termination.received() : status;
    }
    case Command::Export:
        return runExport(request, ctx);
    case Command::Import:
        return runImport(request, ctx);
    case Command::Print:
        return runPrint(request, ctx);
    case Command::Help:
    case Command::Version:
        break;
    }
    return 0;
}

// Qt's own notes (a missing XDG_RUNTIME_DIR under cron, font notes) would reach standard error
// beside the one-line reasons, and cron mails whatever a job prints: only failures pass.
void keepQtNotesQuiet(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        printReason(text);
}

}  // namespace

bool englishOfSettings(const SettingsStore& store)
{
    const QString language = store.readString(QStringLiteral("Options"), QStringLiteral("Language")).value_or(QString());
    if (!language.isEmpty())
        return language.left(7) == QLatin1String("English");
    return QLocale().language() != QLocale::French;
}

bool isCommandLine(int argc, char** argv) { return argc > 1 && argv[1] != nullptr; }

int runCommandLine(int argc, char** argv)
{
    // Printing needs fonts and a paint engine, never a display: no window is ever shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(keepQtNotesQuiet);
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Kilotrak"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KILOTRAK_VERSION));

    SettingsStore store(SettingsStore::defaultUserFile(), SettingsStore::defaultMachineFile());
    const bool english = englishOfSettings(store);
    const CommandRequest request = parseCommandLine(app.arguments().mid(1), QDir::currentPath(), english);
    if (!request.ok()) {
        printReason(request.error);
        return 2;
    }
    switch (request.command) {
    case Command::Help:
        printOut(helpText(english));
        return 0;
    case Command::Version:
        printOut(versionText());
        return 0;
    default:
        return runOnLogbook(request, store);
    }
}

}  // namespace kt::cli
