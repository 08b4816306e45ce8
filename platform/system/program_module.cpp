/*
 * Looks for the module in the module folder first and then beside the program, and opens the first
 * regular file found. It returns the entry point, or the reason there is none.
 */
#include "platform/system/program_module.h"

#include "platform/system/on_demand_library.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kt {

ProgramModule openProgramModule(const QString& fileName, const char* entryName)
{
    const QDir program(QCoreApplication::applicationDirPath());
    QString path;
    for (const QString& candidate :
         {program.filePath(QStringLiteral(KILOTRAK_MODULES_FROM_BIN "/") + fileName), program.filePath(fileName)}) {
        if (QFileInfo(candidate).isFile()) {
            path = QDir::cleanPath(candidate);
            break;
        }
    }
    if (path.isEmpty()) {
        const QString folder = QDir::cleanPath(program.filePath(QStringLiteral(KILOTRAK_MODULES_FROM_BIN)));
        return {nullptr, QStringLiteral("%1: not found in %2").arg(fileName, QDir::toNativeSeparators(folder))};
    }
    OnDemandLibrary library(QFile::encodeName(path).constData());
    void* entry = nullptr;
    // When the library itself did not open, bind leaves entry null without overwriting the error,
    // so library.error() still holds the reason the open failed.
    if (!library.bind(entry, entryName))
        return {nullptr, library.error()};
    return {entry, {}};
}

}  // namespace kt
