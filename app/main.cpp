// Kilotrak's entry point: settings, database, then the main window.

#include "core/app_context.h"
#include "core/database.h"
#include "core/settings_loader.h"
#include "core/settings_store.h"
#include "core/startup.h"
#include "core/error_messages.h"
#include "app/application.h"
#include "app/form_menu.h"
#include "core/ui/message_box.h"
#include "app/program_hooks.h"
#include "app/qt_translations.h"
#include "platform/firebird/lock_folder.h"
#include "platform/firebird/signals.h"
#include "platform/system/termination_signals.h"
#include "app/single_instance.h"
#include "app/command_line.h"
#include "app/command_texts.h"

#ifdef KILOTRAK_QUIT_WHEN_SHOWN
#include "bench/startup_probe.h"  // the start-up benchmark's build of the program
#endif

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QScreen>
#include <QStandardPaths>

#include <atomic>
#include <optional>
#include <thread>

namespace {
constexpr int kWaitForCommandMs = 10000;
}

int main(int argc, char* argv[])
{
    // kilotrak backup, export, import, print: no window at all.
    if (kt::cli::isCommandLine(argc, argv))
        return kt::cli::runCommandLine(argc, argv);

    kt::Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kilotrak"));
    QApplication::setApplicationDisplayName(QStringLiteral("Kilotrak"));
    QGuiApplication::setDesktopFileName(QStringLiteral("kilotrak"));

    // A logout, `kill` or Ctrl+C leaves every event loop, open dialogs included; the
    // destructors then close the database, the lock and the socket. Every posted change is
    // already committed.
    kt::TerminationSignals termination;
    termination.install();
    QObject::connect(&termination, &kt::TerminationSignals::terminationRequested, &app,
                     [](int signal) { QCoreApplication::exit(kt::TerminationSignals::exitStatus(signal)); });
    kt::fb::keepEngineThroughSignals();
    // A signal that comes while a start-up message is open ends only that message's loop:
    // start-up stops at the next step.
    const auto endedBySignal = [&termination] { return termination.received() != 0; };
    const auto signalStatus = [&termination] { return kt::TerminationSignals::exitStatus(termination.received()); };

    kt::AppSettings settings;
    settings.programFolder = QApplication::applicationDirPath();
    kt::readProgramVersion(settings);
    settings.dataFolder = kt::findDataFolder(
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation), settings.programFolder);

    // A second start brings the running one forward and ends before touching anything. A
    // command working on the logbook (a scheduled backup) is waited for a moment.
    kt::SingleInstance instance(settings.dataFolder);
    if (!instance.claim(kWaitForCommandMs)) {
        if (instance.windowReached())
            return 0;
        kt::MessageBoxPrompts busy;
        const kt::SettingsStore store(kt::SettingsStore::defaultUserFile(), kt::SettingsStore::defaultMachineFile());
        busy.message(kt::cli::busyWithCommandText(kt::cli::englishOfSettings(store)));
        return 1;
    }

    kt::MessageBoxPrompts prompts;
    kt::SettingsStore store(kt::SettingsStore::defaultUserFile(), kt::SettingsStore::defaultMachineFile());
    kt::Clock clock;
    kt::LoaderEnvironment env;
    env.workingFolder = QDir::currentPath();
    env.systemLanguageFrench = QLocale().language() == QLocale::French;
    env.today = clock.today();
    kt::loadSettings(store, env, prompts, settings);
    settings.helpFileKind = kt::decideHelpFileKind(settings.programFolder, settings.english);
    settings.helpFolder = kt::findHelpFolder(settings.programFolder);
    // Qt's own dialog texts follow the program's language from here on.
    kt::QtTranslations qtTexts;
    qtTexts.apply(settings.english);
    if (endedBySignal())
        return signalStatus();

    // The logbook opens on a second thread while the main window is built and shown: each takes
    // some milliseconds, and the window needs the logbook only for what the user asks of it.
    // Messages wait for the main thread; the thread is joined below, or on any way out of main.
    kt::fb::useOwnLockFolder();
    kt::TDataModule1 db(settings.databaseFolder);
    std::optional<kt::OpenFailure> openFailure;
    std::atomic_flag opened;
    std::jthread opening([&db, &openFailure, &termination, &opened, english = settings.english] {
        try {
            openFailure = db.tryOpenOrCreate(english);
        } catch (...) {
            openFailure = kt::OpenFailure{};
        }
        termination.install();  // the engine's client library installed its own handlers
        opened.test_and_set();
        QMetaObject::invokeMethod(qApp, [] {}, Qt::QueuedConnection);  // wakes the wait below
    });

    kt::ScreenMetrics screen;
    if (const QScreen* primary = QGuiApplication::primaryScreen()) {
        screen.width = primary->size().width();
        screen.height = primary->size().height();
        screen.logicalDpi = primary->logicalDotsPerInch();
    }
    kt::Session session;
    kt::AppContext ctx{settings, session, store, db, prompts, clock, screen};

    app.setErrorReporter([&ctx](const QString& detail) {
        ctx.message(0, kt::databaseErrorMessage(detail, ctx.english()));
    });

    kt::TForm_menu menu(ctx);
    kt::MenuHooks hooks = kt::programHooks(ctx, &menu);
    hooks.languageApplied = [&qtTexts](bool english) { qtTexts.apply(english); };
    menu.setHooks(std::move(hooks));
    prompts.setParent(&menu);
    instance.setWindow(&menu);
#ifdef KILOTRAK_QUIT_WHEN_SHOWN
    QObject::connect(&menu, &kt::TForm_menu::readyForUse, &menu, &kt::bench::reportShown);
#endif
    // The window shows and paints while the logbook is still opening. What the user types or
    // clicks meanwhile waits for it to be open, and so do the start-up checks.
    menu.setLogbookOpen(false);
    // Without a window manager "maximised" means nothing: fill the screen ourselves.
    if (const QScreen* primary = QGuiApplication::primaryScreen())
        menu.setGeometry(primary->availableGeometry());
    menu.showMaximized();
    while (!opened.test() && !endedBySignal())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
    opening.join();
    if (openFailure) {
        kt::showOpenFailure(*openFailure, prompts, settings.english);
        return endedBySignal() ? signalStatus() : 1;
    }
    if (endedBySignal())
        return signalStatus();
    menu.setLogbookOpen(true);
    return QApplication::exec();
}
