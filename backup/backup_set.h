#pragma once
// The backup set and its identity file "sauve.id": what a backup folder holds, how the
// identity is written and read back, and the checks on the folders involved.
//
//   compressed    <base>.zip holding "Kilotrak.fdb" (a byte copy of the database) and "sauve.id"
//   uncompressed  "Kilotrak.fdb" (the engine's portable backup) and "sauve.id", side by side

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

namespace kt {

struct AppSettings;

inline constexpr char kDatabaseEntry[] = "Kilotrak.fdb";
inline constexpr char kIdentityFile[] = "sauve.id";
inline constexpr char kManualBackupName[] = "backup";
inline constexpr char kAutoBackupName[] = "auto_bck";

// What "sauve.id" records, each value as written in the file.
struct BackupIdentity {
    QString file = QString::fromLatin1(kManualBackupName);  // base name of the archive
    QString idsave;                                        // "dd/mm/yyyy hh:mm"
    QString version;                                       // program version "." release
    QString databasePath;
    QString windows;                                       // the operating system's name
    QString preview;                                       // "Yes" or "No"
    QString checkall;
    QString compress;
};

// "dd/mm/yyyy hh:mm" of the local clock, and back (nullopt when the text is not such a date).
QString formatIdsave(const QDateTime& when);
std::optional<QDateTime> parseIdsave(const QString& text);

// The identity of a backup made now with these settings under the base name file.
BackupIdentity identityFor(const AppSettings& settings, const QString& file, const QDateTime& now);

// The INI text: sections Save and Options, keys in their fixed order, plain values one a
// line (no quotes, no escapes), lines ended by CR LF, UTF-8.
QByteArray writeIdentity(const BackupIdentity& identity);

// One value of an INI text, section and key compared case-insensitively, the value trimmed;
// nullopt when the key is absent. Text that is not UTF-8 is read as Windows-1252.
std::optional<QString> iniValue(const QByteArray& ini, const QString& section, const QString& key);

// "sauve.id" as the restore reads it: the missing values take their defaults.
struct RestoredIdentity {
    QString idsave = QStringLiteral("None");
    QString file = QString::fromLatin1(kManualBackupName);
    QString version = QStringLiteral("N");
    QString preview;
    QString checkall;
    QString compress = QStringLiteral("None");

    bool hasDate() const { return idsave != QLatin1String("None") && idsave != QLatin1String("Aucune"); }
    bool compressed() const { return compress == QLatin1String("Yes"); }
    // The first character of Version: "6" and "7" mark the older generations' backups.
    QChar generation() const { return version.isEmpty() ? QLatin1Char('N') : version.at(0); }
    bool fromOlderGeneration() const { return generation() == QLatin1Char('6') || generation() == QLatin1Char('7'); }
};
RestoredIdentity readIdentity(const QByteArray& ini);

// Preview, Checkall and Compress of the identity into the settings in memory: "Yes" turns
// an option on, "No" off, anything else leaves it.
void takeOverOptions(const RestoredIdentity& identity, AppSettings& settings);

// A folder as typed or picked, without its trailing separator ("/" stays "/").
QString withoutTrailingSeparator(const QString& folder);
// The same folder: equal ignoring letter case and a trailing separator, or the same folder
// once links are resolved.
bool sameFolder(const QString& a, const QString& b);

// The refusal of a backup folder: 24 none given, 25 the database folder, 28 missing; 0 when
// it can take a backup.
int backupFolderRefusal(const QString& folder, const QString& databaseFolder);

}  // namespace kt
