// Times the workbook export of a large logbook beside a bare libxlsxwriter loop writing the
// same cells in the same run, then the import of that workbook (in a child process, so that
// its peak memory is its own).
//
//   bench_logbook_workbook [records]      (default 100000)
//
// The export and the bare loop take turns; the figures are medians.

#include "bench/logbook_generator.h"
#include "core/database.h"
#include "core/prompts.h"
#include "logbook/logbook_repository.h"
#include "logbook/workbook_export.h"
#include "logbook/workbook_import.h"
#include "logbook/workbook_layout.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace kt;
using workbook::Cell;

namespace {

// Stands in for the user: each message goes to standard error and each question gets the same
// fixed answer, so opening or creating the database never waits for input.
class SilentPrompts : public Prompts {
public:
    void message(const QString& text) override { std::fprintf(stderr, "message: %s\n", qPrintable(text)); }
    int question(const QString&, bool) override { return 7; }
};

// Times a single call of work and turns nanoseconds into milliseconds. For example, 2 500 000 ns
// gives 2.5 ms.
double milliseconds(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

// Takes the figures by value so that sorting leaves the caller's vector alone. With kRounds = 3
// the index is 3 / 2 = 1, the middle of three. Every caller here passes kRounds values, never an
// empty vector.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The peak resident memory of this process image (VmHWM starts afresh at exec, where
// ru_maxrss would carry the parent's peak over).
long peakKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // A line such as "VmHWM:   51234 kB" gives 51234: the label is cut off, the rest trimmed, and
    // the first space-separated field parsed. If the file won't open or has no such line, the
    // result is -1.
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// One worksheet's name and its rows of cells, built before timing so that the bare loop measures
// only the writer.
struct Sheet {
    QString name;
    QList<QList<Cell>> rows;
};

// The floor: libxlsxwriter alone, in the same mode, writing cells already built.
void bareWrite(const QString& file, const QString& tmpdir, const std::vector<Sheet>& sheets)
{
    // Held in a local that lives until after workbook_close, so options.tmpdir points at live
    // bytes for the whole write.
    QByteArray folder = QFile::encodeName(tmpdir);
    lxw_workbook_options options{};
    // In constant-memory mode rows are flushed as they go and must come in rising order, which the
    // loops keep by moving r forward once per row.
    options.constant_memory = LXW_TRUE;
    options.tmpdir = folder.data();
    lxw_workbook* book = workbook_new_opt(QFile::encodeName(file).constData(), &options);
    lxw_format* date = workbook_add_format(book);
    format_set_num_format_index(date, 14);
    std::vector<lxw_worksheet*> handles;
    // Every sheet is added before any cell is written, in the order given.
    for (const Sheet& s : sheets)
        handles.push_back(workbook_add_worksheet(book, s.name.toUtf8().constData()));
    for (size_t i = 0; i < sheets.size(); ++i) {
        lxw_row_t r = 0;
        for (const QList<Cell>& row : sheets[i].rows) {
            for (lxw_col_t c = 0; c < lxw_col_t(row.size()); ++c) {
                const Cell& cell = row[c];
                // Numbers are written plain, dates as a day number in the date format, and
                // non-empty text as UTF-8. Empty text and any other type leave the cell blank,
                // though the column still advances.
                if (cell.type == Cell::Type::Number)
                    worksheet_write_number(handles[i], r, c, cell.number, nullptr);
                else if (cell.type == Cell::Type::Date)
                    worksheet_write_number(handles[i], r, c, double(cell.date.toJulianDay() - 2415019), date);
                else if (cell.type == Cell::Type::Text && !cell.text.isEmpty())
                    worksheet_write_string(handles[i], r, c, cell.text.toUtf8().constData(), nullptr);
            }
            // Header rows count too, so entry k of a sheet's rows lands on worksheet row k.
            ++r;
        }
    }
    workbook_close(book);
}

// Runs in the child that main starts with --import. It imports the exported workbook into a fresh
// database in its own temporary folder, so the VmHWM reading covers this process image alone.
int importChild(const QString& file)
{
    QTemporaryDir dir;
    SilentPrompts prompts;
    TDataModule1 db(dir.path());
    if (!db.openOrCreate(prompts, false))
        return 1;
    ImportCounts counts;
    // Only importLogbook is timed; creating the database comes before. The per-row figure divides
    // by at least 1, so an empty import doesn't divide by zero.
    const double ms = milliseconds([&] { counts = importLogbook(db, file); });
    std::printf("import: %d fill-ups and %d maintenance rows (%d and %d in error) in %.0f ms, %.3f ms per row"
                " (rows committed by the thousand); peak memory %ld kB\n",
                counts.fillUps, counts.maintenance, counts.fillUpErrors, counts.maintenanceErrors, ms,
                ms / std::max(1, counts.fillUps + counts.maintenance), peakKilobytes());
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Set before the --import branch, so the child imports under the same default locale the
    // parent exported with.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    if (argc > 2 && QByteArray(argv[1]) == "--import")
        return importChild(QString::fromLocal8Bit(argv[2]));
    // A non-numeric argument parses as 0 and becomes 1 record.
    const int records = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 100000;
    constexpr int kRounds = 3;

    QTemporaryDir dir;
    SilentPrompts prompts;
    TDataModule1 db(dir.path());
    if (!db.openOrCreate(prompts, false))
        return 1;
    GeneratorOptions options;
    options.records = records;
    const GeneratedLogbook made = generateLogbook(db, options);
    std::printf("logbook: %d records (%d full, %d partial fill-ups, %d maintenance, %d expenses)\n", records,
                made.fillUps, made.partials, made.maintenance, made.expenses);

    // The same cells the export writes, built once for the bare loop.
    const UnitSet units;
    std::vector<Sheet> sheets(2);
    sheets[0].name = options.vehicle + fillUpSheetSuffix(false);
    sheets[1].name = options.vehicle + maintenanceSheetSuffix(false);
    sheets[0].rows << fillUpHeaders(units);
    sheets[1].rows << maintenanceHeaders(false);
    {
        const QList<LogbookRecord> loaded = loadLogbook(db, options.vehicle, KindFilter::All, 0, Comments::All);
        VehicleSheetWalk walk(units);
        // Walks the loaded records from the last one back to the first. walk.isFillUp sends each
        // one to the fill-up sheet or the maintenance sheet.
        for (qsizetype i = loaded.size() - 1; i >= 0; --i) {
            if (walk.isFillUp(loaded[i]))
                sheets[0].rows << walk.fillUpRow(loaded[i]);
            else
                sheets[1].rows << walk.maintenanceRow(loaded[i]);
        }
    }
    // Counts every built cell, headers and blank text cells included, for the bare-loop line.
    qint64 cells = 0;
    for (const Sheet& s : sheets)
        for (const auto& row : s.rows)
            cells += row.size();

    const QString ours = dir.filePath(QStringLiteral("export.xlsx"));
    const QString bare = dir.filePath(QStringLiteral("bare.xlsx"));
    std::vector<double> exportMs, bareMs;
    long exportPeak = 0;
    // Each round runs the bare loop and then the export back to back, so a busy machine slows both
    // alike. VmHWM is the process's peak so far, so exportPeak also covers generation and cell
    // building.
    for (int round = 0; round < kRounds; ++round) {
        bareMs.push_back(milliseconds([&] { bareWrite(bare, dir.path(), sheets); }));
        exportMs.push_back(milliseconds([&] { exportLogbook(db, ours, units); }));
        exportPeak = std::max(exportPeak, peakKilobytes());
    }
    std::printf("bare libxlsxwriter loop, %lld cells built beforehand, median of %d: %8.1f ms (%lld bytes)\n", cells,
                kRounds, median(bareMs), QFile(bare).size());
    std::printf("export (query, walk, cells, writer, move into place):       %8.1f ms (%lld bytes)\n",
                median(exportMs), QFile(ours).size());
    std::vector<double> loadMs;
    for (int round = 0; round < kRounds; ++round)
        loadMs.push_back(milliseconds([&] { (void)loadLogbook(db, options.vehicle, KindFilter::All, 0, Comments::All); }));
    std::printf("  of which the records query with every comment: %.1f ms\n", median(loadMs));
    std::printf("peak memory after the export rounds: %ld kB\n", exportPeak);
    std::printf("ratio export / bare libxlsxwriter: %.2f (goal ≤ 1.5)\n", median(exportMs) / median(bareMs));
    // Flushed before the child starts, because both write to the same standard output and the
    // parent's lines must come first.
    std::fflush(stdout);

    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    // Reruns this same binary with --import and the exported file. ForwardedChannels passes the
    // child's output straight through, and the child's exit code becomes this program's.
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--import"), ours});
    child.waitForFinished(-1);
    return child.exitCode();
}
