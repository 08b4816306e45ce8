#pragma once
// The two outputs of a report that need the print system: the preview window (with an action
// that saves the same pages as a PDF file) and the default printer, without a set-up dialog.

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

// Shows the report's pages in a modal preview window. A PDF that cannot be written is told
// through saveFailed with the reason.
void previewReport(Report& report, const PreviewTexts& texts, const std::function<void(const QString&)>& saveFailed,
                   QWidget* parent);

// Whether the system has a default printer.
bool defaultPrinterExists();

// Prints on the default printer; false when it refused the document, whose name then goes
// to printerName.
bool printReport(Report& report, QString* printerName);

}  // namespace kt::report
