// The user manual: F1 and every Help button open the manual of the current language at the
// window's own section, and that section exists in both languages.

#include "alerts/ui/form_alerte.h"
#include "alerts/ui/form_newalerte.h"
#include "alerts/ui/form_zoomalerte.h"
#include "app/form_menu.h"
#include "core/startup.h"
#include "core/ui/window_conventions.h"
#include "entries/ui/form_depense.h"
#include "entries/ui/form_entretien.h"
#include "entries/ui/form_plein.h"
#include "entries/ui/form_zoom.h"
#include "entries/ui/form_zoom_depense.h"
#include "entries/ui/form_zoom_entretien.h"
#include "logbook/ui/form_list.h"
#include "options/ui/form_options.h"
#include "reference/ui/form_car.h"
#include "reference/ui/form_chauffeur.h"
#include "reference/ui/form_listedepense.h"
#include "reference/ui/form_nouveau.h"
#include "reference/ui/form_nouveauc.h"
#include "reference/ui/form_nouvelle.h"
#include "reference/ui/form_vehicule.h"
#include "stats/ui/form_bilan.h"
#include "stats/ui/form_courbe.h"
#include "stats/ui/form_rapport.h"
#include "tests/support/fixture.h"

#include <QDesktopServices>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QShortcut>
#include <QTest>

#include <functional>
#include <memory>

using namespace kt;

