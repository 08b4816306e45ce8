// The fill-up editing window: the reference tank found at opening (price and lower bound),
// searches with the record's vehicle, rewriting the row only on OK, the stored picture and comment.

#include "entries/ui/entry_widgets.h"
#include "entries/ui/form_zoom.h"
#include "entries/ui/picture_panel.h"
#include "tests/entries/logbook_seed.h"
#include "tests/support/controls.h"
#include "tests/support/fixture.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

using namespace kt;

namespace {

// Holds the keys returned by seed.fill for the two Clio fill-ups, so each test can open the window
// on a chosen row.
struct Logbook {
    int first = 0;   // Clio, full tank at 1000, 1.40
    int second = 0;  // Clio, full tank at 1500, 1.60, 50 litres
};

Logbook seedClio(test::TestContext& t)
{
    test::LogbookSeed seed(*t.db);
    seed.vehicle("Clio", "Paul");
    seed.vehicle("Zoe");
    Logbook book;
    // This first tank is the reference for the second: 1500 − 1000 = 500 km.
    book.first = seed.fill("Clio", 1000, QDate(2026, 1, 10), 40, 1.40, true);
    book.second = seed.fill("Clio", 1500, QDate(2026, 2, 10), 50, 1.60, true, "Marie", "Esso", "Ville");
    // Zoe's tank at 20000 serves the tests that switch vehicle.
    seed.fill("Zoe", 20000, QDate(2026, 2, 11), 30, 1.75, true);
    return book;
}

struct Window {
    TForm_zoom w;
    // The comma operator stores the record key in the session before TForm_zoom is built, because
    // the form reads that key while opening.
    Window(test::TestContext& t, int key) : w((t.session.currentRecordKey = key, *t.ctx)) {}
    template <typename T = QWidget>
    T* get(const char* name)
    {
        return test::control<T>(w, name);
    }
    NumberEdit* edit(const char* name) { return get<NumberEdit>(name); }
    QString label(const char* name) { return get<QLabel>(name)->text(); }
};

// Encodes the same 8×8 blue picture on each call. okRewritesOnlyThisRow compares stored bytes
// against a second call, so it relies on the encoding giving the same bytes each time.
QByteArray jpegBytes()
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}

}  // namespace

