#pragma once
// What the command line says, in French or English: its help and its refusals. Every refusal
// is one line; the caller prints it on standard error.

#include <QString>

namespace kt::cli {

QString helpText(bool english);
QString versionText();

// A text of several lines (a message of the windows) as one line.
QString oneLine(const QString& text);

// Bad command lines.
QString unknownCommandText(const QString& command, bool english);
QString missingCommandText(bool english);
QString unknownOptionText(const QString& option, bool english);
QString badCommandLineText(const QString& detail, bool english);
QString optionNotForCommandText(const QString& option, const QString& command, bool english);
QString conflictingOptionsText(const QString& first, const QString& second, bool english);
QString missingFileText(const QString& command, bool english);
QString extraArgumentText(const QString& argument, bool english);
QString unknownReportText(const QString& report, bool english);
QString missingPdfText(bool english);
QString badYearText(const QString& value, bool english);
QString badMonthText(const QString& value, bool english);

// Refusals before the work starts.
QString openInProgramText(bool english);
QString otherCommandRunningText(bool english);
// The window's start while a command works on the logbook.
QString busyWithCommandText(bool english);
QString noDatabaseText(const QString& file, bool english);
QString noBackupFolderText(bool english);
QString noAutoBackupFolderText(bool english);
QString missingFolderText(const QString& folder, bool english);
QString notAFileFolderText(const QString& file, bool english);

// Refusals of the commands.
QString emptyLogbookText(bool english);
QString fileNotFoundText(const QString& file, bool english);
QString plainCsvText(const QString& file, bool english);
QString unknownVehicleText(const QString& name, bool english);
QString nothingToPrintText(const QString& vehicle, int year, bool english);
QString noReminderToPrintText(bool english);
QString pdfWriteErrorText(const QString& file, const QString& reason, bool english);
QString interruptedText(bool english);

}  // namespace kt::cli
