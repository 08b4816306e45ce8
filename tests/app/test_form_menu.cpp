// The main window: its texts in both languages, the start-up checks of its show step,
// the commands that work without other windows, and closing.

#include "app/decorative_fill.h"
#include "app/form_menu.h"
#include "app/ribbon.h"
#include "tests/support/fixture.h"

#include <QAction>
#include <QHash>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTabWidget>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

using namespace kt;

namespace {

// Runs a command and returns the class of the modal window it opened (closing it), or "".
QString modalOpenedBy(const std::function<void()>& command)
{
    QString opened;
    QTimer poll;
    // The command runs its own modal loop, and this timer keeps firing inside it every 20 ms. The
    // first time it finds an active modal QDialog, it keeps the class name with its namespace (for
    // example "kt::TForm_plein") and rejects the dialog so that command() can return. If nothing
    // modal opens, opened stays empty. The timer lives on the stack, so it stops when the function
    // returns.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            opened = QString::fromLatin1(modal->metaObject()->className());
            modal->reject();
        }
    });
    poll.start(20);
    command();
    return opened;
}


// One counter per hook, raised each time the window calls that hook. The tests compare these
// counters with the number of calls they expect.
struct Counts {
    int update = 0, alertChecks = 0, alertList = 0, firstVehicle = 0, backup = 0;
    QList<bool> languages;  // each language the texts were set in, for Qt's own texts
};

// updaterStarts: the update window hands over to the updater, so the program ends.
MenuHooks countingHooks(Counts& c, bool alertsDue = false, bool updaterStarts = false)
{
    MenuHooks hooks;
    // Each hook captures c by reference, so the Counts must outlive the window that holds these
    // hooks. In the startupChecks rows, the alert list opens only when this returns true.
    hooks.alertsDue = [&c, alertsDue] { ++c.alertChecks; return alertsDue; };
    hooks.openAlertList = [&c] { ++c.alertList; };
    hooks.openUpdate = [&c, updaterStarts] { ++c.update; return updaterStarts; };
    hooks.firstVehiclePrompt = [&c] { ++c.firstVehicle; };
    hooks.autoBackup = [&c] { ++c.backup; };
    hooks.languageApplied = [&c](bool english) { c.languages << english; };
    return hooks;
}

// One vehicle row is enough to turn off the first-vehicle prompt and the "no vehicle" message in
// the rows below.
void addVehicle(test::TestContext& t) { t.db->execute("INSERT INTO VEHICULES (NOM) VALUES ('Clio')"); }

QAction* action(QWidget& w, const char* name) { return w.findChild<QAction*>(name); }

// findChild returns null for an unknown name, and the result is used directly, so a misspelt name
// crashes the test instead of failing it.
QString label(QWidget& w, const char* name) { return w.findChild<QLabel*>(name)->text(); }

bool tooltipShownFor(QWidget* widget)
{
    // Any tooltip left over from an earlier call is hidden first, so that isVisible below reflects
    // only this event. The wait's result is ignored because the text may already be hidden.
    QToolTip::hideText();
    (void)QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000);  // hiding takes a moment
    // A synthetic help event at local point (2,2), with its global position mapped, stands in for
    // the mouse resting there. The widget's own handling decides whether a tip appears.
    QHelpEvent event(QEvent::ToolTip, QPoint(2, 2), widget->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(widget, &event);
    return QToolTip::isVisible();
}

QStringList groupsOf(QWidget* page)
{
    QStringList names;
    // The layout is walked in order, and items with no widget (stretches, spacers) are skipped, so
    // the list is the visible order of the groups. The page must have a layout.
    for (int i = 0; i < page->layout()->count(); ++i)
        if (QWidget* w = page->layout()->itemAt(i)->widget())
            names << w->objectName();
    return names;
}

QStringList actionsOf(QWidget* group)
{
    QStringList names;
    // The buttons come back in child order, searched recursively. A button with no default action
    // would dereference null here.
    for (QToolButton* b : group->findChildren<QToolButton*>())
        names << b->defaultAction()->objectName();
    return names;
}

}  // namespace

