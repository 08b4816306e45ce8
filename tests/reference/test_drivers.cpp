// The drivers: the statistics per driver and vehicle (one pass, agreeing with the logbook
// list), the drivers window with its deletion and the driver-name window with its checks.

#include "core/messages.h"
#include "entries/fill_up_calc.h"
#include "logbook/list_rows.h"
#include "reference/driver_repository.h"
#include "reference/driver_statistics.h"
#include "reference/ui/form_chauffeur.h"
#include "reference/ui/form_nouveauc.h"
#include "tests/support/controls.h"
#include "tests/support/fixture.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <numeric>

using namespace kt;

namespace {

using FillUps = QList<DriverFillUp>;

// Every fill-up costs 1.5 per litre, so amount is litres × 1.5. The driver is empty by default.
// key stays unset here and is numbered in statistics().
DriverFillUp fill(const char* vehicle, qint64 km, double litres, bool full, const char* driver = "",
                  QDate date = QDate(2025, 6, 1))
{
    DriverFillUp f;
    f.vehicle = QString::fromUtf8(vehicle);
    f.driver = QString::fromUtf8(driver);
    f.odometer = km;
    f.volume = litres;
    f.price = 1.5;
    f.amount = litres * 1.5;
    f.date = date;
    f.fullTank = full;
    return f;
}

// A full tank after a fill-up that was never recorded.
DriverFillUp afterMissed(DriverFillUp f)
{
    f.afterMissed = true;
    return f;
}

DriverFillUp withoutPrice(DriverFillUp f)
{
    // Removes the price entirely, not just setting it to zero.
    f.price.reset();
    return f;
}

// "driver|vehicle|distance|this year|lowest|highest|average", consumptions to two decimals.
QStringList texts(const QList<DriverLine>& lines)
{
    QStringList out;
    for (const DriverLine& l : lines)
        out << QStringList{l.driver, l.vehicle, QString::number(l.distance), QString::number(l.distanceThisYear),
                           QString::number(l.lowest, 'f', 2), QString::number(l.highest, 'f', 2),
                           QString::number(l.average, 'f', 2)}
                   .join('|');
    return out;
}

// Full tanks store VIDANGE 1 and partial ones 0. A null QVariant stores no driver. The default
// date is in 2026, which counts as this year in these tests.
void addFillUp(test::TestContext& t, const QString& vehicle, qint64 km, double litres, bool full,
               const QVariant& driver, QDate date = QDate(2026, 2, 1))
{
    t.db->execute("INSERT INTO PLEINS (VEHICULE, TYPE_PLEIN, KILOMETRAGE, DATE1, NB_LITRES, PRIX_LITRE, MONTANT, VIDANGE,"
                  " CHAUFFEUR) VALUES (?, 1, ?, ?, ?, 1.5, ?, ?, ?)",
                  {vehicle, km, date, litres, litres * 1.5, full ? 1 : 0, driver});
}

void addVehicle(test::TestContext& t, const QString& name, const QVariant& driver)
{
    // The driver given is stored as the vehicle's usual driver in VEHICULES.CHAUFFEUR.
    t.db->execute("INSERT INTO VEHICULES (NOM, CHAUFFEUR, ALERTE_MOIS, ALERTE_KILO) VALUES (?, ?, 2, 1500)",
                  {name, driver});
}

// Paul closes 500 km on the Clio (8.00) and 400 on the Zoe; Marie 600 on the Clio; Lucie is
// only the Zoe's usual driver.
void addDriversLogbook(test::TestContext& t)
{
    // Worked figures: Clio 1000 to 1500 took 10 + 30 = 40 l over 500 km, 8.00 for Paul, who closed
    // it. Marie's 1500 to 2100 took 42 l over 600 km, 7.00. Zoe 500 to 900 took 20 l over 400 km,
    // 5.00.
    addVehicle(t, "Clio", "Marie");
    addVehicle(t, "Zoe", "Lucie");
    addFillUp(t, "Clio", 1000, 40, true, "Marie");
    addFillUp(t, "Clio", 1300, 10, false, "Paul");
    addFillUp(t, "Clio", 1500, 30, true, "Paul");
    addFillUp(t, "Clio", 2100, 42, true, "Marie");
    addFillUp(t, "Zoe", 500, 30, true, "Paul");
    addFillUp(t, "Zoe", 900, 20, true, "Paul");
    // The reminder names Paul in its VEHICULE column; the tests check that driver changes never
    // touch it.
    t.db->execute("INSERT INTO ALERTES (NOM, TYPE, VEHICULE, NEXT_DATE) VALUES ('Permis', 52, 'Paul', ?)",
                  {QDate(2026, 6, 1)});
}

QStringList listed(const QTreeWidget* list)
{
    QStringList rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QStringList columns;
        for (int c = 0; c < list->columnCount(); ++c)
            columns << list->topLevelItem(i)->text(c);
        rows << columns.join('|');
    }
    return rows;
}

