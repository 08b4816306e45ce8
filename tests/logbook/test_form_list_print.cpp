// The logbook list's print command: the button and the menu item open the preview of each
// report the filter calls for, the preview saves the same pages as a PDF, an empty list
// prints nothing, and with the preview off and no printer the preview opens after a message.

#include "logbook/ui/form_list.h"
#include "entries/ui/entry_widgets.h"
#include "platform/report/ui/report_preview.h"
#include "tests/entries/logbook_seed.h"
#include "tests/support/fixture.h"
#include "tests/support/pdf_text.h"
#include "tests/support/preview_watcher.h"

#include <QAction>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>


using namespace kt;
using kt::test::PreviewWatcher;

namespace {

void seedLogbook(test::TestContext& t)
{
    test::LogbookSeed seed(*t.db);
    seed.vehicle("clio");
    seed.vehicle("Vide");
    seed.fill("clio", 1000, QDate(2025, 12, 20), 40, 1.5, true);
    seed.fill("clio", 1500, QDate(2026, 1, 20), 30, 1.5, true);
    seed.maintenance("clio", 1600, QDate(2026, 2, 1), 150, false, "Pneus avant");
    t.settings.lastCar = "clio";
}

QPushButton* printButton(TForm_list& w) { return w.findChild<QPushButton*>("LMDShapeButton2"); }
QAction* printItem(TForm_list& w) { return w.findChild<QAction*>("Imprimer1"); }

}  // namespace

class TestFormListPrint : public QObject {
    Q_OBJECT
    QTemporaryDir m_config;

private Q_SLOTS:
    // Qt's own dialogs keep their state in QtProject.conf of the user's settings folder:
    // the test's folder instead.
    void initTestCase() { qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path())); }

    void printButtonPreviewsEachReportOfTheFilter()
    {
        test::TestContext t;
        seedLogbook(t);
        TForm_list w(*t.ctx);
        QVERIFY(printButton(w)->isEnabled());
        QVERIFY(printItem(w)->isEnabled());

        PreviewWatcher watcher;
        printButton(w)->click();
        // "All": the fill-up list (landscape), then the maintenance list (portrait).
        QCOMPARE(watcher.previews.size(), 2);
        QVERIFY(watcher.previews[0].landscape);
        QVERIFY(!watcher.previews[1].landscape);
        QCOMPARE(watcher.previews[0].pages, 1);
        QVERIFY(t.prompts.messages.isEmpty());

        // The menu item with the filter on fill-ups: one report.
        w.findChild<RadioGroup*>("type_liste")->setItemIndex(1);
        w.type_listeClick();
        watcher.previews.clear();
        printItem(w)->trigger();
        QCOMPARE(watcher.previews.size(), 1);
        QVERIFY(watcher.previews[0].landscape);
    }

    void previewSavesThePagesAsPdf()
    {
        test::TestContext t;
        seedLogbook(t);
        TForm_list w(*t.ctx);
        w.findChild<RadioGroup*>("type_liste")->setItemIndex(2);
        w.type_listeClick();
        const QString path = t.folder() + "/carnet";  // the extension is added

        PreviewWatcher watcher;
        watcher.savePdfTo = path;
        printButton(w)->click();
        QCOMPARE(watcher.previews.size(), 1);
        const QList<test::PdfPage> pages = test::readPdf(path + ".pdf");
        QCOMPARE(pages.size(), 1);
        QVERIFY(pages[0].find("Liste des entretiens - Année : [Toutes]"));
        QVERIFY(pages[0].find("Pneus avant"));
        QVERIFY(t.prompts.messages.isEmpty());
    }

    void emptyListPrintsNothing()
    {
        test::TestContext t;
        seedLogbook(t);
        t.settings.lastCar = "Vide";
        TForm_list w(*t.ctx);
        PreviewWatcher watcher;
        printButton(w)->click();
        QTest::qWait(100);
        QVERIFY(watcher.previews.isEmpty());
        QVERIFY(t.prompts.messages.isEmpty());
    }

    void noPrinterOpensThePreviewAfterOneMessage()
    {
        if (report::defaultPrinterExists())
            QSKIP("a printer is installed here: this test would print");
        test::TestContext t;
        seedLogbook(t);
        t.settings.preview = false;
        TForm_list w(*t.ctx);
        PreviewWatcher watcher;
        printButton(w)->click();
        QCOMPARE(watcher.previews.size(), 2);
        QCOMPARE(t.prompts.messages.size(), 1);
        QVERIFY(t.prompts.messages[0].startsWith("Aucune imprimante n'est installée"));
    }
};

QTEST_MAIN(TestFormListPrint)
#include "test_form_list_print.moc"
