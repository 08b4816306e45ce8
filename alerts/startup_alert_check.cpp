/*
 * Reads every reminder and stops at the first complete one that isDueAtStartup finds due against
 * its subject's margins and figures. An empty ALERTES skips the logbook queries altogether.
 */
#include "alerts/startup_alert_check.h"

#include "alerts/alert_repository.h"

namespace kt {

bool startupAlertCheck(TDataModule1& db, QDate today)
{
    const QList<AlertRow> rows = readAlerts(db);
    if (rows.isEmpty())
        return false;
    const LogbookFigures figures = readLogbookFigures(db);
    for (const AlertRow& row : rows) {
        if (row.complete()
            && isDueAtStartup(row, figures.marginsFor(*row.subject), figures.figuresFor(*row.subject), today))
            return true;
    }
    return false;
}

}  // namespace kt