// Qt Test runs each private slot as one test. A slot with a matching _data slot runs once for each
// row added there.
class TestFormMenu : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void texts_data()
    {
        // A row names a page, a group or an action. For pages and groups only the caption is
        // checked, and their hint is left empty.
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("hint");
        QTest::newRow("fr fuel") << false << "CarnetPlein" << "Pleins" << "Nouveau plein";
        QTest::newRow("en fuel") << true << "CarnetPlein" << "Fuel" << "Nouveau plein";
        QTest::newRow("fr expense") << false << "CarnetDepense" << "Dépense" << "Nouvelle dépense";
        QTest::newRow("en report") << true << "StatRapport" << "Fuel usage" << "Fuel usage reports";
        QTest::newRow("fr language") << false << "outilslangues" << "Anglais/English"
                                     << "Version Anglaise/English Version";
        QTest::newRow("en language") << true << "outilslangues" << "French/Français"
                                     << "French Version/Version Française";
        // The hint holds a short part and a long part split by '|'. Only the long part goes to the
        // status bar and the tooltip.
        QTest::newRow("fr about") << false << "helpabout" << "A propos..."
                                  << "A propos|Afficher des informations sur le programme, le numéro de version et le copyright";
        QTest::newRow("en about twin") << true << "ActionPropos" << "About..." << "About Kilotrak...";
        QTest::newRow("en quit") << true << "ActionQuitte" << "Exit" << "Exit Kilotrak";
        QTest::newRow("fr page") << false << "RibbonPageCarnet" << "Carnet d'entretien" << "";
        QTest::newRow("en page") << true << "RibbonPageCarnet" << "Maintenance Notebook" << "";
        QTest::newRow("en tools page") << true << "RibbonPageOutils" << "Tools" << "";
        QTest::newRow("fr group") << false << "RibbonGroupStats" << "Statistiques" << "";
        QTest::newRow("en vehicles group") << true << "RibbonGroupDatabase" << "Véhicules" << "";
        // An empty caption here checks that this group shows no caption in English.
        QTest::newRow("en quit group") << true << "RibbonGroupQuitte2" << "" << "";
    }
    void texts()
    {
        QFETCH(bool, english);
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, hint);
        test::TestContext t({.english = english});
        // The version and the release are joined with a dot, which gives "Kilotrak 8.14" on the
        // ribbon below. The window title stays the bare name.
        t.settings.programVersion = "8";
        t.settings.programRelease = "14";
        TForm_menu w(*t.ctx);
        w.FormShow();

        auto* ribbon = w.findChild<Ribbon*>("mainribbon");
        QCOMPARE(ribbon->caption(), QString("Kilotrak 8.14"));
        QCOMPARE(w.windowTitle(), QString("Kilotrak"));
        QCOMPARE(w.findChild<DecorativeFill*>("LMDFill1")->caption(), QString("Kilotrak"));
        // The name is tried as a page, then as a group, then as an action, so one column serves
        // all three kinds. This relies on the names being distinct across kinds.
        if (auto* page = w.findChild<RibbonPage*>(name)) {
            QCOMPARE(ribbon->pageCaption(page), caption);
        } else if (auto* group = w.findChild<RibbonGroup*>(name)) {
            QCOMPARE(group->caption(), caption);
        } else {
            QAction* a = w.findChild<QAction*>(name);
            QVERIFY(a);
            QCOMPARE(a->text(), caption);
            QCOMPARE(a->property("hint").toString(), hint);
            // section('|', -1) keeps what follows the last '|', or the whole string if there is
            // none. For example, "A propos|Afficher des informations…" gives "Afficher des
            // informations…", while "Nouveau plein" stays as it is.
            const QString longHint = hint.section('|', -1);
            QCOMPARE(a->statusTip(), longHint);
            const QString footer = english ? "Press F1 for help." : "Appuyez sur F1 pour obtenir de l'aide.";
            // The tooltip is HTML: the caption in bold, then the long hint, then the footer of the
            // current language. Each part is compared in escaped form, so characters such as '&'
            // or '<' must appear there as entities.
            QVERIFY2(a->toolTip().contains("<b>" + caption.toHtmlEscaped() + "</b>"), qPrintable(a->toolTip()));
            QVERIFY(a->toolTip().contains(longHint.toHtmlEscaped()));
            QVERIFY(a->toolTip().endsWith(footer.toHtmlEscaped()));
        }
    }

    void commandsAndRibbonLayout()
    {
        test::TestContext t;
        TForm_menu w(*t.ctx);
        // The category is a dynamic property, separate from where the ribbon places the action.
        // The shortcut is compared in PortableText form, and an empty string means no shortcut.
        struct Expected {
            const char* name;
            const char* category;
            const char* shortcut;
            bool enabled;
        };
        // ActionDepense is filed under "Base de données" here but sits on the Tools group below,
        // which shows that category and placement are set independently.
        for (const Expected& e : {Expected{"CarnetOuvrir", "Carnet d'entretien", "Ctrl+C", true},
                                  Expected{"CarnetPlein", "Carnet d'entretien", "Ctrl+P", true},
                                  Expected{"CarnetEntretien", "Carnet d'entretien", "", true},
                                  Expected{"outilssauvegarde", "Outils", "Ctrl+B", true},
                                  Expected{"outilsrestauration", "Outils", "", true},
                                  Expected{"helpabout", "Aide", "Ctrl+A", true},
                                  Expected{"ActionPropos", "Aide", "", true},
                                  Expected{"helpindex", "Aide", "F1", true},
                                  Expected{"helprecherche", "Aide", "Ctrl+F1", true},
                                  Expected{"outilscalculatrice", "Outils", "", true},
                                  Expected{"outilslangues", "Outils", "", true},
                                  Expected{"ActionAlertes", "Base de données", "", true},
                                  Expected{"ActionDepense", "Base de données", "", true},
                                  Expected{"ActionChauffeur", "Base de données", "", true},
                                  Expected{"StatRapport", "Statistiques", "", true},
                                  Expected{"StatBilan", "Statistiques", "", true},
                                  Expected{"StatCourbes", "Statistiques", "", true},
                                  Expected{"outilsoptions", "Outils", "", true},
                                  Expected{"outilsmiseajour", "Outils", "", true},
                                  Expected{"ActionQuitte", "Quitter", "", true}}) {
            QAction* a = action(w, e.name);
            QVERIFY2(a, e.name);
            QCOMPARE(a->property("category").toString(), QString::fromUtf8(e.category));
            QCOMPARE(a->shortcut().toString(QKeySequence::PortableText), QString(e.shortcut));
            QCOMPARE(a->isEnabled(), e.enabled);
        }

        auto* tabs = w.findChild<QTabWidget*>("mainribbonTabs");
        // Tab 0 is the logbook page and tab 1 the tools page. The group and button lists below are
        // compared in order.
        QCOMPARE(tabs->widget(0)->objectName(), QString("RibbonPageCarnet"));
        QCOMPARE(tabs->widget(1)->objectName(), QString("RibbonPageOutils"));
        QCOMPARE(groupsOf(tabs->widget(0)), QStringList({"RibbonGroupCarnet", "RibbonGroupStats",
                                                         "RibbonGroupDatabase", "RibbonGroupLangue",
                                                         "RibbonGroupQuitte"}));
        QCOMPARE(groupsOf(tabs->widget(1)), QStringList({"RibbonGroupOutils", "RibbonGroupQuitte2"}));
        QCOMPARE(actionsOf(w.findChild<QWidget*>("RibbonGroupCarnet")),
                 QStringList({"CarnetOuvrir", "CarnetPlein", "CarnetEntretien", "CarnetDepense"}));
        QCOMPARE(actionsOf(w.findChild<QWidget*>("RibbonGroupOutils")),
                 QStringList({"outilscalculatrice", "outilsoptions", "outilssauvegarde", "outilsrestauration",
                              "outilsmiseajour", "ActionDepense"}));
        // The tools page has its own quit group, and its only button is the quit command.
        QCOMPARE(actionsOf(w.findChild<QWidget*>("RibbonGroupQuitte2")), QStringList{"ActionQuitte"});
        auto* ribbon = w.findChild<Ribbon*>("mainribbon");
        // The application menu must hold exactly these two actions in this order, because QList
        // comparison is order-sensitive.
        QCOMPARE(ribbon->applicationMenu()->actions(), QList<QAction*>({action(w, "helpabout"), action(w, "ActionQuitte")}));
    }

    // Each command shows a picture of its own, drawn at the size asked; a disabled one is faded.
    void everyCommandHasItsPicture()
    {
        test::TestContext t;
        TForm_menu w(*t.ctx);
        QHash<QByteArray, QString> seen;
        // Only actions owned directly by the window are checked, and unnamed ones are skipped.
        for (QAction* a : w.findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly)) {
            const QString name = a->objectName();
            if (name.isEmpty() || name == "outilslangues")  // the flags, tested with the language
                continue;
            QVERIFY2(!a->icon().isNull(), qPrintable(name));
            // At each size the pixmap must be exactly size × size, and more than a tenth of its
            // pixels must have alpha above 128. With integer division that means over 25 of 256
            // pixels at 16, over 102 at 32 and over 230 at 48.
            for (const int size : {16, 32, 48}) {
                const QImage image = a->icon().pixmap(size, size).toImage();
                QCOMPARE(image.size(), QSize(size, size));
                int inked = 0;
                for (int y = 0; y < size; ++y)
                    for (int x = 0; x < size; ++x)
                        inked += qAlpha(image.pixel(x, y)) > 128;
                QVERIFY2(inked > size * size / 10, qPrintable(QString("%1 at %2").arg(name).arg(size)));
            }
            const QImage normal = a->icon().pixmap(32, 32).toImage();
            // The disabled state must be drawn differently from the normal one at 32 px.
            QVERIFY2(a->icon().pixmap(32, 32, QIcon::Disabled).toImage() != normal, qPrintable(name));
            // The raw bytes of the 32 px image serve as a key, so two commands drawn identically
            // collide in seen, which maps each picture to the last name inserted.
            const QByteArray bits(reinterpret_cast<const char*>(normal.constBits()), normal.sizeInBytes());
            if (name != "ActionPropos")  // the same command as helpabout
                QVERIFY2(!seen.contains(bits), qPrintable(name + " looks like " + seen.value(bits)));
            seen.insert(bits, name);
        }
        // The count is of distinct pictures. Requiring at least 19 keeps the loop from passing
        // because it found too few actions.
        QVERIFY(seen.size() >= 19);
        QVERIFY(!w.findChild<Ribbon*>("mainribbon")->helpButton()->icon().isNull());
    }

    void statusBarPanels_data()
    {
        QTest::addColumn<bool>("scale");
        QTest::addColumn<int>("width0");
        QTest::addColumn<int>("width1");
        // Scaling multiplies by 1280/800 = 1.6: the panel widths 400 and 90 become 640 and 144.
        QTest::newRow("unscaled") << false << 400 << 90;
        QTest::newRow("scaled on 1280 pixels") << true << 640 << 144;
    }
    void statusBarPanels()
    {
        QFETCH(bool, scale);
        QFETCH(int, width0);
        QFETCH(int, width1);
        test::TestContext t;
        t.settings.scale = scale;
        TForm_menu w(*t.ctx);
        // The panel widths and the euro sign in panel 1 are set by the show step, so they can be
        // read without showing the window.
        w.FormShow();
        QCOMPARE(w.findChild<QLabel*>("StatusBar1Panel0")->width(), width0);
        QCOMPARE(w.findChild<QLabel*>("StatusBar1Panel1")->width(), width1);
        if (scale)
            QCOMPARE(w.findChild<QStatusBar*>("StatusBar1")->height(), 30);  // 19 * 1280 / 800 = 30.4
        QCOMPARE(label(w, "StatusBar1Panel1"), QString("€"));

        // The hint of the button under the mouse shows in panel 0.
        w.show();
        auto* button = w.findChild<QToolButton*>("outilscalculatriceButton");
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), button->mapToGlobal(QPointF(2, 2)));
        QApplication::sendEvent(button, &enter);
        QCOMPARE(label(w, "StatusBar1Panel0"), QString("Calculatrice"));
    }

    void screenTipsFollowHelpHints()
    {
        test::TestContext t;
        TForm_menu w(*t.ctx);
        // The window is shown first so that a tooltip can appear over the button.
        w.show();
        auto* button = w.findChild<QToolButton*>("CarnetPleinButton");
        // The help setting takes effect only when the show step runs again, which is why FormShow
        // is called after each change.
        t.settings.help = true;
        w.FormShow();
        QVERIFY(tooltipShownFor(button));
        QVERIFY(QToolTip::text().contains("Appuyez sur F1"));
        t.settings.help = false;
        w.FormShow();
        QVERIFY(!tooltipShownFor(button));
    }

    void startupChecks_data()
    {
        // check turns the update check on and checkAll the alert check; daysSinceCheck sets how
        // long ago the last update check was. The rows show the update window opening at 7, 31 and
        // more days but not at 6. The alert list needs both checkAll and alertsDue. The
        // first-vehicle prompt needs an empty vehicle table. Once the updater starts, the alert
        // check and the prompt never run.
        QTest::addColumn<bool>("check");
        QTest::addColumn<int>("daysSinceCheck");
        QTest::addColumn<bool>("checkAll");
        QTest::addColumn<bool>("alertsDue");
        QTest::addColumn<bool>("vehicle");
        QTest::addColumn<int>("update");
        QTest::addColumn<int>("alertChecks");
        QTest::addColumn<int>("alertList");
        QTest::addColumn<int>("firstVehicle");
        QTest::addColumn<bool>("updaterStarts");
        QTest::newRow("first start") << true << 31 << true << false << false << 1 << 1 << 0 << 1 << false;
        QTest::newRow("checked 6 days ago") << true << 6 << true << false << true << 0 << 1 << 0 << 0 << false;
        QTest::newRow("update check off") << false << 31 << true << true << true << 0 << 1 << 1 << 0 << false;
        QTest::newRow("alert check off") << true << 7 << false << true << true << 1 << 0 << 0 << 0 << false;
        // The update window started the updater: the program ends, nothing else opens.
        QTest::newRow("updater started") << true << 31 << true << true << false << 1 << 0 << 0 << 0 << true;
    }
    void startupChecks()
    {
        QFETCH(bool, check);
        QFETCH(int, daysSinceCheck);
        QFETCH(bool, checkAll);
        QFETCH(bool, alertsDue);
        QFETCH(bool, vehicle);
        QFETCH(bool, updaterStarts);
        test::TestContext t;
        t.settings.check = check;
        // The date is set from the test clock's today, so the day count does not depend on the
        // real date.
        t.settings.dateCheck = t.clock.today().addDays(-daysSinceCheck);
        t.settings.checkAll = checkAll;
        if (vehicle)
            addVehicle(t);
        Counts c;
        TForm_menu w(*t.ctx, countingHooks(c, alertsDue, updaterStarts));
        w.FormShow();
        // QTEST compares each counter with the column of the same name in the current row.
        // updaterStarts only feeds the hook and is not compared.
        QTEST(c.update, "update");
        QTEST(c.alertChecks, "alertChecks");
        QTEST(c.alertList, "alertList");
        QTEST(c.firstVehicle, "firstVehicle");
    }

    void firstShowRunsTheShowStep()
    {
        test::TestContext t;
        Counts c;
        TForm_menu w(*t.ctx, countingHooks(c));
        w.show();
        // The show step runs after show() returns, so the count is polled until it reaches 1.
        // Hiding and showing again must not raise it.
        QTRY_COMPARE(c.firstVehicle, 1);
        QCOMPARE(label(w, "StatusBar1Panel1"), QString("€"));
        w.hide();
        w.show();
        QTest::qWait(20);
        QCOMPARE(c.firstVehicle, 1);  // only the first show
    }

    void checksAndClosingWaitForTheLogbook()
    {
        // At start the window shows while the logbook is still opening.
        test::TestContext t;
        t.settings.saveAuto = true;
        Counts c;
        TForm_menu w(*t.ctx, countingHooks(c));
        QSignalSpy ready(&w, &TForm_menu::readyForUse);
        // The logbook is marked closed before the first show. This holds back every show-step
        // check and refuses closing until it opens.
        w.setLogbookOpen(false);
        w.show();
        QTest::qWait(1200);  // painted, and past the show step's wait for a paint that never comes
        QCOMPARE(c.alertChecks + c.firstVehicle + c.update, 0);
        QVERIFY(!w.close());  // the automatic backup of the close would read the logbook
        QVERIFY(w.isVisible());
        QCOMPARE(c.backup, 0);

        // Opening the logbook lets the delayed show step run once. readyForUse fires exactly once,
        // and close is then accepted, with one automatic backup because saveAuto is on.
        w.setLogbookOpen(true);
        QTRY_COMPARE(c.firstVehicle, 1);
        QCOMPARE(ready.count(), 1);
        QCOMPARE(c.alertChecks, 1);
        QVERIFY(w.close());
        QCOMPARE(c.backup, 1);
        w.setLogbookOpen(true);  // told again: the checks are done with
        QTest::qWait(20);
        QCOMPARE(c.firstVehicle, 1);
    }

    void entryCommandsNeedAVehicle_data()
    {
        // Handlers are called by name through the meta-object, so each must be a slot or
        // invokable. An unknown name would open nothing and fail the comparison.
        QTest::addColumn<QString>("handler");
        QTest::addColumn<QString>("window");  // what opens once a vehicle exists
        QTest::newRow("fuel") << "CarnetPleinExecute" << "kt::TForm_plein";
        QTest::newRow("maintenance") << "CarnetEntretienExecute" << "kt::TForm_entretien";
        QTest::newRow("expense") << "CarnetDepenseExecute" << "kt::TForm_depense";
    }
    void entryCommandsNeedAVehicle()
    {
        QFETCH(QString, handler);
        QFETCH(QString, window);
        test::TestContext t;
        TForm_menu w(*t.ctx);
        // With no vehicle, no window opens and exactly one message with this French text is shown.
        // After a vehicle is added, the window opens and no second message appears.
        QCOMPARE(modalOpenedBy([&] { QMetaObject::invokeMethod(&w, qPrintable(handler)); }), QString());
        QCOMPARE(t.prompts.messages, QStringList{QString::fromUtf8("Aucun véhicule n'a encore été créé")});
        addVehicle(t);
        QCOMPARE(modalOpenedBy([&] { QMetaObject::invokeMethod(&w, qPrintable(handler)); }), window);
        QCOMPARE(t.prompts.messages.size(), 1);
    }

    void commandsOpenTheirWindows_data()
    {
        QTest::addColumn<QString>("handler");
        QTest::addColumn<QString>("window");
        // These commands need no vehicle, so they open their window on a fresh logbook and show no
        // message.
        QTest::newRow("drivers") << "ActionChauffeurExecute" << "kt::TForm_chauffeur";
        QTest::newRow("categories") << "ActionDepenseExecute" << "kt::TForm_listedepense";
        QTest::newRow("options") << "outilsoptionsExecute" << "kt::TForm_options";
        QTest::newRow("reminders") << "ActionAlertesExecute" << "kt::TForm_alerte";
        QTest::newRow("about") << "helpaboutExecute" << "kt::TForm_propos";
    }
    void commandsOpenTheirWindows()
    {
        QFETCH(QString, handler);
        QFETCH(QString, window);
        test::TestContext t;
        TForm_menu w(*t.ctx);
        QCOMPARE(modalOpenedBy([&] { QMetaObject::invokeMethod(&w, qPrintable(handler)); }), window);
        QCOMPARE(t.prompts.messages, QStringList());
    }

    // A window that failed to reopen the logbook must not take the program down with it.
    void closedLogbookGivesAMessage_data()
    {
        QTest::addColumn<QString>("handler");
        // Each handler gets its own row named after it, and the show step FormShow is included.
        for (const char* handler : {"CarnetOuvrirExecute", "CarnetPleinExecute", "CarnetEntretienExecute",
                                    "CarnetDepenseExecute", "BaseVehiculesExecute", "ActionChauffeurExecute",
                                    "ActionDepenseExecute", "ActionAlertesExecute", "FormShow"})
            QTest::newRow(handler) << handler;
    }
    void closedLogbookGivesAMessage()
    {
        QFETCH(QString, handler);
        test::TestContext t;
        addVehicle(t);
        TForm_menu w(*t.ctx);
        // The tables are closed after the window is built, so that only the handler meets the
        // closed logbook.
        t.db->closeTables();
        // An exception leaving the handler fails the row. The first message shown must begin with
        // the French database-error text.
        QVERIFY_THROWS_NO_EXCEPTION(modalOpenedBy([&] { QMetaObject::invokeMethod(&w, qPrintable(handler)); }));
        QVERIFY(!t.prompts.messages.isEmpty());
        QVERIFY2(t.prompts.messages.first().startsWith(QString::fromUtf8("Erreur de la base de données")),
                 qPrintable(t.prompts.messages.first()));
    }

    void quitWritesLastVehicleCloseBoxDoesNot()
    {
        test::TestContext t;
        t.store->writeString("Options", "Lastcar", "Ancienne");
        t.settings.lastCar = "Clio";
        t.settings.saveAuto = true;
        Counts c;
        {
            TForm_menu w(*t.ctx, countingHooks(c));
            w.show();
            QVERIFY(w.close());
        }
        QCOMPARE(t.store->readString("Options", "Lastcar").value_or(QString()), QString("Ancienne"));
        QCOMPARE(c.backup, 1);

        t.settings.saveAuto = false;
        TForm_menu w(*t.ctx, countingHooks(c));
        w.show();
        // The Quit command writes the last vehicle and hides the window. With saveAuto off, the
        // backup count stays at 1.
        w.ActionQuitteExecute();
        QVERIFY(!w.isVisible());
        QCOMPARE(t.store->readString("Options", "Lastcar").value_or(QString()), QString("Clio"));
        QCOMPARE(c.backup, 1);  // automatic backup off

        t.settings.lastCar.clear();  // an empty last vehicle leaves the store alone
        w.ActionQuitteExecute();
        QCOMPARE(t.store->readString("Options", "Lastcar").value_or(QString()), QString("Clio"));
    }

    void languageCommandSwitchesEverything()
    {
        test::TestContext t;
        // checkAll and a due alert make each show step open the alert list, so the count shows
        // whether the show step ran again after switching.
        t.settings.checkAll = true;
        // A saved grid layout under "Grid" is seeded so the test can check that the command
        // removes the whole group.
        t.store->writeString("Grid/List_book", "0", "Chauffeur,100");
        addVehicle(t);
        Counts c;
        TForm_menu w(*t.ctx, countingHooks(c, true));
        w.FormShow();
        QAction* language = action(w, "outilslangues");
        QCOMPARE(language->property("imageIndex").toInt(), 0);
        const QImage frenchModePicture = language->icon().pixmap(32).toImage();

        // The menu command translates the stored names. A French category becomes 'Toll', the icon
        // moves from image 0 to image 1, "English" is stored and the languageApplied hook receives
        // true. The busy cursor is restored afterwards.
        w.outilslanguesExecute();
        QVERIFY(t.settings.english);
        QCOMPARE(action(w, "CarnetPlein")->text(), QString("Fuel"));
        QCOMPARE(language->property("imageIndex").toInt(), 1);
        QVERIFY(language->icon().pixmap(32).toImage() != frenchModePicture);
        QCOMPARE(t.store->readString("Options", "Language").value_or(QString()), QString("English"));
        QVERIFY(!t.store->keyExists("Grid"));
        QCOMPARE(c.alertList, 2);  // the show step's checks ran again
        QCOMPARE(t.db->scalar("SELECT COUNT(*) FROM DEPENSES WHERE DEPENSE = 'Toll'").toInt(), 1);
        QVERIFY(QApplication::overrideCursor() == nullptr);
        QCOMPARE(c.languages.last(), true);

        // Through the Options window: the language changes, the stored names stay.
        w.SwitchLanguage();
        QVERIFY(!t.settings.english);
        QCOMPARE(action(w, "CarnetPlein")->text(), QString("Pleins"));
        QCOMPARE(c.languages.last(), false);
        QCOMPARE(t.store->readString("Options", "Language").value_or(QString()), QString("Francais"));
        QCOMPARE(t.db->scalar("SELECT COUNT(*) FROM DEPENSES WHERE DEPENSE = 'Toll'").toInt(), 1);
    }

    void optionsEffectsSwitchToTheChosenLanguage()
    {
        test::TestContext t;
        addVehicle(t);
        TForm_menu w(*t.ctx);
        w.FormShow();
        // The Options window has already changed the setting, so applying its effects only has to
        // apply the texts and store the language. The category keeps its French name "Péage".
        t.settings.english = true;  // what the Options window chose
        w.applyOptionsEffects(false);
        QVERIFY(t.settings.english);
        QCOMPARE(action(w, "CarnetPlein")->text(), QString("Fuel"));
        QCOMPARE(t.store->readString("Options", "Language").value_or(QString()), QString("English"));
        QCOMPARE(t.db->scalar("SELECT COUNT(*) FROM DEPENSES WHERE DEPENSE = ?", {QString::fromUtf8("Péage")}).toInt(), 1);
    }

    void failedTranslationKeepsTheLanguage()
    {
        test::TestContext t;
        TForm_menu w(*t.ctx);
        w.FormShow();
        // The tables close after the show step, so only the translation meets the closed logbook.
        // On failure the language stays French, one message is shown, no Language key is written
        // and the cursor is restored.
        t.db->closeTables();
        w.outilslanguesExecute();
        QVERIFY(!t.settings.english);
        QCOMPARE(t.prompts.messages.size(), 1);
        QVERIFY(t.prompts.messages.first().startsWith(QString::fromUtf8("Impossible de traduire les noms enregistrés")));
        QVERIFY(!t.store->contains("Options", "Language"));
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }
};

// QTEST_MAIN creates the application object and runs every test slot of this class.
QTEST_MAIN(TestFormMenu)
#include "test_form_menu.moc"
