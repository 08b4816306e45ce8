// The logbook list window: vehicle, year and kind filters over the database, opening and
// deleting records, the new-record buttons, the column widths kept under Grid\List_book, the
// row height under window scaling, and a last vehicle deleted since.

#include "core/settings_store.h"
#include "entries/ui/entry_dialog.h"
#include "entries/ui/entry_widgets.h"
#include "logbook/ui/form_list.h"
#include "tests/entries/logbook_seed.h"
#include "tests/support/controls.h"
#include "tests/support/fixture.h"
#include "tests/support/screen_main.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using namespace kt;

namespace {

// Two vehicles and six records. The clio gets a full tank at 1000 km in December 2025, a 10 L
// partial at 1200, a 20 L full tank at 1500, a maintenance at 1600 and an expense at 1700. The
// Alpine has a single 2024 fill-up. Measured from 1000, the 1500 tank gives (10 + 20) L over 500
// km, which is the 6,00 L/100 km the tests expect.
void seedLogbook(test::TestContext& t)
{
    test::LogbookSeed seed(*t.db);
    seed.vehicle("clio");
    seed.vehicle("Alpine");
    seed.fill("clio", 1000, QDate(2025, 12, 20), 40, 1.5, true);
    seed.fill("clio", 1200, QDate(2026, 1, 5), 10, 1.5, false);
    seed.fill("clio", 1500, QDate(2026, 1, 20), 20, 1.5, true);
    seed.maintenance("clio", 1600, QDate(2026, 2, 1), 150, false, "Pneus avant");
    seed.expense("clio", 1700, QDate(2026, 2, 3), 8.4, "Péage", "A6");
    seed.fill("Alpine", 500, QDate(2024, 7, 1), 50, 1.9, true);
}

// Returns one column's texts in display order, top-level rows only, so index 0 is the row at the
// top.
QStringList column(QTreeWidget* list, int c)
{
    QStringList texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        texts << list->topLevelItem(i)->text(c);
    return texts;
}

QStringList items(QComboBox* box)
{
    return test::comboItems(*box);
}

// setCurrentIndex emits currentIndexChanged but not activated, which Qt sends only for a user's
// pick. The signal is emitted by hand so the window takes the change as a choice. A text missing
// from the box gives index -1.
void choose(QComboBox* box, const QString& text)
{
    box->setCurrentIndex(box->findText(text));
    Q_EMIT box->activated(box->currentIndex());
}

// Reaches the window's controls by object name, so a renamed control makes its lookup return a
// null pointer.
struct Window {
    TForm_list w;
    explicit Window(AppContext& ctx) : w(ctx) {}
    QTreeWidget* list() { return w.findChild<QTreeWidget*>("liste_pleins"); }
    QComboBox* vehicles() { return w.findChild<QComboBox*>("liste_vehicules"); }
    QComboBox* years() { return w.findChild<QComboBox*>("liste_annee"); }
    RadioGroup* filter() { return w.findChild<RadioGroup*>("type_liste"); }
    // Makes the row current, which the delete and open commands then act on.
    void select(int row) { list()->setCurrentItem(list()->topLevelItem(row)); }
};

}  // namespace

