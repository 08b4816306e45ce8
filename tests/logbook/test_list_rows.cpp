// The rows of the logbook list: the consumption walk over the listed records and the
// descriptions of maintenance and expenses.

#include "logbook/list_rows.h"

#include <QTest>

#include <algorithm>

using namespace kt;

namespace {

using Records = QList<LogbookRecord>;

// Builds a kind 1 fill-up at 1,50 a litre. The amount is volume × 1.5, so 30 L gives 45,00, and
// there is no amount when the volume is missing. vidange holds the tank state: 1 for full, 0 for
// partial.
LogbookRecord fill(std::optional<qint64> km, std::optional<double> volume, bool full = true)
{
    // Shared across all calls, so each record gets a new, higher key for the whole run.
    static int key = 0;
    LogbookRecord r;
    r.key = ++key;
    r.kind = 1;
    r.odometer = km;
    r.date = QDate(2025, 6, 1);
    r.volume = volume;
    r.price = 1.5;
    r.amount = volume ? std::optional<double>(*volume * 1.5) : std::nullopt;
    r.vidange = full ? 1 : 0;
    return r;
}

// A full tank after a fill-up that was never recorded.
LogbookRecord afterMissed(std::optional<qint64> km, std::optional<double> volume)
{
    LogbookRecord r = fill(km, volume);
    r.vidange = 2;
    return r;
}

// Builds a kind 2 maintenance. Here vidange holds the oil change flag, and the three filter flags
// choose the names listed after it.
LogbookRecord maintenance(bool oil, int huile, int air, int gas, const QString& comment)
{
    LogbookRecord r;
    r.kind = 2;
    r.odometer = 5000;
    r.date = QDate(2025, 7, 14);
    r.amount = 120;
    r.vidange = oil;
    r.filtreHuile = huile;
    r.filtreAir = air;
    r.filtreGas = gas;
    r.comment = comment;
    return r;
}

// Builds a kind 3 expense of 8,40, whose description combines the category and the comment in
// brackets.
LogbookRecord expense(const QString& category, const QString& comment)
{
    LogbookRecord r;
    r.kind = 3;
    r.odometer = 5000;
    r.date = QDate(2025, 7, 14);
    r.amount = 8.4;
    r.category = category;
    r.comment = comment;
    return r;
}

// French currency puts a no-break space before the euro sign.
const QString kEuro = QStringLiteral("\u00a0€");

}  // namespace

// Lets whole record lists go through QTest data columns and QFETCH.
Q_DECLARE_METATYPE(Records)

