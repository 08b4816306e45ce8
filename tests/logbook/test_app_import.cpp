// Import of other logbook apps' exports over real files and a real database: the format each
// file is taken for, the vehicles, fill-ups, full and partial tanks and amounts each import
// writes, the consumption the list then shows against the one Fuelio wrote, rows in error
// listed while the others are written, and the list window's command with the column dialog.

#include "entries/fill_up_texts.h"
#include "logbook/app_import.h"
#include "logbook/app_import_csv.h"
#include "logbook/app_import_values.h"
#include "logbook/list_rows.h"
#include "logbook/logbook_repository.h"
#include "logbook/ui/form_csvimport.h"
#include "logbook/ui/form_list.h"
#include "tests/support/controls.h"
#include "tests/support/fixture.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <functional>

using namespace kt;

namespace {

QString fuelLog(const QString& name) { return test::dataFile(QStringLiteral("fuel-logs/") + name); }

UnitSet unitsOf(test::TestContext& t) { return kt::unitsOf(t.settings); }

// "count|sum" of a vehicle's rows of a kind (and VIDANGE when given).
QString tally(test::TestContext& t, const QString& vehicle, int kind, int vidange = -1)
{
    const QList<QStringList> rows = t.rows(
        "SELECT COUNT(*), CAST(SUM(MONTANT) AS NUMERIC(18,2)) FROM PLEINS WHERE VEHICULE=? AND TYPE_PLEIN=?"
        " AND (? < 0 OR VIDANGE=?)",
        {vehicle, kind, vidange, vidange});
    return rows.value(0).join(QLatin1Char('|'));
}

// The Fuelio log's rows of one tank: odometer -> (the app's figure, distance it left out).
struct AppFigure {
    QString consumption;
    double excluded = 0;
    bool missed = false;
};
QHash<qint64, AppFigure> fuelioFigures(int tank)
{
    QFile file(fuelLog("fuelio-vehicle-1-sync.csv"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no Fuelio file");
    QHash<qint64, AppFigure> figures;
    bool inLog = false;
    for (const CsvRecord& r : parseCsv(decodeCsvBytes(file.readAll()), QLatin1Char(','))) {
        if (r.fields.size() == 1) {
            inLog = r.at(0) == QLatin1String("## Log");
            continue;
        }
        if (!inLog || r.at(0) == QLatin1String("Data") || r.at(11).toInt() != tank)
            continue;
        figures.insert(qint64(std::llround(r.at(1).toDouble())),
                       {r.at(5), r.at(15).toDouble(), r.at(10) == QLatin1String("1")});
    }
    return figures;
}

// Runs fn on the column dialog once it shows.
void whenColumnsShow(QWidget& window, std::function<void(TForm_csvimport&)> fn)
{
    auto* poll = new QTimer(&window);
    QObject::connect(poll, &QTimer::timeout, &window, [&window, poll, fn] {
        auto* columns = window.findChild<TForm_csvimport*>();
        if (!columns || !columns->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        fn(*columns);
    });
    poll->start(20);
}

void answerFileDialog(QWidget& window, const QString& file)
{
    QTimer::singleShot(0, &window, [&window, file] {
        auto* dialog = window.findChild<QFileDialog*>(QStringLiteral("ImportDialog"));
        QVERIFY(dialog && dialog->isVisible());
        dialog->setDirectory(QFileInfo(file).path());
        dialog->selectFile(file);
        if (auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            box->setText(file);
        static_cast<QDialog*>(dialog)->accept();
    });
}

}  // namespace

class TestAppImport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void formats_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<AppImportFormat>("format");
        QTest::newRow("Fuelio") << fuelLog("fuelio-vehicle-1-sync.csv") << AppImportFormat::Fuelio;
        QTest::newRow("Fuelly, CR lines") << fuelLog("fuelly-fuelups.csv") << AppImportFormat::Fuelly;
        QTest::newRow("plain CSV") << fuelLog("ukcar-fuel.csv") << AppImportFormat::PlainCsv;
        QTest::newRow("semicolons") << fuelLog("bad-date.csv") << AppImportFormat::PlainCsv;
        QTest::newRow("workbook by name") << QStringLiteral("/nowhere/carnet.XLSX") << AppImportFormat::Workbook;
        QTest::newRow("a text that is no CSV") << fuelLog("README.md") << AppImportFormat::Unknown;
        QTest::newRow("missing") << QStringLiteral("/nowhere/log.csv") << AppImportFormat::Unknown;
    }
    void formats()
    {
        QFETCH(QString, file);
        QFETCH(AppImportFormat, format);
        QCOMPARE(detectAppImportFormat(file), format);
    }

    void csvText()
    {
        // Quoted separators, doubled quotes, a line break inside quotes, CR, LF and CR LF ends.
        const QList<CsvRecord> r = parseCsv(QStringLiteral("a,\"b,1\",\"say \"\"hi\"\"\"\r\"two\nlines\",x\r\n\n3,4"),
                                            QLatin1Char(','));
        QCOMPARE(r.size(), 3);
        QCOMPARE(r[0].fields, QStringList({"a", "b,1", "say \"hi\""}));
        QCOMPARE(r[1].fields, QStringList({"two\nlines", "x"}));
        QCOMPARE(r[1].line, 2);
        QCOMPARE(r[2].line, 5);
        QCOMPARE(guessCsvSeparator(QStringLiteral("\"a;b\",c,d\ne;f;g;h")), QChar(','));
        QCOMPARE(guessCsvSeparator(QStringLiteral("a;b;c")), QChar(';'));
    }

    void numbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("decimalComma");
        QTest::addColumn<double>("value");  // NaN: not a number
        QTest::newRow("point") << "12.5" << false << 12.5;
        QTest::newRow("comma as decimal") << "12,5" << true << 12.5;
        QTest::newRow("comma as thousands") << "47,671" << false << 47671.0;
        QTest::newRow("both, comma last") << "1.234,50" << false << 1234.5;
        QTest::newRow("both, point last") << "1,234.50" << true << 1234.5;
        QTest::newRow("spaces and currency") << "1 234,50 €" << true << 1234.5;
        QTest::newRow("two commas are thousands") << "1,234,567" << true << 1234567.0;
        QTest::newRow("text") << "abc" << false << qQNaN();
        QTest::newRow("empty") << "" << false << qQNaN();
        QTest::newRow("two points") << "1.2.3" << false << qQNaN();
    }
    void numbers()
    {
        QFETCH(QString, text);
        QFETCH(bool, decimalComma);
        QFETCH(double, value);
        const auto read = readNumber(text, decimalComma);
        if (std::isnan(value))
            QVERIFY(!read);
        else
            QCOMPARE(read.value_or(-1), value);
    }

    void dates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QDate>("date");
        QTest::newRow("time after the date") << "2025-10-16 14:50" << "yyyy-MM-dd" << QDate(2025, 10, 16);
        QTest::newRow("US, two-digit year") << "3/14/14" << "M/d/yy" << QDate(2014, 3, 14);
        QTest::newRow("two-digit year of the last century") << "12/31/99" << "M/d/yy" << QDate(1999, 12, 31);
        QTest::newRow("no 30 February") << "2024-02-30" << "yyyy-MM-dd" << QDate();
        QTest::newRow("day first") << "20/12/2022" << "dd/MM/yyyy" << QDate(2022, 12, 20);
    }
    void dates()
    {
        QFETCH(QString, text);
        QFETCH(QString, format);
        QFETCH(QDate, date);
        QCOMPARE(readDate(text, format), date);
    }

