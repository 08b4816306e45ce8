/*
 * Loads every setting of the Options and Software groups into AppSettings, writing back defaults
 * and corrected values. The language is read first, because the not-saved warning is worded in it.
 * The Software values come next, then the options in a fixed order. The exchange rate needs both
 * currencies, and the backup folder check needs Saveauto, so those values are read before them.
 * Separate functions read and write list column widths, stored under Grid/<list> as
 * "caption,width".
 */
#include "core/settings_loader.h"

#include "core/error_messages.h"
#include "core/prompts.h"
#include "core/settings_store.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include <cmath>

namespace kt {

namespace {

const QString kOptions = QStringLiteral("Options");
const QString kSoftware = QStringLiteral("Software");
const QString kParadoxKey = QStringLiteral("Borland/Database Engine/Settings/Drivers/Paradox/Init");
const QString kYes = QStringLiteral("Yes");
const QString kNo = QStringLiteral("No");
const QString kNone = QStringLiteral("None");

// Removes at most one trailing slash or backslash: "C:\Data\" gives "C:\Data". A one-character
// path such as "/" is kept whole.
QString withoutTrailingSeparator(QString folder)
{
    if (folder.size() > 1 && (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))))
        folder.chop(1);
    return folder;
}

// Reads a value of Options, writing the default when it is absent or empty.
QString readOrWrite(SettingsStore& store, const QString& name, const QString& fallback)
{
    const std::optional<QString> stored = store.readString(kOptions, name);
    // An empty stored value counts as missing and is overwritten with the default.
    if (stored && !stored->isEmpty())
        return *stored;
    store.writeString(kOptions, name, fallback);
    return fallback;
}

void loadSoftware(SettingsStore& store, const LoaderEnvironment& env, AppSettings& s)
{
    const std::optional<QString> version = store.readString(kSoftware, QStringLiteral("Version"));
    // When Version is absent, Release is written alongside it. Release is then read back, so the
    // check below also catches a Release that is missing or stale while Version already matched.
    if (!version || *version != s.programVersion) {
        store.writeString(kSoftware, QStringLiteral("Version"), s.programVersion);
        if (!version)
            store.writeString(kSoftware, QStringLiteral("Release"), s.programRelease);
    }
    const std::optional<QString> release = store.readString(kSoftware, QStringLiteral("Release"));
    if (!release || *release != s.programRelease)
        store.writeString(kSoftware, QStringLiteral("Release"), s.programRelease);

    const std::optional<QString> path = store.readString(kSoftware, QStringLiteral("Path"));
    if (!path || *path != s.workingFolder)
        store.writeString(kSoftware, QStringLiteral("Path"), s.workingFolder);

    const std::optional<QString> check = store.readString(kSoftware, QStringLiteral("Check"));
    // A missing Check gets "No" written. Only an exact "Yes" turns the check on.
    if (!check)
        store.writeString(kSoftware, QStringLiteral("Check"), kNo);
    s.check = check && *check == kYes;

    const QVariant raw = store.readRaw(kSoftware, QStringLiteral("DateCheck"));
    QDate dateCheck;
    // Only a binary value is decoded. A string, a value of the wrong size or a serial out of range
    // leaves the date invalid, and it is replaced by one month before today. For example, 31 March
    // 2025 gives 28 February 2025.
    if (raw.typeId() == QMetaType::QByteArray)
        dateCheck = decodeDateSerial(raw.toByteArray());
    if (!dateCheck.isValid()) {
        dateCheck = env.today.addMonths(-1);  // Qt clamps to the month's last day
        store.writeBinary(kSoftware, QStringLiteral("DateCheck"), encodeDateSerial(dateCheck));
    }
    s.dateCheck = dateCheck;

    const std::optional<QString> base = store.readString(kSoftware, QStringLiteral("Base"));
    // Base is replaced by the data folder when it is missing, empty, or not an existing folder. An
    // accepted Base is stored unchanged but used without its trailing separator.
    if (!base || base->isEmpty() || !QFileInfo(withoutTrailingSeparator(*base)).isDir()) {
        store.writeString(kSoftware, QStringLiteral("Base"), s.dataFolder);
        s.databaseFolder = s.dataFolder;
    } else {
        s.databaseFolder = withoutTrailingSeparator(*base);
    }

    // Set by hand or by an installer, never written back: empty means none.
    s.updateServer = store.readString(kSoftware, QStringLiteral("UpdateServer")).value_or(QString()).trimmed();
    s.updateFtpServer = store.readString(kSoftware, QStringLiteral("UpdateFtpServer")).value_or(QString()).trimmed();
    s.updateCaFile = store.readString(kSoftware, QStringLiteral("UpdateCaFile")).value_or(QString()).trimmed();

    const std::optional<QString> redirect = store.readString(kSoftware, QStringLiteral("Redirect_database"));
    // This runs after Base, so a Redirect_database of exactly "No" overrides it in memory with the
    // working folder. The stored Base stays as it is.
    if (redirect && *redirect == kNo)
        s.databaseFolder = s.workingFolder;
}

