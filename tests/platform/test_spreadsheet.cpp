// The workbook layer: what the writer writes the readers read back with the same types;
// workbooks saved by LibreOffice (.xlsx and .xls, 1900 and 1904 date systems) read as the
// spreadsheet showed them; damaged and foreign files are refused with the reason; a failed
// or abandoned write leaves no file and an existing file untouched.

#include "platform/spreadsheet/excel_date.h"
#include "platform/spreadsheet/workbook_error.h"
#include "platform/spreadsheet/workbook_reader.h"
#include "platform/spreadsheet/workbook_writer.h"
#include "platform/spreadsheet/xlsx_reader.h"
#include "platform/spreadsheet/xlsx_styles.h"
#include "tests/support/fixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace kt;
using namespace kt::workbook;

namespace {

// Pulls rows from the sheet cursor until next() reports none are left. The result holds only the
// rows the reader yields, so its indexes are not sheet row numbers once empty rows are skipped.
QList<Row> readSheet(WorkbookReader& reader, int index)
{
    QList<Row> rows;
    auto sheet = reader.rows(index);
    while (sheet->next())
        rows << sheet->row();
    return rows;
}

// Reads every sheet as well as opening the file, because some damage surfaces only while a sheet's
// rows are read. It returns the kind of the first WorkbookError thrown. Any other exception passes
// through to the test.
WorkbookError::Kind openFailure(const QString& file)
{
    try {
        auto reader = openWorkbook(file);
        for (int i = 0; i < reader->sheetNames().size(); ++i)
            readSheet(*reader, i);
    } catch (const WorkbookError& e) {
        return e.kind();
    }
    // Reached only when the file opened and every sheet read without error. A file expected to be
    // refused cannot pass silently: the whole test program stops here.
    qFatal("the workbook %s opened", qPrintable(file));
}

// When the open fails, QVERIFY records the failure and returns from this helper only. The calling
// test then goes on without the file.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Gives an empty array when the file cannot be opened, so a missing fixture shows up as a failed
// comparison rather than an exception.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A ZIP archive made by the zip tool from files given as name -> content.
QString makeZip(const QTemporaryDir& dir, const QString& name, const QMap<QString, QByteArray>& members)
{
    // Members are staged under "<name>.d" beside the archive. Running zip from inside that folder
    // with "." stores paths relative to it, e.g. "readme.txt" rather than
    // "other.xlsx.d/readme.txt".
    const QString root = dir.filePath(name + QStringLiteral(".d"));
    for (auto it = members.begin(); it != members.end(); ++it) {
        // Creates the parent folders of member names that contain slashes before each member is
        // written.
        QDir().mkpath(QFileInfo(root + QLatin1Char('/') + it.key()).path());
        writeFile(root + QLatin1Char('/') + it.key(), it.value());
    }
    QProcess zip;
    zip.setWorkingDirectory(root);
    // -q keeps zip quiet and -r recurses into the staged folder. The archive path is absolute, so
    // it lands outside the staging folder.
    zip.start(QStringLiteral("zip"), QStringList{QStringLiteral("-qr"), dir.filePath(name), QStringLiteral(".")});
    zip.waitForFinished();
    // Returns the archive path whether or not zip succeeded; the exit status is never looked at.
    return dir.filePath(name);
}

}  // namespace

