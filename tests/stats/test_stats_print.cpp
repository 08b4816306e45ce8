// The print commands of the summary and chart windows: the summary opens its preview or says
// there is no vehicle; the chart is drawn again at print resolution in the proportions of the
// page's picture box, handed to the report as a PNG picture and read back from the PDF with
// pdftotext and pdfimages.

#include "core/messages.h"
#include "core/regional_format.h"
#include "entries/ui/entry_widgets.h"
#include "stats/chart_report.h"
#include "stats/ui/form_bilan.h"
#include "stats/ui/form_courbe.h"
#include "tests/stats/records.h"
#include "tests/support/controls.h"
#include "tests/support/pdf_text.h"
#include "tests/support/preview_watcher.h"

#include <QComboBox>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace kt;
using namespace kt::test;

namespace {

void seed(TestContext& t)
{
    addVehicle(t, "Clio");
    addVehicle(t, "Vide");
    const QDate dates[] = {QDate(2025, 1, 5), QDate(2025, 2, 5), QDate(2025, 3, 5), QDate(2025, 4, 5)};
    const double litres[] = {30, 40, 35, 45};
    for (int i = 0; i < 4; ++i)
        addRecord(t, "Clio", fillUp(10000 + 500 * i, litres[i], true, dates[i]));
    t.settings.lastCar = "Clio";
}

report::RenderOptions options()
{
    report::RenderOptions o;
    o.locale = QLocale();
    o.dateFormat = shortDateFormat(o.locale);
    o.printDate = QDate(2026, 3, 15);
    return o;
}

// The share of pixels that are not near white.
double inked(const QImage& image)
{
    qint64 count = 0;
    const QImage small = image.scaled(image.width() / 5, image.height() / 5);
    for (int y = 0; y < small.height(); ++y)
        for (int x = 0; x < small.width(); ++x)
            if (qGray(small.pixel(x, y)) < 200)
                ++count;
    return double(count) / (small.width() * small.height());
}

}  // namespace

class TestStatsPrint : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void summaryPrintsToThePreview()
    {
        TestContext t;
        seed(t);
        TForm_bilan w(*t.ctx);
        auto* print = control<QPushButton>(w, "LMDShapeButton2");
        QVERIFY(print->isEnabled());
        PreviewWatcher watcher;
        print->click();
        QCOMPARE(watcher.previews.size(), 1);
        QVERIFY(!watcher.previews[0].landscape);
        QCOMPARE(watcher.previews[0].pages, 1);
        QVERIFY(t.prompts.messages.isEmpty());
    }

    void summaryWithoutVehicleSaysSo()
    {
        TestContext t;
        TForm_bilan w(*t.ctx);
        PreviewWatcher watcher;
        w.LMDShapeButton2Click();
        QTest::qWait(100);
        QVERIFY(watcher.previews.isEmpty());
        QCOMPARE(t.prompts.messages, QStringList{messageText(5, false)});
    }

    void chartPictureFillsItsBoxAtPrintResolution()
    {
        TestContext t;
        seed(t);
        TForm_courbe w(*t.ctx);
        const QByteArray png = w.chartPicture(300);
        QVERIFY(png.startsWith("\x89PNG"));
        const QImage image = QImage::fromData(png);
        const QSizeF box = chartPictureBox();
        QCOMPARE(box, QSizeF(7.65, 8.20));
        QCOMPARE(image.size(), QSize(qRound(7.65 * 300), qRound(8.20 * 300)));
        QCOMPARE(image.dotsPerMeterX(), qRound(300 / 0.0254));
        // A drawn chart, not a blank page; a vehicle without records gives a near-blank one.
        const double drawn = inked(image);
        QVERIFY2(drawn > 0.005, qPrintable(QString::number(drawn)));
        control<QComboBox>(w, "liste_vehicule")->setCurrentIndex(1);
        w.Type_courbeClick();
        QVERIFY(inked(QImage::fromData(w.chartPicture(300))) < drawn);
        // No vehicle chosen: no picture.
        control<QComboBox>(w, "liste_vehicule")->setCurrentIndex(-1);
        QVERIFY(w.chartPicture(300).isEmpty());
    }

    void chartPageCarriesTitleAndPicture_data()
    {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("title");
        QTest::newRow("fr") << false << "Courbes du véhicule : Clio";
        QTest::newRow("en") << true << "Graphics for vehicle : Clio";
    }

    void chartPageCarriesTitleAndPicture()
    {
        QFETCH(bool, english);
        QFETCH(QString, title);
        TestContext t;
        seed(t);
        TForm_courbe w(*t.ctx);
        const auto run = chartReport(w.chartPicture(300), "Clio", english, options());
        QVERIFY(run);
        QTemporaryDir dir;
        const QString path = dir.filePath("courbe.pdf");
        QVERIFY(report::writePdf(run->report(), path));

        const QList<PdfPage> pages = readPdf(path);
        QCOMPARE(pages.size(), 1);
        QVERIFY2(pages[0].find(title), qPrintable(pages[0].texts().join('\n')));
        // The picture alone on the page, at 300 pixels per inch: scaled into the whole box.
        const QList<PdfImage> images = pdfImages(path);
        QCOMPARE(images.size(), 1);
        QCOMPARE(images[0].page, 1);
        QCOMPARE(images[0].pixels, QSize(2295, 2460));
        QVERIFY(qAbs(images[0].ppi.width() - 300) <= 1 && qAbs(images[0].ppi.height() - 300) <= 1);
    }

    void chartPrintsToThePreview()
    {
        TestContext t;
        seed(t);
        TForm_courbe w(*t.ctx);
        auto* print = control<QPushButton>(w, "LMDShapeButton2");
        QVERIFY(print->isEnabled());
        PreviewWatcher watcher;
        print->click();
        QCOMPARE(watcher.previews.size(), 1);
        QVERIFY(!watcher.previews[0].landscape);
        QCOMPARE(watcher.previews[0].pages, 1);
        QVERIFY(t.prompts.messages.isEmpty());

        // No vehicle chosen: the reason, and nothing printed.
        control<QComboBox>(w, "liste_vehicule")->setCurrentIndex(-1);
        watcher.previews.clear();
        w.LMDShapeButton2Click();
        QTest::qWait(100);
        QVERIFY(watcher.previews.isEmpty());
        QCOMPARE(t.prompts.messages, QStringList{"Aucun véhicule choisi : choisissez-en un dans la liste."});
    }
};

QTEST_MAIN(TestStatsPrint)
#include "test_stats_print.moc"
