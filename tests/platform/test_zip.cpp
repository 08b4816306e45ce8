// The archive layer: what it writes is read by the usual tools, what it reads is matched by
// name only and checked, and an abandoned or failed write leaves nothing behind.

#include "platform/zip/zip_archive.h"
#include "tests/backup/backup_fixture.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using namespace kt;

namespace {

// An archive made by Python's zipfile: entries given as name -> content; a name starting with
// "@" is stored as a symbolic link.
void pythonZip(const QString& path, const QList<QPair<QString, QByteArray>>& entries)
{
    // Entry contents travel as hex through bytes.fromhex, so any bytes, including quotes and
    // newlines, reach Python unchanged. Names are placed inside single quotes as they are.
    QString script = QStringLiteral("import zipfile, sys\nz = zipfile.ZipFile(sys.argv[1], 'w')\n");
    for (const auto& [name, content] : entries) {
        const bool link = name.startsWith('@');
        script += QStringLiteral("i = zipfile.ZipInfo(%1)\n").arg("'" + (link ? name.mid(1) : name) + "'");
        if (link)
            script += QStringLiteral("i.external_attr = 0o120777 << 16\n");
        script += QStringLiteral("z.writestr(i, bytes.fromhex('%1'))\n").arg(QString::fromLatin1(content.toHex()));
    }
    script += QStringLiteral("z.close()\n");
    int code = 0;
    // The script runs as python3 -c with the archive path as sys.argv[1]. A non-zero exit fails
    // the caller's setup and shows the tool's output.
    const QString out = test::runTool("python3", {"-c", script, path}, &code);
    QVERIFY2(code == 0, qPrintable(out));
}

}  // namespace

