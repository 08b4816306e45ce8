// The band report engine on a small template of its own, rendered to PDF and read back with
// pdftotext: pagination with the header band on every page and the footer band once, memos
// that grow and push the next row (or run on over pages), the page footer, the connection
// protocol, the display formats; then the program's templates where they matter to every
// printout (names, page sizes, positions).

#include "platform/report/display_format.h"
#include "platform/report/report.h"
#include "platform/report/report_project.h"
#include "tests/support/pdf_text.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace kt;
using namespace kt::report;
using kt::test::PdfLine;
using kt::test::PdfPage;

namespace {

// PDF coordinates from pdftotext divided by this give inches, the unit the templates use.
constexpr double kPoints = 72.0;  // pdftotext's unit, per inch

// A row whose printed flag is false is refused by validateRow, so it is fetched but never drawn.
struct Row {
    QString name;
    double amount = 0.0;
    QString memo;
    bool printed = true;
};

// Rows from a list, recording the events the engine sends.
class ListConnection : public DataConnection {
public:
    // When params is given, next() publishes the running sum as the TOTAL parameter. Without it,
    // no total text is ever set.
    explicit ListConnection(QList<Row> rows, ReportParams* params = nullptr) : m_rows(std::move(rows)), m_params(params) {}

    void open() override
    {
        events << "open";
        // Resetting the index here lets a second render of the same report start again from the
        // first row.
        m_index = 0;
    }
    QList<Column> columns() override
    {
        events << "columns";
        // The columns must match the writes in getRow, in order: the default column first, then
        // Name, Amount and Memo.
        QList<Column> columns = defaultColumns();
        columns << Column{"Name", FieldType::String, 30, "Name", "Name"}
                << Column{"Amount", FieldType::Float, 20, "Amount", "Amount"}
                << Column{"Memo", FieldType::Memo, 0, "Memo", "Memo"};
        return columns;
    }
    void first() override
    {
        events << "first";
        // The total resets here as well as the index, so a repeat render does not add onto the
        // previous sum.
        m_total = 0.0;
    }
    bool eof() override { return m_index >= m_rows.size(); }
    // Indexes the current row, so it is only valid while eof() is false.
    bool validateRow() override { return m_rows[m_index].printed; }
    void getRow(RowWriter& row) override
    {
        events << "row";
        const Row& r = m_rows[m_index];
        // A placeholder value for the default column that comes first in columns().
        row.writeString("-");
        row.writeString(r.name);
        row.writeFloat(r.amount);
        row.writeMemo(r.memo);
        // The total grows only in getRow, so a row refused by validateRow is never counted.
        m_total += r.amount;
    }
    void next() override
    {
        ++m_index;
        // QString::arg prints the double in its shortest form: 25 numbered rows give 1.5 × 325 =
        // 487.5, printed as "Total 487.5".
        if (m_params)
            m_params->set("TOTAL", QString("Total %1").arg(m_total));
    }

