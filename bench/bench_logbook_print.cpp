// Times the printed fill-up list of a long logbook written to a PDF file, beside a bare loop
// that draws the same strings at the same places with QPainter on QPdfWriter, and reports the
// peak memory.
//
//   bench_logbook_print [fill-ups] [--keep file.pdf]   (default 10000; offscreen platform)
//
// The two are timed in alternate rounds so that a busy machine weighs on both alike; the
// figures are medians.

#include "bench/logbook_generator.h"
#include "core/database.h"
#include "core/prompts.h"
#include "core/program_picture.h"
#include "logbook/logbook_print.h"
#include "logbook/logbook_repository.h"
#include "platform/report/display_format.h"
#include "platform/report/report.h"
#include "platform/report/report_project.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace kt;

namespace {

// Sends messages to stderr and gives every question the same fixed answer, so nobody is needed at
// the keyboard.
class SilentPrompts : public Prompts {
public:
    void message(const QString& text) override { std::fprintf(stderr, "message: %s\n", qPrintable(text)); }
    int question(const QString&, bool) override { return 7; }
};

// Wall-clock time in milliseconds with the nanosecond fraction kept, e.g. 2500000 ns gives 2.5 ms.
double milliseconds(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

// Sorts a copy and takes the middle element. With three rounds {9, 4, 6} gives 6.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The process's peak resident size as getrusage reports it. The printouts label it in kilobytes.
long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// What the bare loop draws: the texts of every row as the report prints them, and the
// parameters as they stand at the end.
struct PrintedTexts {
    std::vector<std::vector<QString>> rows;  // the detail band's fields, in template order
    report::ReportParams params;
};

// Walks FillUpConnection as the report does: open, first, then validateRow and getRow for each
// row. Rows that validateRow rejects get no texts. For each detail item, it finds the column with
// the item's name and that name's display format, and formats the value with the same locale and
// date format the renderer gets.
PrintedTexts collectTexts(const QList<LogbookRecord>& records, const LogbookPrintSetup& setup,
                          const report::RenderOptions& options, const report::ReportTemplate& t)
{
    PrintedTexts out;
    setFillUpParams(out.params, setup);
    // The connection is given out.params, so whatever it sets there during the walk is still in
    // the result when this returns.
    FillUpConnection c(records, setup, out.params);
    c.open();
    const QList<report::Column> columns = c.columns();
    report::ValueFormatter values(options.locale, options.dateFormat);
    report::RowWriter row;
    c.first();
    while (!c.eof()) {
        if (c.validateRow()) {
            row.reset(int(columns.size()));
            c.getRow(row);
            std::vector<QString> texts;
            for (const report::Item& item : t.detailBand->items) {
                int column = 0;
                // A linear search by name, so the detail item's position decides which text slot
                // it fills.
                while (column < columns.size() && columns[column].name != item.name)
                    ++column;
                QString format;
                // When several view fields share the name, the last one's format is used. With
                // none, the format stays empty.
                for (const report::DataViewField& f : t.view.fields)
                    if (f.name == item.name)
                        format = f.displayFormat;
                texts.push_back(values.text(row.value(column), format));
            }
            out.rows.push_back(std::move(texts));
        }
        c.next();
    }
    return out;
}

// The floor: the same page frame, titles, rows and totals drawn straight, no data walk.
// Returns the number of pages.
int bareLoop(const QString& path, const PrintedTexts& texts, const report::ReportTemplate& t, const QImage& picture, const QString& date)
{
    // Letter landscape with zero margins. Every position below is in inches, turned into device
    // units by px.
    QPdfWriter writer(path);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape, QMarginsF()));
    QPainter p(&writer);
    // px scales inches by the writer's logical resolution: at 1200 dpi, 0.5 in becomes 600.
    const double dpi = writer.logicalDpiY();
    auto px = [dpi](double inches) { return inches * dpi; };
    QFont plain(QStringLiteral("Arial"));
    plain.setPointSizeF(10);
    QFont bold = plain;
    bold.setBold(true);
    QFont title(QStringLiteral("Comic Sans MS"));
    title.setPointSizeF(20);
    // drawText takes a baseline, while the template boxes give tops, so the ascent of the plain
    // font is added to each y.
    const double ascent = QFontMetricsF(plain, &writer).ascent();
    // The title parameter holds its lines separated by '\r'. Each line is drawn 0.33 in below the
    // one before.
    const QStringList titleLines = texts.params.value(QStringLiteral("imp_titre")).split(QLatin1Char('\r'));
    const QList<report::Item>& detail = t.detailBand->items;
    // Whole rows per page, truncated: a 7.0 in region with a 0.5 in header and 0.25 in rows gives
    // 26.
    const int perPage = int((t.region.height() - t.headerBand->height) / t.detailBand->height);
    // setFont is called only when the font object changes, compared by address, so a run of rows
    // in one font sets it once.
    const QFont* current = nullptr;
    auto text = [&](const QFont& font, double x, double y, const QString& s) {
        if (current != &font) {
            p.setFont(font);
            current = &font;
        }
        p.drawText(QPointF(px(x), px(y) + ascent), s);
    };

