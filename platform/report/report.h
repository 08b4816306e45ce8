#pragma once
// One run of a template: its parameters, the connections its data view reads, and what the
// page frame shows (the print date, the pictures, the web address). Painting it on a paged
// device pulls the rows and lays out the pages: the header band at the top of every page, a
// detail band per row (taller when a memo needs more lines), the footer band once after the
// last row; no band is split by a page break unless it is taller than a whole page.

#include "platform/report/data_connection.h"
#include "platform/report/report_params.h"
#include "platform/report/report_template.h"

#include <QDate>
#include <QHash>
#include <QImage>
#include <QLocale>
#include <QPageLayout>

class QPagedPaintDevice;

namespace kt::report {

struct RenderOptions {
    QLocale locale;                                  // decimal separator of the numbers
    QString dateFormat = QStringLiteral("dd/MM/yyyy");  // dates of fields and of the page footer
    QDate printDate;
    QImage picture;                                  // the page header's two pictures
    QString webAddress;                              // the page footer's; nothing when empty
};

class Report {
public:
    Report(const PageFrame& frame, const ReportTemplate& tmpl, RenderOptions options = {});

    ReportParams& params() { return m_params; }
    const ReportParams& params() const { return m_params; }
    const ReportTemplate& reportTemplate() const { return m_template; }
    const RenderOptions& options() const { return m_options; }

    // The connection the data views naming it read; the caller keeps it alive while rendering.
    void setConnection(const QString& name, DataConnection* connection);
    DataConnection* connection(const QString& name) const { return m_connections.value(name); }

    // The template's page, without margins.
    QPageLayout pageLayout() const;

    // Sets the device's page layout, pulls the rows and paints every page; returns the number
    // of pages, 0 when the device could not be painted on.
    int render(QPagedPaintDevice& device);

private:
    const PageFrame& m_frame;
    const ReportTemplate& m_template;
    RenderOptions m_options;
    ReportParams m_params;
    QHash<QString, DataConnection*> m_connections;
};

// Renders the report into a PDF file at path, written whole or not at all. False with the
// reason in error when the file could not be written.
bool writePdf(Report& report, const QString& path, QString* error = nullptr);

}  // namespace kt::report
