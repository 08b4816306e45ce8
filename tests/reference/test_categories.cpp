// The expense categories: the list, adding, deleting (records keep their text) and renaming
// through the category-name window (records rewritten), with bound names.

#include "core/messages.h"
#include "reference/ui/form_listedepense.h"
#include "reference/ui/form_nouvelle.h"
#include "tests/support/controls.h"
#include "tests/support/fixture.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace kt;

namespace {

// The expected refusal text; the second argument lists only the characters that cannot be stored.
QString refused(const QString& text, const QString& characters)
{
    return QString("Le texte « %1 » contient des caractères que Kilotrak ne peut pas enregistrer : %2").arg(text, characters);
}

// A logbook whose DEPENSES holds only the categories given, with one expense of "Péage".
void useCategories(test::TestContext& t, const QStringList& names)
{
    // The table is emptied and refilled in the given order, so stored() ordered by CLE gives the
    // names back as passed. The PLEINS record carries its category as plain text, not as a key
    // into DEPENSES.
    t.db->execute("DELETE FROM DEPENSES");
    for (const QString& name : names)
        t.db->execute("INSERT INTO DEPENSES (DEPENSE) VALUES (?)", {name});
    t.db->execute("INSERT INTO PLEINS (VEHICULE, TYPE_PLEIN, KILOMETRAGE, DATE1, MONTANT, TYPE_DEPENSE)"
                  " VALUES ('Clio', 3, 1000, ?, 12.5, ?)",
                  {QDate(2026, 1, 5), QString::fromUtf8("Péage")});
}

QStringList stored(test::TestContext& t)
{
    QStringList names;
    // CLE order is insertion order here, which lets the tests compare against kCategories
    // directly.
    for (const QStringList& row : t.rows("SELECT DEPENSE FROM DEPENSES ORDER BY CLE"))
        names << row.first();
    return names;
}

// Assumes PLEINS has at least one row, which useCategories guarantees.
QString expenseCategory(test::TestContext& t) { return t.rows("SELECT TYPE_DEPENSE FROM PLEINS").first().first(); }

QStringList listed(const QListWidget* list)
{
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    return names;
}

// On a missing name, QVERIFY returns from this helper only; the caller then acts on whatever item
// was already current.
void select(QListWidget* list, const QString& name)
{
    const auto items = list->findItems(name, Qt::MatchExactly);
    QVERIFY(!items.isEmpty());
    list->setCurrentItem(items.first());
}

// "parking" and "Parking" differ only in case, so the window shows just the first stored,
// "parking", while the table keeps both.
const QStringList kCategories{QString::fromUtf8("Péage"), "Assurance", "parking", "Parking", "Achat"};

}  // namespace

