#pragma once
// The program's report project: the page frame GlobalPage1 and the five templates the windows
// run by name (the fill-up list, the maintenance list, the yearly summary, the chart and the
// alert list).

#include "platform/report/report_template.h"

#include <QList>

namespace kt::report {

class ReportProject {
public:
    ReportProject();

    // The template of that name without regard to letter case; nullptr when there is none.
    const ReportTemplate* find(const QString& name) const;
    const PageFrame& frame() const { return m_frame; }
    const QList<ReportTemplate>& templates() const { return m_templates; }

private:
    PageFrame m_frame;
    QList<ReportTemplate> m_templates;
};

}  // namespace kt::report
