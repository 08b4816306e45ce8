// The entry and editing windows at the keyboard: Tab walks the fields as they are drawn, and
// "5000 Tab 40 Tab 1.60" lands in the odometer, the volume and the price.

#include "entries/ui/entry_widgets.h"
#include "entries/ui/form_depense.h"
#include "entries/ui/form_entretien.h"
#include "entries/ui/form_plein.h"
#include "entries/ui/form_zoom.h"
#include "entries/ui/form_zoom_depense.h"
#include "entries/ui/form_zoom_entretien.h"
#include "tests/entries/logbook_seed.h"
#include "tests/support/controls.h"
#include "tests/support/fixture.h"
#include "tests/support/focus_chain.h"

#include <QApplication>
#include <QTest>

#include <functional>
#include <memory>

using namespace kt;

namespace {

using WindowMaker = std::function<std::unique_ptr<QDialog>(AppContext&)>;

// Wraps each window type in a factory so one data column can carry every window; the
// Q_DECLARE_METATYPE below lets QTest store that std::function.
template <typename W>
WindowMaker maker()
{
    return [](AppContext& ctx) { return std::make_unique<W>(ctx); };
}

// Clio with one record of each kind; the current record key names the one of kind.
void seed(test::TestContext& t, int kind)
{
    test::LogbookSeed seed(*t.db);
    seed.vehicle("Clio");
    const int keys[] = {seed.fill("Clio", 4000, QDate(2026, 1, 5), 30, 1.5, true),
                        seed.maintenance("Clio", 4100, QDate(2026, 1, 9), 120, true, "Vidange"),
                        seed.expense("Clio", 4200, QDate(2026, 1, 12), 8, "")};
    // keys holds the fill-up, maintenance and expense keys in that order, so kind 1, 2 or 3 picks
    // one through kind - 1.
    t.session.currentRecordKey = keys[kind - 1];
    t.settings.lastCar = "Clio";
}

}  // namespace

Q_DECLARE_METATYPE(WindowMaker)

class TestEntryKeyboard : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tabFollowsTheScreen_data()
    {
        QTest::addColumn<WindowMaker>("make");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("start");  // the first fields Tab must meet, in order
        const QStringList fillUp{"liste_vehicule", "date_plein", "kilometrage", "volume", "prix", "montant",
                                 "plein_complet", "plein_oublie", "liste_chauffeur", "liste_lieu", "liste_parcours"};
        const QStringList maintenance{"liste_vehicule", "date_plein", "kilometrage", "vidange"};
        const QStringList expense{"liste_vehicule", "date_plein", "kilometrage", "liste_depense", "montant",
                                  "liste_chauffeur", "liste_lieu"};
        QTest::newRow("TForm_plein") << maker<TForm_plein>() << 1 << fillUp;
        QTest::newRow("TForm_zoom") << maker<TForm_zoom>() << 1 << fillUp;
        QTest::newRow("TForm_entretien") << maker<TForm_entretien>() << 2 << maintenance;
        QTest::newRow("TForm_zoom_entretien") << maker<TForm_zoom_entretien>() << 2 << maintenance;
        QTest::newRow("TForm_depense") << maker<TForm_depense>() << 3 << expense;
        QTest::newRow("TForm_zoom_depense") << maker<TForm_zoom_depense>() << 3 << expense;
    }

    void tabFollowsTheScreen()
    {
        QFETCH(WindowMaker, make);
        QFETCH(int, kind);
        QFETCH(QStringList, start);
        // Each row gets a fresh context, seeded so a record of the row's kind exists.
        test::TestContext t;
        seed(t, kind);
        const std::unique_ptr<QDialog> window = make(*t.ctx);
        window->show();
        // Waiting for activation lets the focus and key events below reach this window.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));

        const QList<QWidget*> drawn = test::drawnOrder(*window);
        // More controls must be drawn than the expected prefix, so the full Tab walk also checks
        // fields beyond it.
        QVERIFY(drawn.size() > start.size());
        QCOMPARE(test::controlNames(drawn).mid(0, start.size()), start);
        // A Tab walk from the first drawn control must meet every drawn control in the same order;
        // joined into one string, a mismatch shows both whole lists.
        QCOMPARE(test::controlNames(test::tabWalk(*window, drawn.first())).join(", "), test::controlNames(drawn).join(", "));
    }

    void typingAFillUpWithTab()
    {
        test::TestContext t;
        seed(t, 1);
        TForm_plein w(*t.ctx);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto* kilometrage = test::control<NumberEdit>(w, "kilometrage");
        kilometrage->setFocus(Qt::TabFocusReason);
        // Selecting first makes the typed 5000 replace whatever the field shows.
        kilometrage->selectAll();
        // From here keys go to whichever widget holds the focus, so only the Tab presses decide
        // where 40 and 1.60 land.
        QTest::keyClicks(QApplication::focusWidget(), "5000");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), "40");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // The price edit holds the price proposed by the vehicle: typing replaces it.
        auto* price = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(price);
        QCOMPARE(price->objectName(), QString("prix"));
        price->selectAll();
        QTest::keyClicks(QApplication::focusWidget(), "1.60");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Values are shown with a decimal comma and the price with three decimals; the amount 40 ×
        // 1.60 = 64 is filled in once Tab leaves the price.
        QCOMPARE(kilometrage->text(), QString("5000"));
        QCOMPARE(test::control<NumberEdit>(w, "volume")->text(), QString("40,00"));
        QCOMPARE(test::control<NumberEdit>(w, "prix")->text(), QString("1,600"));
        QCOMPARE(test::control<NumberEdit>(w, "montant")->text(), QString("64,00"));
    }
};

QTEST_MAIN(TestEntryKeyboard)
#include "test_entry_keyboard.moc"
