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
    // The vendor's web site, the same value the about window shows.
    options.webAddress =
        ctx.store.readString(QStringLiteral("Software"), QStringLiteral("Website")).value_or(QString()).trimmed();
    return options;
}

}  // namespace kt