void loadExchangeRate(SettingsStore& store, AppSettings& s)
{
    const std::optional<QString> stored = store.readString(kOptions, QStringLiteral("Taux"));
    if (stored && !stored->isEmpty()) {
        bool ok = false;
        const double rate = stored->trimmed().toDouble(&ok);
        s.taux = ok && std::isfinite(rate) ? rate : 6.55957;
    } else {
        const bool francs = s.devise1 == QStringLiteral("€") && s.devise2 == QStringLiteral("F");
        // A missing rate is 6.55957 only for the pair "€" and "F", and 1.0 for any other pair. It
        // is stored with five decimals, as "6.55957" or "1.00000".
        s.taux = francs ? 6.55957 : 1.0;
        store.writeString(kOptions, QStringLiteral("Taux"), QString::number(s.taux, 'f', 5));
    }
    // A rate of zero is forced to 1 and stored, whether it was read or parsed.
    if (s.taux == 0.0) {
        s.taux = 1.0;
        store.writeString(kOptions, QStringLiteral("Taux"), QStringLiteral("1.00000"));
    }
}

void loadCurrencyChoice(SettingsStore& store, AppSettings& s)
{
    const std::optional<QString> stored = store.readString(kOptions, QStringLiteral("Money"));
    bool ok = false;
    const int money = stored ? stored->toInt(&ok) : 0;
    // Only 1 or 2 is accepted. A missing value, "3" or "abc" becomes 1 and is written back.
    if (ok && (money == 1 || money == 2)) {
        s.money = money;
        return;
    }
    s.money = 1;
    store.writeString(kOptions, QStringLiteral("Money"), QStringLiteral("1"));
}

void loadBackupsKept(SettingsStore& store, AppSettings& s)
{
    const QString text = readOrWrite(store, QStringLiteral("nb_saveauto"), QStringLiteral("5"));
    bool ok = false;
    const int kept = text.toInt(&ok);
    // Any whole number is kept. A text that is not a number becomes 5 and is rewritten.
    if (ok) {
        s.nbSaveAuto = kept;
        return;
    }
    s.nbSaveAuto = 5;
    store.writeString(kOptions, QStringLiteral("nb_saveauto"), QStringLiteral("5"));
}

void loadSavePath(SettingsStore& store, const LoaderEnvironment& env, AppSettings& s)
{
    s.savePath = store.readString(kOptions, QStringLiteral("SavePath")).value_or(QString());
    // An empty value or "None" is replaced in the store by Lastsavepath, but this run keeps the
    // empty value or "None" it read.
    if (s.savePath.isEmpty() || s.savePath == kNone) {
        // The last manual backup folder seeds the automatic one for the next start.
        const QString last = store.readString(kSoftware, QStringLiteral("Lastsavepath")).value_or(QString());
        store.writeString(kOptions, QStringLiteral("SavePath"), last);
        return;
    }
    if (!s.saveAuto)
        return;
    // The environment can supply its own check. When it supplies none, the check of the real
    // machine is used.
    const auto usable = env.folderUsable ? env.folderUsable : backupFolderUsable;
    // An unusable folder is left out of this run only: the store keeps it, so a backup disk
    // that is unplugged at one start is used again at the next, not forgotten for good.
    if (!usable(withoutTrailingSeparator(s.savePath)))
        s.savePath = kNone;
}

void loadParadoxDriver(SettingsStore& store, const AppSettings& s)
{
    // When the machine key cannot be opened, nothing is changed.
    if (!store.openMachineKey(kParadoxKey))
        return;
    for (const QString& name : {QStringLiteral("DLL"), QStringLiteral("DLL32")}) {
        const bool present = store.machineContains(kParadoxKey, name);
        // With Office2007 on, an empty DLL or DLL32 value is created only where it is missing, and
        // existing values are left as they are. With Office2007 off, both values are deleted.
        if (s.office2007 && !present)
            store.writeMachineString(kParadoxKey, name, QString());
        else if (!s.office2007 && present)
            store.deleteMachineValue(kParadoxKey, name);
    }
}

}  // namespace

bool backupFolderUsable(const QString& folder)
{
    // A relative path, an empty path or a path that is not a folder is rejected before the file
    // system is queried.
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder) || !QFileInfo(folder).isDir())
        return false;
    const QStorageInfo storage(folder);
    // The folder's volume must also be valid and ready, so a drive with no media in it fails.
    return storage.isValid() && storage.isReady();
}

