/*
 * Builds, writes and reads back the identity text of a backup set, and checks the folders a backup
 * uses. identityFor gathers the settings and the clock into a BackupIdentity, and writeIdentity
 * turns it into INI text. readIdentity looks each key up with iniValue, which decodes the bytes
 * again on every call and scans the lines for the wanted section and key. takeOverOptions copies
 * only the Yes and No options back into the settings. backupFolderRefusal relies on
 * withoutTrailingSeparator and sameFolder to judge a chosen folder.
 */
#include "backup/backup_set.h"

#include "core/settings.h"

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>
#include <QSysInfo>

namespace kt {

namespace {

// formatIdsave and parseIdsave share this pattern, so any text written here parses back; a day of
// 5 must appear as 05 to be read.
const QString kIdsaveFormat = QStringLiteral("dd/MM/yyyy hh:mm");

QString yesNo(bool on) { return on ? QStringLiteral("Yes") : QStringLiteral("No"); }

// The UTF-8 result is kept only when the decoder met no invalid sequence, which holds for anything
// writeIdentity produced; otherwise the bytes are read as Windows-1252, or as Latin-1 when that
// codec is not available.
QString decodeIni(const QByteArray& bytes)
{
    auto utf8 = QStringDecoder(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    auto ansi = QStringDecoder("windows-1252");
    return ansi.isValid() ? QString(ansi(bytes)) : QString::fromLatin1(bytes);
}

}  // namespace

QString formatIdsave(const QDateTime& when) { return when.toString(kIdsaveFormat); }

std::optional<QDateTime> parseIdsave(const QString& text)
{
    const QDateTime when = QDateTime::fromString(text.trimmed(), kIdsaveFormat);
    if (!when.isValid())
        return std::nullopt;
    return when;
}

BackupIdentity identityFor(const AppSettings& settings, const QString& file, const QDateTime& now)
{
    BackupIdentity identity;
    identity.file = file;
    identity.idsave = formatIdsave(now);
    // The first character of this joined text is what RestoredIdentity::generation later inspects.
    identity.version = settings.programVersion + QLatin1Char('.') + settings.programRelease;
    identity.databasePath = settings.databaseFolder;
    identity.windows = QSysInfo::prettyProductName();
    identity.preview = yesNo(settings.preview);
    identity.checkall = yesNo(settings.checkAll);
    identity.compress = yesNo(settings.compress);
    return identity;
}

QByteArray writeIdentity(const BackupIdentity& identity)
{
    // A line break inside a value would start a new key for every INI reader.
    auto line = [](const char* key, const QString& value) {
        QString plain = value;
        plain.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        return QString::fromLatin1(key) + QLatin1Char('=') + plain + QStringLiteral("\r\n");
    };
    QString text = QStringLiteral("[Save]\r\n");
    text += line("File", identity.file);
    text += line("Idsave", identity.idsave);
    text += line("Version", identity.version);
    text += line("DatabasePath", identity.databasePath);
    text += line("Windows", identity.windows);
    text += QStringLiteral("\r\n[Options]\r\n");
    text += line("Preview", identity.preview);
    text += line("Checkall", identity.checkall);
    text += line("Compress", identity.compress);
    return text.toUtf8();
}

// current holds the last section header seen, and the first matching key under a matching section
// wins, so a later duplicate is ignored; pairs before any header match only an empty section name.
std::optional<QString> iniValue(const QByteArray& ini, const QString& section, const QString& key)
{
    QString current;
    // Splitting on LF alone leaves a CR at each line end, which trimmed() removes.
    const QStringList lines = decodeIni(ini).split(QLatin1Char('\n'));
    for (QString line : lines) {
        line = line.trimmed();
        // A byte order mark decodes to U+FEFF at the start of the first line; stripping it lets
        // that line's header be recognised.
        if (line.startsWith(QChar(0xFEFF)))
            line.remove(0, 1);
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            current = line.mid(1, line.size() - 2).trimmed();
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Only the first = splits the line, so a value may itself contain =.
        if (equals < 0 || current.compare(section, Qt::CaseInsensitive) != 0)
            continue;
        if (line.left(equals).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return line.mid(equals + 1).trimmed();
    }
    return std::nullopt;
}

RestoredIdentity readIdentity(const QByteArray& ini)
{
    RestoredIdentity identity;
    const QString save = QStringLiteral("Save");
    const QString options = QStringLiteral("Options");
    identity.idsave = iniValue(ini, save, QStringLiteral("Idsave")).value_or(QStringLiteral("None"));
    const QString file = iniValue(ini, save, QStringLiteral("File")).value_or(QStringLiteral("None"));
    // An absent, empty or "None" File falls back to the manual backup's base name, so the result
    // always names an archive.
    identity.file = file == QLatin1String("None") || file.isEmpty() ? QString::fromLatin1(kManualBackupName) : file;
    identity.version = iniValue(ini, save, QStringLiteral("Version")).value_or(QStringLiteral("N"));
    identity.preview = iniValue(ini, options, QStringLiteral("Preview")).value_or(QString());
    identity.checkall = iniValue(ini, options, QStringLiteral("Checkall")).value_or(QString());
    identity.compress = iniValue(ini, options, QStringLiteral("Compress")).value_or(QStringLiteral("None"));
    return identity;
}

void takeOverOptions(const RestoredIdentity& identity, AppSettings& settings)
{
    auto take = [](const QString& value, bool& option) {
        if (value == QLatin1String("Yes"))
            option = true;
        else if (value == QLatin1String("No"))
            option = false;
    };
    take(identity.preview, settings.preview);
    take(identity.checkall, settings.checkAll);
    take(identity.compress, settings.compress);
}

QString withoutTrailingSeparator(const QString& folder)
{
    QString result = folder.trimmed();
    while (result.size() > 1 && (result.endsWith(QLatin1Char('/')) || result.endsWith(QLatin1Char('\\'))))
        result.chop(1);
    return result;
}

// Cleaned paths are compared case-insensitively first; links are resolved only when that fails,
// and canonicalFilePath is empty for a path that does not exist, so a missing folder never matches
// that way.
bool sameFolder(const QString& a, const QString& b)
{
    const QString left = withoutTrailingSeparator(a);
    const QString right = withoutTrailingSeparator(b);
    if (left.isEmpty() || right.isEmpty())
        return false;
    if (QDir::cleanPath(left).compare(QDir::cleanPath(right), Qt::CaseInsensitive) == 0)
        return true;
    const QString realLeft = QFileInfo(left).canonicalFilePath();
    return !realLeft.isEmpty() && realLeft == QFileInfo(right).canonicalFilePath();
}

// The checks run in this order, so a folder that is both missing and the database folder gets 25.
int backupFolderRefusal(const QString& folder, const QString& databaseFolder)
{
    const QString target = withoutTrailingSeparator(folder);
    if (target.isEmpty())
        return 24;
    if (sameFolder(target, databaseFolder))
        return 25;
    if (!QFileInfo(target).isDir())
        return 28;
    return 0;
}

}  // namespace kt