class TestListRows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A ListFormat given no locale then formats as French, with decimal commas and dd/MM/yyyy
    // dates, even in the English rows.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }

    // Records are given by increasing odometer; row shows the one at index (in that order).
    void rows_data()
    {
        QTest::addColumn<Records>("records");
        QTest::addColumn<bool>("english");
        QTest::addColumn<bool>("miles");
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("first fill-up")
            << Records{fill(1000, 30)} << false << false << 0
            << QStringList{"1000", "01/06/2025", "Premier plein - Prix du Litre : 1,500" + kEuro, "45,00" + kEuro};
        // Measured from the 1000 tank, (10 + 15 + 20) L over 500 km is 9,00 L/100 km. The amount
        // covers only this fill's 20 L × 1,50.
        QTest::newRow("partials 10 + 15 then 20 over 500 km")
            << Records{fill(1000, 30), fill(1200, 10, false), fill(1300, 15, false), fill(1500, 20)} << false << false << 3
            << QStringList{"1500", "01/06/2025",
                           "Plein :     9,00 Litres / 100 Kms (500 Kms) - Prix du Litre : 1,500" + kEuro, "30,00" + kEuro};
        // The distance stays 500 with no conversion: 45 L / 500 = 0,09 per mile.
        QTest::newRow("same in miles")
            << Records{fill(1000, 30), fill(1200, 10, false), fill(1300, 15, false), fill(1500, 20)} << true << true << 3
            << QStringList{"1500", "01/06/2025",
                           "Fill up :     0,09 Liters / Mile (500 Miles) - Price of Liter : 1,500" + kEuro, "30,00" + kEuro};
        // The 10 L bought before the first full tank is dropped. From 200, (5 + 20) L over 500 km
        // gives 5,00.
        QTest::newRow("partials before the first full tank are not counted")
            << Records{fill(100, 10, false), fill(200, 30), fill(300, 5, false), fill(700, 20)} << false << false << 3
            << QStringList{"700", "01/06/2025",
                           "Plein :     5,00 Litres / 100 Kms (500 Kms) - Prix du Litre : 1,500" + kEuro, "30,00" + kEuro};
        QTest::newRow("partial row")
            << Records{fill(100, 10, false)} << false << false << 0
            << QStringList{"100", "01/06/2025", "Plein incomplet (10,00 Litres)", "15,00" + kEuro};
        // A zero distance gives 0,00 rather than a division error.
        QTest::newRow("same odometer as the previous full tank")
            << Records{fill(1000, 30), fill(1000, 20)} << false << false << 1
            << QStringList{"1000", "01/06/2025",
                           "Plein :     0,00 Litres / 100 Kms (0 Kms) - Prix du Litre : 1,500" + kEuro, "30,00" + kEuro};
        // A fill-up without volume shows Inconnu for its date and has no amount.
        QTest::newRow("volume missing")
            << Records{fill(1000, 30), fill(1500, std::nullopt)} << false << false << 1
            << QStringList{"1500", "Inconnu", "Plein incorrect à supprimer", ""};
        // The broken 1500 record still starts the next measure, so 30 L over 500 km gives 6,00
        // rather than 30 over 1000.
        QTest::newRow("volume missing is still the previous full tank")
            << Records{fill(1000, 30), fill(1500, std::nullopt), fill(2000, 30)} << false << false << 2
            << QStringList{"2000", "01/06/2025",
                           "Plein :     6,00 Litres / 100 Kms (500 Kms) - Prix du Litre : 1,500" + kEuro, "45,00" + kEuro};
        QTest::newRow("odometer missing leaves the walk as it was")
            << Records{fill(std::nullopt, 30), fill(1000, 30), fill(1500, 30)} << true << false << 0
            << QStringList{"Unknown", "Unknown", "Incorrect fill up (to be deleted)", ""};
        // The 40 L tank after the gap gets no consumption figure, and its amount is 40 × 1,50 =
        // 60,00.
        QTest::newRow("after a missed fill-up: no consumption over the gap")
            << Records{fill(1000, 30), fill(1200, 10, false), afterMissed(1900, 40)} << false << false << 2
            << QStringList{"1900", "01/06/2025", "Plein après oubli - Prix du Litre : 1,500" + kEuro, "60,00" + kEuro};
        QTest::newRow("after a missed fill-up, English")
            << Records{fill(1000, 30), afterMissed(1900, 40)} << true << false << 1
            << QStringList{"1900", "01/06/2025", "Full tank after a missed fill-up - Price of Liter : 1,500" + kEuro,
                           "60,00" + kEuro};
        QTest::newRow("after a missed fill-up as the first full tank")
            << Records{afterMissed(1900, 40)} << false << false << 0
            << QStringList{"1900", "01/06/2025", "Plein après oubli - Prix du Litre : 1,500" + kEuro, "60,00" + kEuro};
        // With no volume there is no amount, so it shows Erreur, while the description still
        // appears.
        QTest::newRow("after a missed fill-up without volume")
            << Records{fill(1000, 30), afterMissed(1900, std::nullopt)} << false << false << 1
            << QStringList{"1900", "01/06/2025", "Plein après oubli - Prix du Litre : 1,500" + kEuro, "Erreur"};
        // The partial before the gap belongs to no measure; the next starts at 1900.
        QTest::newRow("the next measure starts at the missed fill-up")
            << Records{fill(1000, 30), fill(1200, 10, false), afterMissed(1900, 40), fill(2000, 5, false),
                       fill(2400, 25)} << false << false << 4
            << QStringList{"2400", "01/06/2025",
                           "Plein :     6,00 Litres / 100 Kms (500 Kms) - Prix du Litre : 1,500" + kEuro, "37,50" + kEuro};
        // The record without an odometer is skipped, so the measure starts at 1000: 30 L over 500
        // km is 6,00.
        QTest::newRow("after a missed fill-up without odometer leaves the walk as it was")
            << Records{afterMissed(std::nullopt, 40), fill(1000, 30), fill(1500, 30)} << false << false << 2
            << QStringList{"1500", "01/06/2025",
                           "Plein :     6,00 Litres / 100 Kms (500 Kms) - Prix du Litre : 1,500" + kEuro, "45,00" + kEuro};
        QTest::newRow("expense with category and comment")
            << Records{expense("Péage", "A6")} << false << false << 0
            << QStringList{"5000", "14/07/2025", "Dépense : Péage (A6)", "8,40" + kEuro};
        // Without a category, the "Dépense : " part is left out and the comment keeps its leading
        // space.
        QTest::newRow("expense without category")
            << Records{expense("", "A6")} << false << false << 0
            << QStringList{"5000", "14/07/2025", " (A6)", "8,40" + kEuro};
        QTest::newRow("maintenance without oil change shows its comment")
            << Records{maintenance(false, 1, 0, 0, "Pneus")} << false << false << 0
            << QStringList{"5000", "14/07/2025", "Pneus", "120,00" + kEuro};
        // With an oil change, the comment is not shown and the filters whose flags are set are
        // listed instead.
        QTest::newRow("oil change with oil and fuel filters")
            << Records{maintenance(true, 1, 0, 1, "ignored")} << false << false << 0
            << QStringList{"5000", "14/07/2025", "Vidange (Filtres : Huile, Essence)", "120,00" + kEuro};
        // A single filter takes the singular label.
        QTest::newRow("oil change with one filter, English")
            << Records{maintenance(true, 0, 1, 0, "")} << true << false << 0
            << QStringList{"5000", "14/07/2025", "Oil changed (Filter : Air)", "120,00" + kEuro};
    }

    void rows()
    {
        QFETCH(Records, records);
        QFETCH(bool, english);
        QFETCH(bool, miles);
        QFETCH(int, index);
        // Because of the reversal, index counts from the oldest record: with four records, index 3
        // is rows[0].
        std::reverse(records.begin(), records.end());  // the list gets them by decreasing odometer
        ListFormat format;
        format.english = english;
        format.distance = miles ? DistanceUnit::Miles : DistanceUnit::Kilometres;
        const QList<ListRow> rows = buildListRows(records, format);
        // There is one row per record, in the order given.
        QCOMPARE(rows.size(), records.size());
        const ListRow& row = rows[records.size() - 1 - index];
        QTEST((QStringList{row.odometer, row.date, row.description, row.amount}), "expected");
    }

    void datesShowTheCentury_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("date");
        // Each locale's short date keeps the four-digit year, and US English also drops the
        // leading zeros.
        QTest::newRow("French") << QLocale(QLocale::French, QLocale::France) << "01/06/2025";
        QTest::newRow("US English") << QLocale(QLocale::English, QLocale::UnitedStates) << "6/1/2025";
        QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << "01.06.2025";
    }

    void datesShowTheCentury()
    {
        ListFormat format;
        QFETCH(QLocale, locale);
        format.locale = locale;
        QTEST(buildListRows({fill(1000, 30)}, format).first().date, "date");
    }

    void negativeAmountsReadWithASign_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("expected");
        // Both put the minus sign first, and in en_US it comes before the dollar sign.
        QTest::newRow("fr_FR") << QLocale(QLocale::French, QLocale::France) << QString::fromUtf8("-4,50\u00a0€");
        QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates) << QString("-$4.50");
    }

    void negativeAmountsReadWithASign()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, expected);
        ListFormat format;
        format.locale = locale;
        LogbookRecord refund = expense("Assurance", "");
        refund.amount = -4.5;
        QCOMPARE(buildListRows({refund}, format).first().amount, expected);
    }

    // An expense with no amount, date or odometer shows Erreur in each field, whereas fill-ups
    // with a missing odometer show Inconnu. A fill-up without a price shows Erreur in place of the
    // price.
    void emptyFieldsShowError()
    {
        LogbookRecord r = expense("Assurance", "");
        r.amount.reset();
        r.date = QDate();
        r.odometer.reset();
        LogbookRecord first = fill(1000, 30);
        first.price.reset();
        const QList<ListRow> rows = buildListRows({r, first}, ListFormat{});
        QCOMPARE(rows[0].odometer, QString("Erreur"));
        QCOMPARE(rows[0].date, QString("Erreur"));
        QCOMPARE(rows[0].amount, QString("Erreur"));
        QCOMPARE(rows[1].description, QString("Premier plein - Prix du Litre : Erreur"));
    }
};

QTEST_GUILESS_MAIN(TestListRows)
#include "test_list_rows.moc"
