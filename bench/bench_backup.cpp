// Times the backup and the restore of a large logbook beside the bare tools doing the same
// work on the same file in the same run:
//   compressed backup    beside  zip -6 of the database file
//   uncompressed backup  beside  gbak -b
//   restore (service)    beside  gbak -c
//
//   bench_backup [records]      (default 100000)
//
// The rounds alternate ours and the bare tool so that a busy machine weighs on both alike;
// the figures are medians.

#include "backup/backup_operation.h"
#include "backup/restore_operation.h"
#include "bench/logbook_generator.h"
#include "core/database.h"
#include "core/prompts.h"
#include "core/schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace kt;

namespace {

// Sends messages to stderr and answers every question with the same fixed value, so the run needs
// nobody at the keyboard.
class SilentPrompts : public Prompts {
public:
    void message(const QString& text) override { std::fprintf(stderr, "message: %s\n", qPrintable(text)); }
    int question(const QString&, bool) override { return 7; }
};

// Nanoseconds divided by 1e6 keep a fraction: 1234567 ns gives 1.234567 ms.
double milliseconds(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

// Takes a copy, so the caller's order is kept. With three rounds, {5, 1, 3} sorts to {1, 3, 5},
// and index 1 gives 3.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Merged channels put stdout and stderr in one failure report. A timeout after 600000 ms (ten
// minutes) or a nonzero exit code ends the whole benchmark with status 3.
void run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(600000) || process.exitCode() != 0) {
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(program), process.readAll().constData());
        std::exit(3);
    }
}

QStringList gbakLogin() { return {"-user", kDatabaseUser, "-password", kDatabasePassword}; }

// The ratio is the median of ours divided by the median of the bare tool. The goal is only
// printed, never checked.
void report(const char* what, const std::vector<double>& ours, const std::vector<double>& bare, double goal)
{
    std::printf("%-22s ours %8.1f ms   bare %8.1f ms\n", what, median(ours), median(bare));
    std::printf("ratio %s: %.2f (goal ≤ %.1f)\n", what, median(ours) / median(bare), goal);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // A count that does not parse gives 0 from toInt, which is raised to 1.
    const int records = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 100000;
    constexpr int kRounds = 3;

    QTemporaryDir dir;
    const QString base = dir.filePath("base");
    const QString target = dir.filePath("target");
    QDir().mkpath(base);
    QDir().mkpath(target);
    SilentPrompts prompts;
    TDataModule1 db(base);
    if (!db.openOrCreate(prompts, false))
        return 1;
    GeneratorOptions options;
    options.records = records;
    generateLogbook(db, options);
    const qint64 size = QFileInfo(db.fileName()).size();
    std::printf("logbook: %d records, database file %.1f MB\n", records, double(size) / 1e6);

    BackupRequest request;
    request.folder = target;
    // The same identity text is used in every round, so the rounds write the same backup.
    request.identity.idsave = QStringLiteral("15/03/2026 18:00");
    std::vector<double> zipOurs, zipBare, bakOurs, bakBare, resOurs, resBare;
    for (int round = 0; round < kRounds; ++round) {
        request.compressed = true;
        zipOurs.push_back(milliseconds([&] { writeBackupSet(db, request, {}); }));
        db.closeTables();
        // zip adds to an existing archive, so the previous round's archive is removed first and
        // each bare run writes a whole new one.
        QFile::remove(dir.filePath("bare.zip"));
        zipBare.push_back(milliseconds([&] { run("zip", {"-6", "-q", "-j", dir.filePath("bare.zip"), db.fileName()}); }));
        db.openTables();

        request.compressed = false;
        bakOurs.push_back(milliseconds([&] { writeBackupSet(db, request, {}); }));
        db.closeTables();  // the embedded engine holds its file for one process at a time
        // Each gbak -b starts with no previous bare.fbk in place.
        QFile::remove(dir.filePath("bare.fbk"));
        bakBare.push_back(milliseconds(
            [&] { run("gbak", gbakLogin() + QStringList{"-b", db.fileName(), dir.filePath("bare.fbk")}); }));
        db.openTables();

        RestoreRequest restore;
        // Restores the engine backup that the uncompressed step wrote earlier in this round, so
        // that step must come first.
        restore.backupFile = setDatabasePath(target);
        resOurs.push_back(milliseconds([&] { restoreBackupSet(db, restore, {}); }));
        resBare.push_back(milliseconds([&] {
            // -rep lets gbak overwrite the bare.fdb left by the previous round.
            run("gbak", gbakLogin() + QStringList{"-c", "-rep", dir.filePath("bare.fbk"), dir.filePath("bare.fdb")});
        }));
    }
    // The sizes come from the last round's files.
    std::printf("archive %.1f MB (zip -6: %.1f MB), engine backup %.1f MB\n",
                double(QFileInfo(archivePath(target, "backup")).size()) / 1e6,
                double(QFileInfo(dir.filePath("bare.zip")).size()) / 1e6,
                double(QFileInfo(setDatabasePath(target)).size()) / 1e6);
    report("compressed backup / zip -6", zipOurs, zipBare, 1.2);
    report("uncompressed backup / gbak -b", bakOurs, bakBare, 1.1);
    report("restore / gbak -c", resOurs, resBare, 1.1);
    // Exit status 0 only when the table still holds exactly the generated number of rows after the
    // rounds; 2 otherwise.
    const qint64 rows = db.scalar(QStringLiteral("SELECT COUNT(*) FROM PLEINS")).toLongLong();
    return rows == records ? 0 : 2;
}
