/*
 * Turns an export's bytes into text, picks its field separator from the first line, and splits the
 * text into records of fields. parseCsv makes one pass with a quoted flag: inside quotes every
 * character, separator and line end is kept, a doubled quote gives one quote, and each line end
 * there still advances the line count, so later records carry their true starting line.
 */
#include "logbook/app_import_csv.h"

#include "platform/firebird/firebird.h"

#include <QStringDecoder>

namespace kt {

bool CsvRecord::isBlank() const
{
    // Whitespace-only fields count as empty, so a line of spaces is blank.
    for (const QString& f : fields)
        if (!f.trimmed().isEmpty())
            return false;
    return true;
}

QString decodeCsvBytes(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    // Only the UTF-8 result has its byte-order mark stripped; on a decoding error the whole byte
    // array goes to fb::fromWindows1252 instead.
    if (utf8.hasError())
        return fb::fromWindows1252(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

QChar guessCsvSeparator(const QString& text)
{
    int commas = 0, semicolons = 0, tabs = 0;
    bool quoted = false;
    for (QChar c : text) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (!quoted && (c == QLatin1Char('\n') || c == QLatin1Char('\r')))
            break;
        else if (!quoted && c == QLatin1Char(','))
            ++commas;
        else if (!quoted && c == QLatin1Char(';'))
            ++semicolons;
        else if (!quoted && c == QLatin1Char('\t'))
            ++tabs;
    }
    // On ties the comma beats the other two and the semicolon beats the tab, so text with none of
    // them gives a comma; "a;b;c,d" has two semicolons to one comma and gives ';'.
    if (semicolons > commas && semicolons >= tabs)
        return QLatin1Char(';');
    if (tabs > commas)
        return QLatin1Char('\t');
    return QLatin1Char(',');
}

QList<CsvRecord> parseCsv(const QString& text, QChar separator)
{
    QList<CsvRecord> records;
    CsvRecord record;
    QString field;
    bool quoted = false;
    bool fieldStarted = false;  // anything met since the last separator or line end
    int line = 1;
    record.line = 1;
    auto endRecord = [&] {
        record.fields << field;
        // A line of several empty fields, such as ",,", is kept; a single blank field is dropped.
        if (!record.isBlank() || record.fields.size() > 1)
            records << record;
        record = CsvRecord();
        field.clear();
        fieldStarted = false;
    };
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        const bool lineEnd = c == QLatin1Char('\r') || c == QLatin1Char('\n');
        if (lineEnd && c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n'))
            ++i;  // CR LF is one line end
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < n && text[i + 1] == QLatin1Char('"')) {
                    field += QLatin1Char('"');
                    ++i;
                } else {
                    quoted = false;
                }
            } else if (lineEnd) {
                field += QLatin1Char('\n');
                ++line;
            } else {
                field += c;
            }
            continue;
        }
        // A quote opens a quoted field only before any other text, dropping the spaces before it;
        // further into a field it is an ordinary character.
        if (c == QLatin1Char('"') && field.trimmed().isEmpty()) {
            field.clear();
            quoted = true;
            fieldStarted = true;
        } else if (c == separator) {
            record.fields << field;
            field.clear();
            fieldStarted = true;
        } else if (lineEnd) {
            if (fieldStarted || !field.isEmpty() || !record.fields.isEmpty())
                endRecord();
            ++line;
            record.line = line;
        } else {
            field += c;
            fieldStarted = true;
        }
    }
    if (fieldStarted || !field.isEmpty() || !record.fields.isEmpty())
        endRecord();
    return records;
}

}  // namespace kt
