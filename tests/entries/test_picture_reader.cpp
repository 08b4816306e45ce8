// The picture reader on real small files of each kind, and the bitmap the windows store.

#include "entries/picture_filters.h"
#include "entries/picture_reader.h"

#include <QBuffer>
#include <QTest>
#include <QtEndian>

using namespace kt;

namespace {

QImage sample()
{
    QImage image(16, 12, QImage::Format_RGB32);
    image.fill(QColor(200, 30, 40));
    return image;
}

QByteArray encoded(const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!sample().save(&buffer, format))
        qFatal("could not write a %s sample", format);
    return bytes;
}

// A placeable metafile: its 22-byte header, the metafile header and one EOF record.
QByteArray placeableMetafile()
{
    QByteArray bytes;
    auto word = [&bytes](quint16 w) {
        bytes.append(char(w & 0xff));
        bytes.append(char(w >> 8));
    };
    word(0xCDD7);
    word(0x9AC6);  // key
    word(0);       // handle
    word(0);
    word(0);
    word(100);
    word(100);     // bounding box
    word(1440);    // units per inch
    word(0);
    word(0);       // reserved
    quint16 checksum = 0;
    for (int i = 0; i < 10; ++i)
        checksum ^= qFromLittleEndian<quint16>(bytes.constData() + 2 * i);
    word(checksum);
    word(1);       // memory metafile
    word(9);       // header words
    word(0x0300);
    word(12);
    word(0);       // size in words
    word(0);       // objects
    word(3);
    word(0);       // largest record
    word(0);       // parameters
    word(3);
    word(0);
    word(0);       // EOF record
    return bytes;
}

}  // namespace

class TestPictureReader : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void kinds_data()
    {
        QTest::addColumn<QByteArray>("blob");
        QTest::addColumn<int>("announced");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("shown");
        QTest::newRow("bitmap") << encoded("BMP") << 2 << 2 << true;
        QTest::newRow("JPEG") << encoded("JPEG") << 4 << 4 << true;
        QTest::newRow("icon") << encoded("ICO") << 1 << 1 << true;
        // No metafile renderer: announced as a metafile, shown as nothing.
        QTest::newRow("placeable metafile") << placeableMetafile() << 3 << 0 << false;
        QTest::newRow("two bytes") << QByteArray("BM") << 0 << 0 << false;
        QTest::newRow("unknown leading bytes") << QByteArray("GIF89a....") << 0 << 0 << false;
        QTest::newRow("bitmap that fails to load") << QByteArray("BM not a bitmap at all") << 2 << 0 << false;
        QTest::newRow("word 0x0001 that is no bitmap") << QByteArray("\x01\x00zzzz", 6) << 2 << 0 << false;
    }

    void kinds()
    {
        QFETCH(QByteArray, blob);
        QTEST(int(announcedPictureKind(blob)), "announced");
        QImage picture = sample();  // whatever the control showed before
        QTEST(int(readPicture(blob, picture)), "kind");
        QFETCH(bool, shown);
        QCOMPARE(!picture.isNull(), shown);
        if (shown)
            QCOMPARE(picture.size(), QSize(16, 12));
    }

    void emptyColumnLeavesThePicture()
    {
        QImage picture = sample();
        QCOMPARE(int(readPicture(QByteArray(), picture)), 0);
        QCOMPARE(picture.size(), QSize(16, 12));
    }

    void storedBitmapReadsBack()
    {
        const QByteArray stored = bitmapFile(sample());
        QVERIFY(stored.startsWith("BM"));
        QImage picture;
        QCOMPARE(int(readPicture(stored, picture)), 2);
        QCOMPARE(picture.pixelColor(3, 3), QColor(200, 30, 40));
        QVERIFY(bitmapFile(QImage()).isEmpty());
    }

    // The dialogs take the windows' "description|patterns" filters in Qt's form.
    void openPictureFilters()
    {
        const QStringList french = entryPictureFilter(false).split(";;");
        QCOMPARE(french.size(), 7);
        QCOMPARE(french.first(), QString("Tous (*.jpg *.jpeg *.bmp *.ico *.emf *.wmf)"));
        QCOMPARE(french.at(5), QString("Métafichiers évolués (*.emf)"));
        QCOMPARE(entryPictureFilter(true).split(";;").at(4), QString("Icons (*.ico)"));
        const QString readable = readablePictureFilter(false);
        QVERIFY(readable.contains("*.jpeg") && readable.contains("*.bmp") && readable.contains("*.ico"));
    }
};

QTEST_GUILESS_MAIN(TestPictureReader)
#include "test_picture_reader.moc"
