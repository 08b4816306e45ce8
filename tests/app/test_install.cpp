// make install into a temporary root lays out a program that starts from its desktop entry and
// finds its manual; make uninstall takes it all away again.

#include "core/startup.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <dlfcn.h>

#include <utility>

namespace {

// Runs a program to its end; returns its exit code, or -1 when it did not finish normally.
int run(const QString& program, const QStringList& arguments, QString* output = nullptr)
{
    QProcess process;
    // Merging stderr into stdout lets one readAll hold every message, so a failing tool's
    // diagnostics reach either the warning below or the caller's string.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // Five minutes leaves room for a full make install. A timeout or a crash returns -1 before any
    // output is read, and no test accepts -1 as success.
    if (!process.waitForFinished(300000) || process.exitStatus() != QProcess::NormalExit)
        return -1;
    const QString text = QString::fromLocal8Bit(process.readAll());
    // With an output pointer the caller judges the text itself. Without one, the text is printed
    // only when the exit code is non-zero, so passing runs stay quiet.
    if (output)
        *output = text;
    else if (process.exitCode() != 0)
        qWarning().noquote() << text;
    return process.exitCode();
}

// Returns what follows "key=" on the first line that starts with it, exactly as written. The match
// is at the line's start, so a "TryExec=" line is never taken for "Exec". Group headers are not
// looked at. An unreadable file or an absent key gives an empty string.
QString desktopValue(const QString& file, const QString& key)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n')))
        if (line.startsWith(key + QLatin1Char('=')))
            return line.mid(key.size() + 1);
    return {};
}

}  // namespace

