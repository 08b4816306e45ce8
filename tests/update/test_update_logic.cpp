// The update's pieces apart from any window: what the server's answer means, the addresses
// and the proxy taken from the settings, the checksum file, and unpacking that never writes
// outside the database folder.

#include "tests/update/local_servers.h"
#include "update/package_checksum.h"
#include "update/package_unpack.h"
#include "update/update_config.h"
#include "update/updater_launch.h"
#include "update/version_check.h"

#include <QTemporaryDir>
#include <QTest>

using namespace kt;
using namespace kt::test;

Q_DECLARE_METATYPE(QList<kt::test::PackageEntry>)

class TestUpdateLogic : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row gives the server's raw answer, and the result is read against a current version of
    // "1.0". A body without a dot, or an empty one, leaves latest at "1.0" and sets failed.
    void versionAnswer_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("latest");
        QTest::addColumn<bool>("offered");
        QTest::addColumn<bool>("failed");
        QTest::addColumn<bool>("empty");
        // Any difference from the current version is offered, even an older one. "1.00" is offered
        // because the versions are compared as text, not as numbers.
        QTest::newRow("newer") << QByteArray("8.15") << "8.15" << true << false << false;
        QTest::newRow("older is offered too") << QByteArray("0.9") << "0.9" << true << false << false;
        QTest::newRow("the same") << QByteArray("1.0") << "1.0" << false << false << false;
        QTest::newRow("compared as text") << QByteArray("1.00") << "1.00" << true << false << false;
        // Surrounding spaces and a trailing CRLF are trimmed before comparing, so " 1.0\r\n"
        // matches the current version and nothing is offered.
        QTest::newRow("line break of a script") << QByteArray(" 1.0\r\n") << "1.0" << false << false << false;
        QTest::newRow("without a dot") << QByteArray("-1") << "1.0" << false << true << false;
        // An empty body is the only row that sets empty along with failed. This separates a silent
        // server from a garbled answer.
        QTest::newRow("empty") << QByteArray() << "1.0" << false << true << true;
    }
    void versionAnswer()
    {
        QFETCH(QByteArray, body);
        // The current version is fixed at "1.0", so the latest column falls back to it whenever
        // the answer is rejected.
        const VersionAnswer answer = readVersionAnswer("1.0", body);
        QTEST(answer.latest, "latest");
        QTEST(answer.offered, "offered");
        QTEST(answer.failed, "failed");
        QTEST(answer.empty, "empty");
    }

    // The POST body carries the running version as a single version= field.
    void checkFormIsUrlEncoded() { QCOMPARE(versionCheckForm("8.15"), QByteArray("version=8.15")); }

    // The server setting may be a bare host, which gets https, or a full URL whose port and folder
    // are kept as the base for every path. An all-blank setting gives three empty addresses.
    void addresses_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("check");
        QTest::addColumn<QString>("package");
        QTest::addColumn<QString>("checksum");
        QTest::newRow("host name: https") << "updates.example" << "https://updates.example/clients/kilotrak8.php"
                                          << "https://updates.example/download/kilotrak8_new.zip"
                                          << "https://updates.example/download/kilotrak8_new.zip.sha256";
        QTest::newRow("https with port and folder")
            << "https://h:8443/kt/" << "https://h:8443/kt/clients/kilotrak8.php"
            << "https://h:8443/kt/download/kilotrak8_new.zip" << "https://h:8443/kt/download/kilotrak8_new.zip.sha256";
        // With a plain http server the checksum is still fetched over https from the same host.
        // The 8080 port is dropped, so the checksum doesn't travel over the same unencrypted link
        // as the package.
        QTest::newRow("plain http: checksum over https")
            << "http://h:8080" << "http://h:8080/clients/kilotrak8.php" << "http://h:8080/download/kilotrak8_new.zip"
            << "https://h/download/kilotrak8_new.zip.sha256";
        QTest::newRow("none configured") << "  " << "" << "" << "";
    }
    void addresses()
    {
        QFETCH(QString, server);
        QTEST(versionCheckUrl(server).toString(), "check");
        QTEST(packageUrl(server).toString(), "package");
        QTEST(checksumUrl(server).toString(), "checksum");
    }

    void ftpAddress()
    {
        QCOMPARE(ftpPackageUrl("ftp.example").toString(), QString("ftp://ftp.example/vostrane/kilotrak8_new.zip"));
        QCOMPARE(ftpPackageUrl("127.0.0.1:2121").toString(), QString("ftp://127.0.0.1:2121/vostrane/kilotrak8_new.zip"));
        // An empty FTP host gives an invalid URL rather than one with an empty authority.
        QVERIFY(!ftpPackageUrl("").isValid());
    }

    void proxySettings_data()
    {
        // The settings store the text "None" for an unset value. The rows show it becoming an
        // empty string, or port 80 for the port.
        QTest::addColumn<QStringList>("stored");  // Proxyurl, Proxyport, Proxylogin, Proxypassword
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::newRow("none") << QStringList{"None", "None", "None", "None"} << "" << 80 << "" << "";
        QTest::newRow("port unset: 80") << QStringList{"proxy.lan", "None", "bob", "None"} << "proxy.lan" << 80
                                        << "bob" << "";
        QTest::newRow("everything") << QStringList{"proxy.lan", "3128", "bob", "pw"} << "proxy.lan" << 3128 << "bob"
                                    << "pw";
        // A port that doesn't parse as a number falls back to 80, the same as an unset one.
        QTest::newRow("port not a number") << QStringList{"proxy.lan", "http", "None", "None"} << "proxy.lan" << 80
                                           << "" << "";
    }
    void proxySettings()
    {
        QFETCH(QStringList, stored);
        const net::Proxy proxy = proxyFromSettings(stored[0], stored[1], stored[2], stored[3]);
        QTEST(proxy.host, "host");
        // The port is compared only when a host is set, since a proxy without a host is not used.
        if (!proxy.host.isEmpty())
            QTEST(proxy.port, "port");
        QTEST(proxy.user, "user");
        QTEST(proxy.password, "password");
    }

    void checksumFile_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("checksum");
        // The same digits as the file checksum expected further down, in upper case, so the
        // parser's result must come out lower-cased.
        const QByteArray hash("9F86D081884C7D659A2FEAA0C55AD015A3BF4F1B2B0B822CD15D6C15B0F00A08");
        // In a sha256sum-style line, everything after the 64 hex digits is ignored.
        QTest::newRow("sha256sum line") << hash + "  kilotrak8_new.zip\n" << QString::fromLatin1(hash.toLower());
        QTest::newRow("bare") << hash << QString::fromLatin1(hash.toLower());
        // Exactly 64 hex digits are needed. One short, non-hex characters, or an HTML error page
        // all give an empty string, meaning no usable checksum.
        QTest::newRow("too short") << hash.left(63) << "";
        QTest::newRow("not hex") << QByteArray(64, 'g') << "";
        QTest::newRow("an error page") << QByteArray("<html>Not found</html>") << "";
    }
    void checksumFile()
    {
        QFETCH(QByteArray, text);
        QTEST(parseChecksumFile(text), "checksum");
    }

    void fileChecksumIsSha256()
    {
        QTemporaryDir dir;
        putFile(dir.filePath("p"), "test");
        QCOMPARE(fileSha256(dir.filePath("p")), QString("9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08"));
        // A file that can't be read gives an empty checksum rather than the hash of nothing.
        QVERIFY(fileSha256(dir.filePath("missing")).isEmpty());
    }

    // An empty result means the entry name is refused. Accepted names come back with forward
    // slashes and without a leading "./".
    void entryPaths_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("path");
        QTest::newRow("plain") << "update" << "update";
        QTest::newRow("folder") << "lang/en.txt" << "lang/en.txt";
        QTest::newRow("windows separators") << "lang\\en.txt" << "lang/en.txt";
        QTest::newRow("dot") << "./update" << "update";
        QTest::newRow("parent") << "../update" << "";
        // ".." is refused even after a folder name, and with backslashes too, so splitting only on
        // "/" would not be enough.
        QTest::newRow("parent inside") << "lang/../../x" << "";
        QTest::newRow("parent, windows") << "lang\\..\\..\\x" << "";
        QTest::newRow("absolute") << "/etc/passwd" << "";
        // A drive letter counts as absolute, so a package can't aim at another drive either.
        QTest::newRow("drive") << "C:/x" << "";
        QTest::newRow("empty") << "" << "";
    }
    void entryPaths()
    {
        QFETCH(QString, name);
        QTEST(safeEntryPath(name), "path");
    }

    void unsafePackagesWriteNothing_data()
    {
        QTest::addColumn<QList<PackageEntry>>("entries");
        QTest::addColumn<QString>("refused");
        // Each row pairs this valid updater with one bad entry. The checks after unpacking show
        // that even the valid entry is never written.
        const PackageEntry updater{"update", kUpdaterScript, 0100755};
        QTest::newRow("parent folder") << QList<PackageEntry>{updater, {"../escaped", "x"}} << "../escaped";
        QTest::newRow("parent after a folder")
            << QList<PackageEntry>{updater, {"lang/../../escaped", "x"}} << "lang/../../escaped";
        QTest::newRow("absolute name") << QList<PackageEntry>{updater, {"/tmp/escaped", "x"}} << "/tmp/escaped";
        // Mode 0120777 marks the entry as a symbolic link. It is refused by name even though its
        // target is only stored as content.
        QTest::newRow("symbolic link") << QList<PackageEntry>{updater, {"link", "/etc/passwd", 0120777}} << "link";
    }
    void unsafePackagesWriteNothing()
    {
        QFETCH(QList<PackageEntry>, entries);
        QTemporaryDir dir;
        const QString folder = dir.filePath("base");
        QDir().mkpath(folder);
        QVERIFY(makeZip(dir.filePath("p.zip"), entries));
        const UnpackResult result = unpackPackage(dir.filePath("p.zip"), folder);
        QCOMPARE(result.kind, UnpackResult::Kind::Unsafe);
        // The refused entry is reported by its name as written in the archive, not after
        // normalising.
        QTEST(result.entry, "refused");
        // Not even the harmless entries: the folder and its parent hold what they held.
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{});
        // The temporary folder holds only what the test made, so nothing escaped next to the
        // target folder.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList({"base", "p.zip"}));
    }

    void linkedFolderInTheWayIsRefused()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath("base");
        QDir().mkpath(folder);
        QDir().mkpath(dir.filePath("outside"));
        // base/lang is a link pointing outside, so writing lang/en.txt through it would land in
        // "outside". Unpacking must notice the link rather than only check the entry's name.
        QVERIFY(QFile::link(dir.filePath("outside"), folder + "/lang"));
        QVERIFY(makeZip(dir.filePath("p.zip"), {{"lang/en.txt", "x"}}));
        const UnpackResult result = unpackPackage(dir.filePath("p.zip"), folder);
        QCOMPARE(result.kind, UnpackResult::Kind::Unsafe);
        QVERIFY(QDir(dir.filePath("outside")).isEmpty());
    }

    void goodPackageReplacesFilesAndKeepsModes()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath("base");
        putFile(folder + "/readme.txt", "old");
        // The logbook is not in the package, so unpacking must leave files it doesn't carry
        // untouched.
        putFile(folder + "/Kilotrak.fdb", "the logbook");
        QVERIFY(makeZip(dir.filePath("p.zip"), {{"update", kUpdaterScript, 0100755},
                                                {"readme.txt", "new"},
                                                {"lang/", ""},
                                                {"lang/en.txt", "english", 0100600},
                                                {"tool", "#!/bin/sh\n", 0104777}}));
        const UnpackResult result = unpackPackage(dir.filePath("p.zip"), folder);
        QVERIFY2(result.ok(), qPrintable(result.detail + result.entry));
        QCOMPARE(contentOf(folder + "/readme.txt"), QByteArray("new"));
        QCOMPARE(contentOf(folder + "/lang/en.txt"), QByteArray("english"));
        QCOMPARE(contentOf(folder + "/Kilotrak.fdb"), QByteArray("the logbook"));
        QVERIFY(QFileInfo(folder + "/update").isExecutable());
        // The stored mode 0600 is honoured, so the file is not readable by others.
        QCOMPARE(QFile::permissions(folder + "/lang/en.txt") & QFileDevice::ReadOther, QFileDevice::Permissions());
        // Never set-user-id nor writable by all, whatever the package says.
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(folder + "/tool").constData(), &st), 0);
        // The package asked for 04777. The set-user-id bit and the group and other write bits are
        // stripped, leaving 0755.
        QCOMPARE(st.st_mode & 07777, mode_t(0755));
        // The staging folder is gone.
        QCOMPARE(QDir(folder).entryList(QDir::Hidden | QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList({"Kilotrak.fdb", "lang", "readme.txt", "tool", "update"}));
    }

    // A package carrying a logbook (an empty one for new installations) installs the rest and
    // leaves the user's records alone.
    void packageNeverReplacesTheLogbook()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath("base");
        putFile(folder + "/Kilotrak.fdb", "years of records");
        QVERIFY(makeZip(dir.filePath("p.zip"), {{"update", kUpdaterScript, 0100755},
                                                {"Kilotrak.fdb", "an empty logbook"},
                                                {"./Kilotrak.fdb", "another"},
                                                {"modeles/Kilotrak.fdb", "a model kept in a folder"}}));
        const UnpackResult result = unpackPackage(dir.filePath("p.zip"), folder);
        QVERIFY2(result.ok(), qPrintable(result.detail + result.entry));
        QCOMPARE(contentOf(folder + "/Kilotrak.fdb"), QByteArray("years of records"));
        // Both "Kilotrak.fdb" and "./Kilotrak.fdb" normalise to the same name and are each
        // reported as kept, so the list can hold duplicates.
        QCOMPARE(result.kept, QStringList({"Kilotrak.fdb", "Kilotrak.fdb"}));
        // Only the logbook at the top of the folder is protected. A file of the same name in a
        // subfolder is written normally.
        QCOMPARE(contentOf(folder + "/modeles/Kilotrak.fdb"), QByteArray("a model kept in a folder"));
        QVERIFY(QFileInfo(folder + "/update").isExecutable());
    }

    void updaterGetsItsExecutableBit()
    {
        QTemporaryDir dir;
        // With no updater in the folder yet, an empty path is returned.
        QCOMPARE(prepareUpdater(dir.path()), QString());
        QVERIFY(makeZip(dir.filePath("p.zip"), {{"update", kUpdaterScript}}));  // no mode stored
        QVERIFY(unpackPackage(dir.filePath("p.zip"), dir.path()).ok());
        // Without a stored mode, unpacking leaves the script non-executable. That is why a
        // separate step must set the bit before the updater is launched.
        QVERIFY(!QFileInfo(dir.filePath("update")).isExecutable());
        QCOMPARE(prepareUpdater(dir.path()), dir.filePath("update"));
        QVERIFY(QFileInfo(dir.filePath("update")).isExecutable());
    }

    void damagedArchiveIsUnreadable()
    {
        QTemporaryDir dir;
        // The data begins like a zip entry header, but no readable archive follows. This must
        // count as unreadable, not as unsafe or as a success.
        putFile(dir.filePath("p.zip"), "PK\x03\x04 not really");
        QCOMPARE(unpackPackage(dir.filePath("p.zip"), dir.path()).kind, UnpackResult::Kind::Unreadable);
    }
};

// The tests need no windows, so a core application without a GUI runs them.
QTEST_GUILESS_MAIN(TestUpdateLogic)
#include "test_update_logic.moc"
