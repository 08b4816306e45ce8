#pragma once
// The command line read into a request: which command, its file or folder, its options. Every
// check that needs neither the settings nor the logbook is made here, so a bad command line
// is refused before anything is touched.

#include <QString>
#include <QStringList>

#include <optional>

namespace kt::cli {

enum class Command { Help, Version, Backup, Export, Import, Print };

enum class Printout { FillUps, Maintenance, Summary, Alerts };

struct CommandRequest {
    Command command = Command::Help;
    // backup
    bool automatic = false;
    QString folder;                 // --to, absolute; empty: the last backup folder
    std::optional<bool> compress;   // --compress / --no-compress; unset: the setting
    // export, import: absolute
    QString file;
    // print
    Printout printout = Printout::FillUps;
    QString printoutName;           // as typed
    std::optional<QString> vehicle;
    int year = 0;                   // 0: every year
    int month = 0;                  // 0: every month
    QString pdf;                    // absolute

    QString error;                  // the one-line reason when the command line is refused
    bool ok() const { return error.isEmpty(); }
};

// arguments without the program's name; relative paths are taken from workingFolder.
CommandRequest parseCommandLine(const QStringList& arguments, const QString& workingFolder, bool english);

}  // namespace kt::cli
