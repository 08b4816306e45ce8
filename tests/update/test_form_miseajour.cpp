// The update window against the vendor's servers played by real ones on 127.0.0.1: the check
// on activation and what it records, the download over HTTPS, plain HTTP or FTP with its
// checks, the moving gauge, the updater started, and every failure leaving the installed
// program as it was.

#include "core/settings_store.h"
#include "tests/support/fixture.h"
#include "tests/update/local_servers.h"
#include "update/package_checksum.h"
#include "update/ui/form_miseajour.h"

#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using namespace kt;
using namespace kt::test;

namespace {

// How the package travels: Https from the web server itself, HttpMirror through a redirect to a
// plain HTTP mirror, PlainServer with the whole exchange over plain HTTP, Ftp from the FTP server,
// FtpDown towards an FTP port whose server was stopped.
enum class Route { Https, HttpMirror, PlainServer, Ftp, FtpDown };
// ParentEntry adds "../escaped.txt" to the package; NoUpdater leaves out the "update" script.
enum class Content { Good, ParentEntry, NoUpdater };
// None publishes no ".sha256" file, Right publishes the zip's hash, and Wrong publishes 64 zeros,
// the length of a real hex digest.
enum class Checksum { None, Right, Wrong };

// What the vendor's servers serve in one test: the answer, the package in the web server's
// download folder and the FTP server's "vostrane", its checksum.
struct Site {
    QTemporaryDir dir;
    // Declared after dir, so dir already exists when root is built from it.
    QString root = dir.filePath("root");
    // Members are destroyed in reverse order, so the servers stop before the temporary folder is
    // removed.
    LocalServer web, mirror, ftp, proxy;

    // The text the version check receives, kept in root/answer.
    void answer(const QByteArray& text) { putFile(root + "/answer", text); }
    // The web server writes each request here, and tests read it to see what was asked.
    QString log() const { return dir.filePath("web.log"); }

    bool package(Content content, Checksum checksum)
    {
        // 300 KiB from a fixed seed gives the same package on each run, large enough for the gauge
        // to pass through values between 0 and its maximum.
        QByteArray payload(300 * 1024, Qt::Uninitialized);
        QRandomGenerator random(17);  // does not compress: the transfer takes many steps
        for (char& c : payload)
            c = char(random.bounded(256));
        QList<PackageEntry> entries{{"readme.txt", "new version"}, {"data.bin", payload}};
        if (content != Content::NoUpdater)
            entries.prepend(PackageEntry{"update", kUpdaterScript});  // no mode stored: the bit is set on unpacking
        if (content == Content::ParentEntry)
            entries.append(PackageEntry{"../escaped.txt", "outside"});
        // The web server's copy; the same bytes also go under vostrane for the FTP route.
        const QString zip = root + "/download/kilotrak8_new.zip";
        QDir().mkpath(root + "/download");
        if (!makeZip(zip, entries))
            return false;
        putFile(root + "/vostrane/kilotrak8_new.zip", contentOf(zip));
        if (checksum != Checksum::None) {
            const QString hash = checksum == Checksum::Right ? fileSha256(zip) : QString(64, QLatin1Char('0'));
            // The sha256sum layout: hash, two blanks, file name.
            putFile(zip + ".sha256", hash.toLatin1() + "  kilotrak8_new.zip\n");
        }
        return true;
    }

