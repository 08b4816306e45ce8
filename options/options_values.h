#pragma once
// What the options window shows and what its OK writes, to the store and to memory.

#include <QString>

#include <functional>

namespace kt {

struct AppSettings;
class SettingsStore;

struct OptionsForm {
    // Main page
    bool scale = false;
    bool ecran169 = false;
    bool checkAll = false;
    bool help = false;
    bool compress = false;
    bool check = false;
    QString databaseFolder;   // as typed
    bool saveAuto = false;
    QString savePath;         // empty when none was chosen
    int nbSaveAuto = 0;
    bool english = false;
    // Printer page
    bool preview = false;
    // Units page
    bool miles = false;
    bool gallons = false;
    // Internet page
    bool http = true;
    bool proxy = false;
    QString proxyUrl;         // the four texts as typed, empty for an unset value
    QString proxyPort;
    QString proxyLogin;
    QString proxyPassword;
};

// The values the window opens with. The database folder shown is the one the next start
// uses (the stored Base), which is the open logbook's folder unless changed during the run.
OptionsForm optionsFromSettings(const AppSettings& settings, const SettingsStore& store);

struct OptionsOutcome {
    bool backupFolderMissing = false;  // automatic backup on, its folder gone: the folder became "None"
    bool storeUnwritable = false;      // the settings file could not be written: memory only
};

// Writes every setting the window shows, in the window's order, to the store and to memory.
// The database folder goes to the store only: the open logbook stays where it is until the
// next start. Settings the window does not show are left alone.
OptionsOutcome applyOptions(const OptionsForm& form, AppSettings& settings, SettingsStore& store);

// The message shown when the automatic backup folder no longer exists (in both languages).
QString backupFolderMissingText();
// Tells that the options hold only until the program ends.
QString storeUnwritableText(bool english);

// What changing the database folder to typed means, empty when it changes nothing:
// a new empty logbook at the next start, the logbook already there, or the data folder when
// the folder does not exist. The open logbook never moves.
QString databaseFolderNote(const QString& typed, const QString& openFolder, bool english);

}  // namespace kt