class TestFormList : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // 2024 exists only through the Alpine's fill-up, so the year list covers every vehicle, while
    // the rows show only the clio, highest odometer first.
    void opensOnTheLastVehicle()
    {
        test::TestContext t;
        seedLogbook(t);
        t.settings.lastCar = "clio";
        Window w(*t.ctx);
        QCOMPARE(items(w.vehicles()), QStringList({"Alpine", "clio"}));
        QCOMPARE(w.vehicles()->currentText(), QString("clio"));
        QCOMPARE(items(w.years()), QStringList({"[Toutes]", "2024", "2025", "2026"}));
        QCOMPARE(w.filter()->itemIndex(), 0);
        QCOMPARE(column(w.list(), 0), QStringList({"1700", "1600", "1500", "1200", "1000"}));
        QCOMPARE(column(w.list(), 2),
                 QStringList({"Dépense : Péage (A6)", "Pneus avant",
                              "Plein :     6,00 Litres / 100 Kms (500 Kms) - Prix du Litre : 1,500\u00a0€",
                              "Plein incomplet (10,00 Litres)", "Premier plein - Prix du Litre : 1,500\u00a0€"}));
        QCOMPARE(w.list()->headerItem()->text(3), QString("Montant"));
    }

    // With no saved vehicle, the first one in sorted order is listed and written back to the
    // settings. A pick through the combo box writes the new choice as well.
    void firstVehicleWhenNoneWasChosen()
    {
        test::TestContext t;
        seedLogbook(t);
        Window w(*t.ctx);
        QCOMPARE(w.vehicles()->currentText(), QString("Alpine"));
        QCOMPARE(t.settings.lastCar, QString("Alpine"));
        QCOMPARE(column(w.list(), 0), QStringList({"500"}));
        choose(w.vehicles(), "clio");
        QCOMPARE(t.settings.lastCar, QString("clio"));
        QCOMPARE(w.list()->topLevelItemCount(), 5);
    }

    // Year 2026 keeps the clio rows from 1200 up. Kind 1 keeps only the fill-ups 1500 and 1200,
    // and kind 2 keeps the maintenance and expense rows. The click handler is called directly
    // after each index change.
    void yearAndKindFilters()
    {
        test::TestContext t;
        seedLogbook(t);
        t.settings.lastCar = "clio";
        Window w(*t.ctx);
        choose(w.years(), "2026");
        QCOMPARE(w.w.listedYear(), 2026);
        // The 2025 full tank is not listed: the first full tank of 2026 starts the walk.
        QCOMPARE(column(w.list(), 2).at(2), QString("Premier plein - Prix du Litre : 1,500\u00a0€"));
        w.filter()->setItemIndex(1);
        w.w.type_listeClick();
        QCOMPARE(column(w.list(), 0), QStringList({"1500", "1200"}));
        w.filter()->setItemIndex(2);
        w.w.type_listeClick();
        QCOMPARE(column(w.list(), 0), QStringList({"1700", "1600"}));
    }

    // With nothing selected, only a message appears. Row 1 is the 1600 maintenance. Answers are
    // used one per question, so a refusal leaves five rows, and a yes removes both the row and its
    // database record of TYPE_PLEIN 2.
    void deletingAsksFirst()
    {
        test::TestContext t;
        seedLogbook(t);
        t.settings.lastCar = "clio";
        Window w(*t.ctx);
        w.w.Supprimer1Click();
        QCOMPARE(t.prompts.messages, QStringList{"Aucun élément n'est sélectionné"});
        w.select(1);
        t.prompts.answers = {false};
        w.w.Supprimer1Click();
        // The question names the record it is about.
        QCOMPARE(t.prompts.questions, QStringList{"Voulez vous supprimer cette entrée ?\n1600 - 01/02/2026 - Pneus avant"});
        QCOMPARE(w.list()->topLevelItemCount(), 5);
        t.prompts.answers = {true};
        w.w.Supprimer1Click();
        QCOMPARE(column(w.list(), 0), QStringList({"1700", "1500", "1200", "1000"}));
        QCOMPARE(t.rows("SELECT COUNT(*) FROM PLEINS WHERE TYPE_PLEIN=2"), (QList<QStringList>{{"0"}}));
    }

    void deleteKeyDeletesTheSelectedRow()
    {
        // The Delete key reaches the list only once the window is active and the list has focus,
        // hence the show, the wait and setFocus. Row 0 is the 1700 expense, stored as TYPE_PLEIN
        // 3, and the window stays open after the deletion.
        test::TestContext t(test::ContextOptions{.english = true});
        seedLogbook(t);
        t.settings.lastCar = "clio";
        Window w(*t.ctx);
        w.w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w.w));
        w.list()->setFocus();
        w.select(0);
        t.prompts.answers = {false};
        QTest::keyClick(w.list(), Qt::Key_Delete);
        QCOMPARE(t.prompts.questions, QStringList{"Do you want to delete this entry ?\n1700 - 03/02/2026 - Expense : Péage (A6)"});
        QCOMPARE(w.list()->topLevelItemCount(), 5);
        t.prompts.answers = {true};
        QTest::keyClick(w.list(), Qt::Key_Delete);
        QCOMPARE(column(w.list(), 0), QStringList({"1600", "1500", "1200", "1000"}));
        QCOMPARE(t.rows("SELECT COUNT(*) FROM PLEINS WHERE TYPE_PLEIN=3"), (QList<QStringList>{{"0"}}));
        QVERIFY(w.w.isVisible());
    }

    void opensAtItsShareOfTheScreen_data()
    {
        QTest::addColumn<bool>("english");
        QTest::newRow("French") << false;
        QTest::newRow("English") << true;
    }

    void opensAtItsShareOfTheScreen()
    {
        QFETCH(bool, english);
        // The sizes checked below assume this screen, so another screen fails here rather than in
        // the layout checks.
        const QSize screen = QGuiApplication::primaryScreen()->size();
        QCOMPARE(screen, QSize(1366, 768));
        test::TestContext t(test::ContextOptions{.english = english});
        seedLogbook(t);
        t.settings.lastCar = "clio";
        t.settings.scale = true;  // as installed
        t.ctx->screen = ScreenMetrics{screen.width(), screen.height(), 96.0};
        Window w(*t.ctx);
        w.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.w));

        // The height is 80 % of the screen: 768 × 0.8 = 614.4, rounded to 614.
        QCOMPARE(w.w.height(), qRound(768 * 0.8));
        QVERIFY2(w.w.width() > w.w.height() && w.w.width() <= 1366, qPrintable(QString::number(w.w.width())));
        // Every column whole in the list, the amount without scrolling, each as wide as what it shows.
        QTreeWidget* list = w.list();
        QHeaderView* header = list->header();
        QVERIFY(!list->horizontalScrollBar()->isVisible());
        QVERIFY(header->sectionViewportPosition(3) + header->sectionSize(3) <= list->viewport()->width());
        for (int c = 0; c < 4; ++c)
            QVERIFY2(header->sectionSize(c) >= static_cast<QAbstractItemView*>(list)->sizeHintForColumn(c), qPrintable(QString("column %1").arg(c)));
        // At least 15 rows must fit without scrolling, using the first row's height as the row
        // height.
        QVERIFY(list->viewport()->height() >= 15 * list->visualItemRect(list->topLevelItem(0)).height());

        // The labels sit right over their drop-downs.
        for (const auto& [label, box] : {std::pair{"Label1", "liste_annee"}, std::pair{"Label2", "liste_vehicules"}}) {
            const QRect l = test::control<QLabel>(w.w, label)->geometry();
            const QRect b = test::control<QComboBox>(w.w, box)->geometry();
            // Left edges line up, and each drop-down starts 0 to 8 pixels below its label.
            QCOMPARE(l.left(), b.left());
            QVERIFY2(b.top() - l.bottom() >= 0 && b.top() - l.bottom() <= 8,
                     qPrintable(QString("%1 ends at %2, its drop-down starts at %3").arg(label).arg(l.bottom()).arg(b.top())));
        }
    }

    // Each column index under Grid/List_book stores a "name,width" value. These widths are applied
    // as written, even with scaling on at 1366 wide.
    void savedWidthsWinOverContents()
    {
        test::TestContext t;
        seedLogbook(t);
        t.settings.lastCar = "clio";
        t.settings.scale = true;
        t.ctx->screen = ScreenMetrics{1366, 768, 96.0};
        t.store->writeString("Grid/List_book", "0", "Compteur,90");
        t.store->writeString("Grid/List_book", "1", "Date,100");
        t.store->writeString("Grid/List_book", "2", "Commentaires,250");
        t.store->writeString("Grid/List_book", "3", "Montant,110");
        Window w(*t.ctx);
        w.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.w));
        QHeaderView* header = w.list()->header();
        QCOMPARE((QList<int>{header->sectionSize(0), header->sectionSize(1), header->sectionSize(2), header->sectionSize(3)}),
                 (QList<int>{90, 100, 250, 110}));
    }

    // Escape rejects the window and writes no widths. Return accepts it and saves every column,
    // the resized one at 75 and the others at their current size. A new window then reads 75 back.
    void columnWidthsKeptOnOkOnly()
    {
        test::TestContext t;
        seedLogbook(t);
        {
            Window w(*t.ctx);
            w.list()->header()->resizeSection(0, 75);
            w.w.show();
            QTest::keyClick(w.list(), Qt::Key_Escape);
            QVERIFY(!t.store->keyExists("Grid/List_book"));
        }
        {
            Window w(*t.ctx);
            w.list()->header()->resizeSection(0, 75);
            w.w.show();
            QTest::keyClick(w.list(), Qt::Key_Return);
            QCOMPARE(w.w.result(), int(QDialog::Accepted));
            QCOMPARE(*t.store->readString("Grid/List_book", "0"), QString("Compteur,75"));
            QCOMPARE(*t.store->readString("Grid/List_book", "2"),
                     QString("Commentaires,%1").arg(w.list()->header()->sectionSize(2)));
        }
        Window again(*t.ctx);
        QCOMPARE(again.list()->header()->sectionSize(0), 75);
    }

    // Without vehicles both lists stay empty. The new fill-up button refuses with a message, and
    // opening a record reports that nothing is selected.
    void noVehicleShowsAnEmptyList()
    {
        test::TestContext t;
        Window w(*t.ctx);
        QCOMPARE(w.vehicles()->count(), 0);
        QCOMPARE(w.list()->topLevelItemCount(), 0);
        w.w.LMDShapeButton7Click();
        QCOMPARE(t.prompts.messages, QStringList{"Aucun véhicule n'a encore été créé"});
        w.w.LMDShapeButton4Click();
        QCOMPARE(t.prompts.messages.last(), QString("Aucun élément n'est sélectionné"));
    }

    // A saved vehicle that no longer exists falls back to the first sorted one, whose name
    // replaces the stale one in the settings.
    void lastVehicleGoneListsTheFirstVehicle()
    {
        test::TestContext t;
        seedLogbook(t);
        t.settings.lastCar = "Megane";
        Window w(*t.ctx);
        QCOMPARE(w.vehicles()->currentText(), QString("Alpine"));
        QCOMPARE(w.w.listedVehicle(), QString("Alpine"));
        QCOMPARE(t.settings.lastCar, QString("Alpine"));
        QCOMPARE(column(w.list(), 0), QStringList({"500"}));
    }

    // The order ignores case and accents. Plain code-point order would give Alpine, Zoe, clio,
    // Élise, since 'Z' is 90, 'c' is 99 and 'É' is 201.
    void vehiclesSortedByTheLocale()
    {
        test::TestContext t;
        test::LogbookSeed seed(*t.db);
        for (const char* name : {"Zoe", "Élise", "clio", "Alpine"})
            seed.vehicle(QString::fromUtf8(name));
        Window w(*t.ctx);
        QCOMPARE(items(w.vehicles()), QStringList({"Alpine", "clio", "Élise", "Zoe"}));
    }

    void rowHeightFollowsWindowScaling()
    {
        test::TestContext t;
        seedLogbook(t);
        t.settings.scale = true;
        // Only the width changes. At 16 pixels per row for 800 wide, a width of 2000 gives 16 ×
        // 2000 / 800 = 40.
        t.ctx->screen.width = 2000;
        Window w(*t.ctx);
        w.w.show();
        QCOMPARE(w.list()->visualItemRect(w.list()->topLevelItem(0)).height(), 40);  // 16 at 800 pixels
    }

    void rowsOutliveNoItem()
    {
        // Whatever reads the items while the window goes (a model reset, an accessibility
        // client) must find the texts they show still there.
        test::TestContext t;
        seedLogbook(t);
        auto* w = new TForm_list(*t.ctx);
        QAbstractItemModel* model = w->findChild<QTreeWidget*>("liste_pleins")->model();
        QVERIFY(model->rowCount() > 0);
        bool itemsOutlivedTheWindow = false;
        // The model is the connection's context, so the slot stays connected while the tree's
        // model lives, which lasts past the window's own destructor.
        connect(model, &QAbstractItemModel::modelAboutToBeReset, model, [&] {
            // Past ~TForm_list the window is a bare QWidget and its rows are freed.
            if (model->rowCount() > 0 && !qobject_cast<TForm_list*>(w))
                itemsOutlivedTheWindow = true;
        });
        delete w;
        QVERIFY(!itemsOutlivedTheWindow);
    }

    void newRecordsResetTheFilter_data()
    {
        // A new record of a kind that the filter hides sets the filter back to 0, which shows
        // everything. A filter that already shows that kind is kept.
        QTest::addColumn<int>("button");  // 7 fill-up, 5 maintenance, 6 expense
        QTest::addColumn<int>("filter");
        QTest::addColumn<int>("after");
        QTest::addColumn<QString>("window");
        QTest::newRow("fill-up after maintenance filter") << 7 << 2 << 0 << "kt::TForm_plein";
        QTest::newRow("fill-up keeps fill-up filter") << 7 << 1 << 1 << "kt::TForm_plein";
        QTest::newRow("maintenance after fill-up filter") << 5 << 1 << 0 << "kt::TForm_entretien";
        QTest::newRow("maintenance keeps its filter") << 5 << 2 << 2 << "kt::TForm_entretien";
        QTest::newRow("expense after fill-up filter") << 6 << 1 << 0 << "kt::TForm_depense";
        QTest::newRow("expense keeps its filter") << 6 << 2 << 2 << "kt::TForm_depense";
    }

    void newRecordsResetTheFilter()
    {
        test::TestContext t;
        seedLogbook(t);
        t.settings.lastCar = "clio";
        Window w(*t.ctx);
        QFETCH(int, filter);
        w.filter()->setItemIndex(filter);
        QString opened;
        // The dialog runs modally, so this zero-delay timer fires inside its event loop. It
        // records the dialog's class and closes the dialog unsaved. If no modal dialog opens,
        // opened stays empty and the row fails.
        QTimer::singleShot(0, [&opened] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                opened = QString::fromLatin1(modal->metaObject()->className());
                modal->close();
            }
        });
        QFETCH(int, button);
        if (button == 7)
            w.w.LMDShapeButton7Click();
        else if (button == 5)
            w.w.LMDShapeButton5Click();
        else
            w.w.LMDShapeButton6Click();
        // Lets events queued by closing the dialog run before the checks.
        QCoreApplication::processEvents();
        QTEST(opened, "window");
        QTEST(w.filter()->itemIndex(), "after");
        // The count is still the six seeded records, so closing the dialog added none.
        QCOMPARE(test::LogbookSeed(*t.db).count(), 6);
    }

    void openingARecordHandsItsKeyOver_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("reading");
        QTest::addColumn<QString>("window");
        // Rows count from the top: 0 is the 1700 expense, 1 the 1600 maintenance and 2 the 1500
        // fill-up.
        QTest::newRow("fill-up") << 2 << 1500 << "kt::TForm_zoom";
        QTest::newRow("maintenance") << 1 << 1600 << "kt::TForm_zoom_entretien";
        QTest::newRow("expense") << 0 << 1700 << "kt::TForm_zoom_depense";
    }

    void openingARecordHandsItsKeyOver()
    {
        QFETCH(int, row);
        QFETCH(int, reading);
        test::TestContext t;
        seedLogbook(t);
        t.settings.lastCar = "clio";
        Window w(*t.ctx);
        w.select(row);
        // The odometer finds each record's key because no two seeded readings match.
        const int key = t.db->scalar("SELECT CLE FROM PLEINS WHERE KILOMETRAGE=?", {reading}).toInt();
        QString opened;
        bool found = false;
        // Uses the same modal timer, and also reads whether the dialog loaded the record before
        // closing it.
        QTimer::singleShot(0, [&] {
            if (auto* modal = qobject_cast<EntryDialog*>(QApplication::activeModalWidget())) {
                opened = QString::fromLatin1(modal->metaObject()->className());
                found = modal->recordFound();
                modal->close();
            }
        });
        w.w.LMDShapeButton4Click();
        QTEST(opened, "window");
        QVERIFY(found);
        // The opened record's key is handed over through the session, and the selection is still
        // on the same row after the dialog closes.
        QCOMPARE(t.session.currentRecordKey, key);
        QCOMPARE(w.list()->currentItem(), w.list()->topLevelItem(row));
        QVERIFY(t.prompts.messages.isEmpty());
    }

    void englishTexts()
    {
        test::ContextOptions options;
        options.english = true;
        test::TestContext t(options);
        seedLogbook(t);
        t.settings.lastCar = "clio";
        t.settings.distanceUnit = DistanceUnit::Miles;
        Window w(*t.ctx);
        QCOMPARE(w.w.windowTitle(), QString("Maintenance Note Book"));
        QCOMPARE(items(w.years()).first(), QString("[All]"));
        // Miles change the unit labels but not the numbers. (10 + 20) L over 500 gives 0,06 per
        // mile, still written with a decimal comma.
        QCOMPARE(column(w.list(), 2).at(2),
                 QString("Fill up :     0,06 Liters / Mile (500 Miles) - Price of Liter : 1,500\u00a0€"));
    }
};

// opensAtItsShareOfTheScreen requires the primary screen to be the 1366 by 768 given here.
KT_TEST_MAIN_ON_SCREEN(TestFormList, 1366, 768)
#include "test_form_list.moc"
