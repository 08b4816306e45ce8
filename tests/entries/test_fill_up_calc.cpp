// Completion of volume, price and amount; consumption and cost of a full tank; their labels.

#include "entries/fill_up_calc.h"
#include "entries/fill_up_texts.h"

#include <QLocale>
#include <QTest>

using namespace kt;

// Lets LabelChange serve as a data column and a QTEST value.
Q_DECLARE_METATYPE(kt::LabelChange)

class TestFillUpCalc : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // French as default locale makes numbers come out with a decimal comma, such as 10,00, which
    // the label tests expect.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }

    void completion_data()
    {
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("volume");
        QTest::addColumn<double>("amount");
        QTest::addColumn<double>("expectedPrice");
        QTest::addColumn<double>("expectedVolume");
        QTest::addColumn<double>("expectedAmount");
        QTest::addColumn<int>("passes");
        // -1 marks an empty field. 1.5 × 30 = 45, and an amount 0.04 or 0.05 away from it is kept
        // as typed, in one pass.
        QTest::newRow("amount within 0.05 stays") << 1.5 << 30.0 << 45.04 << 1.5 << 30.0 << 45.04 << 1;
        QTest::newRow("amount 0.05 below stays") << 1.5 << 30.0 << 44.95 << 1.5 << 30.0 << 44.95 << 1;
        // Off by 0.10 the amount is replaced by 45.0 and the result takes 3 passes; an empty
        // amount is simply computed, in 2.
        QTest::newRow("amount off by 0.10 replaced") << 1.5 << 30.0 << 45.10 << 1.5 << 30.0 << 45.0 << 3;
        QTest::newRow("amount missing") << 1.5 << 30.0 << -1.0 << 1.5 << 30.0 << 45.0 << 2;
        // A missing volume is 45 / 1.5 = 30 and a missing price is 45 / 30 = 1.5; a zero divisor
        // leaves the missing figure empty instead.
        QTest::newRow("volume from amount / price") << 1.5 << -1.0 << 45.0 << 1.5 << 30.0 << 45.0 << 2;
        QTest::newRow("price 0 leaves the volume empty") << 0.0 << -1.0 << 45.0 << 0.0 << -1.0 << 45.0 << 1;
        QTest::newRow("price from amount / volume") << -1.0 << 30.0 << 45.0 << 1.5 << 30.0 << 45.0 << 2;
        QTest::newRow("volume 0 leaves the price empty") << -1.0 << 0.0 << 45.0 << -1.0 << 0.0 << 45.0 << 1;
        // With two figures empty nothing can be derived and the inputs come back unchanged.
        QTest::newRow("price emptied with amount emptied: nothing") << -1.0 << 30.0 << -1.0 << -1.0 << 30.0 << -1.0 << 1;
        QTest::newRow("one value only: nothing") << 1.5 << -1.0 << -1.0 << 1.5 << -1.0 << -1.0 << 1;
    }

    void completion()
    {
        QFETCH(double, price);
        QFETCH(double, volume);
        QFETCH(double, amount);
        CalculInput in;
        // The figures are price, volume, amount and odometer reading, in that order.
        in.figures = {price, volume, amount, 1000};
        const CalculResult out = calcul(in);
        QTEST(out.figures.price, "expectedPrice");
        QTEST(out.figures.volume, "expectedVolume");
        QTEST(out.figures.amount, "expectedAmount");
        QTEST(out.passes, "passes");
    }

    void consumption_data()
    {
        QTest::addColumn<int>("distanceUnit");
        QTest::addColumn<int>("volumeUnit");
        QTest::addColumn<int>("vidange");
        QTest::addColumn<qint64>("reading");
        QTest::addColumn<double>("volume");
        QTest::addColumn<LabelChange>("label");
        QTest::addColumn<double>("consumption");
        QTest::addColumn<double>("cost");  // -1: no cost written
        // Reference full tank at 150, partial fill-ups of 20 and 15 between, 40 at 900, price 1.5.
        QTest::newRow("km and litres") << 0 << 0 << 1 << qint64(900) << 40.0 << LabelChange::Value << 10.0 << 0.15;
        // With miles or gallons the factor is 1, so the same figures give 75 / 750 = 0.1 per unit
        // of distance, and the cost is unchanged.
        QTest::newRow("miles: F = 1") << 1 << 0 << 1 << qint64(900) << 40.0 << LabelChange::Value << 0.1 << 0.15;
        QTest::newRow("gallons: F = 1") << 0 << 1 << 1 << qint64(900) << 40.0 << LabelChange::Value << 0.1 << 0.15;
        // A partial fill-up measures nothing: the label is plain and no cost is written.
        QTest::newRow("partial fill-up: plain, no cost") << 0 << 0 << 0 << qint64(900) << 40.0 << LabelChange::Plain << 0.0 << -1.0;
        // A reading equal to the reference leaves no distance, so the label keeps what it showed.
        QTest::newRow("reading at the reference: kept") << 0 << 0 << 1 << qint64(150) << 40.0 << LabelChange::Keep << 0.0 << -1.0;
        // The 750 km since the reference ran partly on a fill-up that was never recorded.
        QTest::newRow("full tank after a missed fill-up: plain, no cost")
            << 0 << 0 << 2 << qint64(900) << 40.0 << LabelChange::Plain << 0.0 << -1.0;
        // After a missed fill-up the label is plain whatever the reading, even one at the
        // reference.
        QTest::newRow("after a missed fill-up, any other reading too")
            << 1 << 0 << 2 << qint64(150) << 40.0 << LabelChange::Plain << 0.0 << -1.0;
    }

    void consumption()
    {
        QFETCH(int, distanceUnit);
        QFETCH(int, volumeUnit);
        CalculInput in;
        QFETCH(qint64, reading);
        QFETCH(double, volume);
        in.figures = {1.5, volume, 1.5 * volume, reading};
        in.referenceOdometer = 150;
        // The two partial fill-ups since the reference add their volume to this fill-up's own.
        in.partialVolume = 20 + 15;
        QFETCH(int, vidange);
        // Both flags are derived from the stored VIDANGE value.
        in.fullTank = isFullTank(vidange);
        in.afterMissed = startsAfterMissed(vidange);
        in.factor = consumptionFactor(DistanceUnit(distanceUnit), VolumeUnit(volumeUnit));
        const CalculResult out = calcul(in);
        QTEST(out.consumption, "label");
        QFETCH(double, consumption);
        if (out.consumption == LabelChange::Value)
            QVERIFY(qFuzzyCompare(out.consumptionValue, consumption));
        QFETCH(double, cost);
        QCOMPARE(out.cost.has_value(), cost != -1.0);
        if (out.cost)
            QVERIFY(qFuzzyCompare(*out.cost, cost));
        // A cost left beside the plain consumption would belong to no measure.
        QCOMPARE(out.costPlain, startsAfterMissed(vidange));
    }

    void vidangeOfTheWindows_data()
    {
        QTest::addColumn<bool>("full");
        QTest::addColumn<bool>("afterMissed");
        QTest::addColumn<int>("vidange");
        QTest::newRow("partial") << false << false << 0;
        // A ticked missed box without a full tank is dropped, and 0 is stored.
        QTest::newRow("partial, stale missed box") << false << true << 0;
        QTest::newRow("full") << true << false << 1;
        // Only a full tank after a missed fill-up stores 2.
        QTest::newRow("full after a missed fill-up") << true << true << 2;
    }

    void vidangeOfTheWindows()
    {
        QFETCH(bool, full);
        QFETCH(bool, afterMissed);
        QFETCH(int, vidange);
        QCOMPARE(vidangeOf(full, afterMissed), vidange);
        // What is stored reads back as what was ticked, and any non-zero flag as a full tank.
        QCOMPARE(isFullTank(vidange), full);
        QCOMPARE(startsAfterMissed(vidange), full && afterMissed);
    }

    void noReferenceOrEmptyVolume_data()
    {
        QTest::addColumn<int>("variant");
        QTest::addColumn<qint64>("reference");
        QTest::addColumn<double>("volume");
        QTest::addColumn<qint64>("reading");
        QTest::addColumn<LabelChange>("label");
        // Variant 0 is entry and 1 is editing, and a reference of 0 is none. With no reference,
        // entry shows the plain label while editing keeps the old one; an empty reading gives
        // plain in both.
        QTest::newRow("entry, no reference") << 0 << qint64(0) << 40.0 << qint64(900) << LabelChange::Plain;
        QTest::newRow("editing, no reference") << 1 << qint64(0) << 40.0 << qint64(900) << LabelChange::Keep;
        QTest::newRow("entry, reading empty") << 0 << qint64(150) << 40.0 << qint64(-1) << LabelChange::Plain;
        QTest::newRow("editing, reading empty") << 1 << qint64(150) << 40.0 << qint64(-1) << LabelChange::Plain;
        // In editing, a reading below the reference also keeps the label.
        QTest::newRow("editing, reading below reference") << 1 << qint64(950) << 40.0 << qint64(900) << LabelChange::Keep;
    }

    void noReferenceOrEmptyVolume()
    {
        QFETCH(int, variant);
        CalculInput in;
        QFETCH(qint64, reference);
        QFETCH(double, volume);
        QFETCH(qint64, reading);
        in.variant = CalculVariant(variant);
        // An amount of 60 matches 1.5 × 40, so completion changes nothing here.
        in.figures = {1.5, volume, 60.0, reading};
        in.referenceOdometer = reference;
        QTEST(calcul(in).consumption, "label");
    }

    void editingPricesTheCostWithTheReferenceTank()
    {
        CalculInput in;
        // 50 litres over 1000 - 500 = 500 km give 10 per 100 km.
        in.figures = {1.60, 50.0, 80.0, 1000};
        in.referenceOdometer = 500;
        in.variant = CalculVariant::Editing;
        in.referencePrice = 1.40;
        const CalculResult edited = calcul(in);
        QVERIFY(qFuzzyCompare(edited.consumptionValue, 10.0));
        // Editing prices the cost with the reference tank's 1.40, giving 50 × 1.40 / 500 = 0.14;
        // entry uses this fill-up's own 1.60 and gives 50 × 1.60 / 500 = 0.16.
        QVERIFY(qFuzzyCompare(*edited.cost, 0.14));
        in.variant = CalculVariant::Entry;
        QVERIFY(qFuzzyCompare(*calcul(in).cost, 0.16));
    }

    void labels()
    {
        UnitSet fr;
        // The default UnitSet gives the French kilometre and litre texts; the spacing inside each
        // string is part of what is compared.
        QCOMPARE(consumptionText(fr, 10.0), QString("Consommation : 10,00    Litres / 100 Kms"));
        QCOMPARE(costText(fr, 0.15), QString("Prix de revient au Km (pour ce plein) : 0,15    €"));
        QCOMPARE(distanceText(fr, 750), QString("Kms parcourus depuis le dernier plein : 750"));
        QCOMPARE(consumptionPlainText(false), QString("Consommation :"));
        // The third field chooses the language: true gives English texts and false French, as the
        // other sets below show.
        UnitSet miles{DistanceUnit::Miles, VolumeUnit::Litres, true};
        QCOMPARE(consumptionText(miles, 0.1), QString("Fuel comsumption : 0,10     Liters / Mile"));
        QCOMPARE(distanceText(miles, 750), QString("Total distance since last fill up (Miles) : 750"));
        QCOMPARE(costText(miles, 0.15), QString("Cost of 1 Mile (for this fill up) : 0,15    €"));
        // The bool of sinceText picks the language: false gives French and true English.
        QCOMPARE(sinceText(false, QDate(2026, 1, 31)), QString("Depuis le 31/01/2026"));
        // A locale whose short date has a two-digit year still shows the century.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        const QString us = sinceText(true, QDate(2026, 1, 31));
        // The French default is put back before comparing, since a failing QCOMPARE returns at
        // once and would leave later slots with the US locale.
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        QCOMPARE(us, QString("Since 1/31/2026"));
    }

    void messages()
    {
        UnitSet fr;
        // With kilometres the range message names the kilometrage, and with miles the odometer;
        // the bounds are shown as passed.
        QCOMPARE(odometerRangeMessage(fr, 0, 1000000), QString("Le kilometrage doit être compris entre 0 et 1000000"));
        UnitSet frMiles{DistanceUnit::Miles, VolumeUnit::Gallons, false};
        QCOMPARE(odometerRangeMessage(frMiles, 150, 1000000), QString("L'odomètre doit être compris entre 150 et 1000000"));
        // The volume unit appears in the price message, here Gallon.
        QCOMPARE(priceBlankMessage(frMiles), QString("Le prix du Gallon n'a pas été renseigné"));
        UnitSet en{DistanceUnit::Kilometres, VolumeUnit::Litres, true};
        QCOMPARE(odometerRangeMessage(en, 0, 1000000), QString("Odometer value must be  between 0 and 1000000"));
        QCOMPARE(volumeBlankMessage(en), QString("Number of Liters is blank"));
    }
};

QTEST_GUILESS_MAIN(TestFillUpCalc)
#include "test_fill_up_calc.moc"
