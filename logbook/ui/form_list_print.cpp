// The logbook list's print command: the reports of what the list shows, to the preview or
// the printer.

#include "core/app_context.h"
#include "core/report_options.h"
#include "core/ui/report_output.h"
#include "entries/ui/entry_widgets.h"
#include "logbook/logbook_print.h"
#include "logbook/ui/form_list.h"

#include <QComboBox>
#include <QTreeWidget>

namespace kt {

void TForm_list::LMDShapeButton2Click()
{
    if (liste_pleins->topLevelItemCount() == 0)
        return;
    LogbookPrintSetup setup;
    setup.vehicle = m_listedVehicle;
    setup.yearText = liste_annee->currentText();
    setup.filter = KindFilter(qMax(0, type_liste->itemIndex()));
    setup.distance = m_ctx.settings.distanceUnit;
    setup.volume = m_ctx.settings.volumeUnit;
    setup.english = m_ctx.english();
    setup.today = m_ctx.today();
    setup.locale = QLocale();
    ReportOutput output(m_ctx, this);
    printLogbook(m_records, setup, reportOptions(m_ctx), [&output](report::Report& report) { output.show(report); });
}

}  // namespace kt