    void dateFormatGuess()
    {
        QCOMPARE(guessDateFormat({"20/12/2022", "02/01/2023"}), QString("dd/MM/yyyy"));
        QCOMPARE(guessDateFormat({"3/14/14", "12/1/13"}), QString("M/d/yy"));
        // One mistyped date does not spoil the guess.
        QCOMPARE(guessDateFormat({"05/01/2024", "31/02/2024", "10/03/2024"}), QString("dd/MM/yyyy"));
        QCOMPARE(guessDateFormat({"yesterday"}), QString());
    }

    // A missed flag on a full tank marks it; on a partial one, the next full tank by odometer
    // (the exports list the newest first). Nothing else changes.
    void missedFlags()
    {
        auto fill = [](qint64 odometer, int tank, bool missed) {
            ImportedFillUp f;
            f.odometer = odometer;
            f.tank = tank;
            f.missedBefore = missed;
            return f;
        };
        QList<ImportedFillUp> fills{fill(900, kFullTank, false), fill(700, kFullTank, false),
                                    fill(500, kPartialTank, true), fill(300, kFullTank, true),
                                    fill(100, kFullTank, false)};
        QCOMPARE(settleMissedFillUps(fills), 2);
        QList<int> tanks;
        for (const ImportedFillUp& f : fills)
            tanks << f.tank;
        QCOMPARE(tanks, (QList<int>{kFullTank, kFullAfterMissed, kPartialTank, kFullAfterMissed, kFullTank}));
    }

