// The Paradox table reader: the sample tables field by field against an independent reader
// (tests/data/paradox/read_table.py, Python's struct alone), a table written by pxlib's
// writer, and damaged files that give a clear error or an empty blob, never a crash.

#include "platform/paradox/paradox_table.h"
#include "tests/support/fixture.h"
#include "tests/support/paradox_writer.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

extern "C" {
#include <paradox.h>
}

using namespace kt;
using paradox::FieldType;
using paradox::Table;
using paradox::TableError;

namespace {

// Subtracted in asPython from a QDate's Julian day number, so a Date value compares with the plain
// day count the independent reader prints. For example, 1 January 1970 has Julian day 2440588 and
// becomes 2440588 - 1721425 = 719163.
constexpr qint64 kJulianDayOfDayZero = 1721425;

// Resolves a name under the test data's paradox folder. The fuzz inputs go through it as well,
// with a "fuzz/" prefix.
QString table(const QString& name) { return test::dataFile(QStringLiteral("paradox/") + name); }

// The rows as the independent reader prints them.
QList<QJsonArray> pythonRows(const QString& path)
{
    // Runs read_table.py under python3 with the table path. Each non-empty line of its standard
    // output is one row, parsed as a JSON array of [name, value] pairs in field order.
    QProcess p;
    p.start(QStringLiteral("python3"), {test::dataFile(QStringLiteral("paradox/read_table.py")), path});
    // Output is read only after this wait of up to 60 seconds, so the rows are whatever the script
    // had printed by then.
    p.waitForFinished(60000);
    QList<QJsonArray> rows;
    const QList<QByteArray> lines = p.readAllStandardOutput().split('\n');
    for (const QByteArray& line : lines) {
        if (!line.isEmpty())
            rows << QJsonDocument::fromJson(line).array();
    }
    // Standard error is only logged, so a failing script shows up as a row-count mismatch in
    // compareWithPython, with the script's message in the log.
    if (p.exitCode() != 0)
        qWarning() << p.readAllStandardError();
    return rows;
}

// One of our values in the independent reader's form; invalid when that reader shows raw bytes.
QJsonValue asPython(FieldType type, const QVariant& v)
{
    // The shape chosen here must match the script's output exactly. Text is a string, whole
    // numbers are integers and Number or Currency values are doubles, compared for exact equality.
    // Any field type not listed maps to Undefined, which compareWithPython skips.
    switch (type) {
    case FieldType::Alpha: case FieldType::Memo: case FieldType::FormattedMemo: return v.toString();
    case FieldType::Short: case FieldType::Long: case FieldType::AutoIncrement: return v.toLongLong();
    case FieldType::Number: case FieldType::Currency: return v.toDouble();
    case FieldType::Date: return v.toDate().toJulianDay() - kJulianDayOfDayZero;
    case FieldType::Logical: return v.toBool();
    case FieldType::Graphic: case FieldType::Binary: case FieldType::Ole: {
        const QByteArray b = v.toByteArray();
        // Blobs are compared only by length and the hex of their first four bytes. A 10-byte value
        // becomes {"bytes": 10, "head": eight hex digits}, so the full content has to be checked
        // separately, as writtenTableReadsBackElsewhere does.
        return QJsonObject{{"bytes", b.size()}, {"head", QString::fromLatin1(b.left(4).toHex())}};
    }
    default: return QJsonValue(QJsonValue::Undefined);
    }
}

QJsonValue ourValue(FieldType type, const QVariant& v)
{
    const QJsonValue shown = asPython(type, v);
    // An invalid QVariant (a blank field) would otherwise convert to "", 0 or false and look like
    // a real value. It becomes JSON null instead, while Undefined stays Undefined so that skipped
    // types remain skipped.
    return !v.isValid() && !shown.isUndefined() ? QJsonValue(QJsonValue::Null) : shown;
}

void compareWithPython(const QString& path)
{
    const Table t = Table::open(path);
    const QList<QJsonArray> expected = pythonRows(path);
    QCOMPARE(t.rowCount(), expected.size());
    // Guards against both readers returning nothing, which would let the equal-count check pass
    // with no rows compared.
    QVERIFY(t.rowCount() > 0);
    for (int r = 0; r < t.rowCount(); ++r) {
        const std::vector<QVariant> values = t.row(r);
        for (size_t f = 0; f < values.size(); ++f) {
            // Each Python cell is a pair: element 0 is the field name, checked against ours, and
            // element 1 is the value.
            const QJsonArray cell = expected[r][int(f)].toArray();
            QCOMPARE(t.fields()[f].name, cell[0].toString());
            const QJsonValue ours = ourValue(t.fields()[f].type, values[f]);
            if (ours.isUndefined())
                continue;
            // The failure message gives the path, row, field name, then our value and the Python
            // value as compact JSON.
            if (ours != cell[1])
                QFAIL(qPrintable(QStringLiteral("%1 row %2 field %3: %4 / %5")
                                     .arg(path).arg(r).arg(t.fields()[f].name,
                                                           QJsonDocument(QJsonArray{ours}).toJson(QJsonDocument::Compact),
                                                           QJsonDocument(QJsonArray{cell[1]}).toJson(QJsonDocument::Compact))));
        }
    }
}

// A file that cannot be opened yields an empty array rather than an error. The size check in
// fuzzFindings catches that case for its inputs.
QByteArray contentOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class TestParadox : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void samplesMatchAnIndependentReader_data()
    {
        // Each sample table becomes one row of samplesMatchAnIndependentReader.
        QTest::addColumn<QString>("file");
        for (const char* name : {"BIOLIFE.DB", "CUSTOMER.DB", "ORDERS.DB", "TypSammlung.DB"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void samplesMatchAnIndependentReader()
    {
        QFETCH(QString, file);
        compareWithPython(table(file));
    }

    void typesOfTheSamples()
    {
        const Table t = Table::open(table("TypSammlung.DB"));
        QCOMPARE(t.fieldIndex("zähler"), 11);  // letter case does not matter
        QCOMPARE(t.fieldIndex("nothing"), -1);
        const std::vector<QVariant> first = t.row(0);
        QCOMPARE(first[0].toString(), QString("AAA Irgendein Text"));
        // Field 5 is read as a string, so the decimal text keeps all six places instead of going
        // through a double.
        QCOMPARE(first[5].toString(), QString("40.000000"));  // BCD with six decimals
        QCOMPARE(first[6].toDate(), QDate(1970, 1, 1));
        QCOMPARE(first[7].toTime(), QTime(0, 0));
        QVERIFY(first[8].toDateTime().isValid());
        QCOMPARE(first[11].toLongLong(), 1);
        // Text in the table's code page: the German sample is in Windows-1252.
        QCOMPARE(t.codePage(), 1252);
        // Row 2 holds a non-ASCII letter, so it checks that decoding uses the table's code page.
        QCOMPARE(t.row(2)[0].toString(), QString("Fünfter Datensatz"));
    }

    void biolifeMemoAndPicture()
    {
        const Table t = Table::open(table("BIOLIFE.DB"));
        QCOMPARE(t.rowCount(), 28);
        const std::vector<QVariant> row = t.row(0);
        const QString notes = row[size_t(t.fieldIndex("Notes"))].toString();
        QVERIFY(notes.startsWith("Also known as the big spotted triggerfish."));
        // The exact character count catches a memo that is cut short or padded, which the prefix
        // check alone would miss.
        QCOMPARE(notes.size(), 701);
        const QByteArray picture = row[size_t(t.fieldIndex("Graphic"))].toByteArray();
        QImage image;
        // The Graphic bytes must decode as a BMP. The size check then rules out a tiny or partial
        // image.
        QVERIFY(image.loadFromData(picture, "BMP"));
        QVERIFY(image.width() > 100 && image.height() > 50);
    }

    // pxlib writes; Python reads it back on its own; so does our reader.
    void writtenTableReadsBackElsewhere()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Clio.db");
        // Row 1 carries 1400 characters of accented text and typographic quotes, plus a 4900-byte
        // blob of seven bytes repeated 700 times.
        const auto columns = test::oldBackupColumns(true);
        const QString longText = QString("Révision à 15 000 km – pneus “été” ").repeated(40);
        test::writeParadoxTable(path, columns,
                                {test::oldBackupRow(columns, {{"Type", 1}, {"kilometrage", 12345}, {"Date", QDate(2004, 2, 29)},
                                                           {"Montant", 45.5}, {"Vidange", false}, {"Commentaires1", "court"}}),
                                 test::oldBackupRow(columns, {{"Type", -1}, {"Commentaires1", longText},
                                                           {"Commentaires2", QByteArray("PNGDATA").repeated(700)}})});
        compareWithPython(path);
        const Table t = Table::open(path);
        // Column positions follow the order of oldBackupColumns. The last check compares the blob
        // byte for byte, which asPython reduces to a size and a head.
        QCOMPARE(t.row(0)[3].toDate(), QDate(2004, 2, 29));
        QCOMPARE(t.row(0)[9], QVariant(false));
        QCOMPARE(t.row(1)[14].toString(), longText);
        QCOMPARE(t.row(1)[15].toByteArray(), QByteArray("PNGDATA").repeated(700));
    }

    // Text in the table's code page; a byte that code page leaves undefined is kept as the
    // character of the same number, as the logbook keeps it, not lost.
    void textInTheTablesCodePage_data()
    {
        QTest::addColumn<int>("codePage");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        // Each row writes raw bytes with the given code page, then expects the decoded string and
        // the same codePage() back.
        QTest::newRow("Windows-1252") << 1252 << QByteArray("\x80 \x9c \xe9") << QString("€ œ é");
        QTest::newRow("undefined in Windows-1252") << 1252 << QByteArray("a\x81\x8d\x8f\x90\x9dz")
                                                   << QString("a\u0081\u008d\u008f\u0090\u009dz");
        QTest::newRow("DOS") << 437 << QByteArray("\x82t\x82 \xc4") << QString("été ─");
    }

    void textInTheTablesCodePage()
    {
        QFETCH(int, codePage);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QTemporaryDir dir;
        const QString path = dir.filePath("Texte.db");
        // One 20-wide column named "Nom" holding the test's bytes as its only value.
        test::writeParadoxTable(path, {{"Nom", 0x01, 20}}, {{bytes}}, codePage);
        const Table t = Table::open(path);
        QCOMPARE(t.codePage(), codePage);
        QCOMPARE(t.row(0)[0].toString(), text);
    }

    void damagedFiles_data()
    {
        QTest::addColumn<QByteArray>("tableBytes");
        QTest::addColumn<int>("kind");
        const QByteArray orders = contentOf(table("ORDERS.DB"));
        // 24 bytes of CSV-like text repeated ten times, 240 bytes in all, with no valid table
        // header.
        QTest::newRow("text file") << QByteArray("Type;kilometrage\n1;2000\n").repeated(10) << int(TableError::Kind::NotATable);
        QTest::newRow("empty") << QByteArray() << int(TableError::Kind::NotATable);
        // The first 2048 bytes of a valid table: the header is intact but every data block is
        // missing.
        QTest::newRow("header only") << orders.left(2048) << int(TableError::Kind::Truncated);
        QTest::newRow("cut in a block") << orders.left(5000) << int(TableError::Kind::Truncated);
        QByteArray loop = orders;
        // Only the two bytes at offset 2048 change. The reader must detect the cycle rather than
        // follow it without end.
        qToLittleEndian<quint16>(1, loop.data() + 2048);  // block 1 says block 1 comes next
        QTest::newRow("looping blocks") << loop << int(TableError::Kind::Damaged);
        QByteArray sizes = orders;
        sizes[0] = char(sizes[0] + 1);  // record size no longer the sum of the fields
        // This is classed as NotATable, like the text file, rather than Damaged.
        QTest::newRow("record size") << sizes << int(TableError::Kind::NotATable);
    }

    void damagedFiles()
    {
        QFETCH(QByteArray, tableBytes);
        QFETCH(int, kind);
        try {
            // The file name given here must prefix every error message. The empty third argument
            // means no blob data.
            Table::fromBytes("Broken.db", tableBytes, {});
            QFAIL("no error");
        } catch (const TableError& e) {
            QCOMPARE(int(e.kind()), kind);
            QVERIFY(e.message().startsWith("Broken.db: "));
        }
    }

    // Inputs the fuzzer found (fuzz/): a failed open that pxlib freed twice, a BCD field
    // whose size byte disagrees, a field longer than its type copied into pxlib's buffer.
    void fuzzFindings_data()
    {
        QTest::addColumn<QString>("file");
        for (const char* name : {"double-free-on-failed-open", "bcd-size-mismatch", "field-longer-than-its-type"})
            QTest::newRow(name) << table(QStringLiteral("fuzz/%1.bin").arg(name));
    }

    void fuzzFindings()
    {
        QFETCH(QString, file);
        const QByteArray input = contentOf(file);
        QVERIFY(input.size() > 4);
        // A fuzz input is a 4-byte little-endian table length, then the table, then the blob data.
        // The length is clamped to what follows, so a 100-byte input claiming 500 gives a 96-byte
        // table and empty blob data.
        const qsizetype tableSize = qMin<qsizetype>(qFromLittleEndian<quint32>(input.constData()), input.size() - 4);
        try {
            // Both outcomes pass: a table whose every row has one value per field, or a TableError
            // carrying the name prefix. A crash or any other exception fails the test.
            const Table t = Table::fromBytes("fuzz.db", input.mid(4, tableSize), input.mid(4 + tableSize));
            for (int r = 0; r < t.rowCount(); ++r)
                QCOMPARE(t.row(r).size(), t.fields().size());
        } catch (const TableError& e) {
            QVERIFY(e.message().startsWith("fuzz.db: "));
        }
    }

    // A blob file cut short, or blob pointers beyond it: those values read as empty, the rest stays.
    void truncatedBlobFile()
    {
        const QByteArray db = contentOf(table("BIOLIFE.DB"));
        const QByteArray mb = contentOf(table("BIOLIFE.MB"));
        const Table whole = Table::fromBytes("BIOLIFE.DB", db, mb);
        // Only the first 100000 bytes of the blob file remain, so blob values pointing past that
        // point must read as empty.
        const Table cut = Table::fromBytes("BIOLIFE.DB", db, mb.left(100000));
        const Table none = Table::fromBytes("BIOLIFE.DB", db, {});
        QCOMPARE(cut.rowCount(), whole.rowCount());
        int pictures = 0;
        for (int r = 0; r < cut.rowCount(); ++r) {
            const auto a = whole.row(r);
            const auto b = cut.row(r);
            // Field 1 is not a blob and must match the full read exactly.
            QCOMPARE(b[1], a[1]);
            // Field 7 is either exactly the full value or null, never a partial one.
            QVERIFY(b[7].isNull() || b[7] == a[7]);
            pictures += b[7].isNull() ? 0 : 1;
            // With no blob data at all, fields 6 and 7 read as null on every row.
            QVERIFY(none.row(r)[7].isNull());
            QVERIFY(none.row(r)[6].isNull());
        }
        // Some but not all pictures survive, which shows the cut falls inside the picture data
        // rather than before or after all of it.
        QVERIFY(pictures > 0 && pictures < cut.rowCount());
    }
};

// Each _data slot supplies rows to the slot of the same name without the suffix, run once per row.
QTEST_GUILESS_MAIN(TestParadox)
#include "test_paradox.moc"