// On no match, QFAIL returns from this helper only; the calling test keeps its current selection.
void select(QTreeWidget* list, const QString& driver, const QString& vehicle)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = list->topLevelItem(i);
        if (item->text(0) == driver && item->text(1) == vehicle) {
            list->setCurrentItem(item);
            return;
        }
    }
    QFAIL("no such line");
}

QStringList driversOf(test::TestContext& t, const char* table)
{
    QStringList names;
    // COALESCE shows a cleared driver as "<null>". CLE order follows the order the rows were
    // inserted.
    for (const QStringList& row : t.rows(QString("SELECT COALESCE(CHAUFFEUR, '<null>') FROM %1 ORDER BY CLE").arg(table)))
        names << row.first();
    return names;
}

}  // namespace

class TestDrivers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void statistics_data()
    {
        // "drivers" holds the vehicles' usual drivers and "factor" scales litres per distance.
        // With 100, 40 l over 500 km gives 8.00; with 1 it gives 0.08.
        QTest::addColumn<FillUps>("fillUps");
        QTest::addColumn<QStringList>("drivers");  // the vehicles' usual drivers
        QTest::addColumn<int>("factor");
        QTest::addColumn<QStringList>("lines");

        const QStringList d{"D"};
        QTest::newRow("partials only") << FillUps{fill("V", 1000, 10, false, "D"), fill("V", 1200, 10, false, "D")}
                                       << d << 100 << QStringList();
        QTest::newRow("only the first full tank") << FillUps{fill("V", 1000, 40, true, "D")} << d << 100 << QStringList();
        QTest::newRow("only a vehicle's usual driver") << FillUps{} << d << 100 << QStringList();
        // The interval from one full tank to the next counts every litre in between and goes to
        // the driver of the closing full tank: (10 + 30) / 500 × 100 = 8.00, credited to D.
        // Partials alone, or a single full tank, make no line.
        QTest::newRow("full, partial 10, full 30") << FillUps{fill("V", 1000, 40, true), fill("V", 1300, 10, false),
                                                              fill("V", 1500, 30, true, "D")}
                                                   << d << 100 << QStringList{"D|V|500|0|8.00|8.00|8.00"};
        QTest::newRow("same in miles") << FillUps{fill("V", 1000, 40, true), fill("V", 1300, 10, false),
                                                  fill("V", 1500, 30, true, "D")}
                                       << d << 1 << QStringList{"D|V|500|0|0.08|0.08|0.08"};
        QTest::newRow("the full tank that closes the interval counts")
            << FillUps{fill("V", 1000, 40, true, "D"), fill("V", 1300, 10, false, "D"), fill("V", 1500, 30, true, "E")}
            << QStringList{"D", "E"} << 100 << QStringList{"E|V|500|0|8.00|8.00|8.00"};
        // The priceless full tank neither closes an interval nor adds its 20 l, so 1000 to 1500
        // counts only 30 l: 30 / 500 × 100 = 6.00.
        QTest::newRow("a full tank without price is passed over")
            << FillUps{fill("V", 1000, 40, true), withoutPrice(fill("V", 1200, 20, true, "D")),
                       fill("V", 1500, 30, true, "D")}
            << d << 100 << QStringList{"D|V|500|0|6.00|6.00|6.00"};
        // The intervals give 30/500 = 6.00, 40/500 = 8.00 and 40/400 = 10.00. The average is the
        // mean of the interval figures (8.00), not total litres over total distance (110/1400 →
        // 7.86). This year counts only intervals closing in 2026: 500 + 400 = 900.
        QTest::newRow("lowest, highest, average and this year")
            << FillUps{fill("V", 1000, 40, true), fill("V", 1500, 30, true, "D", QDate(2025, 12, 31)),
                       fill("V", 2000, 40, true, "D", QDate(2026, 1, 2)), fill("V", 2400, 40, true, "D", QDate(2026, 3, 1))}
            << d << 100 << QStringList{"D|V|1400|900|6.00|10.00|8.00"};
        // The zero-distance full tank at 1000 makes no figure and drops its 5 l, but still opens
        // the next interval: 20 / 400 × 100 = 5.00.
        QTest::newRow("no distance since the previous full tank")
            << FillUps{fill("V", 1000, 40, true), fill("V", 1000, 5, true, "D"), fill("V", 1400, 20, true, "D")}
            << d << 100 << QStringList{"D|V|400|0|5.00|5.00|5.00"};
        // A zero-litre full tank gives a real 0.00 figure, which counts in lowest and average: (0
        // + 8) / 2 = 4.00.
        QTest::newRow("a zero consumption is the lowest")
            << FillUps{fill("V", 1000, 40, true), fill("V", 1500, 0, true, "D"), fill("V", 2000, 40, true, "D")}
            << d << 100 << QStringList{"D|V|1000|0|0.00|8.00|4.00"};
        // The 900 km up to 1900 ran on a fill-up never recorded: only 1900 to 2400 measures.
        QTest::newRow("a full tank after a missed fill-up closes nothing")
            << FillUps{fill("V", 1000, 40, true), fill("V", 1300, 10, false, "D"),
                       afterMissed(fill("V", 1900, 40, true, "E")), fill("V", 2400, 25, true, "D")}
            << QStringList{"D", "E"} << 100 << QStringList{"D|V|500|0|5.00|5.00|5.00"};
        // Intervals never cross vehicles: A and B each have only one full tank, so neither makes a
        // line.
        QTest::newRow("each vehicle starts over") << FillUps{fill("A", 1000, 40, true), fill("B", 1500, 30, true, "D")}
                                                  << d << 100 << QStringList();
        // Vehicle and driver names are trimmed before grouping, so "V " and "V" are one vehicle
        // and " D " is D.
        QTest::newRow("blanks around the stored names")
            << FillUps{fill("V ", 1000, 40, true), fill("V", 1500, 40, true, " D ")} << d << 100
            << QStringList{"D|V|500|0|8.00|8.00|8.00"};
        QTest::newRow("letter case tells drivers apart")
            << FillUps{fill("V", 1000, 40, true), fill("V", 1500, 40, true, "d"), fill("V", 2000, 40, true, "D")}
            << QStringList{"D", "d"} << 100
            << QStringList{"d|V|500|0|8.00|8.00|8.00", "D|V|500|0|8.00|8.00|8.00"};
        // Each line went to the top as it was made: the usual drivers found first, the others
        // by their first fill-up; the last driver found comes first, and the last vehicle of a
        // driver first.
        QTest::newRow("list order")
            << FillUps{fill("A", 1000, 40, true), fill("A", 1500, 40, true, "P"), fill("A", 2000, 40, true, "M"),
                       fill("B", 100, 40, true), fill("B", 600, 40, true, "P"), fill("C", 100, 40, true),
                       fill("C", 600, 40, true, "X")}
            << QStringList{"P"} << 100
            << QStringList{"X|C|500|0|8.00|8.00|8.00", "M|A|500|0|8.00|8.00|8.00", "P|B|500|0|8.00|8.00|8.00",
                           "P|A|500|0|8.00|8.00|8.00"};
    }

    // Keys are numbered 1 onward in list order before the call, and the current year is passed as
    // 2026.
    void statistics()
    {
        QFETCH(FillUps, fillUps);
        QFETCH(QStringList, drivers);
        QFETCH(int, factor);
        QFETCH(QStringList, lines);
        for (int i = 0; i < fillUps.size(); ++i)
            fillUps[i].key = i + 1;
        QCOMPARE(texts(driverStatistics(fillUps, drivers, 2026, factor)), lines);
    }

    // On the same records the drivers list and the logbook list give the same consumptions.
    void agreesWithTheLogbookList()
    {
        QRandomGenerator random(7);
        FillUps fillUps;
        QList<LogbookRecord> records;  // the list takes them by decreasing odometer
        qint64 km = 1000;
        for (int i = 0; i < 300; ++i) {
            // About three in four fill-ups are full, and about one full tank in ten follows a
            // missed fill-up. A partial may add 0 km, so zero-distance steps occur.
            const bool full = random.bounded(4) != 0;
            const bool missed = full && random.bounded(10) == 0;
            km += full ? 300 + random.bounded(400) : random.bounded(200);
            const double litres = 5 + random.bounded(5000) / 100.0;
            fillUps << fill("V", km, litres, full, "D");
            fillUps.last().afterMissed = missed;
            LogbookRecord r;
            r.key = i + 1;
            r.kind = 1;
            r.odometer = km;
            r.volume = litres;
            r.price = 1.5;
            r.amount = litres * 1.5;
            r.date = QDate(2025, 6, 1);
            r.vidange = vidangeOf(full, missed);
            // Prepending leaves the records at decreasing odometer for buildListRows. vidangeOf
            // turns the two flags into the VIDANGE value the list reads.
            records.prepend(r);
        }
        ListFormat format;
        format.locale = QLocale::c();
        const QRegularExpression figure(QStringLiteral("Plein : *([0-9.]+) .*\\(([0-9]+) Kms"));
        QList<double> consumptions;
        qint64 distance = 0;
        for (const ListRow& row : buildListRows(records, format)) {
            const QRegularExpressionMatch m = figure.match(row.description);
            if (!m.hasMatch())
                continue;
            consumptions << m.captured(1).toDouble();
            distance += m.captured(2).toLongLong();
        }
        // The comparison is meaningful only with many measured intervals; the fixed seed gives
        // well over 100.
        QVERIFY(consumptions.size() > 100);

        // All records carry driver D and no usual drivers are given, so exactly one line results.
        const QList<DriverLine> lines = driverStatistics(fillUps, {}, 2026, 100);
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines[0].distance, distance);
        // Lowest and highest are compared as two-decimal text, as the list shows them. The average
        // is checked within 0.01 because the list's figures are already rounded.
        QCOMPARE(QString::number(lines[0].lowest, 'f', 2),
                 QString::number(*std::min_element(consumptions.begin(), consumptions.end()), 'f', 2));
        QCOMPARE(QString::number(lines[0].highest, 'f', 2),
                 QString::number(*std::max_element(consumptions.begin(), consumptions.end()), 'f', 2));
        const double average = std::accumulate(consumptions.begin(), consumptions.end(), 0.0) / consumptions.size();
        QVERIFY(qAbs(lines[0].average - average) < 0.01);
    }

    void columnsAreFormatted()
    {
        // Fields in order: driver, vehicle, distance, this year, lowest, highest, average.
        const DriverLine line{"Paul", "Clio", 12345, 678, 5.5, 12.345, 8};
        // Distances are plain integers. Consumptions are right-aligned to ten characters with two
        // decimals in the locale's separator, so 12.345 becomes "     12,35".
        QCOMPARE(driverLineColumns(line, QLocale(QLocale::French, QLocale::France)),
                 QStringList({"Paul", "Clio", "12345", "678", "      5,50", "     12,35", "      8,00"}));
        QCOMPARE(driverLineColumns(line, QLocale::c())[4], QString("      5.50"));
    }

    void windowListsTheDriversOfTheLogbook()
    {
        test::TestContext t;  // today is in 2026
        addDriversLogbook(t);
        // A fill-up with no driver makes no line; Marie's 1500 to 2100 figure is unchanged by it.
        // Lucie, only a usual driver, gets no line either.
        addFillUp(t, "Clio", 2500, 30, true, QVariant());  // nobody's
        TForm_chauffeur w(*t.ctx);
        // Every fill-up is dated 2026-02-01, so "this year" equals the total distance.
        QCOMPARE(listed(w.liste_chauffeurs),
                 QStringList({"Paul|Zoe|400|400|      5,00|      5,00|      5,00",
                              "Paul|Clio|500|500|      8,00|      8,00|      8,00",
                              "Marie|Clio|600|600|      7,00|      7,00|      7,00"}));
        QCOMPARE(w.liste_chauffeurs->headerItem()->text(2), QString("Distance parcourue"));
        QCOMPARE(w.windowTitle(), QString("Gestion des chauffeurs"));

        test::TestContext en({.english = true});
        TForm_chauffeur english(*en.ctx);
        QStringList titles;
        for (int c = 0; c < 7; ++c)
            titles << english.liste_chauffeurs->headerItem()->text(c);
        QCOMPARE(titles, QStringList({"Driver", "Vehicle", "Total Distance", "This year", "Min", "Max", "Average"}));
        QCOMPARE(english.windowTitle(), QString("Drivers management"));
    }

    void windowReadsTheMissedFillUpFlag()
    {
        test::TestContext t;
        addVehicle(t, "Clio", QVariant());
        addFillUp(t, "Clio", 1000, 40, true, "Marie");
        addFillUp(t, "Clio", 1900, 40, true, "Marie");
        // VIDANGE 2 marks the 1900 full tank as following a missed fill-up. Marie's 1000 to 1900
        // is not measured, and only Paul's 25 / 500 × 100 = 5.00 remains.
        t.db->execute("UPDATE PLEINS SET VIDANGE=2 WHERE KILOMETRAGE=1900");
        addFillUp(t, "Clio", 2400, 25, true, "Paul");
        TForm_chauffeur w(*t.ctx);
        QCOMPARE(listed(w.liste_chauffeurs), QStringList({"Paul|Clio|500|500|      5,00|      5,00|      5,00"}));
    }

    void deleteRemovesTheDriverEverywhere()
    {
        test::TestContext t;
        addDriversLogbook(t);
        // The extra vehicle's usual driver is " Paul " with blanks, to show that deletion matches
        // trimmed names.
        addVehicle(t, "Kangoo", " Paul ");
        TForm_chauffeur w(*t.ctx);

        w.supprClick();
        // Deleting with nothing selected shows message 70.
        QCOMPARE(t.prompts.messages, QStringList{messageText(70, false)});

        select(w.liste_chauffeurs, "Paul", "Clio");
        w.supprClick();  // answered no
        QCOMPARE(t.prompts.questions, QStringList{"Voulez vous supprimer le chauffeur Paul ?"});
        QCOMPARE(w.liste_chauffeurs->topLevelItemCount(), 3);
        QVERIFY(driversOf(t, "PLEINS").contains("Paul"));

        t.prompts.answers = {true};
        // Paul is cleared from every fill-up and from both vehicles he is usual driver of,
        // blank-padded or not. Only Marie's line is left, and the records themselves stay.
        w.supprClick();
        QCOMPARE(listed(w.liste_chauffeurs).size(), 1);
        QVERIFY(listed(w.liste_chauffeurs).first().startsWith("Marie|"));
        QCOMPARE(driversOf(t, "PLEINS"), QStringList({"Marie", "<null>", "<null>", "Marie", "<null>", "<null>"}));
        QCOMPARE(driversOf(t, "VEHICULES"), QStringList({"Marie", "Lucie", "<null>"}));
        // The driver's reminder is not the logbook's: it stays.
        QCOMPARE(t.rows("SELECT VEHICULE FROM ALERTES"), QList<QStringList>{{"Paul"}});
    }

    void renameChecks_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");  // empty: renamed
        // Input is trimmed first: " Paul " is the same name (73), "  " is blank (72). A clash is
        // found among other logbook drivers and among vehicles' usual drivers, with case ignored
        // (71). Changing only the case of the own name is allowed.
        QTest::newRow("blank") << "  " << messageText(72, false);
        QTest::newRow("the same name") << " Paul " << messageText(73, false);
        QTest::newRow("another driver of the logbook") << "Marie" << messageText(71, false);
        QTest::newRow("another driver in another case") << "MARIE" << messageText(71, false);
        QTest::newRow("a vehicle's usual driver") << "Lucie" << messageText(71, false);
        QTest::newRow("own name in another case") << "PAUL" << "";
        QTest::newRow("a new name with a quote") << "  Paul d'Arc " << "";
        QTest::newRow("not Windows-1252") << QString::fromUtf8("Paweł")
                                          << QString::fromUtf8("Le texte « Paweł » contient des caractères que Kilotrak "
                                                               "ne peut pas enregistrer : ł");
    }

    void renameChecks()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        test::TestContext t;
        addDriversLogbook(t);
        // "Paul " with a trailing blank is renamed along with Paul's fill-ups. On refusal it stays
        // exactly as stored.
        addVehicle(t, "Kangoo", "Paul ");
        t.session.nameUnderEdit = "Paul";
        TForm_nouveauc w(*t.ctx);
        QCOMPARE(w.nom_chauffeur->text(), QString("Paul"));
        QCOMPARE(w.nom_chauffeur->maxLength(), 20);
        w.nom_chauffeur->setText(typed);
        w.LMDShapeButton1Click();
        QCOMPARE(t.prompts.messages, message.isEmpty() ? QStringList() : QStringList{message});
        // On success each of Paul's fill-ups carries the trimmed new name; on refusal it keeps
        // "Paul".
        const QString renamed = message.isEmpty() ? typed.trimmed() : QString("Paul");
        QCOMPARE(driversOf(t, "PLEINS"), QStringList({"Marie", renamed, renamed, "Marie", renamed, renamed}));
        QCOMPARE(driversOf(t, "VEHICULES"),
                 QStringList({"Marie", "Lucie", message.isEmpty() ? renamed : QString("Paul ")}));
        QCOMPARE(w.result(), message.isEmpty() ? int(QDialog::Accepted) : int(QDialog::Rejected));
        // The reminder naming Paul is never renamed, whether the rename succeeds or is refused.
        QCOMPARE(t.rows("SELECT VEHICULE FROM ALERTES"), QList<QStringList>{{"Paul"}});
    }

    void renameFromTheListRefillsIt()
    {
        test::TestContext t;
        addDriversLogbook(t);
        TForm_chauffeur w(*t.ctx);
        // Rename with nothing selected shows message 70; the messages are cleared so the later
        // check sees only new ones.
        w.Renomme1Click();
        QCOMPARE(t.prompts.messages, QStringList{messageText(70, false)});
        t.prompts.messages.clear();

        select(w.liste_chauffeurs, "Marie", "Clio");
        t.prompts.answers = {true};
        QString shownName;
        // Records the name the window opened with, then renames to Marion and returns the dialog's
        // result as the modal result.
        w.runModal = [&](QDialog& dialog) {
            auto& name = dynamic_cast<TForm_nouveauc&>(dialog);
            shownName = name.nom_chauffeur->text();
            name.nom_chauffeur->setText("Marion");
            name.LMDShapeButton1Click();
            return dialog.result();
        };
        w.Renomme1Click();
        QCOMPARE(t.prompts.questions, QStringList{"Voulez vous renommer le chauffeur Marie ?"});
        QCOMPARE(shownName, QString("Marie"));
        QCOMPARE(t.prompts.messages, QStringList());
        // The refilled list ends with Marion's line on the Clio, keeping Marie's 600 km.
        QVERIFY(listed(w.liste_chauffeurs).last().startsWith("Marion|Clio|600|"));
    }

    void columnLayout()
    {
        test::TestContext t;
        {
            TForm_chauffeur w(*t.ctx);
            QCOMPARE(w.liste_chauffeurs->header()->sectionSize(0), 120);
            w.liste_chauffeurs->header()->resizeSection(0, 150);
            // Escape closes the window without saving the column widths.
            QTest::keyClick(&w, Qt::Key_Escape);
            QVERIFY(!t.store->keyExists("Grid/List_driver"));
            // The OK button saves each column as "title,width" under the key Grid/List_driver. The
            // next window opened with the same store restores width 150.
            w.LMDShapeButton1Click();
            QCOMPARE(t.store->readString("Grid/List_driver", "0"), std::optional<QString>("Chauffeur,150"));
            QCOMPARE(t.store->readString("Grid/List_driver", "6"), std::optional<QString>("Moyenne,50"));
        }
        TForm_chauffeur again(*t.ctx);
        QCOMPARE(again.liste_chauffeurs->header()->sectionSize(0), 150);

        test::TestContext scaled;
        // Column 6 goes from its stored 50 to 80, the same 1.6 ratio as the 100 → 160 noted here.
        scaled.settings.scale = true;  // 1280 pixels wide: 100 -> 160
        TForm_chauffeur w(*scaled.ctx);
        QCOMPARE(w.liste_chauffeurs->header()->sectionSize(0), 160);
        QCOMPARE(w.liste_chauffeurs->header()->sectionSize(6), 80);
    }
};

QTEST_MAIN(TestDrivers)
#include "test_drivers.moc"