    // The real Fuelio log of a gas and petrol car: each tank's fill-ups in a vehicle of its own,
    // the missed fill-ups as full tanks after a missed one, the costs as maintenance.
    void fuelio()
    {
        test::TestContext t;
        const AppImportResult r = importAppExport(*t.db, fuelLog("fuelio-vehicle-1-sync.csv"), AppImportFormat::Fuelio,
                                                  unitsOf(t));
        QCOMPARE(r.vehicles, QStringList({"Punto Evo", "Punto Evo - réservoir 2"}));
        QCOMPARE(r.fillUps, 397);
        QCOMPARE(r.costs, 49);
        QVERIFY2(r.errors.isEmpty(), qPrintable(appImportReport(r, false)));
        QCOMPARE(tally(t, "Punto Evo", 1), QString("349|6569.31"));
        QCOMPARE(tally(t, "Punto Evo", 1, 1).section('|', 0, 0), QString("343"));
        QCOMPARE(tally(t, "Punto Evo", 1, 2).section('|', 0, 0), QString("2"));
        QCOMPARE(tally(t, "Punto Evo", 1, 0).section('|', 0, 0), QString("4"));
        QCOMPARE(tally(t, "Punto Evo - réservoir 2", 1), QString("48|1436.47"));
        QCOMPARE(tally(t, "Punto Evo - réservoir 2", 1, 1).section('|', 0, 0), QString("14"));
        QCOMPARE(tally(t, "Punto Evo", 2), QString("49|7131.78"));
        // A cost of several lines keeps them; a place longer than the column is cut to it.
        QCOMPARE(t.rows("SELECT COUNT(*) FROM PLEINS WHERE COMMENTAIRES LIKE 'Tagliando 175000 Km' || ASCII_CHAR(13)"
                        " || ASCII_CHAR(10) || 'Cambio olio' || '%'"),
                 (QList<QStringList>{{"1"}}));
        QCOMPARE(t.rows("SELECT MAX(CHAR_LENGTH(LIEU)) FROM PLEINS"), (QList<QStringList>{{"50"}}));
        // The distances Fuelio left out are noted on their fill-ups.
        QCOMPARE(t.rows("SELECT COUNT(*) FROM PLEINS WHERE COMMENTAIRES LIKE '%exclus du calcul%'"),
                 (QList<QStringList>{{"142"}}));
        // The engine's own client reads the missed fill-ups as VIDANGE 2.
        t.db->closeTables();  // the embedded engine holds the file while it is open
        const QString isql = test::runIsql(t.db->fileName(),
                                           "SELECT KILOMETRAGE FROM PLEINS WHERE VIDANGE=2 ORDER BY KILOMETRAGE;");
        QVERIFY2(isql.contains("197214") && isql.contains("308576"), qPrintable(isql));
        t.db->openTables();
    }

