/*
 * Reads .xlsx packages. ZipArchive opens the ZIP through libzip and hands out members as
 * ZipEntryDevice streams, which QXmlStreamReader parses. XlsxReader follows the root relationships
 * to the workbook part and reads its sheet list and date system, then loads the shared strings and
 * the per-style date flags once. rows() opens one worksheet part and returns an XlsxSheetRows that
 * parses <row> elements only as next() is called. Each XML pass ends in checkXml, so a truncated
 * member or malformed XML surfaces as Corrupt, a missing part as NotAWorkbook and an encrypted
 * member as Encrypted.
 */
#include "platform/spreadsheet/xlsx_reader.h"

#include "platform/spreadsheet/workbook_error.h"
#include "platform/spreadsheet/xlsx_styles.h"
#include "platform/spreadsheet/zip_entry_device.h"
#include "platform/zip/libzip_functions.h"

#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QXmlStreamReader>

#include <vector>

namespace kt::workbook {

namespace {

using Kind = WorkbookError::Kind;

[[noreturn]] void fail(Kind kind, const QString& detail) { throw WorkbookError(kind, detail); }

// The value of an attribute whatever its namespace prefix ("r:id" and the strict form alike).
QStringView attribute(const QXmlStreamAttributes& attributes, QStringView localName)
{
    // Matching on the local name alone ignores the namespace, so the first attribute with that
    // local name wins. An absent attribute gives a null view.
    for (const QXmlStreamAttribute& a : attributes)
        if (a.name() == localName)
            return a.value();
    return {};
}

// A relationship target made a path inside the package: relative to the folder of the part
// that names it, or absolute from the package root.
QString resolveTarget(const QString& partFolder, QStringView target)
{
    // Folder "xl" with "worksheets/sheet1.xml" gives "xl/worksheets/sheet1.xml". Folder
    // "xl/worksheets" with "../sharedStrings.xml" gives "xl/sharedStrings.xml". "/xl/styles.xml"
    // ignores the folder and gives "xl/styles.xml". A ".." at the root is dropped, so no path can
    // climb above the package.
    QStringList parts;
    if (!target.startsWith(u'/'))
        parts = partFolder.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (QStringView piece : target.split(u'/', Qt::SkipEmptyParts)) {
        if (piece == u"..") {
            if (!parts.isEmpty())
                parts.removeLast();
        } else if (piece != u".") {
            parts << piece.toString();
        }
    }
    return parts.join(QLatin1Char('/'));
}

class ZipArchive {
public:
    explicit ZipArchive(const QString& fileName)
    {
        if (!libzip().error.isEmpty())
            fail(Kind::CannotRead, libzip().error);
        int code = 0;
        // ZIP_CHECKCONS makes libzip check the archive's consistency when opening it, so damage is
        // caught here rather than while a member is streamed.
        m_zip = libzip().zip_open(QFile::encodeName(fileName).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
        if (!m_zip) {
            // The open error code becomes libzip's message through a temporary zip_error_t, which
            // has to be finished again afterwards to release it.
            zip_error_t error;
            libzip().zip_error_init_with_code(&error, code);
            const QString detail = QString::fromUtf8(libzip().zip_error_strerror(&error));
            libzip().zip_error_fini(&error);
            switch (code) {
            case ZIP_ER_NOENT:
            case ZIP_ER_OPEN:
            case ZIP_ER_READ:
            case ZIP_ER_MEMORY:
                fail(Kind::CannotRead, detail);
            default:
                // The file starts as a ZIP archive does (that is how it came here): one
                // that libzip cannot take is damaged, cut short most often.
                fail(Kind::Corrupt, detail);
            }
        }
    }
    // zip_discard closes the read-only archive without writing anything back and frees it.
    ~ZipArchive() { libzip().zip_discard(m_zip); }
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    bool contains(const QString& entry) const
    {
        // With flags 0, libzip matches the exact, case-sensitive name.
        return libzip().zip_name_locate(m_zip, entry.toUtf8().constData(), 0) >= 0;
    }

    // The member opened for reading; throws when it is missing or cannot be read.
    std::unique_ptr<ZipEntryDevice> open(const QString& entry) const
    {
        if (!contains(entry))
            fail(Kind::NotAWorkbook, QStringLiteral("no part %1").arg(entry));
        auto device = std::make_unique<ZipEntryDevice>(m_zip, entry);
        // An encrypted member is reported apart from other read failures, so the caller can tell a
        // protected workbook from a damaged one.
        if (!device->isOpen())
            fail(device->encrypted() ? Kind::Encrypted : Kind::Corrupt, device->errorString());
        return device;
    }

private:
    zip_t* m_zip = nullptr;
};

void checkXml(const QXmlStreamReader& xml, const ZipEntryDevice& device, const QString& part)
{
    // The device is checked before the parser, so a read failure is reported with the device's
    // message rather than with the parse error it causes.
    if (device.failed())
        fail(Kind::Corrupt, part + QStringLiteral(": ") + device.errorString());
    if (xml.hasError())
        fail(Kind::Corrupt, part + QStringLiteral(": ") + xml.errorString());
}

struct Relationship {
    QString target;
    QString type;
};

// The relationships of a part, by id.
QHash<QString, Relationship> readRelationships(const ZipArchive& zip, const QString& part)
{
    // For "xl/workbook.xml" the relationships part is "xl/_rels/workbook.xml.rels". For the empty
    // name used for the package root, slash is -1 and the folder is empty, so the part is
    // "_rels/.rels".
    const qsizetype slash = part.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash < 0 ? QString() : part.left(slash);
    const QString relsPart =
        (folder.isEmpty() ? QString() : folder + QLatin1Char('/')) + QStringLiteral("_rels/") + part.mid(slash + 1)
        + QStringLiteral(".rels");
    QHash<QString, Relationship> rels;
    // A part with no relationships part is not an error; it gives an empty hash.
    if (!zip.contains(relsPart))
        return rels;
    auto device = zip.open(relsPart);
    QXmlStreamReader xml(device.get());
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"Relationship") {
            const auto a = xml.attributes();
            // External targets are not package paths, so they are left out.
            if (attribute(a, u"TargetMode") == u"External")
                continue;
            // A repeated Id replaces the earlier entry.
            rels.insert(attribute(a, u"Id").toString(),
                        {resolveTarget(folder, attribute(a, u"Target")), attribute(a, u"Type").toString()});
        }
    }
    checkXml(xml, *device, relsPart);
    return rels;
}

QString targetOfType(const QHash<QString, Relationship>& rels, QStringView typeEnd)
{
    // Matching only the end of the type URI accepts both namespace forms. Hash order is not
    // defined, so when several relationships share a type, any one of them may be returned.
    for (const Relationship& r : rels)
        if (r.type.endsWith(typeEnd))
            return r.target;
    return {};
}

// The text of an <si> or <is> element: its <t>, or the <t> of its runs; phonetic guides
// (<rPh>) are not part of the text.
QString readRichText(QXmlStreamReader& xml)
{
    QString text;
    // Called just after the opening <si> or <is> has been read, so depth starts at 1 and the loop
    // stops at the matching end tag. A <t> outside phonetic text is consumed whole, its end tag
    // included, so it never changes depth. A <t> inside <rPh> is counted like any other element,
    // and its characters are ignored. The text of several runs is joined with nothing between
    // them.
    int depth = 1;
    bool phonetic = false;
    while (depth > 0 && !xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (xml.name() == u"t" && !phonetic) {
                text += xml.readElementText(QXmlStreamReader::IncludeChildElements);  // reads to </t>
                continue;
            }
            ++depth;
            if (xml.name() == u"rPh")
                phonetic = true;
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
            if (xml.name() == u"rPh")
                phonetic = false;
        }
    }
    return text;
}

