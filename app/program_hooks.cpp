#include "app/program_hooks.h"

#include "alerts/startup_alert_check.h"
#include "alerts/ui/form_alerte.h"
#include "backup/ui/form_saveauto.h"
#include "core/app_context.h"
#include "reference/ui/form_nouveau.h"

namespace kt {

MenuHooks programHooks(AppContext& ctx, QWidget* parent)
{
    MenuHooks hooks;
    hooks.alertsDue = [&ctx] { return startupAlertCheck(ctx.db, ctx.today()); };
    hooks.openAlertList = [&ctx, parent] {
        TForm_alerte window(ctx, parent);
        window.exec();
    };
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

}  // namespace kt