    // Our consumption of every full tank of the gas tank against the figure Fuelio wrote (km per
    // kg there, kg per 100 km here). They agree to the rounding wherever Fuelio counted the whole
    // distance; where it left a distance out (driven on petrol), ours spreads the gas over the
    // whole distance and agrees once that distance is taken out.
    void fuelioConsumption()
    {
        test::TestContext t;
        importAppExport(*t.db, fuelLog("fuelio-vehicle-1-sync.csv"), AppImportFormat::Fuelio, unitsOf(t));
        const QList<LogbookRecord> records = loadLogbook(*t.db, "Punto Evo", KindFilter::FillUps, 0);
        ListFormat format;
        format.locale = QLocale(QLocale::French, QLocale::France);
        const QList<ListRow> rows = buildListRows(records, format);
        const QHash<qint64, AppFigure> app = fuelioFigures(1);
        static const QRegularExpression shown(QStringLiteral("^Plein :\\s+([\\d,]+) Litres / 100 Kms \\((\\d+) Kms\\)"));
        int agreeing = 0, excluded = 0, afterMissed = 0;
        for (qsizetype i = 0; i < records.size(); ++i) {
            const LogbookRecord& rec = records[i];
            if (rec.kind != 1 || rec.vidange == 0)
                continue;
            const AppFigure figure = app.value(*rec.odometer);
            if (rec.vidange == 2) {
                // Fuelio wrote no consumption over the gap.
                QVERIFY(figure.missed);
                QVERIFY(figure.consumption.isEmpty() || figure.consumption.toDouble() == 0.0);
                // Nor does the list.
                QVERIFY2(rows[i].description.startsWith("Plein après oubli"), qPrintable(rows[i].description));
                ++afterMissed;
                continue;
            }
            const QRegularExpressionMatch m = shown.match(rows[i].description);
            if (!m.hasMatch())
                continue;  // the first full tank
            const double ours = QString(m.captured(1)).replace(',', '.').toDouble();
            const double distance = m.captured(2).toDouble();
            const double theirs = 100.0 / figure.consumption.toDouble();  // kg per 100 km
            if (figure.excluded == 0) {
                QVERIFY2(std::abs(ours - theirs) < 0.01,
                         qPrintable(QString("%1: %2 against %3").arg(*rec.odometer).arg(ours).arg(theirs)));
                ++agreeing;
            } else {
                const double scale = distance / (distance - figure.excluded);
                QVERIFY2(std::abs(ours * scale - theirs) < 0.01 * scale + 0.01,
                         qPrintable(QString("%1: %2 over %3 km, %4 left out, against %5")
                                        .arg(*rec.odometer)
                                        .arg(ours)
                                        .arg(distance)
                                        .arg(figure.excluded)
                                        .arg(theirs)));
                QVERIFY(ours < theirs);
                ++excluded;
            }
        }
        QCOMPARE(afterMissed, 2);
        QCOMPARE(agreeing + excluded, 342);
        QCOMPARE(excluded, 137);
    }

    // Fuelly: miles and US gallons kept in a miles and gallons logbook, or converted.
    void fuelly()
    {
        for (bool metric : {false, true}) {
            test::TestContext t(test::ContextOptions{.english = true});
            if (!metric) {
                t.settings.distanceUnit = DistanceUnit::Miles;
                t.settings.volumeUnit = VolumeUnit::Gallons;
            }
            const AppImportResult r =
                importAppExport(*t.db, fuelLog("fuelly-fuelups.csv"), AppImportFormat::Fuelly, unitsOf(t));
            QCOMPARE(r.vehicles, QStringList{"Scion iQ"});
            QCOMPARE(r.fillUps, 45);
            QVERIFY(r.errors.isEmpty());
            QCOMPARE(tally(t, "Scion iQ", 1), QString("45|1055.87"));
            QCOMPARE(tally(t, "Scion iQ", 1, 0).section('|', 0, 0), QString("1"));
            QCOMPARE(t.rows("SELECT KILOMETRAGE FROM PLEINS WHERE VIDANGE=2"),
                     (QList<QStringList>{{metric ? "12757" : "7927"}}));
            const QList<QStringList> first =
                t.rows("SELECT DATE1, KILOMETRAGE, NB_LITRES, PRIX_LITRE FROM PLEINS WHERE DATE1='2014-03-14'");
            QCOMPARE(first.size(), 1);
            QCOMPARE(first[0][1], metric ? QString("15086") : QString("9374"));
            // NB_LITRES and PRIX_LITRE are single-precision FLOAT columns.
            QVERIFY(std::abs(first[0][2].toDouble() - (metric ? 7.01 * 3.785411784 : 7.01)) < 1e-5);
            QVERIFY(std::abs(first[0][3].toDouble() - (metric ? 3.779 / 3.785411784 : 3.779)) < 1e-6);
        }
    }

