/*
 * Reads one INI file line by line, tracking the current section, and returns the last value whose
 * section/key path matches keyPath. Keys are unescaped the way Qt writes them; values lose their
 * quotes and backslash escapes but are never split at commas.
 */
#include "core/ini_text.h"

#include <QFile>

namespace kt {

namespace {

// Qt writes "/" inside a key as "\" and may write a character as %XX.
QString unescapedKey(QStringView text)
{
    QString key;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Example: the written key Options\Lastcar comes back as Options/Lastcar.
        if (c == QLatin1Char('\\')) {
            key += QLatin1Char('/');
        } else if (c == QLatin1Char('%') && i + 2 < text.size()) {
            bool ok = false;
            const int code = text.mid(i + 1, 2).toInt(&ok, 16);
            key += ok ? QChar(code) : c;
            i += ok ? 2 : 0;
        } else {
            key += c;
        }
    }
    return key;
}

QString unescapedValue(QStringView text)
{
    QString value;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('"'))
            continue;  // quotes only group; commas inside or outside are kept alike
        // A lone backslash at the very end is kept as written.
        if (c != QLatin1Char('\\') || i + 1 >= text.size()) {
            value += c;
            continue;
        }
        const QChar next = text[++i];
        switch (next.unicode()) {
        case 'n': value += QLatin1Char('\n'); break;
        case 'r': value += QLatin1Char('\r'); break;
        case 't': value += QLatin1Char('\t'); break;
        default: value += next; break;  // \\ \" \' and the like stand for themselves
        }
    }
    return value;
}

}  // namespace

std::optional<QString> iniValueAsWritten(const QString& file, const QString& keyPath)
{
    QFile ini(file);
    if (!ini.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    // The whole file is read as UTF-8; Text mode turns CRLF into LF before the split on newlines.
    const QString content = QString::fromUtf8(ini.readAll());
    std::optional<QString> found;
    QString section;
    for (QStringView line : QStringView(content).split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            section = unescapedKey(line.mid(1, line.size() - 2).trimmed());
            // Keys of [General] carry no section prefix, so "Lastcar" under [General] matches
            // keyPath "Lastcar".
            if (section.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0)
                section.clear();
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Lines without '=' or with nothing before it are skipped.
        if (equals <= 0)
            continue;
        const QString key = unescapedKey(line.left(equals).trimmed());
        const QString path = section.isEmpty() ? key : section + QLatin1Char('/') + key;
        if (path == keyPath)
            found = unescapedValue(line.mid(equals + 1).trimmed());  // the last one counts, as for Qt
    }
    return found;
}

}  // namespace kt