namespace {

// The source folder is fixed at build time through the macro. Each language's manual is
// help/<language>/index.html, with one shared manual.css in help/.
const QString kManuals = QStringLiteral(KILOTRAK_SOURCE_DIR "/help");

// Stands in for the desktop's browser: keeps every address it is asked to open.
class Browser : public QObject {
    Q_OBJECT
public:
    // Every file URL that QDesktopServices is asked to open goes to open() by name, so open must
    // stay Q_INVOKABLE. The handler is per scheme, so only one Browser should exist at a time, and
    // its destructor hands file URLs back to the desktop.
    Browser() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~Browser() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    Q_INVOKABLE void open(const QUrl& url) { opened << url; }
    QList<QUrl> opened;
};

// A missing or unreadable manual gives an empty text, so anchorsOf then returns an empty set.
QString manualText(const QString& language)
{
    QFile file(kManuals + QLatin1Char('/') + language + QStringLiteral("/index.html"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// Collects capture group 1 of every match, so the pattern needs a group. The set collapses
// repeats.
QSet<QString> matches(const QString& text, const QString& pattern)
{
    QSet<QString> found;
    auto it = QRegularExpression(pattern).globalMatch(text);
    while (it.hasNext())
        found << it.next().captured(1);
    return found;
}

QSet<QString> anchorsOf(const QString& language) { return matches(manualText(language), QStringLiteral("id=\"([^\"]+)\"")); }

using Factory = std::function<std::unique_ptr<QWidget>(AppContext&)>;

// Builds a factory for windows whose constructor takes only the context. TForm_nouveau also needs
// a mode, so its row writes its own lambda.
template <typename Window>
Factory make()
{
    return [](AppContext& ctx) { return std::make_unique<Window>(ctx); };
}

}  // namespace

// Registering the type is needed so that a Factory can be stored in a test data column.
Q_DECLARE_METATYPE(Factory)

class TestHelpManual : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestContext> m_t;  // one logbook for every window

private Q_SLOTS:
    void initTestCase()
    {
        // One shared context with one vehicle and the manuals folder serves every window built in
        // the tests below.
        m_t = std::make_unique<test::TestContext>();
        m_t->db->execute(QStringLiteral("INSERT INTO VEHICULES (NOM) VALUES ('Clio')"));
        m_t->settings.helpFolder = kManuals;
    }

    void cleanupTestCase() { m_t.reset(); }

    void manualsHaveTheSameSectionsAndNoBrokenLinks()
    {
        const QSet<QString> fr = anchorsOf(QStringLiteral("fr"));
        const QSet<QString> en = anchorsOf(QStringLiteral("en"));
        // ctx-6 is the section the fill-up windows open, and both manuals must have the same set
        // of ids.
        QVERIFY(fr.contains(QStringLiteral("ctx-6")));
        QCOMPARE(fr, en);
        for (const QString& language : {QStringLiteral("fr"), QStringLiteral("en")}) {
            const QString text = manualText(language);
            const QSet<QString> anchors = anchorsOf(language);
            // Every in-page link must point to an id of the same manual, and each manual must link
            // the stylesheet one folder up, which is the help/manual.css checked below.
            for (const QString& target : matches(text, QStringLiteral("href=\"#([^\"]+)\"")))
                QVERIFY2(anchors.contains(target), qPrintable(language + ": link to missing #" + target));
            QVERIFY2(text.contains(QStringLiteral("href=\"../manual.css\"")), qPrintable(language));
        }
        QVERIFY(QFile::exists(kManuals + QStringLiteral("/manual.css")));
    }

    void everyWindowOpensItsSection_data()
    {
        QTest::addColumn<Factory>("factory");
        QTest::addColumn<int>("context");
        // The number is the N of the "ctx-N" section. Several windows share one: the three name
        // windows use 2, and vehicle details and reminder detail both use 28.
        QTest::newRow("vehicle name") << Factory([](AppContext& ctx) {
            return std::make_unique<TForm_nouveau>(ctx, TForm_nouveau::Mode::NewVehicle);
        }) << 2;
        QTest::newRow("category name") << make<TForm_nouvelle>() << 2;
        QTest::newRow("driver name") << make<TForm_nouveauc>() << 2;
        QTest::newRow("maintenance") << make<TForm_entretien>() << 5;
        QTest::newRow("maintenance editing") << make<TForm_zoom_entretien>() << 5;
        QTest::newRow("fill-up") << make<TForm_plein>() << 6;
        QTest::newRow("options") << make<TForm_options>() << 12;
        QTest::newRow("fill-up editing") << make<TForm_zoom>() << 6;
        QTest::newRow("logbook list") << make<TForm_list>() << 7;
        QTest::newRow("expense") << make<TForm_depense>() << 17;
        QTest::newRow("expense editing") << make<TForm_zoom_depense>() << 17;
        QTest::newRow("vehicles") << make<TForm_vehicule>() << 20;
        QTest::newRow("vehicle details") << make<TForm_car>() << 28;
        QTest::newRow("expense categories") << make<TForm_listedepense>() << 29;
        QTest::newRow("drivers") << make<TForm_chauffeur>() << 32;
        QTest::newRow("reminders") << make<TForm_alerte>() << 22;
        QTest::newRow("new reminder") << make<TForm_newalerte>() << 31;
        QTest::newRow("reminder detail") << make<TForm_zoomalerte>() << 28;
        QTest::newRow("yearly summary") << make<TForm_bilan>() << 3;
        QTest::newRow("charts") << make<TForm_courbe>() << 9;
        QTest::newRow("fuel usage statistics") << make<TForm_rapport>() << 16;
    }

    void everyWindowOpensItsSection()
    {
        QFETCH(Factory, factory);
        QFETCH(int, context);
        for (const bool english : {false, true}) {
            // The language is set on the shared settings before the window is built, and each
            // language gets a fresh Browser and window for this iteration.
            m_t->settings.english = english;
            const QString language = english ? QStringLiteral("en") : QStringLiteral("fr");
            const QSet<QString> anchors = anchorsOf(language);

            Browser browser;
            std::unique_ptr<QWidget> window = factory(*m_t->ctx);
            window->show();
            // The window is made active before F1 is sent, so the key press reaches it.
            QApplication::setActiveWindow(window.get());
            QVERIFY(QTest::qWaitForWindowActive(window.get()));
            QTest::keyClick(window.get(), Qt::Key_F1);
            // The reminder list's Help button is its second; every other window's is its third.
            const QString helpName = context == 22 ? QStringLiteral("LMDShapeButton2") : QStringLiteral("LMDShapeButton3");
            auto* help = window->findChild<QPushButton*>(helpName);
            QVERIFY2(help, "the window has a Help button");
            help->click();

            // F1 and the Help button must each open exactly one address: the current language's
            // manual at #ctx-N, for example #ctx-6 for a fill-up, and that id must exist in that
            // manual.
            QCOMPARE(browser.opened.size(), 2);
            for (const QUrl& url : browser.opened) {
                QCOMPARE(url.toLocalFile(), kManuals + QLatin1Char('/') + language + QStringLiteral("/index.html"));
                QCOMPARE(url.fragment(), QStringLiteral("ctx-%1").arg(context));
                QVERIFY2(anchors.contains(url.fragment()), qPrintable(language + " manual lacks #" + url.fragment()));
            }
        }
    }

    void mainWindowOpensTheManualAtItsStart()
    {
        test::TestContext& t = *m_t;
        t.settings.english = false;
        Browser browser;
        TForm_menu menu(*t.ctx);
        // The language is read at each call, so switching it between the two commands moves from
        // the French to the English manual. Neither address has a section fragment.
        menu.helpindexExecute();
        t.settings.english = true;
        menu.helprechercheExecute();
        QCOMPARE(browser.opened.size(), 2);
        QCOMPARE(browser.opened[0].toLocalFile(), kManuals + QStringLiteral("/fr/index.html"));
        QCOMPARE(browser.opened[1].toLocalFile(), kManuals + QStringLiteral("/en/index.html"));
        QVERIFY(!browser.opened[0].hasFragment());
    }

    void withoutManualNothingOpens()
    {
        AppSettings settings;
        Browser browser;
        // openHelp reports false, and nothing reaches the Browser, both with default settings and
        // with a folder that holds no manual.
        QVERIFY(!openHelp(settings, 6));
        QTemporaryDir empty;
        settings.helpFolder = empty.path();  // a folder without a manual
        QVERIFY(!openHelp(settings, 6));
        QVERIFY(browser.opened.isEmpty());
    }

    void helpFolderBesideTheProgramOrInItsSharedData()
    {
        QTemporaryDir dir;
        // A folder counts as a manual folder once one language's index.html exists in it. An
        // installed layout is found through the share path next to bin, and a help folder beside
        // the program wins over the installed one.
        QVERIFY(findHelpFolder(dir.filePath("bin")).isEmpty());
        // Installed: <prefix>/bin/kilotrak finds <prefix>/share/kilotrak/help.
        QDir().mkpath(dir.filePath("share/kilotrak/help/en"));
        // Opening for writing creates an empty file, which is enough. The temporary QFile closes
        // it when destroyed.
        QFile(dir.filePath("share/kilotrak/help/en/index.html")).open(QIODevice::WriteOnly);
        QDir().mkpath(dir.filePath("bin"));
        QCOMPARE(findHelpFolder(dir.filePath("bin")), dir.filePath("share/kilotrak/help"));
        // A build tree: help/ beside the program comes first.
        QDir().mkpath(dir.filePath("bin/help/fr"));
        QFile(dir.filePath("bin/help/fr/index.html")).open(QIODevice::WriteOnly);
        QCOMPARE(findHelpFolder(dir.filePath("bin")), dir.filePath("bin/help"));
    }
};

QTEST_MAIN(TestHelpManual)
#include "test_help_manual.moc"
