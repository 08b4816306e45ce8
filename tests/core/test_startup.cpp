// Start-up decisions: version, data folder, help file, window scaling, date serials.

#include "core/settings.h"
#include "core/startup.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace kt;

// Each slot calls one start-up helper with fixed inputs; the _data slots supply rows that QTest
// runs one at a time through the slot of the same name.
class TestStartup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void versionSplit_data()
    {
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("release");
        QTest::newRow("two parts") << "8.14" << "8" << "14";
        // Only the first dot splits, so 1.2.3 gives version 1 and release 2.3, and a release may
        // itself hold dots.
        QTest::newRow("three parts") << "1.2.3" << "1" << "2.3";
        // Without a dot the version is empty and the whole string becomes the release.
        QTest::newRow("no dot") << "814" << "" << "814";
    }

    void versionSplit()
    {
        QFETCH(QString, product);
        QFETCH(QString, version);
        QFETCH(QString, release);
        QString v, r;
        splitVersion(product, v, r);
        QCOMPARE(v, version);
        QCOMPARE(r, release);
    }

    void buildVersionIsRead()
    {
        AppSettings s;
        readProgramVersion(s);
        // Joining the two parts read at start-up with a dot must give back the build's
        // KILOTRAK_VERSION exactly.
        QCOMPARE(s.programVersion + "." + s.programRelease, QString(KILOTRAK_VERSION));
    }

    void dataFolder()
    {
        QTemporaryDir dir;
        const QString appData = dir.filePath("share");
        // With an application data folder the Kilotrak subfolder is returned and made on disk;
        // with none, the install folder argument comes back unchanged.
        QCOMPARE(findDataFolder(appData, "/opt/kilotrak/"), appData + "/Kilotrak");
        QVERIFY(QFileInfo(appData + "/Kilotrak").isDir());
        QCOMPARE(findDataFolder(QString(), "/opt/kilotrak/"), QString("/opt/kilotrak/"));

        // A plain file where the folder should be: the application data folder itself.
        const QString blocked = dir.filePath("blocked");
        QDir().mkpath(blocked);
        QFile file(blocked + "/Kilotrak");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // The plain file named Kilotrak stops the subfolder from being made, and the helper then
        // returns the given folder itself rather than the install folder.
        QCOMPARE(findDataFolder(blocked, "/opt/kilotrak/"), blocked);
    }

    void helpFileKind()
    {
        QTemporaryDir dir;
        // An empty folder gives .hlp; after kilotrak-us.chm is written the answer is .chm with
        // true but still .hlp with false.
        QCOMPARE(decideHelpFileKind(dir.path(), true), QString(".hlp"));
        QFile chm(dir.filePath("kilotrak-us.chm"));
        QVERIFY(chm.open(QIODevice::WriteOnly));
        chm.close();
        QCOMPARE(decideHelpFileKind(dir.path(), true), QString(".chm"));
        QCOMPARE(decideHelpFileKind(dir.path(), false), QString(".hlp"));
        QCOMPARE(helpFileName(false, ".chm"), QString("kilotrak.chm"));
    }

    void windowScaling_data()
    {
        QTest::addColumn<QSize>("design");
        QTest::addColumn<int>("screenHeight");
        QTest::addColumn<double>("dpi");
        QTest::addColumn<bool>("wide");
        QTest::addColumn<double>("share");
        QTest::addColumn<QSize>("expected");
        // 600×400 on a 1000-high screen becomes 750×500, a factor of 1.25 that matches 1000/800,
        // and on an 800-high screen it stays as drawn.
        QTest::newRow("1000 high") << QSize(600, 400) << 1000 << 96.0 << false << 0.8 << QSize(750, 500);
        QTest::newRow("800 high") << QSize(600, 400) << 800 << 96.0 << false << 0.8 << QSize(600, 400);
        // The expected heights are share × 1000, 500 and 800, and each width keeps the 400:700
        // aspect: 400 × 500 / 700 ≈ 286 and 400 × 800 / 700 ≈ 457.
        QTest::newRow("capped at half") << QSize(400, 700) << 1000 << 96.0 << false << 0.5 << QSize(286, 500);
        QTest::newRow("capped at 80%") << QSize(400, 700) << 1000 << 96.0 << false << 0.8 << QSize(457, 800);
        // A wide window on a 1200-high screen grows by 1200/800 = 1.5 at 96 dpi but stays 400×300
        // at 144 dpi.
        QTest::newRow("wide 1200 at 96") << QSize(400, 300) << 1200 << 96.0 << true << 0.8 << QSize(600, 450);
        QTest::newRow("wide 1200 at 144") << QSize(400, 300) << 1200 << 144.0 << true << 0.8 << QSize(400, 300);
    }

    void windowScaling()
    {
        QFETCH(QSize, design);
        QFETCH(int, screenHeight);
        QFETCH(double, dpi);
        QFETCH(bool, wide);
        QFETCH(double, share);
        QFETCH(QSize, expected);
        ScreenMetrics screen;
        screen.height = screenHeight;
        screen.logicalDpi = dpi;
        QCOMPARE(scaledWindowSize(design, screen, wide, share), expected);
    }

    void dateSerial_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<double>("serial");
        // Day serials count from 30 December 1899, so 1 January 1900 is 2.
        QTest::newRow("origin") << QDate(1899, 12, 30) << 0.0;
        QTest::newRow("1 Jan 1900") << QDate(1900, 1, 1) << 2.0;
        QTest::newRow("2026") << QDate(2026, 12, 12) << 46368.0;
    }

    void dateSerial()
    {
        QFETCH(QDate, date);
        QFETCH(double, serial);
        const QByteArray bytes = encodeDateSerial(date);
        // The serial is held as an 8-byte double, read back raw here to check its value apart from
        // the decoder.
        QCOMPARE(bytes.size(), 8);
        double stored = 0;
        memcpy(&stored, bytes.constData(), 8);  // little-endian machine
        QCOMPARE(stored, serial);
        QCOMPARE(decodeDateSerial(bytes), date);
        // A time of day in the serial still reads as that day.
        const double withTime = serial + 0.75;
        // A serial such as 46368.75 is built by hand in the same byte layout.
        QByteArray timed(8, '\0');
        memcpy(timed.data(), &withTime, 8);
        QCOMPARE(decodeDateSerial(timed), date);
    }
};

QTEST_GUILESS_MAIN(TestStartup)
#include "test_startup.moc"