class TestZip : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void writtenArchiveIsReadByTheUsualTools()
    {
        QTemporaryDir dir;
        const QString source = dir.filePath("data.bin");
        QByteArray big;
        // Numbers 0 to 976 repeat, so the data deflates well; the archive must end up under half
        // its size.
        for (int i = 0; i < 200000; ++i)
            big += QByteArray::number(i % 977) + ',';
        test::writeFile(source, big);
        const QString archive = dir.filePath("backup.zip");
        QList<double> fractions;
        {
            ZipWriter writer(archive);
            writer.addFile("Kilotrak.fdb", source);
            writer.addData("sauve.id", "[Save]\r\nFile=backup\r\n");
            // The writer keeps the target path untouched until close completes.
            QVERIFY(!QFileInfo::exists(archive));  // nothing before close
            // close reports progress fractions to the callback; the last one reported must be
            // exactly 1.0.
            writer.close([&](double f) { fractions << f; });
        }
        QVERIFY(!fractions.isEmpty());
        QCOMPARE(fractions.last(), 1.0);

        int code = 0;
        const QString listing = test::runTool("unzip", {"-l", archive}, &code);
        QCOMPARE(code, 0);
        // unzip -l prints each name after a space at the end of a line. Matching " name\n" rules
        // out a name that merely contains the other.
        QVERIFY2(listing.contains(" Kilotrak.fdb\n") && listing.contains(" sauve.id\n"), qPrintable(listing));
        const QString tested = test::runTool("unzip", {"-t", archive}, &code);
        QVERIFY2(code == 0, qPrintable(tested));
        QVERIFY(QFileInfo(archive).size() < big.size() / 2);  // deflated

        ZipReader reader(archive);
        QCOMPARE(reader.entryNames(), QStringList({"Kilotrak.fdb", "sauve.id"}));
        // find ignores letter case: "SAUVE.ID" finds the entry stored as "sauve.id" at index 1.
        QCOMPARE(reader.find("SAUVE.ID"), 1);
        QCOMPARE(reader.read(1, 1024), QByteArray("[Save]\r\nFile=backup\r\n"));
        reader.extract(0, dir.filePath("out.bin"));
        QCOMPARE(test::contentOf(dir.filePath("out.bin")), big);
    }

    void abandonedOrFailedWriteLeavesThePreviousArchive()
    {
        QTemporaryDir dir;
        const QString archive = dir.filePath("backup.zip");
        test::writeFile(archive, "previous archive");
        // 4 << 20 is 4 MiB. Random bytes barely compress, so deflate works through all of it and
        // reports fractions well past 0.3. fillRange takes the count in 32-bit words, hence size /
        // 4. The fixed seed keeps runs the same.
        QByteArray big(4 << 20, Qt::Uninitialized);  // random: deflate reports progress all along
        QRandomGenerator random(7);
        random.fillRange(reinterpret_cast<quint32*>(big.data()), big.size() / 4);
        test::writeFile(dir.filePath("big.bin"), big);
        {
            ZipWriter writer(archive);
            writer.addFile("Kilotrak.fdb", dir.filePath("big.bin"));
            bool thrown = false;
            try {
                writer.close([](double f) {
                    if (f > 0.3)
                        throw std::runtime_error("injected");
                });
            } catch (const std::runtime_error& e) {
                // The exception thrown inside the callback must come out of close with its own
                // type and message.
                thrown = QByteArray(e.what()) == "injected";
            }
            QVERIFY(thrown);
        }
        QCOMPARE(test::contentOf(archive), QByteArray("previous archive"));
        // Only backup.zip and big.bin remain, so the interrupted write's temporary was removed.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2);  // no temporary left

        // Abandoned when libzip has already finished: nothing is left at the path.
        const QString fresh = dir.filePath("fresh.zip");
        ZipWriter late(fresh);
        late.addData("a", "b");
        // Throwing at 1.0 abandons the write even after the archive data is complete. The target
        // must still not appear.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, late.close([](double f) {
            if (f >= 1.0)
                throw std::runtime_error("late");
        }));
        QVERIFY(!QFileInfo::exists(fresh));

        ZipWriter missing(archive);
        // The source file is opened only at close, so the ZipError comes from close, and the
        // previous archive survives it.
        missing.addFile("Kilotrak.fdb", dir.filePath("gone.bin"));
        QVERIFY_THROWS_EXCEPTION(ZipError, missing.close());
        QCOMPARE(test::contentOf(archive), QByteArray("previous archive"));
    }

    void entriesAreMatchedByTheirWholeNameOnly()
    {
        QTemporaryDir dir;
        const QString archive = dir.filePath("a.zip");
        // Python writes these five entries in this order, so their indexes are 0 to 4. The "@"
        // entry becomes a symbolic link named Kilotrak.fdb pointing at /etc/passwd.
        pythonZip(archive, {{"../sauve.id", "a"}, {"/Kilotrak.fdb", "b"}, {"sub/sauve.id", "c"},
                            {"@Kilotrak.fdb", "/etc/passwd"}, {"folder/", ""}});
        ZipReader reader(archive);
        // "../sauve.id" and "sub/sauve.id" end in the name but are not it, so no entry matches.
        QCOMPARE(reader.find("sauve.id"), -1);
        const int link = reader.find("Kilotrak.fdb");
        // "/Kilotrak.fdb" at index 1 is not an exact match, so find lands on the link at index 3.
        // A caller must still check isPlainFile, which is false for the link and for the "folder/"
        // directory entry.
        QCOMPARE(link, 3);
        QVERIFY(!reader.isPlainFile(link));
        QVERIFY(!reader.isPlainFile(4));
    }

    void damagedArchivesAreRefused()
    {
        QTemporaryDir dir;
        const QString archive = dir.filePath("good.zip");
        QByteArray content;
        for (int i = 0; i < 50000; ++i)
            content += QByteArray::number(i);
        {
            ZipWriter writer(archive);
            writer.addData("Kilotrak.fdb", content);
            writer.close();
        }
        QByteArray bytes = test::contentOf(archive);

        test::writeFile(dir.filePath("truncated.zip"), bytes.left(bytes.size() / 2));
        // With only the first half kept, the central directory at the end of the archive is lost,
        // and the constructor refuses the file.
        QVERIFY_THROWS_EXCEPTION(ZipError, ZipReader(dir.filePath("truncated.zip")));
        test::writeFile(dir.filePath("text.zip"), "not an archive at all");
        QVERIFY_THROWS_EXCEPTION(ZipError, ZipReader(dir.filePath("text.zip")));

        // Stored data changed in the middle: the CRC check refuses it and no file is left.
        bytes[bytes.size() / 3] = char(bytes[bytes.size() / 3] ^ 0x55);
        test::writeFile(dir.filePath("flipped.zip"), bytes);
        ZipReader reader(dir.filePath("flipped.zip"));
        QVERIFY_THROWS_EXCEPTION(ZipError, reader.extract(0, dir.filePath("out.bin")));
        QVERIFY(!QFileInfo::exists(dir.filePath("out.bin")));
    }
};

QTEST_GUILESS_MAIN(TestZip)
#include "test_zip.moc"
