#include "core/report_options.h"

#include "core/app_context.h"
#include "core/program_picture.h"
#include "core/regional_format.h"
#include "core/settings_store.h"

namespace kt {

report::RenderOptions reportOptions(const AppContext& ctx)
{
    report::RenderOptions options;
    options.locale = QLocale();
    options.dateFormat = shortDateFormat(options.locale);
    options.printDate = ctx.today();
    options.picture = programPicture();
    options.webAddress = ctx.store.readString(QStringLiteral("Options"), QStringLiteral("WebAddress")).value_or(QString());
    return options;
}

}  // namespace kt
