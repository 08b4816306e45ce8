/*
 * Start-up helpers that each work alone from their arguments, the build settings and the file
 * system, without any window. findDataFolder and findHelpFolder try places in a fixed order and
 * fall back step by step, while scaledWindowSize is pure arithmetic on the sizes it is given.
 */
#include "core/startup.h"

#include "core/settings.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace kt {

QString findDataFolder(const QString& applicationDataFolder, const QString& programFolder)
{
    if (applicationDataFolder.isEmpty())
        return programFolder;
    const QString folder = QDir(applicationDataFolder).filePath(QStringLiteral("Kilotrak"));
    // isDir is asked first, so an existing folder is used without calling mkpath; if mkpath cannot
    // create it, the application data folder is used instead.
    if (QFileInfo(folder).isDir() || QDir().mkpath(folder))
        return folder;
    return applicationDataFolder;
}

void readProgramVersion(AppSettings& settings)
{
    const QString product = QStringLiteral(KILOTRAK_VERSION);
    if (product.isEmpty())
        return;  // no version: both stay "0"
    splitVersion(product, settings.programVersion, settings.programRelease);
}

QString helpFileName(bool english, const QString& kind)
{
    return (english ? QStringLiteral("kilotrak-us") : QStringLiteral("kilotrak")) + kind;
}

QString findHelpFolder(const QString& programFolder)
{
    const QDir program(programFolder);
    // The build-tree help folder is tried before the installed one, so a program run from a build
    // tree finds its own manual first.
    for (const QString& candidate : {program.filePath(QStringLiteral("help")),
                                     program.filePath(QStringLiteral(KILOTRAK_HELP_FROM_BIN))}) {
        const QDir folder(candidate);
        // Either language's index is enough, so a manual shipped in one language only is still
        // found; openHelp checks the chosen language's file later.
        if (folder.exists(QStringLiteral("fr/index.html")) || folder.exists(QStringLiteral("en/index.html")))
            return QDir::cleanPath(folder.absolutePath());
    }
    return {};
}

QString decideHelpFileKind(const QString& programFolder, bool english)
{
    const QString chm = QDir(programFolder).filePath(helpFileName(english, QStringLiteral(".chm")));
    return QFileInfo::exists(chm) ? QStringLiteral(".chm") : QStringLiteral(".hlp");
}

QSize scaledWindowSize(QSize design, const ScreenMetrics& screen, bool wideScreen, double share)
{
    // A zero or negative height returns the design unchanged, which also keeps the divisions below
    // from dividing by zero.
    if (design.height() <= 0 || screen.height <= 0)
        return design;
    // A window's natural size stands for its design on an 800-pixel-high screen.
    double ratio = 0;
    if (wideScreen) {
        // Example: wide screen, height 1080 at 144 dpi gives dpiRatio 1.5 and ratio 720 / 800 =
        // 0.9, so a 400×600 design becomes 360×540.
        const double dpiRatio = screen.logicalDpi > 0 ? screen.logicalDpi / 96.0 : 1.0;
        ratio = (screen.height / dpiRatio) / 800.0;
    } else {
        ratio = screen.height / 800.0;
        // ... and never takes more than its share of the screen's height.
        const double most = std::round(screen.height * share);
        // Example: height 1080 and share 0.8 give ratio 1.35 and most 864; a 500×700 design would
        // be 945 high, so ratio becomes 864 / 700 and the result is 617×864.
        if (design.height() * ratio > most)
            ratio = most / design.height();
    }
    return QSize(static_cast<int>(std::lround(design.width() * ratio)),
                 static_cast<int>(std::lround(design.height() * ratio)));
}

}  // namespace kt