    // The web server over TLS, with the CA-signed certificate or, with rogue, the self-signed one;
    // flags follow the TLS arguments.
    bool startWeb(const Certificates& certs, QStringList flags = {}, bool rogue = false)
    {
        return web.start("update_server.py",
                         QStringList{"--root", root, "--log", log(), "--tls", rogue ? certs.rogueCert : certs.cert,
                                     rogue ? certs.rogueKey : certs.key}
                             + flags,
                         dir.path());
    }
};

// The window needs no logbook: no database is made.
ContextOptions options(bool english = false)
{
    ContextOptions o;
    o.english = english;
    o.openDatabase = false;
    return o;
}

// Installed version 1, release 0, shown as "1.0" in the list; the CA file lets the signed
// certificate be verified and leaves the rogue one untrusted.
void setUp(TestContext& t, const Certificates& certs)
{
    t.settings.programVersion = "1";
    t.settings.programRelease = "0";
    t.settings.updateCaFile = certs.ca;
}

QString status(const TForm_miseajour& w) { return w.StatusBar1->currentMessage(); }

// The three columns of the first row, or an empty list when the check added none.
QStringList line(const TForm_miseajour& w)
{
    const QTreeWidgetItem* item = w.list_version->topLevelItem(0);
    return item ? QStringList{item->text(0), item->text(1), item->text(2)} : QStringList{};
}

// The check date as written to the store; tests compare it with QDate() for "not recorded" and
// with the clock's today for "recorded".
QDate storedDateCheck(TestContext& t)
{
    return decodeDateSerial(t.store->readRaw("Software", "DateCheck").toByteArray());
}

// Shows the window and waits for the end of its check.
bool check(TForm_miseajour& w)
{
    // The spy exists before show(), so a signal sent during it is not lost; wait() returns false
    // when the signal came before it began waiting, hence the second test.
    QSignalSpy finished(&w, &TForm_miseajour::checkFinished);
    w.show();
    return finished.wait(10000) || !finished.isEmpty();
}

}  // namespace

// Lets the three enums go through QTest columns and QFETCH.
Q_DECLARE_METATYPE(Route)
Q_DECLARE_METATYPE(Content)
Q_DECLARE_METATYPE(Checksum)

