#pragma once
// Reads every setting of the store into the process-wide values, writing back the
// defaults of missing values and the corrections of bad ones.

#include "core/settings.h"

#include <QDate>
#include <QString>

#include <functional>

namespace kt {

class SettingsStore;
class Prompts;

struct LoaderEnvironment {
    QString workingFolder;        // the process's current folder
    bool systemLanguageFrench = false;
    QDate today;
    // Whether a backup folder is usable: on a mounted, ready file system and existing.
    std::function<bool(const QString&)> folderUsable;
};

// The usable-folder check of the real machine.
bool backupFolderUsable(const QString& folder);

// Loads the settings; dataFolder, programVersion and programRelease must already be set.
void loadSettings(SettingsStore& store, const LoaderEnvironment& env, Prompts& prompts,
                  AppSettings& settings);

// Reads the column widths a list window stored under Grid/<list>: index -> width.
// Columns without a stored value, or whose text has no whole number after the first
// comma, keep the built-in width given in builtIn.
QList<int> readListLayout(const SettingsStore& store, const QString& list, const QList<int>& builtIn);
// Writes "<caption>,<width>" for each column under Grid/<list>.
void writeListLayout(SettingsStore& store, const QString& list, const QStringList& captions,
                     const QList<int>& widths);

}  // namespace kt