class TestSpreadsheet : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The 1900 rows follow the day-60 rule: serial 59 is 28 February, 60 (29 February 1900) has no
    // date and gives an invalid QDate, and 61 is 1 March. Day zero and negative serials are
    // invalid in the 1900 system, while 1904 counts from day zero. Serial 45718 (1900) and 44256
    // (1904) name the same day, 45718 − 44256 = 1462 apart, and the .75 fraction is a time of day
    // that leaves the date unchanged.
    void serials_data()
    {
        QTest::addColumn<double>("serial");
        QTest::addColumn<bool>("from1904");
        QTest::addColumn<QDate>("date");
        QTest::newRow("1900 first day") << 1.0 << false << QDate(1900, 1, 1);
        QTest::newRow("1900 before the phantom day") << 59.0 << false << QDate(1900, 2, 28);
        QTest::newRow("1900 phantom 29 February") << 60.0 << false << QDate();
        QTest::newRow("1900 after the phantom day") << 61.0 << false << QDate(1900, 3, 1);
        QTest::newRow("1900 with a time of day") << 45718.75 << false << QDate(2025, 3, 2);
        QTest::newRow("1900 day zero") << 0.0 << false << QDate();
        QTest::newRow("negative") << -3.0 << false << QDate();
        QTest::newRow("1904 day zero") << 0.0 << true << QDate(1904, 1, 1);
        QTest::newRow("1904 same day as 45718") << 44256.0 << true << QDate(2025, 3, 2);
    }
    // serialFromDate takes no date system and is compared as a whole number of days. The round
    // trip is checked only for valid dates, the 1900 system and whole serials, e.g. 45718.75 is
    // skipped because the day 2025-03-02 maps back to 45718.
    void serials()
    {
        QFETCH(double, serial);
        QFETCH(bool, from1904);
        QFETCH(QDate, date);
        const DateSystem system = from1904 ? DateSystem::From1904 : DateSystem::From1900;
        QCOMPARE(dateFromSerial(serial, system), date);
        if (date.isValid() && !from1904 && serial == std::floor(serial))
            QCOMPARE(serialFromDate(date).value(), serial);
    }

    // The problem kinds are stored as int so they fit a data column. The last column shows that 31
    // characters is the longest accepted name.
    void sheetNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("problem");
        QTest::newRow("plain") << "Clio_Pleins" << int(SheetNameProblem::None);
        QTest::newRow("31 characters") << QString(31, u'a') << int(SheetNameProblem::None);
        QTest::newRow("32 characters") << QString(32, u'a') << int(SheetNameProblem::TooLong);
        QTest::newRow("slash") << "A/B_Pleins" << int(SheetNameProblem::ForbiddenCharacter);
        QTest::newRow("bracket") << "A[1]" << int(SheetNameProblem::ForbiddenCharacter);
        QTest::newRow("apostrophe first") << "'A" << int(SheetNameProblem::EdgeApostrophe);
        QTest::newRow("taken in other case") << "CLIO_PLEINS" << int(SheetNameProblem::Taken);
        QTest::newRow("empty") << "" << int(SheetNameProblem::Empty);
    }
    // Every name is checked against a workbook already holding "Clio_Pleins". For exactly that
    // name the expected problem is Taken, whatever the row says. "CLIO_PLEINS" shows that the
    // check ignores letter case.
    void sheetNames()
    {
        QFETCH(QString, name);
        QFETCH(int, problem);
        QCOMPARE(int(sheetNameProblem(name, {QStringLiteral("Clio_Pleins")})),
                 name == u"Clio_Pleins" ? int(SheetNameProblem::Taken) : problem);
    }

    // A code counts as a date when it has date letters outside quotes and brackets. "mm" next to
    // "ss" means minutes, "d" inside "\" days\"" is literal text, and bracketed colour or locale
    // tags are skipped, so "[$-40C]d mmmm yyyy;@" is still a date.
    void dateFormats_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("date");
        QTest::newRow("day month year") << "DD/MM/YYYY" << true;
        QTest::newRow("with locale tag") << "[$-40C]d mmmm yyyy;@" << true;
        QTest::newRow("month name only") << "mmm" << true;
        QTest::newRow("minutes and seconds") << "mm:ss" << false;
        QTest::newRow("number") << "#,##0.00" << false;
        QTest::newRow("quoted day") << "0.0\" days\"" << false;
        QTest::newRow("colour then number") << "[Red]0.00" << false;
        QTest::newRow("general") << "General" << false;
    }
    void dateFormats()
    {
        QFETCH(QString, code);
        QFETCH(bool, date);
        QCOMPARE(isDateFormatCode(code), date);
    }

    void columnReferences()
    {
        QCOMPARE(columnOfReference(u"A1"), 1);
        QCOMPARE(columnOfReference(u"I12"), 9);
        QCOMPARE(columnOfReference(u"AA3"), 27);
        QCOMPARE(columnOfReference(u"12"), 0);
    }

    // Typed cells go out and come back with their types; rows of two sheets written in turns.
    void writtenCellsReadBack()
    {
        // Rows and columns given to the writer start at 1. The reader's rows come back as a
        // 0-based list whose cells are fetched by their 1-based column, so rows[1].at(1) is the
        // date written at row 2, column 1.
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("typed.xlsx"));
        {
            WorkbookWriter writer(file);
            const int a = writer.addSheet(QStringLiteral("Élise_Pleins"));
            const int b = writer.addSheet(QStringLiteral("Élise_Entretiens"));
            writer.setText(a, 1, 1, QStringLiteral("Prix du Litre"));
            writer.setText(b, 1, 1, QStringLiteral("Maintenance"));
            writer.setDate(a, 2, 1, QDate(2025, 3, 2));
            writer.setNumber(a, 2, 2, 12000);
            writer.setNumber(a, 2, 3, 1.859);
            writer.setText(a, 2, 9, QStringLiteral("l'huile & <les> \"pneus\" €\tœ"));
            writer.setText(b, 2, 3, QStringLiteral("Vidange"));
            writer.setDate(a, 3, 1, QDate(1890, 5, 1));      // before the format's first day
            writer.setText(a, 3, 2, QStringLiteral("a\x01z"));  // a character XML cannot carry
            writer.setText(a, 3, 3, QString());                 // left empty
            // Only commit produces the file. Calls to the two sheets are interleaved above to show
            // the writer accepts rows of different sheets in turns.
            writer.commit();
        }
        auto reader = openWorkbook(file);
        QCOMPARE(reader->sheetNames(), QStringList({"Élise_Pleins", "Élise_Entretiens"}));
        QCOMPARE(int(reader->dateSystem()), int(DateSystem::From1900));
        const QList<Row> rows = readSheet(*reader, 0);
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0].at(1).text, QString("Prix du Litre"));
        QCOMPARE(int(rows[1].at(1).type), int(Cell::Type::Date));
        QCOMPARE(rows[1].at(1).date, QDate(2025, 3, 2));
        QCOMPARE(int(rows[1].at(2).type), int(Cell::Type::Number));
        QCOMPARE(rows[1].at(2).number, 12000.0);
        QCOMPARE(rows[1].at(3).number, 1.859);
        // Columns 4 to 8 of row 2 were never written; a read past the written cells gives an Empty
        // cell rather than failing.
        QCOMPARE(int(rows[1].at(4).type), int(Cell::Type::Empty));
        QCOMPARE(rows[1].at(9).text, QString("l'huile & <les> \"pneus\" €\tœ"));
        // A date earlier than the format's first day cannot be a serial, so it is stored and read
        // back as ISO text.
        QCOMPARE(rows[2].at(1).text, QString("1890-05-01"));
        // The control character U+0001 cannot appear in XML and comes back as a space.
        QCOMPARE(rows[2].at(2).text, QString("a z"));
        QCOMPARE(int(rows[2].at(3).type), int(Cell::Type::Empty));
        const QList<Row> second = readSheet(*reader, 1);
        QCOMPARE(second.size(), 2);
        // Row.number is the sheet row number (2), while second[1] is its place in the list.
        QCOMPARE(second[1].number, 2);
        QCOMPARE(second[1].at(3).text, QString("Vidange"));
    }

    void writerRefusesWhatTheFormatCannotHold()
    {
        QTemporaryDir dir;
        // This writer is never committed, so per the later test it leaves no file behind.
        WorkbookWriter writer(dir.filePath(QStringLiteral("refused.xlsx")));
        const int a = writer.addSheet(QStringLiteral("Clio_Pleins"));
        // Sheet names are refused case-insensitively against those already added, and also for
        // characters like ':'. Text longer than kMaxTextLength and row 0 are refused as well. Each
        // refusal is a WorkbookError thrown at the call, not at commit.
        QVERIFY_THROWS_EXCEPTION(WorkbookError, writer.addSheet(QStringLiteral("clio_pleins")));
        QVERIFY_THROWS_EXCEPTION(WorkbookError, writer.addSheet(QStringLiteral("A:B")));
        QVERIFY_THROWS_EXCEPTION(WorkbookError, writer.setText(a, 2, 1, QString(kMaxTextLength + 1, u'x')));
        QVERIFY_THROWS_EXCEPTION(WorkbookError, writer.setNumber(a, 0, 1, 1.0));
    }

    // The chosen file changes only when the workbook is complete.
    void abandonedOrFailedWritesLeaveNoTrace()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("carnet.xlsx"));
        writeFile(file, "previous content");
        {
            // Destroying the writer before commit must leave the old bytes in place.
            WorkbookWriter writer(file);
            writer.addSheet(QStringLiteral("Clio_Pleins"));
            writer.setNumber(0, 1, 1, 5);
        }  // destroyed before commit
        QCOMPARE(readFile(file), QByteArray("previous content"));
        // QDir::Hidden is included so that a dot-named temporary file left behind would also be
        // caught.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"carnet.xlsx"});

        try {
            // An unwritable destination is reported by the constructor as CannotWrite, before any
            // sheet is added. QFAIL is reached only if no exception is thrown.
            WorkbookWriter writer(dir.filePath(QStringLiteral("missing/folder/carnet.xlsx")));
            QFAIL("a workbook in a missing folder");
        } catch (const WorkbookError& e) {
            QCOMPARE(int(e.kind()), int(WorkbookError::Kind::CannotWrite));
        }

        {
            WorkbookWriter writer(file);
            writer.addSheet(QStringLiteral("Clio_Pleins"));
            // A committed writer replaces the existing file. The listing below then shows no
            // temporary beside it.
            writer.commit();
        }
        QCOMPARE(openWorkbook(file)->sheetNames(), QStringList{"Clio_Pleins"});
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"carnet.xlsx"});
    }

    // Saved by LibreOffice from typed cells: shared strings, a two-line text, dates in both
    // systems, a missing cell, an empty row, sheets in workbook order.
    void libreOfficeWorkbooks_data()
    {
        // The same workbook saved in both formats and both date systems. Cell values must read
        // back identically in all four, even though the 1904 files store different serials for the
        // same dates.
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("from1904");
        QTest::newRow("xlsx") << "libreoffice.xlsx" << false;
        QTest::newRow("xls") << "libreoffice.xls" << false;
        QTest::newRow("xlsx 1904") << "libreoffice-1904.xlsx" << true;
        QTest::newRow("xls 1904") << "libreoffice-1904.xls" << true;
    }
    void libreOfficeWorkbooks()
    {
        QFETCH(QString, file);
        QFETCH(bool, from1904);
        auto reader = openWorkbook(test::dataFile(QStringLiteral("workbooks/") + file));
        // Sheet names come back in workbook order, not sorted.
        QCOMPARE(reader->sheetNames(), QStringList({"Kangoo_Pleins", "Kangoo_Entretiens", "Notes", "Van_Fill-up"}));
        QCOMPARE(int(reader->dateSystem()), int(from1904 ? DateSystem::From1904 : DateSystem::From1900));
        const QList<Row> rows = readSheet(*reader, 0);
        // The blank sheet row 7 is skipped. List indexes 0 to 5 are sheet rows 1 to 6, and index 6
        // is sheet row 8, as the number checks below show.
        QCOMPARE(rows.size(), 7);  // the header, five rows, the empty row left out, one more
        QCOMPARE(rows[0].at(6).text, QString("Plein du réservoir"));
        QCOMPARE(int(rows[1].at(1).type), int(Cell::Type::Date));
        QCOMPARE(rows[1].at(1).date, QDate(2025, 3, 2));
        QCOMPARE(rows[1].at(2).number, 12000.0);
        QCOMPARE(rows[1].at(3).number, 1.859);
        QCOMPARE(int(rows[1].at(8).type), int(Cell::Type::Empty));
        QCOMPARE(rows[3].at(9).text, QString("Station Total\nPression pneus"));
        // Text typed into a numeric column stays text; it is not converted or dropped.
        QCOMPARE(rows[4].at(2).text, QString("douze mille"));
        QCOMPARE(rows[5].number, 6);
        QCOMPARE(rows[6].number, 8);
        const QList<Row> van = readSheet(*reader, 3);
        QCOMPARE(van[1].at(1).date, QDate(2024, 7, 1));
        QCOMPARE(van[1].at(6).text, QString("Yes"));
    }

    void unreadableFiles()
    {
        QTemporaryDir dir;
        // Half of a valid .xlsx cuts off the end of the archive, which must be reported as Corrupt
        // rather than as not a workbook.
        const QByteArray good = readFile(test::dataFile(QStringLiteral("workbooks/libreoffice.xlsx")));
        const QString truncated = dir.filePath(QStringLiteral("truncated.xlsx"));
        writeFile(truncated, good.left(good.size() / 2));
        QCOMPARE(int(openFailure(truncated)), int(WorkbookError::Kind::Corrupt));

        // Damaged in the middle of a sheet: found while reading, not at opening.
        QByteArray damaged = good;
        // The first occurrence of the sheet's member name is the anchor, and the 200 bytes
        // starting 60 past it are each XORed with 0x5a, so every one changes. If the name were
        // absent, indexOf would give -1 and flipping would start at byte 59.
        const qsizetype sheet = damaged.indexOf("xl/worksheets/sheet1.xml") + 60;
        for (qsizetype i = sheet; i < sheet + 200; ++i)
            damaged[i] = char(damaged[i] ^ 0x5a);
        const QString flipped = dir.filePath(QStringLiteral("flipped.xlsx"));
        writeFile(flipped, damaged);
        QCOMPARE(int(openFailure(flipped)), int(WorkbookError::Kind::Corrupt));

        const QString text = dir.filePath(QStringLiteral("notes.xlsx"));
        // A text file named .xlsx: the format is judged from the content, so it is NotAWorkbook
        // rather than Corrupt.
        writeFile(text, "Date;Compteur\n2025-03-02;12000\n");
        QCOMPARE(int(openFailure(text)), int(WorkbookError::Kind::NotAWorkbook));

        // A valid ZIP holding none of the workbook's parts is NotAWorkbook, not Corrupt.
        const QString otherZip =
            makeZip(dir, QStringLiteral("other.xlsx"), {{QStringLiteral("readme.txt"), QByteArray("hello")}});
        QCOMPARE(int(openFailure(otherZip)), int(WorkbookError::Kind::NotAWorkbook));

        const QByteArray xls = readFile(test::dataFile(QStringLiteral("workbooks/libreoffice.xls")));
        const QString shortXls = dir.filePath(QStringLiteral("short.xls"));
        writeFile(shortXls, xls.left(1536));
        QCOMPARE(int(openFailure(shortXls)), int(WorkbookError::Kind::Corrupt));

        // A file that does not exist is CannotRead, which is distinct from either kind of damage.
        QCOMPARE(int(openFailure(dir.filePath(QStringLiteral("absent.xlsx")))), int(WorkbookError::Kind::CannotRead));
    }

    // A workbook given the other format's name is read by what it holds.
    void formatFromContentNotName()
    {
        QTemporaryDir dir;
        const QString renamed = dir.filePath(QStringLiteral("really-xls.xlsx"));
        // The .xls bytes under an .xlsx name still open with all four sheets, so the extension
        // does not choose the reader.
        QVERIFY(QFile::copy(test::dataFile(QStringLiteral("workbooks/libreoffice.xls")), renamed));
        QCOMPARE(openWorkbook(renamed)->sheetNames().size(), 4);
    }
};

// No widgets are involved, so a core application is enough.
QTEST_GUILESS_MAIN(TestSpreadsheet)
#include "test_spreadsheet.moc"
