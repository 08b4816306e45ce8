#pragma once
// The outputs of a report that need the print system: the preview window (with an action
// that saves the same pages as a PDF file), the default printer without a set-up dialog, and
// the printer's page set-up. They live in the print system module (print_system.h), opened the
// first time one of them is used.

#include <QString>

#include <functional>

class QWidget;

namespace kt::report {

class Report;

struct PreviewTexts {
    QString title;      // of the preview window
    QString savePdf;    // the action's caption
    QString saveTitle;  // of the file dialog
    QString pdfFilter;  // "PDF (*.pdf)"
};

// Whether the print system can be used; when it cannot (its module is missing or damaged),
// why goes to why and the functions below do nothing.
bool printSystemAvailable(QString* why = nullptr);

// Shows the report's pages in a modal preview window. A PDF that cannot be written is told
// through saveFailed with the reason.
void previewReport(Report& report, const PreviewTexts& texts, const std::function<void(const QString&)>& saveFailed,
                   QWidget* parent);

// Whether the system has a default printer.
bool defaultPrinterExists();

// Prints on the default printer; false when it refused the document, whose name then goes
// to printerName.
bool printReport(Report& report, QString* printerName);

// The default printer's page set-up dialog.
void printerPageSetup(QWidget* parent);

}  // namespace kt::report