class TestCategories : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void listIsSortedWithoutCaseDuplicates()
    {
        test::TestContext t;
        useCategories(t, kCategories);
        TForm_listedepense w(*t.ctx);
        // Sorting ignores case: "parking" comes before "Péage" because 'a' sorts before 'é'.
        QCOMPARE(listed(w.liste_depenses), QStringList({"Achat", "Assurance", "parking", QString::fromUtf8("Péage")}));
        QCOMPARE(w.windowTitle(), QString::fromUtf8("Gestion des dépenses"));
        QCOMPARE(w.nom_depense->maxLength(), 20);

        test::TestContext en({.english = true});
        TForm_listedepense english(*en.ctx);
        QCOMPARE(english.windowTitle(), QString("Expenses management"));
        QCOMPARE(english.Ajou->text(), QString("&Add"));
    }

    void add_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");  // empty: added
        // Input is trimmed before it is checked, so "   " is blank (message 61) and " ASSURANCE "
        // matches "Assurance" (message 60). A name containing a quote is accepted.
        QTest::newRow("blank") << "   " << messageText(61, false);
        QTest::newRow("listed in another case") << " ASSURANCE " << messageText(60, false);
        QTest::newRow("new, trimmed") << "  Lavage " << "";
        QTest::newRow("with a quote") << "Frais d'autoroute" << "";
        QTest::newRow("not Windows-1252") << QString::fromUtf8("Opłata") << refused(QString::fromUtf8("Opłata"), "ł");
    }
    void add()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        test::TestContext t;
        useCategories(t, kCategories);
        TForm_listedepense w(*t.ctx);
        const QStringList before = listed(w.liste_depenses);
        w.nom_depense->setText(typed);
        w.AjouClick();
        // Any refusal shows exactly one message and changes neither the table nor the list.
        QCOMPARE(t.prompts.messages, message.isEmpty() ? QStringList() : QStringList{message});
        if (!message.isEmpty()) {
            QCOMPARE(stored(t), kCategories);
            QCOMPARE(listed(w.liste_depenses), before);
            return;
        }
        // The trimmed name is appended to the table. In the list it lands at index 2: "Lavage" and
        // "Frais d'autoroute" both sort after Achat and Assurance and before parking.
        QCOMPARE(stored(t), kCategories + QStringList{typed.trimmed()});
        QStringList sorted = before;
        sorted.insert(2, typed.trimmed());  // after Achat and Assurance
        QCOMPARE(listed(w.liste_depenses), sorted);
    }

    void deleteKeepsTheRecordsText()
    {
        test::TestContext t;
        useCategories(t, kCategories);
        TForm_listedepense w(*t.ctx);
        // With nothing selected, both delete and rename show message 62 and do nothing else.
        w.supprClick();
        w.Renomme1Click();
        QCOMPARE(t.prompts.messages, QStringList({messageText(62, false), messageText(62, false)}));

        select(w.liste_depenses, QString::fromUtf8("Péage"));
        // With no prepared answers the confirmation is answered no, and nothing is deleted.
        w.supprClick();  // answered no
        QCOMPARE(stored(t), kCategories);
        t.prompts.answers = {true};
        w.supprClick();
        QCOMPARE(t.prompts.questions.last(), QString::fromUtf8("Voulez vous supprimer cette dépense Péage ?"));
        // Only the table row goes; the list shows three names because "Parking" is still hidden as
        // a case duplicate of "parking".
        QCOMPARE(stored(t), QStringList({"Assurance", "parking", "Parking", "Achat"}));
        QCOMPARE(listed(w.liste_depenses), QStringList({"Achat", "Assurance", "parking"}));
        QCOMPARE(expenseCategory(t), QString::fromUtf8("Péage"));
    }

    void rename_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");  // empty: renamed
        QTest::addColumn<QString>("category");  // of the expense record afterwards
        const QString peage = QString::fromUtf8("Péage");
        // The last column is the expense record's category afterwards. The duplicate check skips
        // the category's own name, so "PÉAGE" is accepted and rewrites the records, while "achat"
        // clashes with Achat whatever its case.
        QTest::newRow("blank") << "  " << messageText(61, false) << peage;
        QTest::newRow("another category") << "Assurance" << messageText(60, false) << peage;
        QTest::newRow("another category in another case") << "achat" << messageText(60, false) << peage;
        QTest::newRow("its own name") << peage << "" << peage;
        QTest::newRow("its own name in another case") << QString::fromUtf8("PÉAGE") << "" << QString::fromUtf8("PÉAGE");
        QTest::newRow("a new name with a quote") << " Frais d'autoroute " << "" << "Frais d'autoroute";
        QTest::newRow("not Windows-1252") << QString::fromUtf8("Opłata") << refused(QString::fromUtf8("Opłata"), "ł") << peage;
    }
    void rename()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, category);
        test::TestContext t;
        useCategories(t, kCategories);
        // The name window takes the category to rename from the session, not from a parameter.
        t.session.nameUnderEdit = QString::fromUtf8("Péage");
        TForm_nouvelle w(*t.ctx);
        QCOMPARE(w.nom_depense->text(), QString::fromUtf8("Péage"));
        QCOMPARE(w.nom_depense->maxLength(), 20);
        w.nom_depense->setText(typed);
        w.LMDShapeButton1Click();
        QCOMPARE(t.prompts.messages, message.isEmpty() ? QStringList() : QStringList{message});
        // The dialog is accepted only when no message was shown.
        QCOMPARE(w.result(), message.isEmpty() ? int(QDialog::Accepted) : int(QDialog::Rejected));
        QCOMPARE(expenseCategory(t), category);
        // "Péage" was inserted first, so after a rename the first stored row is the renamed
        // category.
        QCOMPARE(stored(t).first(), category);
        if (category.contains('\'')) {
            // The quote went through as a bound value: the engine's own tool reads it back.
            t.db->closeTables();
            const QString isql = test::runIsql(t.db->fileName(), "SELECT TYPE_DEPENSE FROM PLEINS;\n");
            QVERIFY2(isql.contains(category), qPrintable(isql));
        }
    }

    void renameFromTheListRefillsIt()
    {
        test::TestContext t;
        useCategories(t, kCategories);
        TForm_listedepense w(*t.ctx);
        select(w.liste_depenses, "Assurance");
        t.prompts.answers = {true};
        // runModal is replaced so the name window is driven in-process. It types the new name,
        // presses OK and returns the dialog's own result as the modal result.
        w.runModal = [](QDialog& dialog) {
            auto& name = dynamic_cast<TForm_nouvelle&>(dialog);
            name.nom_depense->setText("Zurich assurance");
            name.LMDShapeButton1Click();
            return dialog.result();
        };
        w.Renomme1Click();
        QCOMPARE(t.prompts.questions, QStringList{"Voulez vous renommer cette dépense Assurance ?"});
        // The list puts the selected name into the session before it opens the name window.
        QCOMPARE(t.session.nameUnderEdit, QString("Assurance"));
        // The list is refilled after the rename, with "Zurich assurance" in its sorted place.
        QCOMPARE(listed(w.liste_depenses),
                 QStringList({"Achat", "parking", QString::fromUtf8("Péage"), "Zurich assurance"}));
    }
};

// The windows under test are widgets, so a full application object is needed.
QTEST_MAIN(TestCategories)
#include "test_categories.moc"
