// The printed reminder list, built without a window from the database as the command line
// builds it: the title per display mode and subject filter, the column titles, one row per
// listed reminder in its three columns; rendered to PDF and read back with pdftotext.

#include "alerts/alert_report.h"
#include "core/regional_format.h"
#include "tests/support/fixture.h"
#include "tests/support/pdf_text.h"

#include <QMap>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace kt;
using kt::test::PdfLine;
using kt::test::PdfPage;
using kt::test::PdfWord;

namespace {

void addAlert(test::TestContext& t, const QString& subject, const QString& name, int kind, const QVariant& reading,
              const QVariant& period, const QVariant& date, const QVariant& months)
{
    t.db->execute("INSERT INTO ALERTES (VEHICULE, NOM, TYPE, NEXT_KILOMETRAGE, FREQ_KILO, NEXT_DATE, FREQ_MOIS)"
                  " VALUES (?, ?, ?, ?, ?, ?, ?)",
                  {subject, name, kind, reading, period, date, months});
}

// Today is 15 March 2026. Clio has reached 10,000 km and warns 1,000 km or 2 months ahead.
void seed(test::TestContext& t)
{
    t.db->execute("INSERT INTO VEHICULES (NOM, ALERTE_MOIS, ALERTE_KILO) VALUES ('Clio', 2, 1000)");
    t.db->execute("INSERT INTO PLEINS (VEHICULE, TYPE_PLEIN, KILOMETRAGE, DATE1) VALUES ('Clio', 1, 10000, ?)",
                  {QDate(2026, 1, 10)});
    addAlert(t, "Paul", "Permis", 52, {}, {}, QDate(2026, 4, 1), {});        // within the drivers' 2 months
    addAlert(t, "Clio", "Pneus", 11, 9000, 500, {}, {});                     // overdue by 1,000
    addAlert(t, "Clio", "Courroie", 12, 50000, {}, {}, {});                  // far off
    addAlert(t, "Anne", "Visite", 51, {}, {}, QDate(2027, 1, 1), 12);        // far off
    addAlert(t, "Clio", "Contrôle | technique", 22, {}, {}, QDate(2026, 12, 1), {});  // far off
}

report::RenderOptions options()
{
    report::RenderOptions o;
    o.locale = QLocale();
    o.dateFormat = shortDateFormat(o.locale);
    o.printDate = QDate(2026, 3, 15);
    return o;
}

AlertListSetup setup(bool all, int filter, bool english)
{
    AlertListSetup s;
    s.mode = all ? AlertMode::All : AlertMode::Imminent;
    s.filter = AlertSubjectFilter(filter);
    s.english = english;
    s.today = QDate(2026, 3, 15);
    return s;
}

// The words on the height of the line holding text, left to right, with their left edges.
QList<PdfWord> rowOf(const PdfPage& page, const QString& text)
{
    QList<PdfWord> found;
    const PdfLine* anchor = page.find(text);
    if (!anchor)
        return found;
    for (const PdfLine& line : page.lines)
        if (qAbs(line.box.top() - anchor->box.top()) < 2.0)
            found << line.words;
    std::sort(found.begin(), found.end(), [](const PdfWord& a, const PdfWord& b) { return a.box.left() < b.box.left(); });
    return found;
}

QString joined(const QList<PdfWord>& words)
{
    QStringList texts;
    for (const PdfWord& w : words)
        texts << w.text;
    return texts.join(' ');
}

// The first word at or right of x points, left of limit.
QString columnText(const QList<PdfWord>& words, double x, double limit)
{
    QStringList texts;
    for (const PdfWord& w : words)
        if (w.box.left() >= x - 1.0 && w.box.left() < limit)
            texts << w.text;
    return texts.join(' ');
}

}  // namespace