class TestFormZoom : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void costUsesTheReferenceTankPrice()
    {
        test::TestContext t;
        const Logbook book = seedClio(t);
        Window w(t, book.second);
        QVERIFY(w.w.recordFound());
        QCOMPARE(w.w.referencePrice(), double(1.40f));  // FLOAT column
        QCOMPARE(w.w.lowerBound(), qint64(1000));
        QCOMPARE(w.edit("kilometrage")->text(), QString("1500"));
        QCOMPARE(w.edit("prix")->text(), QString("1,600"));
        QCOMPARE(w.get<QComboBox>("liste_chauffeur")->currentText(), QString("Marie"));
        QCOMPARE(w.get<QDateEdit>("date_plein")->date(), QDate(2026, 2, 10));
        QCOMPARE(w.label("depuis"), QString("Depuis le 10/01/2026"));
        // 50 l over those 500 km gives 10,00 below.
        QCOMPARE(w.label("autonomie"), QString("Kms parcourus depuis le dernier plein : 500"));
        QCOMPARE(w.label("consomm"), QString("Consommation : 10,00    Litres / 100 Kms"));
        // The cost uses the reference price: 10 l per 100 km × 1.40 = 0,14, where the row's own
        // 1.60 would give 0,16.
        QCOMPARE(w.label("prix_revient"), QString("Prix de revient au Km (pour ce plein) : 0,14    €"));
    }

    // The stored VIDANGE shows in the two boxes, and OK writes back what they say.
    void missedFillUpBox_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("full");
        QTest::addColumn<bool>("missed");
        QTest::addColumn<QString>("consumption");
        QTest::addColumn<int>("clicked");  // 0 nothing, 1 the full-tank box, 2 the missed fill-up box
        QTest::addColumn<int>("written");
        // Stored 0 ticks neither box, 1 ticks the full box, and 2 ticks both.
        QTest::newRow("partial") << 0 << false << false << "Consommation :" << 0 << 0;
        QTest::newRow("full") << 1 << true << false << "Consommation : 10,00    Litres / 100 Kms" << 0 << 1;
        QTest::newRow("after a missed fill-up") << 2 << true << true << "Consommation :" << 0 << 2;
        QTest::newRow("missed fill-up unticked") << 2 << true << true << "Consommation :" << 2 << 1;
        // Unticking the full tank also unticks the missed box, so 0 is written.
        QTest::newRow("full tank unticked") << 2 << true << true << "Consommation :" << 1 << 0;
        // Ticking the missed box on a full tank writes 2.
        QTest::newRow("missed fill-up ticked") << 1 << true << false << "Consommation : 10,00    Litres / 100 Kms" << 2
                                               << 2;
    }

    void missedFillUpBox()
    {
        QFETCH(int, stored);
        QFETCH(int, clicked);
        test::TestContext t;
        const Logbook book = seedClio(t);
        // The row is rewritten with the chosen value before the window opens, so the boxes start
        // from it.
        t.db->execute("UPDATE PLEINS SET VIDANGE=? WHERE CLE=?", {stored, book.second});
        Window w(t, book.second);
        auto* full = w.get<QCheckBox>("plein_complet");
        auto* missed = w.get<QCheckBox>("plein_oublie");
        QTEST(full->isChecked(), "full");
        QTEST(missed->isChecked(), "missed");
        // The missed box is enabled only while the full box is ticked.
        QCOMPARE(missed->isEnabled(), full->isChecked());
        QTEST(w.label("consomm"), "consumption");
        if (stored == 2)
            QCOMPARE(w.label("prix_revient"), QString("Prix de revient au Km (pour ce plein) :"));
        if (clicked)
            (clicked == 1 ? full : missed)->click();
        w.w.LMDShapeButton1Click();
        QCOMPARE(w.w.result(), int(QDialog::Accepted));
        QFETCH(int, written);
        QCOMPARE(t.rows("SELECT VIDANGE FROM PLEINS WHERE CLE=?", {book.second}),
                 (QList<QStringList>{{QString::number(written)}}));
    }

    void firstFillUpHasNoReference()
    {
        test::TestContext t;
        const Logbook book = seedClio(t);
        Window w(t, book.first);
        // No Clio tank lies below 1000, so the bound and the price stay 0 and the labels stay
        // bare.
        QCOMPARE(w.w.lowerBound(), qint64(0));
        QCOMPARE(w.w.referencePrice(), 0.0);
        QCOMPARE(w.label("depuis"), QString());
        QCOMPARE(w.label("autonomie"), QString("Kms parcourus depuis le dernier plein :"));
    }

    void readingAtOrBelowTheReferenceIsRefused()
    {
        test::TestContext t;
        const Logbook book = seedClio(t);
        Window w(t, book.second);
        w.edit("kilometrage")->setText("1000");
        w.w.kilometrageExit();
        // 1000 equals the reference reading and is refused: the lower bound is exclusive.
        QCOMPARE(t.prompts.messages, QStringList{"Le kilometrage doit être compris entre 1000 et 1000000"});
        QCOMPARE(w.edit("kilometrage")->text(), QString("1000"));  // left as typed
        QCOMPARE(w.label("consomm"), QString("Consommation :"));
        // The cost goes with the consumption it came from.
        QCOMPARE(w.label("prix_revient"), QString("Prix de revient au Km (pour ce plein) :"));
        w.w.LMDShapeButton1Click();
        // OK repeats the same check with a second message and leaves 1500 stored.
        QCOMPARE(t.prompts.messages.size(), 2);
        QCOMPARE(t.prompts.messages.last(), QString("Le kilometrage doit être compris entre 1000 et 1000000"));
        QCOMPARE(t.rows("SELECT KILOMETRAGE FROM PLEINS WHERE CLE=?", {book.second}), (QList<QStringList>{{"1500"}}));
    }

    void anotherVehicleThenOkStoresACompletedAmount()
    {
        // Twingo's reading lies below every Clio tank: no reference, nothing but OK recomputes the amount.
        test::TestContext t;
        const Logbook book = seedClio(t);
        test::LogbookSeed seed(*t.db);
        seed.vehicle("Twingo");
        seed.fill("Twingo", 800, QDate(2026, 1, 3), 20, 1.75, true);
        Window w(t, book.first);
        auto* vehicles = w.get<QComboBox>("liste_vehicule");
        vehicles->setCurrentIndex(vehicles->findText("Twingo"));
        Q_EMIT vehicles->activated(vehicles->currentIndex());
        // Picking Twingo proposes its last price of 1.75, while the volume stays 40.
        QCOMPARE(w.edit("prix")->text(), QString("1,750"));
        w.w.LMDShapeButton1Click();
        QCOMPARE(t.prompts.messages, QStringList());
        // OK stores 40 × 1.75 = 70 in place of the seeded 40 × 1.40 = 56.
        QCOMPARE(t.rows("SELECT NB_LITRES, PRIX_LITRE, MONTANT FROM PLEINS WHERE CLE=?", {book.first}),
                 (QList<QStringList>{{"40", "1.75", "70"}}));
    }

    void raisingTheReadingFindsTheStoredRowItself()
    {
        test::TestContext t;
        const Logbook book = seedClio(t);
        Window w(t, book.second);
        w.edit("kilometrage")->setText("1600");
        w.w.kilometrageExit();
        // The search below 1600 finds this row's own stored reading of 1500, so the distance is
        // 100.
        QCOMPARE(w.label("autonomie"), QString("Kms parcourus depuis le dernier plein : 100"));
        QCOMPARE(w.label("depuis"), QString("Depuis le 10/01/2026"));  // not touched after opening
    }

    void anotherVehicleKeepsTheRecordVehicleForSearches()
    {
        test::TestContext t;
        const Logbook book = seedClio(t);
        Window w(t, book.second);
        auto* vehicles = w.get<QComboBox>("liste_vehicule");
        vehicles->setCurrentIndex(vehicles->findText("Zoe"));
        Q_EMIT vehicles->activated(vehicles->currentIndex());
        // Picking Zoe proposes her reading and her price.
        QCOMPARE(w.edit("kilometrage")->text(), QString("20000"));
        QCOMPARE(w.edit("prix")->text(), QString("1,750"));
        QCOMPARE(t.settings.lastCar, QString("Zoe"));
        // lastCar follows the pick, but searches still use the record's vehicle.
        QCOMPARE(w.w.recordVehicle(), QString("Clio"));
        w.w.kilometrageExit();
        // 20000 − 1500 = 18500: the reference is Clio's tank at 1500, not Zoe's.
        QCOMPARE(w.label("autonomie"), QString("Kms parcourus depuis le dernier plein : 18500"));
        w.w.LMDShapeButton1Click();
        // OK writes the picked vehicle and reading into the row.
        QCOMPARE(t.rows("SELECT VEHICULE, KILOMETRAGE FROM PLEINS WHERE CLE=?", {book.second}),
                 (QList<QStringList>{{"Zoe", "20000"}}));
    }

    void okRewritesOnlyThisRow()
    {
        test::TestContext t;
        const Logbook book = seedClio(t);
        // A JPEG is stored before opening, so the panel shows a picture.
        t.db->execute("UPDATE PLEINS SET IMAGE=? WHERE CLE=?", {jpegBytes(), book.second});
        {
            Window w(t, book.second);
            QVERIFY(!w.get<PicturePanel>("pictures")->picture().isNull());
            w.edit("volume")->setText("45");
            w.w.prixExit();
            // 45 × 1.60 = 72,00.
            QCOMPARE(w.edit("montant")->text(), QString("72,00"));
            w.w.LMDShapeButton1Click();
            QCOMPARE(w.w.result(), int(QDialog::Accepted));
        }
        // Still three rows: OK rewrote the row instead of adding one.
        QCOMPARE(test::LogbookSeed(*t.db).count(), 3);
        QCOMPARE(t.rows("SELECT NB_LITRES, MONTANT, TYPE_PLEIN, LIEU FROM PLEINS WHERE CLE=?", {book.second}),
                 (QList<QStringList>{{"45", "72", "1", "Esso"}}));
        // The stored JPEG was not touched in the window: it stays as it was.
        QCOMPARE(t.db->scalar("SELECT IMAGE FROM PLEINS WHERE CLE=?", {book.second}).toByteArray(), jpegBytes());

        Window cleared(t, book.second);
        // Clearing the picture and pressing OK stores NULL.
        cleared.get<PicturePanel>("pictures")->Button3Click();
        cleared.w.LMDShapeButton1Click();
        QCOMPARE(t.rows("SELECT IMAGE FROM PLEINS WHERE CLE=?", {book.second}), (QList<QStringList>{{"<null>"}}));
    }

    void commentKeptAsStoredUnlessEdited_data()
    {
        QTest::addColumn<QString>("typed");  // added at the end of the memo; empty: untouched
        QTest::addColumn<QString>("stored");
        // The stored memo uses \r\n line ends and ends with one.
        QTest::newRow("untouched") << "" << "prix\u00a0: 1,40\r\nligne 2\r\n";
        QTest::newRow("edited") << "fin\u00a0!" << "prix\u00a0: 1,40\nligne 2\nfin\u00a0!";
    }

    void commentKeptAsStoredUnlessEdited()
    {
        QFETCH(QString, typed);
        test::TestContext t;
        const Logbook book = seedClio(t);
        t.db->execute("UPDATE PLEINS SET COMMENTAIRES=? WHERE CLE=?", {"prix\u00a0: 1,40\r\nligne 2\r\n", book.second});
        Window w(t, book.second);
        auto* memo = w.get<QPlainTextEdit>("comment1");
        memo->moveCursor(QTextCursor::End);
        memo->insertPlainText(typed);
        w.w.LMDShapeButton1Click();
        QCOMPARE(w.w.result(), int(QDialog::Accepted));
        // Untouched, the memo is written back exactly as stored. Once edited, its own text is
        // written with \n line ends, so the final \r\n becomes the \n before the added text.
        QTEST(t.db->scalar("SELECT COMMENTAIRES FROM PLEINS WHERE CLE=?", {book.second}).toString(), "stored");
    }

    void cancelWritesNothing()
    {
        test::TestContext t;
        const Logbook book = seedClio(t);
        Window w(t, book.second);
        w.edit("volume")->setText("45");
        w.w.prixExit();
        w.w.LMDShapeButton2Click();
        // Cancel leaves the seeded 50 l and 80 = 50 × 1.60.
        QCOMPARE(t.rows("SELECT NB_LITRES, MONTANT FROM PLEINS WHERE CLE=?", {book.second}),
                 (QList<QStringList>{{"50", "80"}}));
    }

    void emptyStoredReadingSkipsTheBoundsAtOk()
    {
        test::TestContext t;
        test::LogbookSeed seed(*t.db);
        seed.vehicle("Clio");
        seed.fill("Clio", 1000, QDate(2026, 1, 10), 40, 1.40, true);
        const int key = seed.fill("Clio", -1, QDate(2026, 1, 12), 40, 1.40, true);
        Window w(t, key);
        w.edit("kilometrage")->setText("800");
        // 800 lies below the 1000 tank, yet OK writes it with no message.
        w.w.LMDShapeButton1Click();
        QCOMPARE(t.prompts.messages, QStringList());
        QCOMPARE(t.rows("SELECT KILOMETRAGE FROM PLEINS WHERE CLE=?", {key}), (QList<QStringList>{{"800"}}));
    }

    void unknownKeyShowsMessage12()
    {
        test::TestContext t;
        seedClio(t);
        // No row has key 4242: the message shows at opening, and OK afterwards writes nothing.
        Window w(t, 4242);
        QVERIFY(!w.w.recordFound());
        QCOMPARE(t.prompts.messages, QStringList{"Impossible de trouver cet enregistrement"});
        w.w.LMDShapeButton1Click();
        QCOMPARE(test::LogbookSeed(*t.db).count(), 3);
    }
};

QTEST_MAIN(TestFormZoom)
#include "test_form_zoom.moc"
