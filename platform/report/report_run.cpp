/*
 * Creates a run for a template name, returning nullptr when no template of that name exists.
 */
#include "platform/report/report_run.h"

namespace kt::report {

std::unique_ptr<ReportRun> ReportRun::create(const QString& templateName, RenderOptions options)
{
    // The run is allocated before the lookup because find() needs the run's own project; on an
    // unknown name the run is freed again.
    std::unique_ptr<ReportRun> run(new ReportRun);
    const ReportTemplate* t = run->m_project.find(templateName);
    if (!t)
        return nullptr;
    run->m_report = std::make_unique<Report>(run->m_project.frame(), *t, std::move(options));
    return run;
}

}  // namespace kt::report
