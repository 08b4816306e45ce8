/*
 * Decides, for each cell style of an .xlsx styles part, whether its number format shows a date, so
 * that numeric cells can be read back as dates. readDateStyles collects custom formats by id and
 * judges each code with isDateFormatCode. It then gives each <xf> under <cellXfs> a flag, in
 * order, falling back on isBuiltInDateFormat for ids without a custom code.
 */
#include "platform/spreadsheet/xlsx_styles.h"

#include <QHash>
#include <QXmlStreamReader>

namespace kt::workbook {

bool isBuiltInDateFormat(int id)
{
    // A fixed set of built-in format ids is taken as dates. In readDateStyles, a custom format
    // with the same id takes precedence.
    return (id >= 14 && id <= 17) || id == 22 || (id >= 27 && id <= 36) || (id >= 50 && id <= 58);
}

bool isDateFormatCode(const QString& code)
{
    bool day = false;
    bool month = false;
    bool time = false;
    // Quoted literals and bracketed parts are skipped whole, the character after an escape or
    // spacing mark is passed over, and only the first section counts. An 'm' means a month unless
    // an 'h' or 's' is also present: "h:mm" gives false, "mmm yy" gives true, and "[h]:mm:ss"
    // skips its brackets and gives false.
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == QLatin1Char('"')) {
            const qsizetype end = code.indexOf(QLatin1Char('"'), i + 1);
            i = end < 0 ? code.size() : end;
        } else if (c == QLatin1Char('[')) {
            const qsizetype end = code.indexOf(QLatin1Char(']'), i + 1);
            i = end < 0 ? code.size() : end;
        } else if (c == QLatin1Char('\\') || c == QLatin1Char('_') || c == QLatin1Char('*')) {
            ++i;  // the next character is shown or spaced as it is
        } else if (c == QLatin1Char(';')) {
            break;  // the positive section decides
        } else {
            switch (c.toLower().unicode()) {
            case 'd':
            case 'y':
                day = true;
                break;
            case 'm':
                month = true;
                break;
            case 'h':
            case 's':
                time = true;
                break;
            default:
                break;
            }
        }
    }
    return day || (month && !time);
}

std::vector<bool> readDateStyles(QIODevice& stylesXml)
{
    // The numFmt elements must come before cellXfs for their ids to be found here, because the map
    // holds only the codes read so far.
    QHash<int, bool> custom;  // numFmtId -> shows a date
    std::vector<bool> styles;
    QXmlStreamReader xml(&stylesXml);
    bool inCellXfs = false;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            const auto name = xml.name();
            if (name == u"numFmt") {
                const auto a = xml.attributes();
                custom.insert(a.value(QLatin1String("numFmtId")).toInt(), isDateFormatCode(a.value(QLatin1String("formatCode")).toString()));
            } else if (name == u"cellXfs") {
                inCellXfs = true;
            } else if (name == u"xf" && inCellXfs) {
                const int id = xml.attributes().value(QLatin1String("numFmtId")).toInt();
                const auto found = custom.constFind(id);
                styles.push_back(found != custom.constEnd() ? *found : isBuiltInDateFormat(id));
                xml.skipCurrentElement();
            }
        } else if (token == QXmlStreamReader::EndElement && xml.name() == u"cellXfs") {
            inCellXfs = false;
        }
    }
    return styles;
}

}  // namespace kt::workbook
