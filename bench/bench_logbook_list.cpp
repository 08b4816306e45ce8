// Times the logbook list over a large logbook of one vehicle: a bare fetch of the rows through
// the Firebird layer against the list display (query, consumption walk and list widget), the
// opening of the list window, and the peak memory.
//
//   bench_logbook_list [records]      (default 100000; runs on the offscreen platform)
//
// The fetch and the display are timed in alternate rounds so that a busy machine weighs on
// both alike; the figures are medians.

#include "bench/logbook_generator.h"
#include "core/app_context.h"
#include "core/database.h"
#include "core/settings_store.h"
#include "logbook/list_rows.h"
#include "logbook/logbook_repository.h"
#include "logbook/ui/form_list.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace kt;

namespace {

class SilentPrompts : public Prompts {
public:
    void message(const QString& text) override { std::fprintf(stderr, "message: %s\n", qPrintable(text)); }
    int question(const QString&, bool) override { return 7; }
};

double milliseconds(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int records = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 100000;
    constexpr int kRounds = 7;
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));

    QTemporaryDir dir;
    AppSettings settings;
    settings.dataFolder = settings.databaseFolder = dir.path();
    Session session;
    SettingsStore store(dir.filePath(QStringLiteral("user.conf")), dir.filePath(QStringLiteral("machine.conf")));
    SilentPrompts prompts;
    TDataModule1 db(dir.path());
    if (!db.openOrCreate(prompts, false))
        return 1;
    Clock clock;
    AppContext ctx{settings, session, store, db, prompts, clock, ScreenMetrics{}};

    GeneratorOptions options;
    options.records = records;
    GeneratedLogbook made;
    const double insertMs = milliseconds([&] { made = generateLogbook(db, options); });
    // A second vehicle, so the list's WHERE has something to leave out.
    GeneratorOptions other;
    other.vehicle = QStringLiteral("Autre");
    other.records = std::max(1, records / 10);
    generateLogbook(db, other);
    settings.lastCar = options.vehicle;
    const long afterInsertKb = peakKilobytes();
    std::printf("logbook: %d records of one vehicle (%d full, %d partial fill-ups, %d maintenance, %d expenses)"
                " + %d of another, inserted in %.0f ms (one transaction, one prepared statement)\n",
                records, made.fillUps, made.partials, made.maintenance, made.expenses, other.records, insertMs);

    // Opening the window: vehicles, years and the first display.
    std::unique_ptr<TForm_list> list;
    const double firstOpenMs = milliseconds([&] { list = std::make_unique<TForm_list>(ctx); });
    auto* tree = list->findChild<QTreeWidget*>(QStringLiteral("liste_pleins"));

    // The list's own statement, every column of every row read, nothing else done.
    const QString sql = QStringLiteral(
        "SELECT CLE, TYPE_PLEIN, KILOMETRAGE, DATE1, NB_LITRES, PRIX_LITRE, MONTANT, VIDANGE, FILTRE_HUILE,\n"
        "FILTRE_AIR, FILTRE_GAS, TYPE_DEPENSE, COMMENTAIRES, CHAUFFEUR, TYPE_PARCOURS, LIEU FROM PLEINS\n"
        "WHERE (VEHICULE=?)\n"
        "AND (TYPE_PLEIN>0)\n"
        "ORDER BY KILOMETRAGE DESC, CLE DESC");
    qint64 fetched = 0;
    auto bareFetch = [&] {
        fetched = 0;
        Query q = db.query(sql, {options.vehicle});
        while (q.next()) {
            for (int c = 0; c < q->columnCount(); ++c)
                (void)q->value(c);
            ++fetched;
        }
    };
    bareFetch();
    const long afterFetchKb = peakKilobytes();
    std::vector<double> fetchMs, displayMs, ratios;
    for (int round = 0; round < kRounds; ++round) {
        fetchMs.push_back(milliseconds(bareFetch));
        displayMs.push_back(milliseconds([&] { list->Affiche(); }));
        ratios.push_back(displayMs.back() / fetchMs.back());
    }
    const int rows = tree->topLevelItemCount();  // before the window is made again below
    list.reset();
    const double openMs = milliseconds([&] { list = std::make_unique<TForm_list>(ctx); });
    const long afterListKb = peakKilobytes();

    // Where the display's time goes.
    std::vector<double> loadRuns, walkRuns;
    QList<LogbookRecord> loaded;
    ListFormat format;
    for (int round = 0; round < 3; ++round) {
        loadRuns.push_back(milliseconds([&] { loaded = loadLogbook(db, options.vehicle, KindFilter::All, 0); }));
        walkRuns.push_back(milliseconds([&] { (void)buildListRows(loaded, format); }));
    }
    const double loadMs = median(loadRuns);
    const double walkMs = median(walkRuns);

    std::printf("bare fetch of %lld rows (all columns), median of %d: %8.1f ms\n", fetched, kRounds, median(fetchMs));
    std::printf("list display of %d rows (query + walk + list widget):   %8.1f ms\n", rows, median(displayMs));
    std::printf("ratio display / bare fetch: %.2f (median of the round ratios %.2f)\n",
                median(displayMs) / median(fetchMs), median(ratios));
    std::printf("  records query alone %.1f ms, consumption walk alone %.1f ms\n", loadMs, walkMs);
    std::printf("list window opened: %.1f ms (first time %.1f ms)\n", openMs, firstOpenMs);
    std::printf("peak memory (ru_maxrss): %ld kB after the inserts, %ld kB after the first list and a bare fetch,"
                " %ld kB after the display rounds\n",
                afterInsertKb, afterFetchKb, afterListKb);
    return rows == records ? 0 : 2;
}