void loadSettings(SettingsStore& store, const LoaderEnvironment& env, Prompts& prompts, AppSettings& s)
{
    // The folder is normalised first, because loadSoftware compares Path with it and
    // Redirect_database falls back to it.
    s.workingFolder = withoutTrailingSeparator(env.workingFolder);

    // A settings file that cannot be written is read as far as it can be (nothing at all when
    // it cannot be read): what is missing takes its default in memory, nothing is written
    // back, and the user hears of it once.
    s.english = !env.systemLanguageFrench;
    const QString language = readOrWrite(store, QStringLiteral("Language"),
                                         s.english ? QStringLiteral("English") : QStringLiteral("Francais"));
    // The system language only picks the default. A stored value beginning with "English", such as
    // "English (UK)", selects English, and any other value selects French.
    s.english = language.left(7) == QStringLiteral("English");
    if (!store.canSave())
        prompts.message(settingsNotSavedMessage(store.userFile(), s.english));

    loadSoftware(store, env, s);
    // Never a logbook at the root of the file system: no folder at all means the data folder.
    if (s.databaseFolder.isEmpty())
        s.databaseFolder = s.dataFolder;

    // Options that default to on use "!= kNo", so anything except an exact "No" keeps them on, and
    // even "no" leaves Preview on. Options that default to off use "== kYes" and need an exact
    // "Yes".
    s.preview = readOrWrite(store, QStringLiteral("Preview"), kYes) != kNo;
    s.distanceUnit = readOrWrite(store, QStringLiteral("Unit1"), QStringLiteral("Km")) == QStringLiteral("Mile")
                         ? DistanceUnit::Miles
                         : DistanceUnit::Kilometres;
    s.volumeUnit = readOrWrite(store, QStringLiteral("Unit2"), QStringLiteral("Liter")) == QStringLiteral("Gallon")
                       ? VolumeUnit::Gallons
                       : VolumeUnit::Litres;
    s.scale = readOrWrite(store, QStringLiteral("Scale"), kYes) != kNo;
    s.ecran169 = readOrWrite(store, QStringLiteral("Ecran169"), kNo) == kYes;
    s.help = readOrWrite(store, QStringLiteral("Help"), kYes) != kNo;
    // Lastcar is written empty only when it is absent. An empty value means no vehicle, so
    // readOrWrite would wrongly rewrite it.
    if (!store.contains(kOptions, QStringLiteral("Lastcar")))
        store.writeString(kOptions, QStringLiteral("Lastcar"), QString());
    s.lastCar = store.readString(kOptions, QStringLiteral("Lastcar")).value_or(QString());
    s.devise1 = readOrWrite(store, QStringLiteral("Devise1"), QStringLiteral("€"));
    s.devise2 = readOrWrite(store, QStringLiteral("Devise2"), QStringLiteral("€"));

    loadExchangeRate(store, s);
    loadCurrencyChoice(store, s);

    s.checkAll = readOrWrite(store, QStringLiteral("Checkall"), kYes) == kYes;
    s.compress = readOrWrite(store, QStringLiteral("Compress"), kNo) == kYes;
    // Only the exact text "ForceFtp" selects FTP. "Ftp" still gives HTTP.
    s.protocol = readOrWrite(store, QStringLiteral("Protocol"), QStringLiteral("Http")) == QStringLiteral("ForceFtp")
                     ? UpdateProtocol::Ftp
                     : UpdateProtocol::Http;
    s.proxyUrl = readOrWrite(store, QStringLiteral("Proxyurl"), kNone);
    s.proxyPort = readOrWrite(store, QStringLiteral("Proxyport"), kNone);
    s.proxyLogin = readOrWrite(store, QStringLiteral("Proxylogin"), kNone);
    s.proxyPassword = readOrWrite(store, QStringLiteral("Proxypassword"), kNone);
    s.saveAuto = readOrWrite(store, QStringLiteral("Saveauto"), kNo) == kYes;
    loadBackupsKept(store, s);
    s.office2007 = readOrWrite(store, QStringLiteral("Office2007"), kYes) != kNo;

    // This call must follow Saveauto, which decides whether the backup folder is checked at all.
    loadSavePath(store, env, s);
    loadParadoxDriver(store, s);
}

// Only as many columns as builtIn has are read, so stored extra columns are ignored. "Date,120"
// gives 120. "Date" with no comma, or "Date,-5", keeps the built-in width. "A,B,80" also keeps it,
// because "B,80" is not a number.
QList<int> readListLayout(const SettingsStore& store, const QString& list, const QList<int>& builtIn)
{
    const QString key = QStringLiteral("Grid/") + list;
    QList<int> widths = builtIn;
    if (!store.keyExists(key))
        return widths;
    for (int column = 0; column < widths.size(); ++column) {
        const std::optional<QString> text = store.readString(key, QString::number(column));
        if (!text)
            continue;
        const qsizetype comma = text->indexOf(QLatin1Char(','));
        if (comma < 0)
            continue;
        bool ok = false;
        const int width = text->mid(comma + 1).trimmed().toInt(&ok);
        if (ok && width >= 0)
            widths[column] = width;
    }
    return widths;
}

// One value is written per width. A column without a caption is stored as ",80", and captions
// beyond the widths are not written.
void writeListLayout(SettingsStore& store, const QString& list, const QStringList& captions,
                     const QList<int>& widths)
{
    const QString key = QStringLiteral("Grid/") + list;
    for (int column = 0; column < widths.size(); ++column) {
        const QString caption = column < captions.size() ? captions[column] : QString();
        store.writeString(key, QString::number(column), caption + QLatin1Char(',') + QString::number(widths[column]));
    }
}

}  // namespace kt
