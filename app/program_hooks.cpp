/*
 * Builds the MenuHooks the main window calls, each a lambda that runs a startup check or opens a
 * modal window on the shared AppContext. The lambdas capture ctx by reference, so the context must
 * outlive the hooks. runUpdateWindow adds ending the event loop once the updater has been started.
 */
#include "app/program_hooks.h"

#include "alerts/startup_alert_check.h"
#include "alerts/ui/form_alerte.h"
#include "backup/ui/form_saveauto.h"
#include "core/app_context.h"
#include "reference/ui/form_nouveau.h"
#include "update/ui/form_miseajour.h"

#include <QCoreApplication>

namespace kt {

MenuHooks programHooks(AppContext& ctx, QWidget* parent)
{
    MenuHooks hooks;
    hooks.alertsDue = [&ctx] { return startupAlertCheck(ctx.db, ctx.today()); };
    hooks.openAlertList = [&ctx, parent] {
        TForm_alerte window(ctx, parent);
        window.exec();
    };
    hooks.openUpdate = [&ctx, parent] { return runUpdateWindow(ctx, parent); };
    hooks.firstVehiclePrompt = [&ctx, parent] {
        TForm_nouveau window(ctx, TForm_nouveau::Mode::NewVehicle, parent);
        window.exec();
    };
    hooks.autoBackup = [&ctx, parent] {
        TForm_saveauto window(ctx, parent);
        window.exec();
    };
    return hooks;
}

bool runUpdateWindow(AppContext& ctx, QWidget* parent)
{
    bool ending = false;
    {
        TForm_miseajour window(ctx, parent);
        window.exec();
        ending = window.programEnding();
    }
    if (ending)
        QCoreApplication::exit(0);
    return ending;
}

}  // namespace kt
