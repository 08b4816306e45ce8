/*
 * Builds the printed chart page from the Report_Courbe template, titled with the vehicle name in
 * English or French. A ChartConnection feeds the chart picture to the report as its only row.
 */
#include "stats/chart_report.h"

namespace kt {

namespace {

const QString kTemplate = QStringLiteral("Report_Courbe");

}  // namespace

QSizeF chartPictureBox()
{
    const report::ReportProject project;
    // The size of the first picture item in the template's detail band, or an empty size when the
    // band has none.
    for (const report::Item& item : project.find(kTemplate)->detailBand->items)
        if (item.kind == report::ItemKind::Picture)
            return item.box.size();
    return {};
}

QList<report::Column> ChartConnection::columns()
{
    // The chart's connection declares its picture alone, without the default column.
    return {report::Column{QStringLiteral("PieChart"), report::FieldType::Graphic, 30, QStringLiteral("PieChart"),
                           QStringLiteral("PieChart")}};
}

std::unique_ptr<report::ReportRun> chartReport(const QByteArray& picture, const QString& vehicle, bool english,
                                               const report::RenderOptions& options)
{
    auto run = report::ReportRun::create(kTemplate, options);
    if (!run)
        return nullptr;
    run->params().set(QStringLiteral("imp_titre"),
                      (english ? QStringLiteral("Graphics for vehicle : ") : QStringLiteral("Courbes du véhicule : "))
                          + vehicle);
    // The run takes ownership of the connection under the name the template reads from.
    run->own(QStringLiteral("RvCustomConnectionCourbe"), std::make_unique<ChartConnection>(picture));
    return run;
}

}  // namespace kt
