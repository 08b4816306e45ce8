#pragma once
// The printed chart: Report_Courbe fed by RvCustomConnectionCourbe, whose one column
// "PieChart" carries the chart as a picture (PNG bytes), scaled into the page's picture box.

#include "platform/report/data_connection.h"
#include "platform/report/report_run.h"

#include <QByteArray>
#include <QSizeF>

#include <memory>

namespace kt {

// The picture box of the chart page, in inches: the chart is drawn in these proportions.
QSizeF chartPictureBox();

// RvCustomConnectionCourbe: one row, the chart picture.
class ChartConnection : public report::DataConnection {
public:
    explicit ChartConnection(QByteArray picture) : m_picture(std::move(picture)) {}

    void open() override { m_done = false; }
    QList<report::Column> columns() override;
    bool eof() override { return m_done; }
    void getRow(report::RowWriter& row) override { row.writeBytes(m_picture); }
    void next() override { m_done = true; }

private:
    QByteArray m_picture;
    bool m_done = false;
};

// The chart page of the vehicle, picture: the chart as an image file's bytes (PNG).
std::unique_ptr<report::ReportRun> chartReport(const QByteArray& picture, const QString& vehicle, bool english,
                                               const report::RenderOptions& options);

}  // namespace kt
