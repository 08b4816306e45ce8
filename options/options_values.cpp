/*
 * Moves option values between the settings in memory, the settings store and the form the options
 * window edits. optionsFromSettings fills the form and turns the stored "None" marker into empty
 * text. applyOptions writes the form back to memory and, through Writer, to the store's "Options"
 * and "Software" groups, turning empty texts into "None". databaseFolderNote explains what a typed
 * database folder means for the next start.
 */
#include "options/options_values.h"

#include "core/database.h"
#include "core/settings.h"
#include "core/settings_store.h"

#include <QDir>
#include <QFileInfo>

namespace kt {

namespace {

const QString kOptions = QStringLiteral("Options");
const QString kSoftware = QStringLiteral("Software");
// The stored marker for an unset text value; shownOrEmpty and storedOrNone convert between it and
// the empty text the form uses.
const QString kNone = QStringLiteral("None");

// Boolean options are stored as the texts "Yes" and "No".
QString flag(bool on) { return on ? QStringLiteral("Yes") : QStringLiteral("No"); }

// Drops a single trailing slash or backslash so that QFileInfo and path comparisons see the folder
// itself. A lone "/" keeps it, since the size must exceed 1. Only one is dropped: "C:/data//"
// becomes "C:/data/".
QString withoutTrailingSeparator(QString folder)
{
    if (folder.size() > 1 && (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))))
        folder.chop(1);
    return folder;
}

QString shownOrEmpty(const QString& value) { return value == kNone ? QString() : value; }
QString storedOrNone(const QString& typed) { return typed.isEmpty() ? kNone : typed; }

// Writes to the store only when its file can be saved.
class Writer {
public:
    // canSave is asked once, here. Every later call of this Writer follows that answer, so a store
    // that cannot save is left untouched while memory still changes.
    Writer(SettingsStore& store, const QString& key) : m_store(store), m_key(key), m_open(store.canSave()) {}
    bool open() const { return m_open; }
    void operator()(const QString& name, const QString& value)
    {
        if (m_open)
            m_store.writeString(m_key, name, value);
    }

private:
    SettingsStore& m_store;
    QString m_key;
    bool m_open;
};

}  // namespace

// The database folder comes from the store's Software/Base when that is present and not empty,
// otherwise from memory. This way a folder chosen earlier in the run is shown, although memory
// still holds the open one.
OptionsForm optionsFromSettings(const AppSettings& s, const SettingsStore& store)
{
    OptionsForm f;
    f.scale = s.scale;
    f.ecran169 = s.ecran169;
    f.checkAll = s.checkAll;
    f.help = s.help;
    f.compress = s.compress;
    f.check = s.check;
    const QString base = store.readString(kSoftware, QStringLiteral("Base")).value_or(QString());
    f.databaseFolder = base.isEmpty() ? s.databaseFolder : base;
    f.saveAuto = s.saveAuto;
    f.savePath = shownOrEmpty(s.savePath);
    f.nbSaveAuto = s.nbSaveAuto;
    f.english = s.english;
    f.preview = s.preview;
    f.miles = s.miles();
    f.gallons = s.gallons();
    f.http = s.protocol == UpdateProtocol::Http;
    // The proxy counts as on whenever its URL is not the None marker. The other proxy texts are
    // copied only then, so a form without a proxy keeps them empty.
    f.proxy = s.proxyUrl != kNone;
    if (f.proxy) {
        f.proxyUrl = s.proxyUrl;
        f.proxyPort = shownOrEmpty(s.proxyPort);
        f.proxyLogin = shownOrEmpty(s.proxyLogin);
        f.proxyPassword = shownOrEmpty(s.proxyPassword);
    }
    return f;
}

