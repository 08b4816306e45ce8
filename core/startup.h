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
// The folder of the user manual: help/ beside the program in a build tree, else the shared data
// folder of an installed program (<prefix>/share/kilotrak/help beside <prefix>/bin). Empty when
// neither holds a manual.
QString findHelpFolder(const QString& programFolder);
// ".chm" when the help file of the current language exists in the program folder, else ".hlp".
QString decideHelpFileKind(const QString& programFolder, bool english);

// The size a window takes when window scaling is on. Its natural (layout) size is taken as
// designed for an 800-pixel-high screen: with the wide-screen layout it is scaled by
// (screen height / (dpi / 96)) : 800; otherwise by screen height : 800, but never beyond
// round(screen height * share) pixels high.
QSize scaledWindowSize(QSize design, const ScreenMetrics& screen, bool wideScreen, double share);

}  // namespace kt