    QStringList events;

private:
    QList<Row> m_rows;
    ReportParams* m_params;
    qsizetype m_index = 0;
    double m_total = 0.0;
};

Item textItem(double left, double top, double width, Source source, const QString& name, Align align = Align::Left)
{
    Item item;
    // The height is left at zero; the title and the memo set their own where they need one.
    item.box = QRectF(left, top, width, 0.0);
    item.source = source;
    item.name = name;
    item.align = align;
    return item;
}

PageFrame smallFrame()
{
    PageFrame frame;
    frame.name = "Frame";
    frame.header.size = QSizeF(5.0, 0.8);
    // The title box spans 0.5 to 4.5, so its centre is at 2.5 inches, as
    // titleWithLineBreakPrintsTwoCentredLines checks.
    Item title = textItem(0.5, 0.1, 4.0, Source::Parameter, "Imp_Titre", Align::Centre);
    title.box.setHeight(0.6);
    title.middle = true;
    frame.header.items = {title};
    frame.footer.size = QSizeF(5.0, 0.5);
    // The date item ends at 3.5 + 1.3 = 4.8 and is right-aligned there. The address line sits
    // lower, at 0.3 into the footer.
    frame.footer.items = {textItem(0.2, 0.1, 1.0, Source::PageNumber, "Page :"),
                          textItem(3.5, 0.1, 1.3, Source::PrintDate, QString(), Align::Right),
                          textItem(1.5, 0.3, 2.0, Source::WebAddress, QString(), Align::Centre)};
    return frame;
}

// A 5 x 4 inch page: the region runs from 0.9 to 3.4, the header band takes 0.3 of it.
ReportTemplate smallTemplate()
{
    ReportTemplate t;
    t.name = "Small";
    t.page = QSizeF(5.0, 4.0);
    t.headerAt = QPointF(0.0, 0.0);
    // The footer starts at 3.45, just below the region's bottom at 0.9 + 2.5 = 3.4.
    t.footerAt = QPointF(0.0, 3.45);
    t.region = QRectF(0.25, 0.9, 4.5, 2.5);
    Item heading = textItem(0.1, 0.05, 1.5, Source::Literal, "Heading");
    heading.font.bold = true;
    t.headerBand = Band{0.3, {heading, textItem(2.0, 0.05, 1.0, Source::Parameter, "label1")}};
    // The memo's right edge falls at 0.25 + 0.1 + 2.0 = 2.35 inches on the page, which is the wrap
    // limit growingMemoPushesTheNextRow checks.
    Item memo = textItem(0.1, 0.25, 2.0, Source::Field, "memo");
    memo.kind = ItemKind::Memo;
    memo.box.setHeight(0.15);
    t.detailBand = Band{0.45,
                        {textItem(0.1, 0.05, 1.5, Source::Field, "Name"),
                         textItem(2.0, 0.05, 1.0, Source::Field, "Amount", Align::Right), memo}};
    Item rule;
    rule.kind = ItemKind::Line;
    rule.box = QRectF(0.1, 0.05, 4.0, 0.0);
    // The footer band holds a horizontal rule and the "total" parameter, which ListConnection
    // fills in as TOTAL.
    t.footerBand = Band{0.45, {rule, textItem(0.1, 0.12, 3.0, Source::Parameter, "total")}};
    // Amount's "#0.00" display format is what turns 1234.567 into "1234,57" under the French
    // locale.
    t.view = DataView{"View", "Rows",
                      {DataViewField{"FieldName", FieldType::String, 30, QString(), "FieldName"},
                       DataViewField{"Name", FieldType::String, 30, QString(), "Name"},
                       DataViewField{"Amount", FieldType::Float, 20, "#0.00", "Amount"},
                       DataViewField{"Memo", FieldType::Memo, 0, QString(), "Memo"}}};
    return t;
}

QList<Row> numberedRows(int count)
{
    QList<Row> rows;
    for (int i = 1; i <= count; ++i)
        rows << Row{QString("Row%1").arg(i, 3, 10, QChar('0')), i * 1.5, QString()};
    return rows;
}

RenderOptions frenchOptions()
{
    RenderOptions options;
    options.locale = QLocale(QLocale::French, QLocale::France);
    options.dateFormat = "dd/MM/yyyy";
    // A fixed print date keeps the footer text predictable: "15/03/2026" with this date format.
    options.printDate = QDate(2026, 3, 15);
    return options;
}

struct Rendered {
    QList<PdfPage> pages;
    QString path;
};

Rendered renderPdf(Report& report, const QTemporaryDir& dir, const QString& name = "report.pdf")
{
    Rendered r;
    r.path = dir.filePath(name);
    QString error;
    // A failed write is only logged; the checks that follow then fail on whatever readPdf returns.
    if (!writePdf(report, r.path, &error))
        qWarning("writePdf: %s", qPrintable(error));
    r.pages = kt::test::readPdf(r.path);
    return r;
}

// Top of a line in inches from the top of its page.
double topOf(const PdfLine* line) { return line->box.top() / kPoints; }

}  // namespace