class TestFormMiseajour : public QObject {
    Q_OBJECT
    QTemporaryDir m_certDir;
    // Made once in initTestCase into m_certDir and shared by every test; the folder lasts as long
    // as the test object.
    Certificates m_certs;

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_certs.make(m_certDir.path())); }

    void textsInBothLanguages_data()
    {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("headings");
        QTest::addColumn<QString>("upgrade");
        QTest::addColumn<QString>("cancel");
        QTest::addColumn<QString>("noServer");
        QTest::newRow("fr") << false << "Mise à jour version Kilotrak" << QStringList{"", "Installée", "Dernière Version"}
                            << "&Mise à jour" << "A&nnuler" << "Aucun serveur de mise à jour n'est configuré";
        QTest::newRow("en") << true << "Upgrade Kilotrak version"
                            << QStringList{"Description", "Installed", "Last Version"} << "&Upgrade" << "&Cancel"
                            << "No update server is configured";
    }
    // One row per language: window texts, then the check with no server configured.
    void textsInBothLanguages()
    {
        QFETCH(bool, english);
        TestContext t(options(english));
        setUp(t, m_certs);
        TForm_miseajour w(*t.ctx);
        QTEST(w.windowTitle(), "caption");
        QStringList headings;
        for (int column = 0; column < 3; ++column)
            headings << w.list_version->headerItem()->text(column);
        QTEST(headings, "headings");
        QTEST(w.LMDShapeButton1->text(), "upgrade");
        QTEST(w.LMDShapeButton2->text(), "cancel");
        QCOMPARE(w.list_version->header()->sectionSize(1), 80);
        QCOMPARE(w.Titre->text(), QString("Kilotrak"));

        // No server configured: said in the status, not as a network failure; the check is recorded.
        QVERIFY(check(w));
        QTEST(status(w), "noServer");
        QVERIFY(t.prompts.messages.isEmpty());
        QVERIFY(t.prompts.questions.isEmpty());
        QVERIFY(w.LMDShapeButton1->isHidden());
        QCOMPARE(storedDateCheck(t), t.clock.today());
    }

    void checkOnActivation_data()
    {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("latest");
        QTest::addColumn<bool>("offered");
        QTest::addColumn<QString>("status");
        // Any latest version that differs from the installed one is offered, an older "0.9"
        // included; "-1" has no dot, so the latest column keeps the installed "1.0".
        QTest::newRow("older version still offered") << false << QByteArray("0.9") << "0.9" << true << "";
        QTest::newRow("newer, with a line break") << true << QByteArray("2.0\n") << "2.0" << true << "";
        QTest::newRow("same version") << false << QByteArray("1.0") << "1.0" << false << "";
        QTest::newRow("without a dot") << false << QByteArray("-1") << "1.0" << false
                                       << "Impossible de vérifier la dernière version disponible";
        // An empty answer is a failed check as well, here in English.
        QTest::newRow("empty, en") << true << QByteArray() << "1.0" << false << "Checking last version failure";
    }
    void checkOnActivation()
    {
        QFETCH(bool, english);
        QFETCH(QByteArray, answer);
        QFETCH(bool, offered);
        Site site;
        site.answer(answer);
        QVERIFY(site.startWeb(m_certs));
        TestContext t(options(english));
        setUp(t, m_certs);
        t.settings.updateServer = "127.0.0.1:" + QString::number(site.web.port());  // https by default
        const QDate before = t.settings.dateCheck;
        TForm_miseajour w(*t.ctx);
        // The probe says connected, so no connection question comes before the request.
        w.connectionProbe = [] { return true; };
        QVERIFY(check(w));

        QFETCH(QString, latest);
        // The latest column shows the answer trimmed ("2.0\n" gives "2.0"), or "1.0" when the
        // answer is rejected.
        QCOMPARE(line(w), QStringList({"Kilotrak", "1.0", latest}));
        QTEST(status(w), "status");
        QCOMPARE(w.LMDShapeButton1->isVisible(), offered);
        QVERIFY(t.prompts.messages.isEmpty());
        // Recorded only when nothing is offered, in the store only.
        QCOMPARE(storedDateCheck(t), offered ? QDate() : t.clock.today());
        QCOMPARE(t.settings.dateCheck, before);
        // A check alone leaves the gauge at 0.
        QCOMPARE(w.Gauge1->value(), 0);
        // What the server received: the version as a form, with the program's identity.
        QCOMPARE(QString::fromUtf8(contentOf(site.log())).trimmed(),
                 QString("POST /clients/kilotrak8.php version=1.0 | application/x-www-form-urlencoded"
                         " | Mozilla/3.0 (compatible; Indy Library) | text/html, */*"));
    }

    void noConnection_data()
    {
        QTest::addColumn<bool>("launch");
        QTest::newRow("connection question answered no") << false;
        QTest::newRow("answered yes: the check runs") << true;
    }
    void noConnection()
    {
        QFETCH(bool, launch);
        Site site;
        site.answer("2.0");
        QVERIFY(site.startWeb(m_certs));
        TestContext t(options());
        setUp(t, m_certs);
        t.settings.updateServer = site.web.address("https");
        // One answer is queued for the connection question: no ends the check, yes runs it anyway.
        t.prompts.answers = {launch};
        TForm_miseajour w(*t.ctx);
        // The probe reports no connection, so the question is asked.
        w.connectionProbe = [] { return false; };
        QVERIFY(check(w));
        QCOMPARE(t.prompts.questions,
                 QStringList{"Vous n'êtes pas connecté à internet. Voulez vous lancer la connexion ?"});
        if (launch) {
            QCOMPARE(line(w), QStringList({"Kilotrak", "1.0", "2.0"}));
            QVERIFY(w.LMDShapeButton1->isVisible());
            QCOMPARE(storedDateCheck(t), QDate());
        } else {
            QCOMPARE(status(w), QString("Pas de connexion Internet"));
            QVERIFY(line(w).isEmpty());
            QVERIFY(!QFile::exists(site.log()));  // nothing was asked of the server
            // The automatic check at start now waits another 7 days.
            QCOMPARE(storedDateCheck(t), t.clock.today());
        }
    }

    void checkFailures_data()
    {
        QTest::addColumn<bool>("english");
        QTest::addColumn<bool>("rogue");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("status");
        // The "server not listening" rows start the server and stop it at once, so the address
        // names a port nobody answers on.
        QTest::newRow("server not listening") << false << false
                                              << "Le port http est bloqué : vérifiez votre configuration parefeu et antivirus"
                                              << "Le port http est bloqué";
        QTest::newRow("server not listening, en") << true << false
                                                  << "Http port is blocked : check your firewall or antivirus configuration"
                                                  << "Http port is blocked";
        QTest::newRow("self-signed certificate refused")
            << false << true << "Le certificat de 127.0.0.1 n'a pas pu être vérifié : la connexion a été refusée."
            << "Certificat du serveur refusé";
    }
    void checkFailures()
    {
        QFETCH(bool, english);
        QFETCH(bool, rogue);
        Site site;
        site.answer("2.0");
        // With rogue the server presents the self-signed certificate, which the CA in updateCaFile
        // did not sign.
        QVERIFY(site.startWeb(m_certs, {}, rogue));
        const QString address = site.web.address("https");
        if (!rogue)
            site.web.stop();
        TestContext t(options(english));
        setUp(t, m_certs);
        t.settings.updateServer = address;
        TForm_miseajour w(*t.ctx);
        w.connectionProbe = [] { return true; };
        QVERIFY(check(w));
        QFETCH(QString, message);
        QCOMPARE(t.prompts.messages, QStringList{message});
        QTEST(status(w), "status");
        QVERIFY(line(w).isEmpty());
        QVERIFY(w.LMDShapeButton1->isHidden());
        // Every failure still records the check date.
        QCOMPARE(storedDateCheck(t), t.clock.today());
    }

    void proxyGetsItsCredentials_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("through");
        // The password holds a colon and a blank, so the right one passes only if the credentials
        // reach the proxy intact.
        QTest::newRow("right password") << "pa:ss w0rd" << true;
        QTest::newRow("wrong password") << "not-the-one" << false;
    }
    void proxyGetsItsCredentials()
    {
        QFETCH(QString, password);
        QFETCH(bool, through);
        Site site;
        site.answer("2.0");
        // The web server starts without TLS, so the proxy can read the request.
        QVERIFY(site.web.start("update_server.py", {"--root", site.root}, site.dir.path()));
        const QString proxyLog = site.dir.filePath("proxy.log");
        // The proxy accepts only user "kilo" with that exact password and logs each request it
        // denies or forwards.
        QVERIFY(site.proxy.start("auth_proxy.py", {"--user", "kilo", "--password", "pa:ss w0rd", "--log", proxyLog},
                                 site.dir.path()));
        TestContext t(options());
        setUp(t, m_certs);
        t.settings.updateServer = site.web.address();  // plain http: the proxy sees the request
        t.settings.proxyUrl = "127.0.0.1";
        t.settings.proxyPort = QString::number(site.proxy.port());
        t.settings.proxyLogin = "kilo";
        t.settings.proxyPassword = password;
        TForm_miseajour w(*t.ctx);
        w.connectionProbe = [] { return true; };
        QVERIFY(check(w));
        const QString log = QString::fromUtf8(contentOf(proxyLog));
        QVERIFY2(log.contains("denied POST"), qPrintable(log));  // curl asks the scheme first
        QCOMPARE(log.contains("forwarded POST"), through);
        QCOMPARE(line(w), through ? QStringList({"Kilotrak", "1.0", "2.0"}) : QStringList{});
        // The password shows in no message and no status.
        QVERIFY(!t.prompts.messages.join('\n').contains(password));
        QVERIFY(!status(w).contains(password));
    }

    void download_data()
    {
        QTest::addColumn<Route>("route");
        QTest::addColumn<Content>("content");
        QTest::addColumn<Checksum>("checksum");
        QTest::addColumn<QStringList>("webFlags");
        QTest::addColumn<bool>("english");
        QTest::addColumn<bool>("runs");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("status");
        // Status after any failed download; notVerified is the message when no checksum can be had
        // from the secure server.
        const QString failed = "une nouvelle version est disponible mais le téléchargement a échoué";
        const QString notVerified =
            "La mise à jour téléchargée n'a pas pu être vérifiée (somme de contrôle introuvable sur le serveur "
            "sécurisé) : elle n'a été ni installée ni lancée.";
        QTest::newRow("https") << Route::Https << Content::Good << Checksum::None << QStringList{} << false << true
                               << "" << "";
        QTest::newRow("plain http mirror, checksum matches")
            << Route::HttpMirror << Content::Good << Checksum::Right << QStringList{} << false << true << "" << "";
        QTest::newRow("plain http mirror, wrong checksum")
            << Route::HttpMirror << Content::Good << Checksum::Wrong << QStringList{} << false << false
            << "La mise à jour téléchargée ne correspond pas à sa somme de contrôle : elle n'a été ni installée ni "
               "lancée."
            << failed;
        // Even with a matching checksum published, a package fetched with the whole exchange over
        // plain HTTP is refused as unverified.
        QTest::newRow("plain http server, no https checksum")
            << Route::PlainServer << Content::Good << Checksum::Right << QStringList{} << false << false << notVerified
            << failed;
        QTest::newRow("ftp, checksum matches")
            << Route::Ftp << Content::Good << Checksum::Right << QStringList{} << false << true << "" << "";
        // FTP without a published checksum is refused the same way.
        QTest::newRow("ftp, no checksum published")
            << Route::Ftp << Content::Good << Checksum::None << QStringList{} << false << false << notVerified << failed;
        QTest::newRow("ftp server down, en")
            << Route::FtpDown << Content::Good << Checksum::Right << QStringList{} << true << false
            << "ftp port is blocked : check your firewall or antivirus configuration"
            << "A new version is available, but the downloading has failed";
        // The server flags "--short" and "--no-length" change how the package is sent; both must
        // end in the failure status with no message.
        QTest::newRow("cut short") << Route::Https << Content::Good << Checksum::None << QStringList{"--short", "100000"}
                                   << false << false << "" << failed;
        QTest::newRow("no length announced") << Route::Https << Content::Good << Checksum::None
                                             << QStringList{"--no-length"} << false << false << "" << failed;
        QTest::newRow("entry reaching out of the folder")
            << Route::Https << Content::ParentEntry << Checksum::None << QStringList{} << false << false
            << "La mise à jour contient un fichier qui serait écrit hors du dossier des bases (../escaped.txt) : "
               "rien n'a été installé."
            << failed;
        // Without the updater the download fails, yet the unpacked files stay, as checked below.
        QTest::newRow("no updater in the package, en")
            << Route::Https << Content::NoUpdater << Checksum::None << QStringList{} << true << false << ""
            << "A new version is available, but downloading has failed";
    }
    void download()
    {
        QFETCH(Route, route);
        QFETCH(Content, content);
        QFETCH(Checksum, checksum);
        QFETCH(QStringList, webFlags);
        QFETCH(bool, english);
        QFETCH(bool, runs);
        QFETCH(QString, message);
        Site site;
        site.answer("2.0");
        QVERIFY(site.package(content, checksum));
        TestContext t(options(english));
        setUp(t, m_certs);
        // The database folder, where the package is downloaded and unpacked and where the updater
        // runs.
        const QString base = t.settings.databaseFolder;

        switch (route) {
        case Route::Https:
            QVERIFY(site.startWeb(m_certs, webFlags));
            break;
        case Route::HttpMirror:
            // The mirror starts first, so its address can be given to the HTTPS server as the
            // redirect target.
            QVERIFY(site.mirror.start("update_server.py", {"--root", site.root}, site.dir.path()));
            QVERIFY(site.startWeb(m_certs, {"--redirect", site.mirror.address() + "/download/kilotrak8_new.zip"}));
            break;
        case Route::PlainServer:
            QVERIFY(site.web.start("update_server.py", {"--root", site.root}, site.dir.path()));
            break;
        case Route::Ftp:
        case Route::FtpDown:
            // The version check still goes to the HTTPS web server; only the package comes by FTP.
            QVERIFY(site.startWeb(m_certs));
            QVERIFY(site.ftp.start("ftp_server.py", {"--root", site.root}, site.dir.path()));
            t.settings.protocol = UpdateProtocol::Ftp;
            t.settings.updateFtpServer = "127.0.0.1:" + QString::number(site.ftp.port());
            // Stopped after its port is known, so the address points to a closed port.
            if (route == Route::FtpDown)
                site.ftp.stop();
            break;
        }
        // Only PlainServer puts the check itself on plain HTTP.
        t.settings.updateServer = route == Route::PlainServer ? site.web.address() : site.web.address("https");

        TForm_miseajour w(*t.ctx);
        w.connectionProbe = [] { return true; };
        QVERIFY(check(w));
        QVERIFY(w.LMDShapeButton1->isVisible());

        QList<int> gauge;
        // Every value the gauge takes, kept to show it passed through intermediate values.
        connect(w.Gauge1, &QProgressBar::valueChanged, this, [&](int value) { gauge << value; });
        QSignalSpy failed(&w, &TForm_miseajour::updateFailed);
        QSignalSpy closed(&w, &QDialog::finished);
        QTest::mouseClick(w.LMDShapeButton1, Qt::LeftButton);
        // The window either reports a failure or closes; the wait allows up to 15 s for either.
        QTRY_VERIFY_WITH_TIMEOUT(!failed.isEmpty() || !closed.isEmpty(), 15000);

        // programEnding() is true exactly in the rows where the updater runs.
        QCOMPARE(w.programEnding(), runs);
        QCOMPARE(t.prompts.messages, message.isEmpty() ? QStringList{} : QStringList{message});
        // Whatever the outcome, no partial download remains and nothing is written next to the
        // database folder.
        QVERIFY(!QFile::exists(base + "/kilotrak8_new.zip.part"));
        QVERIFY(!QFile::exists(QFileInfo(base).path() + "/escaped.txt"));
        if (runs) {
            QCOMPARE(closed.size(), 1);
            QCOMPARE(w.result(), int(QDialog::Accepted));
            // The updater leaves its mark in the folder it starts in, so the file shows it ran in
            // base; QTRY allows for it running apart from the test.
            QTRY_VERIFY(QFile::exists(base + "/updater-ran"));  // the updater really started
            QCOMPARE(contentOf(base + "/readme.txt"), QByteArray("new version"));
            // The gauge moved through the transfer up to its end.
            QCOMPARE(gauge.last(), w.Gauge1->maximum());
            QVERIFY(std::any_of(gauge.begin(), gauge.end(), [&](int v) { return v > 0 && v < w.Gauge1->maximum(); }));
            return;
        }
        QVERIFY(w.isVisible());
        QTEST(status(w), "status");
        // A failure leaves the gauge short of its end, or without a range at all.
        QVERIFY(w.Gauge1->value() < w.Gauge1->maximum() || w.Gauge1->maximum() == 0);
        QVERIFY(!QFile::exists(base + "/updater-ran"));
        if (content == Content::NoUpdater) {
            // The package's files stay in the database folder.
            QCOMPARE(contentOf(base + "/readme.txt"), QByteArray("new version"));
            return;
        }
        // Nothing was unpacked, and no unverified package stays behind.
        QVERIFY(!QFile::exists(base + "/readme.txt"));
        QVERIFY(!QFile::exists(base + "/update"));
        QVERIFY(!QFile::exists(base + "/kilotrak8_new.zip"));
    }

    void cancelStopsTheDownloadAtOnce()
    {
        Site site;
        site.answer("2.0");
        QVERIFY(site.package(Content::Good, Checksum::None));
        // "--slow" has the server trickle the package, so the cancel comes in the middle of the
        // transfer.
        QVERIFY(site.startWeb(m_certs, {"--slow"}));
        TestContext t(options());
        setUp(t, m_certs);
        t.settings.updateServer = site.web.address("https");
        const QString base = t.settings.databaseFolder;
        TForm_miseajour w(*t.ctx);
        w.connectionProbe = [] { return true; };
        QVERIFY(check(w));
        QTest::mouseClick(w.LMDShapeButton1, Qt::LeftButton);
        // The window stays responsive while the package trickles in: the gauge moves.
        QTRY_VERIFY_WITH_TIMEOUT(w.Gauge1->value() > 0, 10000);
        // While in progress, the download goes to a ".part" file.
        QVERIFY(QFile::exists(base + "/kilotrak8_new.zip.part"));
        QElapsedTimer timer;
        timer.start();
        QTest::mouseClick(w.LMDShapeButton2, Qt::LeftButton);
        // Cancel must return within 1.5 s instead of waiting for the transfer to end.
        QVERIFY(timer.elapsed() < 1500);
        QVERIFY(!w.isVisible());
        QCOMPARE(w.result(), int(QDialog::Rejected));
        QVERIFY(!w.programEnding());
        // Cancelling removes the partial file and leaves nothing unpacked.
        QVERIFY(!QFile::exists(base + "/kilotrak8_new.zip.part"));
        QVERIFY(!QFile::exists(base + "/kilotrak8_new.zip"));
        QVERIFY(!QFile::exists(base + "/update"));
    }
};

QTEST_MAIN(TestFormMiseajour)
#include "test_form_miseajour.moc"