    int page = 1;
    // The loop has no condition of its own; it ends at the break on the last page, with page
    // counting the pages drawn.
    for (size_t first = 0;; first += perPage, ++page) {
        // The writer already starts on a page, so a new page is asked for only from the second
        // page on.
        if (page > 1)
            writer.newPage();
        const QPointF h = t.headerAt;
        // A pen of 1/72 inch, one point wide.
        p.setPen(QPen(Qt::black, px(1.0 / 72)));
        p.setBrush(Qt::white);
        // The frame, pictures and rules sit at fixed inch offsets from the template's header and
        // footer positions.
        p.drawRect(QRectF(px(h.x() + 0.84), px(h.y() + 0.13), px(6.31), px(0.84)));
        p.drawImage(QRectF(px(h.x() + 0.11), px(h.y() + 0.21), px(0.70), px(0.70)), picture);
        p.drawImage(QRectF(px(h.x() + 7.25), px(h.y() + 0.21), px(0.70), px(0.70)), picture);
        p.drawLine(QPointF(px(h.x() + 0.14), px(h.y() + 1.0)), QPointF(px(h.x() + 7.93), px(h.y() + 1.0)));
        for (int i = 0; i < titleLines.size(); ++i)
            text(title, h.x() + 0.90 + 1.0, h.y() + 0.20 + 0.33 * i, titleLines[i]);
        const QPointF f = t.footerAt;
        p.drawLine(QPointF(px(f.x() + 0.11), px(f.y() + 0.18)), QPointF(px(f.x() + 8.0), px(f.y() + 0.18)));
        text(plain, f.x() + 0.13, f.y() + 0.46, QStringLiteral("Page : ") + QString::number(page));
        text(plain, f.x() + 6.64, f.y() + 0.35, date);
        // Header texts come from the parameters, looked up by each item's name.
        for (const report::Item& item : t.headerBand->items)
            text(bold, t.region.left() + item.box.left(), t.region.top() + item.box.top(),
                 texts.params.value(item.name));
        double y = t.region.top() + t.headerBand->height;
        // Draws from first up to first + perPage or the last row, whichever comes first. y moves
        // down one detail height per row.
        for (size_t r = first; r < std::min(texts.rows.size(), first + perPage); ++r, y += t.detailBand->height)
            for (qsizetype i = 0; i < detail.size(); ++i)
                text(plain, t.region.left() + detail[i].box.left(), y + detail[i].box.top(), texts.rows[r][i]);
        // With 100 rows and 26 per page, first takes the values 0, 26, 52 and 78, and 78 + 26 ≥
        // 100 makes page 4 the last. With no rows at all, page 1 is the last and carries only the
        // frame and the totals.
        if (first + perPage >= texts.rows.size()) {
            p.drawLine(QPointF(px(t.region.left() + 0.1), px(y + 0.1)), QPointF(px(t.region.left() + 10.26), px(y + 0.1)));
            for (const char* name : {"label10", "label11", "label12"})
                text(bold, t.region.left() + 0.1, y + 0.2, texts.params.value(QLatin1String(name)));
            break;
        }
    }
    return page;
}

}  // namespace