// Each value goes to memory first and then to the store through a Writer, so memory is updated
// even when the store cannot be saved.
OptionsOutcome applyOptions(const OptionsForm& f, AppSettings& s, SettingsStore& store)
{
    OptionsOutcome outcome;
    Writer options(store, kOptions);

    s.preview = f.preview;
    options(QStringLiteral("Preview"), flag(f.preview));
    s.help = f.help;
    options(QStringLiteral("Help"), flag(f.help));

    s.english = f.english;
    // Language, units and protocol are stored as fixed words rather than as Yes/No.
    options(QStringLiteral("Language"), f.english ? QStringLiteral("English") : QStringLiteral("Francais"));

    s.distanceUnit = f.miles ? DistanceUnit::Miles : DistanceUnit::Kilometres;
    options(QStringLiteral("Unit1"), f.miles ? QStringLiteral("Mile") : QStringLiteral("Km"));
    s.volumeUnit = f.gallons ? VolumeUnit::Gallons : VolumeUnit::Litres;
    options(QStringLiteral("Unit2"), f.gallons ? QStringLiteral("Gallon") : QStringLiteral("Liter"));

    s.checkAll = f.checkAll;
    options(QStringLiteral("Checkall"), flag(f.checkAll));
    s.saveAuto = f.saveAuto;
    options(QStringLiteral("Saveauto"), flag(f.saveAuto));
    s.scale = f.scale;
    options(QStringLiteral("Scale"), flag(f.scale));
    s.ecran169 = f.ecran169;
    options(QStringLiteral("Ecran169"), flag(f.ecran169));
    s.compress = f.compress;
    options(QStringLiteral("Compress"), flag(f.compress));

    s.protocol = f.http ? UpdateProtocol::Http : UpdateProtocol::Ftp;
    options(QStringLiteral("Protocol"), f.http ? QStringLiteral("Http") : QStringLiteral("ForceFtp"));

    // With the proxy off, all four values become None in memory and in the store, so the typed
    // texts are dropped. With it on, each empty field is stored as None.
    if (f.proxy) {
        s.proxyUrl = storedOrNone(f.proxyUrl);
        s.proxyLogin = storedOrNone(f.proxyLogin);
        s.proxyPassword = storedOrNone(f.proxyPassword);
        s.proxyPort = storedOrNone(f.proxyPort);
    } else {
        s.proxyUrl = s.proxyLogin = s.proxyPassword = s.proxyPort = kNone;
    }
    options(QStringLiteral("Proxyurl"), s.proxyUrl);
    options(QStringLiteral("Proxyport"), s.proxyPort);
    options(QStringLiteral("Proxylogin"), s.proxyLogin);
    options(QStringLiteral("Proxypassword"), s.proxyPassword);

    s.nbSaveAuto = f.nbSaveAuto;
    options(QStringLiteral("nb_saveauto"), QString::number(f.nbSaveAuto));

    // The save path is checked and written only while automatic backup is on; otherwise the stored
    // path stays as it was. A path that is empty or not an existing folder becomes None and sets
    // backupFolderMissing. The separator-less form serves only the check; the path kept is the one
    // typed.
    if (f.saveAuto) {
        const QString folder = withoutTrailingSeparator(f.savePath);
        if (!folder.isEmpty() && QFileInfo(folder).isDir()) {
            s.savePath = f.savePath;
        } else {
            s.savePath = kNone;
            outcome.backupFolderMissing = true;
        }
        options(QStringLiteral("SavePath"), s.savePath);
    }

    Writer software(store, kSoftware);
    // Base is compared with what the store holds, falling back to memory, so an unchanged folder
    // is not rewritten. The comparison uses the text as typed, but the trimmed text is written.
    // s.databaseFolder is not changed here.
    const QString storedBase = store.readString(kSoftware, QStringLiteral("Base")).value_or(s.databaseFolder);
    if (f.databaseFolder != storedBase)
        software(QStringLiteral("Base"), f.databaseFolder.trimmed());
    s.check = f.check;
    software(QStringLiteral("Check"), flag(f.check));

    // Set when either group could not be saved.
    outcome.storeUnwritable = !options.open() || !software.open();
    return outcome;
}

QString backupFolderMissingText() { return QStringLiteral("Le répertoire de sauvegarde n'existe pas"); }

QString storeUnwritableText(bool english)
{
    return english ? QStringLiteral("The settings file cannot be written: these options hold until Kilotrak stops.")
                   : QStringLiteral("Le fichier des réglages ne peut pas être écrit : ces options ne valent que "
                                    "jusqu'à la fermeture de Kilotrak.");
}

// Empty when nothing is typed or when the cleaned path equals the open folder; for example
// "/home/a/logs/" against "/home/a/logs". Otherwise three cases are tested in order: no such
// folder, a folder without the file TDataModule1::fileNameIn names, then a folder that holds that
// file.
QString databaseFolderNote(const QString& typed, const QString& openFolder, bool english)
{
    const QString folder = withoutTrailingSeparator(typed.trimmed());
    if (folder.isEmpty() || QDir::cleanPath(folder) == QDir::cleanPath(openFolder))
        return {};
    if (!QFileInfo(folder).isDir())
        return english ? QStringLiteral("This folder does not exist: at the next start Kilotrak will use its data "
                                        "folder. The current logbook stays where it is.")
                       : QStringLiteral("Ce dossier n'existe pas : au prochain démarrage, Kilotrak utilisera son "
                                        "dossier de données. Le carnet actuel reste où il est.");
    if (!QFileInfo::exists(TDataModule1::fileNameIn(folder)))
        return english ? QStringLiteral("This folder holds no logbook: at the next start Kilotrak will open a new, "
                                        "empty logbook there. The current logbook stays where it is; no data is moved.")
                       : QStringLiteral("Ce dossier ne contient aucun carnet : au prochain démarrage, Kilotrak y "
                                        "ouvrira un carnet neuf et vide. Le carnet actuel reste où il est ; aucune "
                                        "donnée n'est déplacée.");
    return english ? QStringLiteral("At the next start Kilotrak will open the logbook of this folder. The current "
                                    "logbook stays where it is.")
                   : QStringLiteral("Au prochain démarrage, Kilotrak ouvrira le carnet de ce dossier. Le carnet "
                                    "actuel reste où il est.");
}

}  // namespace kt
