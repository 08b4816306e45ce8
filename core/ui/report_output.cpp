/*
 * Sends a report to the preview or to the default printer, depending on the preview setting. Each
 * failure along the way (a print system that cannot be opened, no printer, a printer that refuses,
 * a PDF that cannot be saved) becomes a message in the user's language. Where a report is still
 * there to show, the preview follows the message.
 */
#include "core/ui/report_output.h"

#include "core/app_context.h"
#include "platform/report/report.h"
#include "platform/report/ui/report_preview.h"

namespace kt {

bool printSystemReady(AppContext& ctx)
{
    QString why;
    // When the check fails, why receives the reason, and it is put into the message.
    if (report::printSystemAvailable(&why))
        return true;
    ctx.prompts.message(
        ctx.tr2(QStringLiteral("L'impression n'est pas disponible : %1"), QStringLiteral("Printing is not available: %1"))
            .arg(why));
    return false;
}

void ReportOutput::show(report::Report& report)
{
    // When the print system is not ready, nothing is shown or printed; the only trace is the
    // message printSystemReady has already given.
    if (!printSystemReady(m_ctx))
        return;
    if (m_ctx.settings.preview) {
        preview(report);
        return;
    }
    if (!report::defaultPrinterExists()) {
        // The flag belongs to this ReportOutput, so several reports sent through the same object
        // while no printer exists bring one message and then open one preview each.
        if (!m_toldNoPrinter)
            m_ctx.prompts.message(m_ctx.tr2(
                QStringLiteral("Aucune imprimante n'est installée : le document s'ouvre dans l'aperçu, d'où vous "
                               "pouvez l'enregistrer en PDF."),
                QStringLiteral("No printer is installed: the document opens in the preview, from which you can "
                               "save it as a PDF file.")));
        m_toldNoPrinter = true;
        preview(report);
        return;
    }
    QString printer;
    // printer receives the name of the printer that was tried, and the message names it when the
    // printer refuses.
    if (!report::printReport(report, &printer)) {
        m_ctx.prompts.message(
            m_ctx.tr2(QStringLiteral("L'imprimante %1 n'a pas accepté le document : il s'ouvre dans l'aperçu."),
                      QStringLiteral("The printer %1 did not accept the document: it opens in the preview."))
                .arg(printer));
        preview(report);
    }
}

void ReportOutput::preview(report::Report& report)
{
    if (!printSystemReady(m_ctx))
        return;
    report::PreviewTexts texts;
    texts.title = m_ctx.tr2(QStringLiteral("Aperçu avant impression"), QStringLiteral("Print preview"));
    texts.savePdf = m_ctx.tr2(QStringLiteral("Enregistrer en PDF..."), QStringLiteral("Save as PDF..."));
    texts.saveTitle = m_ctx.tr2(QStringLiteral("Enregistrer le document en PDF"), QStringLiteral("Save the document as PDF"));
    texts.pdfFilter = m_ctx.tr2(QStringLiteral("Documents PDF (*.pdf)"), QStringLiteral("PDF documents (*.pdf)"));
    // The lambda captures this reference to the context instead of this, because it needs nothing
    // else from the object.
    AppContext& ctx = m_ctx;
    report::previewReport(
        report, texts,
        [&ctx](const QString& reason) {
            ctx.prompts.message(ctx.tr2(QStringLiteral("Le fichier PDF n'a pas pu être enregistré : %1"),
                                        QStringLiteral("The PDF file could not be saved: %1"))
                                    .arg(reason));
        },
        m_parent);
}

}  // namespace kt