class TestReport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void longListRepeatsHeaderBandAndEndsWithFooterOnce()
    {
        QTemporaryDir dir;
        const PageFrame frame = smallFrame();
        const ReportTemplate t = smallTemplate();
        Report report(frame, t, frenchOptions());
        // The parameter names differ in case from the item names (Imp_Titre, label1), so these
        // lines also exercise case-insensitive lookup.
        report.params().set("imp_titre", "Title");
        report.params().set("LABEL1", "Amounts");
        ListConnection rows(numberedRows(25), &report.params());
        report.setConnection("Rows", &rows);
        const Rendered r = renderPdf(report, dir);

        // (2.5 - 0.3) / 0.45: four rows a page, seven pages for 25 rows.
        QCOMPARE(r.pages.size(), 7);
        QCOMPARE(r.pages[0].size, QSizeF(5.0 * kPoints, 4.0 * kPoints));
        int seen = 0;
        for (int p = 0; p < r.pages.size(); ++p) {
            const PdfPage& page = r.pages[p];
            const PdfLine* heading = page.find("Heading");
            QVERIFY2(heading, qPrintable(QString("no header band on page %1").arg(p + 1)));
            // The header band's heading sits at the region top plus its own offset: 0.9 + 0.05 =
            // 0.95.
            QVERIFY(qAbs(topOf(heading) - 0.95) < 0.05);
            QVERIFY(page.find("Amounts"));
            for (const PdfLine* line : page.findAll("Row")) {
                ++seen;
                QVERIFY(topOf(line) > topOf(heading));
                QVERIFY(line->box.bottom() / kPoints <= 3.4);  // inside the region: no row split
            }
            // The page number follows the item's name as its label, counting from 1.
            QVERIFY(page.find(QString("Page : %1").arg(p + 1)));
            QVERIFY(page.find("15/03/2026"));
        }
        QCOMPARE(seen, 25);
        // The rows keep their order across pages.
        QVERIFY(r.pages[0].find("Row001") && r.pages[6].find("Row025"));
        // With four rows a page, page 2 begins with the fifth row.
        QVERIFY(r.pages[1].find("Row005"));

        // The footer band: once, on the last page, below the last row, with the final total.
        int footers = 0;
        for (const PdfPage& page : r.pages)
            footers += int(page.findAll("Total").size());
        QCOMPARE(footers, 1);
        const PdfLine* total = r.pages.last().find("Total");
        QVERIFY(total);
        QCOMPARE(total->text, QString("Total 487.5"));
        QVERIFY(topOf(total) > topOf(r.pages.last().find("Row025")));
    }

    // Header band plus four rows use 0.3 + 4 × 0.45 = 2.1 of the 2.5-inch region. The 0.4 that
    // remains is less than the footer band's 0.45.
    void footerBandThatNoLongerFitsGoesToANewPageWithTheHeaderBand()
    {
        QTemporaryDir dir;
        const PageFrame frame = smallFrame();
        const ReportTemplate t = smallTemplate();
        Report report(frame, t, frenchOptions());
        ListConnection rows(numberedRows(4), &report.params());
        report.setConnection("Rows", &rows);
        const Rendered r = renderPdf(report, dir);
        // Four rows fill the first page exactly; the totals open the second, under the titles.
        QCOMPARE(r.pages.size(), 2);
        QVERIFY(!r.pages[0].find("Total"));
        QVERIFY(r.pages[1].find("Heading"));
        // The total of the four rows is 1.5 + 3 + 4.5 + 6 = 15.
        QVERIFY(r.pages[1].find("Total 15"));
        QVERIFY(!r.pages[1].find("Row"));
    }

    void growingMemoPushesTheNextRow()
    {
        QTemporaryDir dir;
        const PageFrame frame = smallFrame();
        const ReportTemplate t = smallTemplate();
        Report report(frame, t, frenchOptions());
        const QString memo = "Vidange moteur et remplacement des plaquettes avant, controle des pneus, "
                             "purge du liquide de frein et essai sur route de vingt kilometres";
        // No params are passed here, so no total is printed and only the two rows are measured.
        ListConnection rows({Row{"First", 1, memo}, Row{"Second", 2, "short note"}});
        report.setConnection("Rows", &rows);
        const Rendered r = renderPdf(report, dir);
        QCOMPARE(r.pages.size(), 1);
        const PdfPage& page = r.pages[0];

        const PdfLine* first = page.find("First");
        const PdfLine* second = page.find("Second");
        const PdfLine* memoStart = page.find("Vidange moteur");
        const PdfLine* memoEnd = page.find("kilometres");
        QVERIFY(first && second && memoStart && memoEnd);
        // A gap of more than 0.3 inch between the memo's first and last lines means it wrapped
        // onto several lines.
        QVERIFY(topOf(memoEnd) > topOf(memoStart) + 0.3);  // several lines
        for (const PdfLine& line : page.lines)
            if (topOf(&line) >= topOf(memoStart) && topOf(&line) <= topOf(memoEnd))
                QVERIFY(line.box.right() / kPoints <= 0.25 + 0.1 + 2.0 + 0.02);  // wrapped to its width
        // The next row starts below the grown band, as far below the memo's last line as an
        // unstretched band leaves it.
        QVERIFY(topOf(second) > memoEnd->box.bottom() / kPoints);
        const PdfLine* shortNote = page.find("short note");
        QVERIFY(shortNote);
        // The gap from name to memo must be the same in both rows, within 0.02 inch, so the grown
        // band does not shift the layout of the next one.
        QVERIFY(qAbs((topOf(shortNote) - topOf(second)) - (topOf(memoStart) - topOf(first))) < 0.02);
    }

    void memoTallerThanAPageRunsOnToTheNextPages()
    {
        QTemporaryDir dir;
        const PageFrame frame = smallFrame();
        const ReportTemplate t = smallTemplate();
        Report report(frame, t, frenchOptions());
        QStringList lines;
        for (int i = 1; i <= 30; ++i)
            lines << QString("line%1").arg(i);
        // The lines are joined with CRLF. Each printed line must come out as exactly "lineN", with
        // no stray carriage return.
        ListConnection rows({Row{"Before", 1, QString()}, Row{"Long", 2, lines.join("\r\n")}, Row{"After", 3, QString()}});
        report.setConnection("Rows", &rows);
        const Rendered r = renderPdf(report, dir);
        QVERIFY(r.pages.size() >= 3);
        // Nothing lost, nothing twice, every line inside the region, the titles on every page.
        QStringList printed;
        for (const PdfPage& page : r.pages) {
            QVERIFY(page.find("Heading"));
            for (const PdfLine& line : page.lines)
                if (line.text.startsWith("line")) {
                    printed << line.text;
                    QVERIFY(line.box.bottom() / kPoints <= 3.4);
                }
        }
        // Comparing the whole list checks the order as well as the count.
        QCOMPARE(printed, lines);
        // The long row starts on a fresh page rather than beside the one before it.
        QVERIFY(r.pages[0].find("Before") && !r.pages[0].find("Long"));
        const PdfLine* after = r.pages.last().find("After");
        QVERIFY(after);
        // The row after the long memo follows its last line on the final page.
        QVERIFY(topOf(after) > topOf(r.pages.last().find("line30")));
    }

    void titleWithLineBreakPrintsTwoCentredLines()
    {
        QTemporaryDir dir;
        const PageFrame frame = smallFrame();
        const ReportTemplate t = smallTemplate();
        Report report(frame, t, frenchOptions());
        // A lone carriage return in a parameter value breaks the title into two lines.
        report.params().set("imp_titre", "Liste des pleins\r (véhicule : Clio)");
        ListConnection rows(numberedRows(1));
        report.setConnection("Rows", &rows);
        const Rendered r = renderPdf(report, dir);
        const PdfLine* one = r.pages[0].find("Liste des pleins");
        const PdfLine* two = r.pages[0].find("(véhicule : Clio)");
        QVERIFY(one && two);
        QVERIFY(topOf(two) > topOf(one) + 0.1);
        // Both centred on the title box (0.5 + 4.0 / 2), and within it from top to bottom.
        QVERIFY(qAbs(one->box.center().x() / kPoints - 2.5) < 0.05);
        QVERIFY(qAbs(two->box.center().x() / kPoints - 2.5) < 0.08);
        // The title box runs from 0.1 to 0.7; the extra 0.05 below that is tolerance for the text
        // box.
        QVERIFY(topOf(one) >= 0.1 && two->box.bottom() / kPoints <= 0.75);
    }

    void pageFooterShowsNumberDateAndAddressWhenGiven()
    {
        QTemporaryDir dir;
        const PageFrame frame = smallFrame();
        const ReportTemplate t = smallTemplate();
        RenderOptions options = frenchOptions();
        // With this format, the fixed print date prints as "3/15/2026". Five rows need two pages
        // at four rows per page.
        options.dateFormat = "M/d/yyyy";
        options.webAddress = "kilotrak.example";
        Report report(frame, t, options);
        ListConnection rows(numberedRows(5));
        report.setConnection("Rows", &rows);
        const Rendered r = renderPdf(report, dir);
        QCOMPARE(r.pages.size(), 2);
        const PdfLine* page2 = r.pages[1].find("Page : 2");
        const PdfLine* date = r.pages[1].find("3/15/2026");
        QVERIFY(page2 && date && r.pages[1].find("kilotrak.example"));
        // The footer keeps to the bottom; the date is right-justified on 3.5 + 1.3.
        QVERIFY(topOf(page2) > 3.45);
        QVERIFY(qAbs(date->box.right() / kPoints - 4.8) < 0.03);

        // No address, no text where it would go.
        Report bare(frame, t, frenchOptions());
        ListConnection more(numberedRows(1));
        bare.setConnection("Rows", &more);
        const Rendered plain = renderPdf(bare, dir, "bare.pdf");
        // The address line would print at 3.45 + 0.3 = 3.75. With no address set, only the page
        // number and date may appear below 3.6.
        for (const PdfLine& line : plain.pages[0].lines)
            QVERIFY(topOf(&line) < 3.6 || line.text.startsWith("Page") || line.text.contains("2026"));
    }

    void connectionProtocolAndValidation()
    {
        QTemporaryDir dir;
        const PageFrame frame = smallFrame();
        ReportTemplate t = smallTemplate();
        Report report(frame, t, frenchOptions());
        QList<Row> list = numberedRows(3);
        list[1].printed = false;
        ListConnection rows(list, &report.params());
        report.setConnection("Rows", &rows);
        const Rendered r = renderPdf(report, dir);
        // Three rows with the second refused give only two "row" events, since next and eof record
        // nothing. The total is 1.5 + 4.5 = 6.
        QCOMPARE(rows.events, QStringList({"open", "columns", "first", "row", "row"}));
        QVERIFY(r.pages[0].find("Row001") && r.pages[0].find("Row003"));
        QVERIFY(!r.pages[0].find("Row002"));
        // The refused row still passed through next: the total counts what was fetched.
        QVERIFY(r.pages[0].find("Total 6"));

        // A second run (the preview draws again) starts over: same pages, same totals.
        rows.events.clear();
        const Rendered again = renderPdf(report, dir, "again.pdf");
        // The identical event list shows that open and first are called again and reset the state
        // for the second render.
        QCOMPARE(rows.events, QStringList({"open", "columns", "first", "row", "row"}));
        QCOMPARE(again.pages[0].texts(), r.pages[0].texts());

        // A row limit stops the pull.
        t.rowLimit = 1;
        Report limited(frame, t, frenchOptions());
        ListConnection few(numberedRows(3));
        limited.setConnection("Rows", &few);
        const Rendered one = renderPdf(limited, dir, "one.pdf");
        // Only the first row prints once the template limits the pull to one row.
        QVERIFY(one.pages[0].find("Row001") && !one.pages[0].find("Row002"));
    }

    void fieldsUseTheDisplayFormatAndTheRegionalSeparator()
    {
        QTemporaryDir dir;
        const PageFrame frame = smallFrame();
        const ReportTemplate t = smallTemplate();
        Report report(frame, t, frenchOptions());
        ListConnection rows({Row{"Price", 1234.567, QString()}, Row{"Half", 0.5, QString()}});
        report.setConnection("Rows", &rows);
        const Rendered r = renderPdf(report, dir);
        // French formatting uses a comma separator and adds no grouping, since the format asks for
        // none.
        const PdfLine* price = r.pages[0].find("1234,57");
        QVERIFY(price);
        QVERIFY(r.pages[0].find("0,50"));
        // Right-justified on 0.25 + 2.0 + 1.0.
        QVERIFY(qAbs(price->box.right() / kPoints - 3.25) < 0.03);
    }

    void formatNumber_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("expected");
        const QLocale fr(QLocale::French, QLocale::France);
        const QLocale en(QLocale::English, QLocale::UnitedStates);
        // "#" marks an optional digit and "0" a required one: "#0.0#" prints 2.5 as "2.5" but 2.25
        // as "2.25", while "00.0" pads 5 to "05.0".
        QTest::newRow("two decimals, comma") << 3.14159 << "#0.00" << fr << "3,14";
        QTest::newRow("three decimals") << 1.5 << "#0.000" << fr << "1,500";
        QTest::newRow("one integer digit") << 0.456 << "#0.00" << fr << "0,46";
        QTest::newRow("no grouping") << 12345.678 << "#0.00" << en << "12345.68";
        QTest::newRow("grouping asked") << 12345.678 << "#,##0.00" << en << "12,345.68";
        QTest::newRow("negative") << -2.5 << "#0.00" << fr << "-2,50";
        QTest::newRow("optional decimals") << 2.5 << "#0.0#" << en << "2.5";
        QTest::newRow("optional decimals used") << 2.25 << "#0.0#" << en << "2.25";
        QTest::newRow("leading zeros") << 5.0 << "00.0" << en << "05.0";
        // With an empty format, the value prints in its shortest form with the locale's separator.
        QTest::newRow("no format") << 0.1 << "" << fr << "0,1";
        QTest::newRow("zero") << 0.0 << "#0.00" << fr << "0,00";
    }

    void formatNumber()
    {
        QFETCH(double, value);
        QFETCH(QString, format);
        QFETCH(QLocale, locale);
        QFETCH(QString, expected);
        // Written as report::formatNumber because the test slot has the same name.
        QCOMPARE(report::formatNumber(value, format, locale), expected);
    }

    void pdfIsWrittenWholeOrNotAtAll()
    {
        QTemporaryDir dir;
        const PageFrame frame = smallFrame();
        const ReportTemplate t = smallTemplate();
        Report report(frame, t, frenchOptions());
        ListConnection rows(numberedRows(2));
        report.setConnection("Rows", &rows);
        QString error;
        const QString path = dir.filePath("missing/folder/report.pdf");
        // A missing folder makes writePdf return false, set the error and leave no file at that
        // path.
        QVERIFY(!writePdf(report, path, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!QFile::exists(path));

        // An existing file is replaced only by a complete document.
        const QString kept = dir.filePath("kept.pdf");
        QVERIFY(writePdf(report, kept));
        QVERIFY(QFile(kept).size() > 0);
        // Two rows fit on one page.
        QCOMPARE(kt::test::readPdf(kept).size(), 1);
    }

    void projectFindsTemplatesWithoutRegardToCase_data()
    {
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("landscape");
        // The lookup ignores case and returns the template's own spelling, which may differ from
        // the name asked for.
        QTest::newRow("fill-ups") << "Report_plein" << "Report_Plein" << true;
        QTest::newRow("maintenance") << "Report_entretien" << "Report_Entretien" << false;
        QTest::newRow("summary") << "REPORT_BILAN" << "Report_bilan" << false;
        QTest::newRow("chart") << "Report_Courbe" << "Report_Courbe" << false;
        QTest::newRow("alerts") << "Report_alerte" << "Report_Alerte" << false;
    }

    void projectFindsTemplatesWithoutRegardToCase()
    {
        QFETCH(QString, asked);
        QFETCH(QString, name);
        QFETCH(bool, landscape);
        const ReportProject project;
        QCOMPARE(project.frame().name, QString("GlobalPage1"));
        const ReportTemplate* t = project.find(asked);
        QVERIFY(t);
        QCOMPARE(t->name, name);
        QCOMPARE(t->landscape(), landscape);
        QVERIFY(!project.find("Report_unknown"));
        // Every view starts with the default column, and every band fits in its region and page.
        QCOMPARE(t->view.fields.first().name, QString("FieldName"));
        // Each program template's region must lie within its page and end above the page footer,
        // and the frame's footer must fit on the page.
        QVERIFY(t->region.right() <= t->page.width() && t->region.bottom() <= t->footerAt.y());
        QVERIFY(t->footerAt.y() + project.frame().footer.size.height() <= t->page.height());
    }

    void programFrameAndFillUpTemplateLayout()
    {
        QTemporaryDir dir;
        const ReportProject project;
        RenderOptions options = frenchOptions();
        // A 32 × 32 blue image passed through the render options.
        QImage picture(32, 32, QImage::Format_ARGB32);
        picture.fill(Qt::blue);
        options.picture = picture;
        Report report(project.frame(), *project.find("report_plein"), options);
        report.params().set("imp_titre", "Liste des pleins");
        report.params().set("Label1", "Date");
        report.params().set("label10", "Total des dépenses");
        const Rendered r = renderPdf(report, dir);  // no connection: no rows, one page
        QCOMPARE(r.pages.size(), 1);
        // The fill-up template is landscape: 11 by 8.5 inches.
        QCOMPARE(r.pages[0].size, QSizeF(11 * kPoints, 8.5 * kPoints));
        // Region at 0.31, 1.46; the header band's title at 0.12, 0.08 in it.
        const PdfLine* date = r.pages[0].find("Date");
        QVERIFY(date);
        // The title's position is 0.31 + 0.12 = 0.43 across and 1.46 + 0.08 = 1.54 down.
        QVERIFY(qAbs(date->box.left() / kPoints - 0.43) < 0.03);
        QVERIFY(qAbs(topOf(date) - 1.54) < 0.05);
        // Footer band right below the header band: 1.46 + 0.32 + 0.20.
        const PdfLine* total = r.pages[0].find("Total des dépenses");
        QVERIFY(total);
        // 1.46 + 0.32 + 0.20 = 1.98.
        QVERIFY(qAbs(topOf(total) - 1.98) < 0.05);
        // The page footer at 1.69, 7.56: "Page :" at 0.13, 0.46 in it.
        const PdfLine* number = r.pages[0].find("Page : 1");
        QVERIFY(number);
        // The page number is at 1.69 + 0.13 = 1.82 across and 7.56 + 0.46 = 8.02 down.
        QVERIFY(qAbs(number->box.left() / kPoints - 1.82) < 0.03);
        QVERIFY(qAbs(topOf(number) - 8.02) < 0.05);
        // The title centred in the header's 6.20-wide box at 1.81 + 0.90.
        const PdfLine* title = r.pages[0].find("Liste des pleins");
        QVERIFY(title);
        // The title is centred at 1.81 + 0.90 + 6.20 / 2 = 5.81 inches.
        QVERIFY(qAbs(title->box.center().x() / kPoints - (1.81 + 0.90 + 3.10)) < 0.05);
    }
};

// This uses a full application object rather than the GUI-less one used for the Paradox tests,
// since these tests render PDFs and images.
QTEST_MAIN(TestReport)
#include "test_report.moc"