class TestInstall : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Checks the entry in the source tree, so this test needs no install.
    void desktopEntryIsValid()
    {
        QString output;
        // The output is captured because the validator can print warnings and still exit with 0.
        QCOMPARE(run(QStringLiteral("desktop-file-validate"),
                     {QStringLiteral(KILOTRAK_SOURCE_DIR "/desktop/kilotrak.desktop")}, &output),
                 0);
        QVERIFY2(output.trimmed().isEmpty(), qPrintable(output));  // not even a hint
    }

    void installedProgramStartsFromItsDesktopEntry()
    {
        // One temporary folder holds the install root, the record of installed files and the fake
        // home and XDG folders, and all of it goes when the test ends.
        QTemporaryDir dir;
        const QString root = dir.filePath(QStringLiteral("root"));
        const QString record = dir.filePath(QStringLiteral("installed.txt"));
        // DESTDIR stages the install under root while the prefix stays /usr/local, so the paths
        // below join the two. Install and uninstall get the same arguments, including the same
        // INSTALL_RECORD file.
        const QStringList makeArguments{QStringLiteral("-C"), QStringLiteral(KILOTRAK_SOURCE_DIR),
                                        QStringLiteral("BUILD_DIR=" KILOTRAK_BUILD_DIR), QStringLiteral("DESTDIR=") + root,
                                        QStringLiteral("INSTALL_RECORD=") + record};
        QCOMPARE(run(QStringLiteral("make"), makeArguments + QStringList{QStringLiteral("install")}), 0);

        const QString prefix = root + QStringLiteral("/usr/local");
        const QString desktop = prefix + QStringLiteral("/share/applications/kilotrak.desktop");
        const QString binary = prefix + QStringLiteral("/bin/kilotrak");
        // Each file is checked on its own so that a failure names the missing path.
        for (const QString& file : {binary, desktop, prefix + QStringLiteral("/share/kilotrak/help/fr/index.html"),
                                    prefix + QStringLiteral("/share/kilotrak/help/en/index.html"),
                                    prefix + QStringLiteral("/share/kilotrak/help/manual.css"),
                                    prefix + QStringLiteral("/share/icons/hicolor/scalable/apps/kilotrak.svg")})
            QVERIFY2(QFileInfo::exists(file), qPrintable(file));
        QVERIFY(QFileInfo(binary).isExecutable());
        // The installed copy is validated as well, since that is the file the desktop reads.
        QCOMPARE(run(QStringLiteral("desktop-file-validate"), {desktop}), 0);
        // The icon is given by bare name, to be looked up in the icon theme where the svg above
        // was installed.
        QCOMPARE(desktopValue(desktop, QStringLiteral("Icon")), QStringLiteral("kilotrak"));
        // The installed program looks for its manual where the install put it.
        QCOMPARE(kt::findHelpFolder(prefix + QStringLiteral("/bin")), prefix + QStringLiteral("/share/kilotrak/help"));
        // And for its modules: each opens with every symbol it needs found.
        const QString modules = QDir::cleanPath(prefix + QStringLiteral("/bin/" KILOTRAK_MODULES_FROM_BIN));
        // Each pair names a module file and one symbol that module must export.
        for (const auto& [file, entry] : {std::pair{"kilotrak_charts.so", "kilotrak_charts"},
                                          std::pair{"kilotrak_printing.so", "kilotrak_print_system"}}) {
            const QByteArray path = QFile::encodeName(modules + QLatin1Char('/') + QString::fromLatin1(file));
            // RTLD_NOW resolves every undefined symbol during dlopen, so a missing dependency
            // fails here rather than at first use. RTLD_LOCAL keeps the module's symbols out of
            // the test's own lookups.
            void* module = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
            // dlerror supplies the loader's reason as the failure message.
            QVERIFY2(module, dlerror());
            QVERIFY2(dlsym(module, entry), entry);
        }

        // Start it as the desktop would: the entry's command, found on the PATH.
        const QString exec = desktopValue(desktop, QStringLiteral("Exec"));
        // A bare command means the launch below depends on the PATH set up next.
        QCOMPARE(exec, QStringLiteral("kilotrak"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Putting the staged bin folder first makes the shell find the installed program before
        // any other on the system.
        env.insert(QStringLiteral("PATH"), prefix + QStringLiteral("/bin:") + env.value(QStringLiteral("PATH")));
        // HOME and every XDG folder point into the temporary folder, so the run never touches the
        // user's settings or data. The logbook path awaited below follows from XDG_DATA_HOME.
        env.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_CONFIG_DIRS"), dir.filePath(QStringLiteral("system")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), dir.filePath(QStringLiteral("cache")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.filePath(QStringLiteral("runtime")));
        // Removed so that the run does not inherit the caller's value.
        env.remove(QStringLiteral("FIREBIRD_LOCK"));
        // The offscreen platform lets the GUI start without a display.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QDir().mkpath(dir.filePath(QStringLiteral("home")));
        QDir().mkpath(dir.filePath(QStringLiteral("runtime")));
        // XDG_RUNTIME_DIR must be owner-only (0700), and Qt warns about a runtime folder with
        // wider permissions.
        QFile::setPermissions(dir.filePath(QStringLiteral("runtime")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        QProcess program;
        program.setProcessEnvironment(env);
        // Forwarding the channels sends the program's output straight into the test log.
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        // The shell runs the Exec value as a launcher would. Because of exec, the program replaces
        // the shell, so terminate below signals the program itself.
        program.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("exec ") + exec});
        QVERIFY(program.waitForStarted(10000));
        // Up once it created its logbook and waits for the first vehicle's name.
        const QString logbook = dir.filePath(QStringLiteral("data/Kilotrak/Kilotrak.fdb"));
        // Waits up to a minute. The state check ends the wait early if the program exits before
        // creating the logbook.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(logbook) || program.state() != QProcess::Running, 60000);
        // The half-second pause catches a program that dies just after creating the file.
        QTest::qWait(500);
        QCOMPARE(program.state(), QProcess::Running);
        program.terminate();  // ends cleanly: its lock file and socket go with it
        // If SIGTERM is ignored, kill still ends the process so the temporary folder can be
        // removed, and the test fails anyway.
        if (!program.waitForFinished(10000)) {
            program.kill();
            program.waitForFinished(10000);
            QFAIL("the program did not end on SIGTERM");
        }
        QCOMPARE(program.exitCode(), 0);

        QCOMPARE(run(QStringLiteral("make"), makeArguments + QStringList{QStringLiteral("uninstall")}), 0);
        QVERIFY(!QFileInfo::exists(binary));
        QVERIFY(!QFileInfo::exists(desktop));
        QVERIFY(!QFileInfo::exists(prefix + QStringLiteral("/share/kilotrak")));
        // The modules folder itself must be gone, not just the files in it.
        QVERIFY(!QFileInfo::exists(modules));
        QVERIFY(!QFileInfo::exists(prefix + QStringLiteral("/share/icons/hicolor/scalable/apps/kilotrak.svg")));
        QVERIFY(QFileInfo::exists(prefix + QStringLiteral("/share/applications")));  // shared folders stay
    }
};

QTEST_GUILESS_MAIN(TestInstall)
#include "test_install.moc"