int main(int argc, char** argv)
{
    // The offscreen platform is used only when none is chosen, so the run needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    int fillUps = 10000;
    QString keep;
    const QStringList args = app.arguments();
    // "--keep" takes the next argument as a file. Any other argument is read as the count; one
    // that does not parse becomes 1, and the last count given wins.
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--keep") && i + 1 < args.size())
            keep = args[++i];
        else
            fillUps = std::max(1, args[i].toInt());
    }
    constexpr int kRounds = 3;
    const QLocale french(QLocale::French, QLocale::France);
    QLocale::setDefault(french);

    QTemporaryDir dir;
    SilentPrompts prompts;
    TDataModule1 db(dir.path());
    if (!db.openOrCreate(prompts, false))
        return 1;
    GeneratorOptions generate;
    // 10000 fill-ups ask for 13333 records, about three quarters of which are fill-ups.
    generate.records = fillUps * 4 / 3;  // three records in four are fill-ups
    const GeneratedLogbook made = generateLogbook(db, generate);
    // Loaded once, outside the timing, so both loops draw from the same records.
    const QList<LogbookRecord> records = loadLogbook(db, generate.vehicle, KindFilter::FillUps, 0);
    std::printf("logbook: %lld fill-ups of one vehicle (%d full, %d partial)\n", records.size(), made.fillUps,
                made.partials);

    LogbookPrintSetup setup;
    setup.vehicle = generate.vehicle;
    setup.yearText = QStringLiteral("[Toutes]");
    setup.filter = KindFilter::FillUps;
    // A fixed print date keeps the output the same from run to run. The bare loop is given the
    // matching date text.
    setup.today = QDate(2026, 3, 15);
    setup.locale = french;
    report::RenderOptions options;
    options.locale = french;
    options.dateFormat = QStringLiteral("dd/MM/yyyy");
    options.printDate = setup.today;
    options.picture = programPicture();
    // Taken with the records loaded but before any rendering, as the baseline for the peak after
    // the rounds.
    const long beforeKb = peakKilobytes();

    const report::ReportProject project;
    const report::ReportTemplate& t = *project.find(QStringLiteral("Report_plein"));
    // Collected once, outside the timing, so the bare loop's time is drawing only.
    const PrintedTexts texts = collectTexts(records, setup, options, t);
    const QString enginePdf = dir.filePath(QStringLiteral("engine.pdf"));
    const QString barePdf = dir.filePath(QStringLiteral("bare.pdf"));

    int pages = 0;
    auto engine = [&] {
        // printLogbook hands the built report to this callback, which writes the PDF. A write
        // error is printed but does not stop the rounds.
        printLogbook(records, setup, options, [&](report::Report& r) {
            QString error;
            if (!report::writePdf(r, enginePdf, &error))
                std::fprintf(stderr, "PDF not written: %s\n", qPrintable(error));
        });
    };
    auto bare = [&] { pages = bareLoop(barePdf, texts, t, options.picture, QStringLiteral("15/03/2026")); };

    std::vector<double> engineMs, bareMs;
    long engineKb = 0;
    for (int round = 0; round < kRounds; ++round) {
        // Bare first, then ours, in each round. ru_maxrss is already a peak, so the max keeps the
        // highest reading after any engine round.
        bareMs.push_back(milliseconds(bare));
        engineMs.push_back(milliseconds(engine));
        engineKb = std::max(engineKb, peakKilobytes());
    }
    // QFile::copy does not replace an existing file, so the target is removed first. The copy is
    // the last round's PDF.
    if (!keep.isEmpty()) {
        QFile::remove(keep);
        QFile::copy(enginePdf, keep);
    }

    // The goals are only printed; main returns 0 whatever the ratio or memory.
    const double ratio = median(engineMs) / median(bareMs);
    std::printf("printed fill-up list to PDF (%zu rows, %d pages, %.1f MB): median of %d: %8.1f ms\n",
                texts.rows.size(), pages, double(QFile(enginePdf).size()) / 1e6, kRounds, median(engineMs));
    std::printf("bare QPainter loop on QPdfWriter, same strings and places (%.1f MB):    %8.1f ms\n",
                double(QFile(barePdf).size()) / 1e6, median(bareMs));
    std::printf("peak memory (ru_maxrss): %ld kB with the records loaded, %ld kB after the rounds (goal < 300 MB)\n",
                beforeKb, engineKb);
    std::printf("ratio printed list / bare loop: %.2f (goal ≤ 1.5)\n", ratio);
    return 0;
}
