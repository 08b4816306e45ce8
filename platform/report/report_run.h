#pragma once
// A report ready to render, with everything it reads: the project its template comes from and
// the connections that feed its data view. Built by widget-free code and handed whole to the
// preview, the printer or writePdf(), so that a caller without windows gets the same pages.

#include "platform/report/report.h"
#include "platform/report/report_project.h"

#include <memory>
#include <vector>

namespace kt::report {

class ReportRun {
public:
    // The run of the template of that name (found without regard to case); nullptr when the
    // project has no such template.
    static std::unique_ptr<ReportRun> create(const QString& templateName, RenderOptions options);

    ReportRun(const ReportRun&) = delete;
    ReportRun& operator=(const ReportRun&) = delete;

    Report& report() { return *m_report; }
    ReportParams& params() { return m_report->params(); }

    // Keeps the connection alive with the run and hands it to the report under name.
    template <class C>
    C& own(const QString& name, std::unique_ptr<C> connection)
    {
        C& c = *connection;
        m_report->setConnection(name, &c);
        m_connections.push_back(std::move(connection));
        return c;
    }

private:
    ReportRun() = default;

    ReportProject m_project;
    std::unique_ptr<Report> m_report;  // reads m_project's frame and template
    std::vector<std::unique_ptr<DataConnection>> m_connections;
};

}  // namespace kt::report