class XlsxSheetRows : public SheetRows {
public:
    // The strings and date styles are references into XlsxReader, which must outlive this object.
    // m_device is declared before m_xml, so it is constructed first and the parser gets a live
    // device.
    XlsxSheetRows(std::unique_ptr<ZipEntryDevice> device, QString part, const QStringList& strings,
                  const std::vector<bool>& dateStyles, DateSystem system)
        : m_device(std::move(device)), m_part(std::move(part)), m_xml(m_device.get()), m_strings(strings),
          m_dateStyles(dateStyles), m_system(system)
    {
    }

    bool next() override
    {
        while (!m_xml.atEnd()) {
            if (m_xml.readNext() == QXmlStreamReader::StartElement && m_xml.name() == u"row") {
                const int number = attribute(m_xml.attributes(), u"r").toInt();
                // A row without a positive r attribute is numbered one after the previous row.
                m_row.number = number > 0 ? number : m_row.number + 1;
                m_row.cells.clear();
                readCells();
                // Rows without a non-empty cell are skipped, so the row numbers the caller sees
                // need not be consecutive.
                if (!m_row.cells.isEmpty())
                    return true;
            }
        }
        // Reaching the end of the part, cleanly or not, is where parse and read errors are raised.
        checkXml(m_xml, *m_device, m_part);
        return false;
    }