    // A plain CSV: the columns guessed from its header, the pence-per-litre column left out so
    // the price comes from the amount.
    void plainCsv()
    {
        test::TestContext t;
        const PlainCsvTable table = readPlainCsvFile(fuelLog("ukcar-fuel.csv"), false);
        PlainCsvMapping m = guessPlainCsvMapping(table);
        QCOMPARE((QList<int>{m.date, m.odometer, m.volume, m.price, m.amount, m.full}), (QList<int>{0, 1, 2, 3, 5, 6}));
        QCOMPARE(m.dateFormat, QString("dd/MM/yyyy"));
        QVERIFY(!m.decimalComma);
        m.price = -1;
        const AppImportResult r = importAppExport(*t.db, fuelLog("ukcar-fuel.csv"), AppImportFormat::PlainCsv, unitsOf(t), &m);
        QCOMPARE(r.vehicles, QStringList{"ukcar-fuel"});
        QVERIFY(r.errors.isEmpty());
        QCOMPARE(tally(t, "ukcar-fuel", 1), QString("32|996.71"));
        QCOMPARE(tally(t, "ukcar-fuel", 1, 0).section('|', 0, 0), QString("3"));
        const QList<QStringList> first = t.rows("SELECT KILOMETRAGE, PRIX_LITRE FROM PLEINS WHERE DATE1='2022-12-20'");
        QCOMPARE(first.value(0).value(0), QString("47671"));
        QVERIFY(std::abs(first.value(0).value(1).toDouble() - 1.399) < 1e-6);
    }

    // One row with a date that does not exist: counted in error and reported with its line,
    // the others written.
    void badDate()
    {
        test::TestContext t;
        const AppImportResult r =
            importAppExport(*t.db, fuelLog("bad-date.csv"), AppImportFormat::PlainCsv, unitsOf(t));
        QCOMPARE(r.fillUps, 3);
        QCOMPARE(r.errors.size(), 1);
        QCOMPARE(r.errors[0].line, 4);
        QCOMPARE(tally(t, "bad-date", 1), QString("3|209.92"));
        QCOMPARE(t.rows("SELECT KILOMETRAGE, NB_LITRES FROM PLEINS ORDER BY KILOMETRAGE").first(),
                 (QStringList{"12000", "40.5"}));
        const QString report = appImportReport(r, false);
        QVERIFY2(report.contains("Ligne 4 : date « 31/02/2024 » illisible au format dd/MM/yyyy"), qPrintable(report));
        QVERIFY(report.contains("3 pleins importés, 0 entretiens et dépenses importés, 1 lignes en erreur"));
    }

    // Miles and US gallons into kilometres and litres; a row the logbook cannot store is listed
    // and the others written; an income and a template skipped; a new expense category added.
    void fuelioSmall()
    {
        test::TestContext t;
        const AppImportResult r =
            importAppExport(*t.db, fuelLog("fuelio-miles-small.csv"), AppImportFormat::Fuelio, unitsOf(t));
        QCOMPARE(r.vehicles, QStringList{"OldFords"});
        QCOMPARE(r.fillUps, 5);
        QCOMPARE(r.costs, 2);
        QCOMPARE(r.errors.size(), 2);
        QCOMPARE(r.errors[0].line, 10);
        QCOMPARE(r.errors[1].line, 12);
        QVERIFY2(r.errors[1].reason.contains(QChar(0x2615)), qPrintable(r.errors[1].reason));
        QCOMPARE(t.rows("SELECT KILOMETRAGE, VIDANGE FROM PLEINS WHERE TYPE_PLEIN=1 ORDER BY KILOMETRAGE"),
                 (QList<QStringList>{{"1609", "1"}, {"2092", "1"}, {"2414", "0"}, {"2736", "1"}, {"4023", "2"}}));
        const QList<QStringList> first = t.rows("SELECT NB_LITRES, PRIX_LITRE, MONTANT FROM PLEINS WHERE KILOMETRAGE=1609");
        QVERIFY(std::abs(first[0][0].toDouble() - 37.85411784) < 1e-4);
        QVERIFY(std::abs(first[0][1].toDouble() - 3.0 / 3.785411784) < 1e-6);
        QCOMPARE(first[0][2], QString("30"));
        QCOMPARE(t.rows("SELECT TYPE_PLEIN, KILOMETRAGE, TYPE_DEPENSE, MONTANT FROM PLEINS WHERE TYPE_PLEIN>1 ORDER BY TYPE_PLEIN"),
                 (QList<QStringList>{{"2", "2253", "<null>", "45.5"}, {"3", "<null>", "Tolls", "5"}}));
        QCOMPARE(t.rows("SELECT COUNT(*) FROM DEPENSES WHERE DEPENSE='Tolls'"), (QList<QStringList>{{"1"}}));
        QCOMPARE(t.rows("SELECT CAST(COMMENTAIRES AS VARCHAR(100)) FROM PLEINS WHERE TYPE_PLEIN=2"),
                 (QList<QStringList>{{"Oil change\r\nsynthetic\r\n5 quarts"}}));
        QVERIFY(appImportReport(r, false).contains("2 revenus ou modèles de frais ignorés."));
    }