class TestAlertReport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void printedList_data()
    {
        QTest::addColumn<bool>("all");
        QTest::addColumn<int>("filter");
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("labels");
        QTest::addColumn<QStringList>("rows");  // subject|name|status

        QTest::newRow("fr imminent, all subjects")
            << false << 0 << false << "Liste des alertes imminentes (Toutes)" << "Véhic./Chauf. Alerte Commentaires"
            << QStringList{"Clio|Pneus|depuis 1000 Kms", "Paul|Permis|le 01/04/2026"};
        QTest::newRow("fr all, vehicles")
            << true << 1 << false << "Liste des alertes (Véhicules)" << "Véhicule Alerte Commentaires"
            << QStringList{"Clio|Pneus|depuis 1000 Kms", "Clio|Courroie|dans 40000 Kms",
                           "Clio|Contrôle | technique|le 01/12/2026"};
        QTest::newRow("en all, drivers")
            << true << 2 << true << "List of reminders (Drivers)" << "Driver Reminder Comments"
            << QStringList{"Anne|Visite|due by 01/01/2027", "Paul|Permis|due by 01/04/2026"};
        QTest::newRow("en imminent, vehicles")
            << false << 1 << true << "List of active reminders (Vehicles)" << "Vehicle Reminder Comments"
            << QStringList{"Clio|Pneus|due at 1000 Kms"};
    }

    void printedList()
    {
        QFETCH(bool, all);
        QFETCH(int, filter);
        QFETCH(bool, english);
        QFETCH(QString, title);
        QFETCH(QString, labels);
        QFETCH(QStringList, rows);
        test::TestContext t;
        seed(t);
        const auto run = buildAlertListReport(*t.db, setup(all, filter, english), options());
        QVERIFY(run);
        QCOMPARE(run->report().reportTemplate().name, QString("Report_Alerte"));
        QTemporaryDir dir;
        const QString path = dir.filePath("alertes.pdf");
        QString error;
        QVERIFY2(report::writePdf(run->report(), path, &error), qPrintable(error));

        const QList<PdfPage> pages = test::readPdf(path);
        QCOMPARE(pages.size(), 1);
        const PdfPage& page = pages[0];
        QVERIFY(qAbs(page.size.width() - 612) < 1 && qAbs(page.size.height() - 792) < 1);  // portrait letter
        QVERIFY2(page.find(title), qPrintable(page.texts().join('\n')));
        QCOMPARE(joined(rowOf(page, labels.section(' ', 1, 1))), labels);

        // Each row under its column: subject at 0.43 in, name at 2.04 in, status at 4.48 in.
        const double subjectX = 0.43 * 72, nameX = 2.04 * 72, statusX = 4.48 * 72;
        QMap<double, QString> namesDown;  // by height on the page
        for (const QString& row : rows) {
            const QStringList parts = row.split('|');
            const QString name = parts.mid(1, parts.size() - 2).join('|');
            const QList<PdfWord> words = rowOf(page, name.section(' ', 0, 0));
            QVERIFY2(!words.isEmpty(), qPrintable(row));
            QCOMPARE(columnText(words, subjectX, nameX - 2), parts.first());
            QCOMPARE(columnText(words, nameX, statusX - 2), name);
            QCOMPARE(columnText(words, statusX, 1000), parts.last());
            namesDown.insert(words.first().box.top(), name);
        }
        // In the list's order, and nothing else: the column titles and the rows are the body.
        QStringList listed;
        for (const ListedAlert& a : listAlerts(*t.db, setup(all, filter, english).mode, AlertSubjectFilter(filter),
                                               QDate(2026, 3, 15), english, DistanceUnit::Kilometres))
            listed << displayedName(a.row, english);
        QCOMPARE(namesDown.values(), listed);
        QSet<int> bodyLines;
        for (const PdfLine& line : page.lines)
            if (line.box.top() > 1.46 * 72 && line.box.top() < 9.81 * 72)
                bodyLines.insert(qRound(line.box.top()));
        QCOMPARE(bodyLines.size(), int(rows.size()) + 1);
    }

    // With nothing listed, there is nothing to print.
    void emptyListPrintsNothing_data()
    {
        QTest::addColumn<bool>("seeded");
        QTest::addColumn<bool>("all");
        QTest::addColumn<int>("filter");
        QTest::newRow("no reminder") << false << true << 0;
        QTest::newRow("none due among the drivers") << true << false << 2;
    }

    void emptyListPrintsNothing()
    {
        QFETCH(bool, seeded);
        QFETCH(bool, all);
        QFETCH(int, filter);
        test::TestContext t;
        if (seeded) {
            seed(t);
            t.db->execute("DELETE FROM ALERTES WHERE NOM = 'Permis'");
        }
        QVERIFY(!buildAlertListReport(*t.db, setup(all, filter, false), options()));
    }
};

QTEST_MAIN(TestAlertReport)
#include "test_alert_report.moc"