    const Row& row() const override { return m_row; }

private:
    void readCells()
    {
        // Called right after <row> has been read. readNextStartElement returns false at </row>,
        // which ends the loop there, and elements other than <c> are skipped whole.
        int column = 0;
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() != u"c") {
                m_xml.skipCurrentElement();
                continue;
            }
            const auto a = m_xml.attributes();
            const int referenced = columnOfReference(attribute(a, u"r"));
            // A cell without a usable reference follows the previous one. For <c r="B2"> and <c
            // r="D2"> the list grows to four entries, with B at index 1 and D at index 3 and the
            // gaps left as default cells.
            column = referenced > 0 ? referenced : column + 1;
            const QString type = attribute(a, u"t").toString();
            // An absent s attribute reads as 0, so such a cell takes the first cell style.
            const qsizetype style = attribute(a, u"s").toInt();
            Cell cell = readCell(type, style);
            // Columns past kMaxColumns are dropped, which also bounds the resize below.
            if (cell.type == Cell::Type::Empty || column > kMaxColumns)
                continue;
            if (m_row.cells.size() < column)
                m_row.cells.resize(column);
            m_row.cells[column - 1] = std::move(cell);
        }
        checkXml(m_xml, *m_device, m_part);
    }

    // Reads the <c> element to its end.
    Cell readCell(const QString& type, qsizetype style)
    {
        QString value;
        QString inlineText;
        bool hasInline = false;
        // Called with the parser inside <c>. The loop ends at </c>, so the whole cell is consumed
        // whatever its children are.
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() == u"v") {
                value = m_xml.readElementText();
            } else if (m_xml.name() == u"is") {
                inlineText = readRichText(m_xml);
                hasInline = true;
            } else {
                m_xml.skipCurrentElement();  // formulas and extensions
            }
        }
        // An inline string takes its text from <is> only; a <v> in such a cell is ignored.
        if (type == u"inlineStr")
            return hasInline ? Cell::ofText(inlineText) : Cell();
        // A cell with no <v>, such as one holding only a formula or only a style, gives an empty
        // cell.
        if (value.isNull())
            return {};
        if (type == u"s") {
            bool ok = false;
            const int index = value.toInt(&ok);
            // A shared-string index that is not a number, or that falls outside the table loaded
            // at open, makes the part Corrupt.
            if (!ok || index < 0 || index >= m_strings.size())
                fail(Kind::Corrupt, m_part + QStringLiteral(": shared string %1 missing").arg(value));
            return Cell::ofText(m_strings[index]);
        }
        // Formula strings and error values are both kept as their text.
        if (type == u"str" || type == u"e")
            return Cell::ofText(value);
        // Booleans become 1 or 0; anything other than "1" counts as false.
        if (type == u"b")
            return Cell::ofNumber(value.trimmed() == u"1" ? 1.0 : 0.0);
        if (type == u"d") {
            // A full date-time keeps only its date. Failing that, a plain date is tried, and text
            // that is neither stays text.
            const QDateTime moment = QDateTime::fromString(value.trimmed(), Qt::ISODate);
            const QDate day = moment.isValid() ? moment.date() : QDate::fromString(value.trimmed(), Qt::ISODate);
            return day.isValid() ? Cell::ofDate(day) : Cell::ofText(value);
        }
        bool ok = false;
        const double number = value.toDouble(&ok);
        if (!ok)
            fail(Kind::Corrupt, m_part + QStringLiteral(": \"%1\" is not a number").arg(value));
        // A number becomes a date only when its style's format shows one and dateFromSerial
        // accepts the serial in the workbook's date system. A style index outside the list, or a
        // serial it rejects, keeps the number.
        if (style >= 0 && style < qsizetype(m_dateStyles.size()) && m_dateStyles[size_t(style)]) {
            const QDate day = dateFromSerial(number, m_system);
            if (day.isValid())
                return Cell::ofDate(day);
        }
        return Cell::ofNumber(number);
    }

    static constexpr int kMaxColumns = 16384;

    std::unique_ptr<ZipEntryDevice> m_device;
    QString m_part;
    QXmlStreamReader m_xml;
    const QStringList& m_strings;
    const std::vector<bool>& m_dateStyles;
    DateSystem m_system;
    Row m_row;
};

