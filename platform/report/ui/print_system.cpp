/*
 * Implements the print system module's four operations and publishes them as one table through the
 * C entry point. preview() shows a modal preview that renders the report again each time it needs
 * pages, and adds an action that writes the same report to a PDF file. print() renders straight to
 * the default printer. pageSetup() shows the default printer's page set-up dialog.
 */
#include "platform/report/ui/print_system.h"

#include "platform/report/report.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QPageSetupDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QToolBar>

namespace kt::report {

namespace {

void preview(Report& report, const PreviewTexts& texts, const std::function<void(const QString&)>& saveFailed,
             QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    // Full-page mode puts the page origin at the paper's corner, so the report's own layout
    // decides where everything goes.
    printer.setFullPage(true);
    printer.setPageLayout(report.pageLayout());
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("ReportPreview"));
    dialog.setWindowTitle(texts.title);
    // Each time the preview needs pages, the report is rendered on the printer that the dialog
    // passes in.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&report](QPrinter* target) {
        target->setFullPage(true);
        report.render(*target);
    });

    auto* save = new QAction(texts.savePdf, &dialog);
    save->setObjectName(QStringLiteral("savePdf"));
    // Capturing by reference holds because exec() below blocks until the dialog closes, while
    // report, texts and saveFailed are all still alive.
    QObject::connect(save, &QAction::triggered, &dialog, [&] {
        QString path = QFileDialog::getSaveFileName(&dialog, texts.saveTitle, QDir::homePath(), texts.pdfFilter);
        if (path.isEmpty())
            return;
        // A name typed without the extension, such as "trips", becomes "trips.pdf". "TRIPS.PDF" is
        // kept as it is.
        if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
            path += QLatin1String(".pdf");
        QString error;
        if (!writePdf(report, path, &error))
            saveFailed(error);
    });
    // The action goes at the end of the preview's toolbar when one is found; otherwise it is only
    // attached to the dialog.
    if (auto* bar = dialog.findChild<QToolBar*>()) {
        bar->addSeparator();
        bar->addAction(save);
    } else {
        dialog.addAction(save);
    }
    dialog.exec();
}

bool defaultPrinter() { return !QPrinterInfo::defaultPrinter().isNull(); }

bool print(Report& report, QString* printerName)
{
    QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    printer.setFullPage(true);
    printer.setDocName(report.params().value(QStringLiteral("imp_titre")).simplified());
    // A render result of 0 or less is treated as failure, and the printer's name is then handed
    // back to the caller.
    if (report.render(printer) > 0)
        return true;
    if (printerName)
        *printerName = printer.printerName();
    return false;
}

void pageSetup(QWidget* parent)
{
    QPrinter printer;  // the default printer
    QPageSetupDialog dialog(&printer, parent);
    dialog.exec();
}

}  // namespace

}  // namespace kt::report

const kt::report::PrintSystem* kilotrak_print_system()
{
    // Built on the first call; every call returns the address of this same table.
    static const kt::report::PrintSystem system{kt::report::preview, kt::report::defaultPrinter, kt::report::print,
                                                 kt::report::pageSetup};
    return &system;
}
