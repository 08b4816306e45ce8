// Times the start of Kilotrak on a large logbook: from process start to the main window shown
// in the user's language with its logbook open (what comes next is the start-up checks),
// beside a bare program that attaches the same logbook and shows an empty main window.
//
//   bench_startup [records] [rounds]      (defaults 100000 and 5; offscreen unless
//                                          QT_QPA_PLATFORM says otherwise)
//
// Both programs start as fresh processes with the same private folders; their runs alternate so
// that a busy machine weighs on both alike, and the figures are medians.

#include "bench/logbook_generator.h"
#include "bench/startup_probe.h"
#include "core/database.h"
#include "core/prompts.h"
#include "platform/firebird/lock_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace kt;

namespace {

class SilentPrompts : public Prompts {
public:
    void message(const QString& text) override { std::fprintf(stderr, "message: %s\n", qPrintable(text)); }
    int question(const QString&, bool) override { return 7; }
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Milliseconds from just before the process starts to its "shown" line; -1 when it failed.
double timeToShown(const QString& program, const QStringList& arguments, const QProcessEnvironment& env)
{
    QProcess process;
    process.setProcessEnvironment(env);
    const long long start = bench::monotonicNanoseconds();
    process.start(program, arguments);
    if (!process.waitForFinished(180000)) {
        process.kill();
        process.waitForFinished();
        return -1;
    }
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
        if (line.startsWith("shown "))
            return double(line.mid(6).toLongLong() - start) / 1e6;
    }
    std::fprintf(stderr, "%s did not report its window: %s\n", qPrintable(program),
                 process.readAllStandardError().constData());
    return -1;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int records = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 100000;
    const int rounds = argc > 2 ? std::max(1, QString::fromLocal8Bit(argv[2]).toInt()) : 5;

    // The user's folders of both programs: settings, data (with the logbook), cache, runtime.
    QTemporaryDir dir;
    const QString dataFolder = dir.filePath(QStringLiteral("data/Kilotrak"));
    QDir().mkpath(dataFolder);
    QDir().mkpath(dir.filePath(QStringLiteral("run")));
    QFile::setPermissions(dir.filePath(QStringLiteral("run")), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                                   | QFileDevice::ExeOwner);
    QDir().mkpath(dir.filePath(QStringLiteral("home")));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_CONFIG_DIRS"), dir.filePath(QStringLiteral("system")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), dir.filePath(QStringLiteral("cache")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.filePath(QStringLiteral("run")));
    env.remove(QStringLiteral("FIREBIRD_LOCK"));
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir.filePath(QStringLiteral("run"))));
    fb::useOwnLockFolder();
    GeneratedLogbook made;
    GeneratorOptions options;
    options.records = records;
    {
        SilentPrompts prompts;
        TDataModule1 db(dataFolder);
        if (!db.openOrCreate(prompts, false))
            return 1;
        made = generateLogbook(db, options);
        // An oil change reminder, so the start-up alert check has the logbook to read.
        db.execute(QStringLiteral("INSERT INTO ALERTES (NOM, TYPE, VEHICULE, FREQ_KILO, FREQ_MOIS) VALUES (?, 33, ?, 15000, 12)"),
                   {QStringLiteral("Vidange à effectuer"), options.vehicle});
    }  // detached: each program attaches on its own
    std::printf("logbook: %d records of one vehicle (%d full, %d partial fill-ups, %d maintenance, %d expenses),"
                " an oil change reminder, default settings\n",
                records, made.fillUps, made.partials, made.maintenance, made.expenses);

    const QString program = QStringLiteral(KILOTRAK_SHOWN_BINARY);
    const QString floor = QStringLiteral(KILOTRAK_FLOOR_BINARY);
    // One run of each first: the first start creates the settings file and warms the caches.
    if (timeToShown(program, {}, env) < 0 || timeToShown(floor, {dataFolder}, env) < 0)
        return 2;
    std::vector<double> programMs, floorMs, ratios;
    for (int round = 0; round < rounds; ++round) {
        const double p = timeToShown(program, {}, env);
        const double f = timeToShown(floor, {dataFolder}, env);
        if (p < 0 || f < 0)
            return 2;
        programMs.push_back(p);
        floorMs.push_back(f);
        ratios.push_back(p / f);
    }
    std::printf("Kilotrak, process start to main window shown, median of %d: %8.1f ms\n", rounds, median(programMs));
    std::printf("bare floor (attach + empty QMainWindow), median of %d:     %8.1f ms\n", rounds, median(floorMs));
    std::printf("ratio startup: %.2f (goal ≤ 1.5)  (median of the round ratios %.2f)\n",
                median(programMs) / median(floorMs), median(ratios));
    return 0;
}