class XlsxReader : public WorkbookReader {
public:
    // The order matters: the workbook relationships are needed to resolve the sheet ids, and the
    // strings and date styles must be loaded before rows() hands out references to them.
    explicit XlsxReader(const QString& fileName) : m_zip(fileName)
    {
        QString workbookPart = targetOfType(readRelationships(m_zip, QString()), u"/officeDocument");
        // Without a root relationship to the main document, the usual path is tried.
        if (workbookPart.isEmpty())
            workbookPart = QStringLiteral("xl/workbook.xml");
        if (!m_zip.contains(workbookPart)) {
            // An encrypted workbook is a compound file, not a ZIP; a ZIP without a workbook
            // part is some other document.
            fail(Kind::NotAWorkbook, QStringLiteral("no workbook part"));
        }
        const QHash<QString, Relationship> rels = readRelationships(m_zip, workbookPart);
        readWorkbook(workbookPart, rels);
        const QString strings = targetOfType(rels, u"/sharedStrings");
        if (!strings.isEmpty() && m_zip.contains(strings))
            readSharedStrings(strings);
        const QString styles = targetOfType(rels, u"/styles");
        if (!styles.isEmpty() && m_zip.contains(styles)) {
            auto device = m_zip.open(styles);
            // The styles parser stays inside readDateStyles, so only the device's own failure can
            // be checked here.
            m_dateStyles = readDateStyles(*device);
            if (device->failed())
                fail(Kind::Corrupt, styles + QStringLiteral(": ") + device->errorString());
        }
    }

    QStringList sheetNames() const override { return m_names; }
    DateSystem dateSystem() const override { return m_system; }

    std::unique_ptr<SheetRows> rows(int index) override
    {
        if (index < 0 || index >= m_parts.size())
            fail(Kind::Corrupt, QStringLiteral("no sheet %1").arg(index));
        // Each call opens its own stream on the worksheet part.
        return std::make_unique<XlsxSheetRows>(m_zip.open(m_parts[index]), m_parts[index], m_strings, m_dateStyles,
                                               m_system);
    }

private:
    void readWorkbook(const QString& part, const QHash<QString, Relationship>& rels)
    {
        auto device = m_zip.open(part);
        QXmlStreamReader xml(device.get());
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == u"workbookPr") {
                const QStringView flag = attribute(xml.attributes(), u"date1904");
                // Both the numeric and the word form of the boolean are accepted.
                if (flag == u"1" || flag == u"true")
                    m_system = DateSystem::From1904;
            } else if (xml.name() == u"sheet") {
                const auto a = xml.attributes();
                // The relationship id is found by local name, so any namespace prefix on it works.
                const auto rel = rels.constFind(attribute(a, u"id").toString());
                // Chart sheets and dialog sheets hold no rows.
                if (rel == rels.constEnd() || !rel->type.endsWith(u"/worksheet"))
                    continue;
                // Names and parts are appended together, so they stay index-aligned. Sheet indexes
                // therefore count only worksheets and skip chart and dialog sheets.
                m_names << attribute(a, u"name").toString();
                m_parts << rel->target;
            }
        }
        checkXml(xml, *device, part);
    }

    void readSharedStrings(const QString& part)
    {
        auto device = m_zip.open(part);
        QXmlStreamReader xml(device.get());
        while (!xml.atEnd()) {
            // Each <si>, in document order, takes the next index; s-type cell values refer to
            // these indexes.
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"si")
                m_strings << readRichText(xml);
        }
        checkXml(xml, *device, part);
    }

    ZipArchive m_zip;
    QStringList m_names;
    QStringList m_parts;
    QStringList m_strings;
    std::vector<bool> m_dateStyles;
    DateSystem m_system = DateSystem::From1900;
};

}  // namespace

// Letters are read case-insensitively up to the first non-letter: "C12" gives 3, and "AB7" gives
// 1×26+2 = 28. A run of letters that grows past 1<<20 returns 0, which readCells treats like a
// missing reference.
int columnOfReference(QStringView reference)
{
    int column = 0;
    for (QChar c : reference) {
        const char16_t u = c.toUpper().unicode();
        // A reference with no leading letter leaves the column at 0.
        if (u < 'A' || u > 'Z')
            break;
        column = column * 26 + (u - 'A' + 1);
        if (column > 1 << 20)
            return 0;
    }
    return column;
}

std::unique_ptr<WorkbookReader> openXlsx(const QString& fileName) { return std::make_unique<XlsxReader>(fileName); }

}  // namespace kt::workbook
