// The logbook list's print command: the button and the menu item open the preview of each
// report the filter calls for, the preview saves the same pages as a PDF, an empty list
// prints nothing, and with the preview off and no printer the preview opens after a message.

#include "logbook/ui/form_list.h"
#include "entries/ui/entry_widgets.h"
#include "platform/report/ui/report_preview.h"
#include "tests/entries/logbook_seed.h"
#include "tests/support/fixture.h"
#include "tests/support/pdf_text.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>


using namespace kt;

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

// Answers the modal windows the command opens: each preview is noted (its orientation, its
// page count) and closed; with savePdfTo set, its save action is used first and the file
// dialog answered with that path.
class PreviewWatcher : public QObject {
public:
    struct Seen {
        bool landscape = false;
        int pages = 0;
    };

    QList<Seen> previews;
    QString savePdfTo;

    PreviewWatcher()
    {
        // Each answer comes from a fresh timer event: a modal window opened from the timer's
        // own slot would never see it fire again.
        connect(&m_timer, &QTimer::timeout, this, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* files = qobject_cast<QFileDialog*>(modal)) {
                // Typed as a user would: selectFile() may pick the folder while the dialog is
                // still reading it.
                files->findChild<QLineEdit*>("fileNameEdit")->setText(savePdfTo);
                QMetaObject::invokeMethod(files, "accept", Qt::QueuedConnection);
                m_saved = true;
                return;
            }
            auto* dialog = qobject_cast<QPrintPreviewDialog*>(modal);
            if (!dialog)
                return;
            if (dialog != m_current) {
                m_current = dialog;
                m_saved = false;
                auto* preview = dialog->findChild<QPrintPreviewWidget*>();
                previews << Seen{preview->orientation() == QPageLayout::Landscape, preview->pageCount()};
                if (!savePdfTo.isEmpty()) {
                    QMetaObject::invokeMethod(dialog->findChild<QAction*>("savePdf"), "trigger", Qt::QueuedConnection);
                    return;
                }
            } else if (!savePdfTo.isEmpty() && !m_saved) {
                return;
            }
            QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
        });
        m_timer.start(20);
    }

private:
    QTimer m_timer;
    QPointer<QPrintPreviewDialog> m_current;
    bool m_saved = false;
};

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
