// The yearly summary's print command: the summary of the chosen period, to the preview or the
// printer.

#include "core/app_context.h"
#include "core/error_messages.h"
#include "core/report_options.h"
#include "core/ui/report_output.h"
#include "platform/firebird/firebird.h"
#include "stats/summary_report.h"
#include "stats/ui/form_bilan.h"

#include <QComboBox>

namespace kt {

// Fills the print setup from the chosen year and month and the distance and volume units, then
// builds the summary report. A database error or a missing report only shows a message.
void TForm_bilan::LMDShapeButton2Click()
{
    SummaryPrintSetup setup;
    setup.year = liste_annee->currentData().toInt();
    // An empty month list gives index -1. It is clamped to 0, so the setup never carries a
    // negative month.
    setup.month = std::max(0, liste_mois->currentIndex());
    setup.distance = m_ctx.settings.distanceUnit;
    setup.volume = m_ctx.settings.volumeUnit;
    setup.english = m_ctx.english();
    setup.locale = QLocale();
    std::unique_ptr<report::ReportRun> run;
    try {
        run = buildSummaryReport(m_ctx.db, setup, reportOptions(m_ctx));
    } catch (const fb::DatabaseError& e) {
        m_ctx.prompts.message(databaseErrorMessage(e.message(), m_ctx.english()));
        return;
    }
    // A null run means there is nothing to print. Only the numbered message is shown, and no
    // output opens.
    if (!run) {
        m_ctx.message(5);
        return;
    }
    ReportOutput output(m_ctx, this);
    output.show(run->report());
}

}  // namespace kt
