#pragma once
// The start-up decisions that do not need a window: folders, version, help file.

#include "core/screen_metrics.h"

#include <QSize>
#include <QString>

namespace kt {

struct AppSettings;

// The data folder: <application data>/Kilotrak, created when missing; the application data
// folder itself when that creation fails; the program folder when there is no application
// data folder at all.
QString findDataFolder(const QString& applicationDataFolder, const QString& programFolder);

// The program version set at build time, split into version and release.
void readProgramVersion(AppSettings& settings);

// "kilotrak" or "kilotrak-us" (English) followed by the help file kind.
QString helpFileName(bool english, const QString& kind);
// ".chm" when the help file of the current language exists in the program folder, else ".hlp".
QString decideHelpFileKind(const QString& programFolder, bool english);

// The size a window takes when window scaling is on: with the wide-screen layout, the
// design size scaled by (screen height / (dpi / 96)) : 800; otherwise by
// round(screen height * share) : design height.
QSize scaledWindowSize(QSize design, const ScreenMetrics& screen, bool wideScreen, double share);

}  // namespace kt