    // Nothing converts: no vehicle is left behind.
    void nothingConverts()
    {
        test::TestContext t;
        const QString file = t.folder() + QStringLiteral("/nothing.csv");
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("Date,Odometer,Volume\nsoon,100,10\nlater,200,20\n");
        f.close();
        const AppImportResult r = importAppExport(*t.db, file, AppImportFormat::PlainCsv, unitsOf(t));
        QVERIFY(!r.anyImported());
        QCOMPARE(r.errors.size(), 2);
        QCOMPARE(t.rows("SELECT COUNT(*) FROM VEHICULES"), (QList<QStringList>{{"0"}}));
    }

    // The list's import command: a Fuelio file imports at once; a plain CSV goes through the
    // column dialog, whose choices the import follows; cancelling it imports nothing.
    void listCommand()
    {
        test::TestContext t;
        TForm_list w(*t.ctx);
        answerFileDialog(w, fuelLog("fuelly-fuelups.csv"));
        w.Importer1Click();
        QCOMPARE(t.prompts.messages.size(), 1);
        QVERIFY2(t.prompts.messages[0].startsWith("Véhicules créés : Scion iQ\n45 pleins importés"),
                 qPrintable(t.prompts.messages[0]));
        QCOMPARE(test::comboItems(*test::control<QComboBox>(w, "liste_vehicules")), QStringList{"Scion iQ"});

        t.prompts.messages.clear();
        whenColumnsShow(w, [](TForm_csvimport& c) {
            TForm_csvimport* columns = &c;
            QCOMPARE(columns->apercu->rowCount(), 4);
            QCOMPARE(columns->apercu->item(0, 1)->text(), QString("12 000"));
            QCOMPARE(columns->separateur_decimal->currentIndex(), 1);
            QCOMPARE(columns->format_date->currentText(), QString("dd/MM/yyyy"));
            QVERIFY2(columns->lecture->text().startsWith("3 des 4 premières lignes se lisent."),
                     qPrintable(columns->lecture->text()));
            columns->colonne_plein->setCurrentIndex(0);  // every fill-up a full tank
            columns->LMDShapeButton1Click();
        });
        answerFileDialog(w, fuelLog("bad-date.csv"));
        w.Importer1Click();
        QCOMPARE(t.prompts.messages.size(), 1);
        QVERIFY(t.prompts.messages[0].contains("Ligne 4 : date"));
        QCOMPARE(tally(t, "bad-date", 1, 1).section('|', 0, 0), QString("3"));

        whenColumnsShow(w, [](TForm_csvimport& c) { c.reject(); });
        answerFileDialog(w, fuelLog("ukcar-fuel.csv"));
        w.Importer1Click();
        QCOMPARE(t.prompts.messages.size(), 1);
        QCOMPARE(t.rows("SELECT COUNT(*) FROM VEHICULES"), (QList<QStringList>{{"2"}}));
    }
};

QTEST_MAIN(TestAppImport)
#include "test_app_import.moc"
