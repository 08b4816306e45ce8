// The charts window's print command: the chart shown, drawn again in the proportions of the
// printed picture box and at the printer's resolution, handed to the report as a PNG picture.

#include "core/app_context.h"
#include "core/error_messages.h"
#include "core/report_options.h"
#include "core/ui/report_output.h"
#include "entries/ui/entry_widgets.h"
#include "platform/firebird/firebird.h"
#include "stats/chart_report.h"
#include "stats/ui/form_courbe.h"

#include <QBuffer>
#include <QChart>
#include <QComboBox>
#include <QCoreApplication>
#include <QGraphicsScene>
#include <QLegend>
#include <QPainter>

namespace kt {

namespace {

// The chart is laid out as on a screen of this density, so its fonts keep their size on paper.
constexpr int kLayoutDpi = 96;
constexpr int kPrintDpi = 300;

}  // namespace

QByteArray TForm_courbe::chartPicture(int pixelsPerInch) const
{
    if (liste_vehicule->currentIndex() < 0)
        return {};
    const QSizeF box = chartPictureBox();
    const QSizeF layout = box * kLayoutDpi;
    QGraphicsScene scene;
    auto* chart = new QChart;  // the scene's
    scene.addItem(chart);
    chart->legend()->setAlignment(Qt::AlignBottom);
    const QString empty = drawChart(*chart, std::max(0, type_courbe->itemIndex()));
    chart->resize(layout);
    // The chart lays its title, axes and plot out when its layout request comes round: now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);

    QImage image((box * pixelsPerInch).toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        scene.render(&painter, QRectF(QPointF(), image.size()), QRectF(QPointF(), layout));
        if (!empty.isEmpty()) {
            // On paper as on screen, an empty chart says why.
            painter.scale(double(pixelsPerInch) / kLayoutDpi, double(pixelsPerInch) / kLayoutDpi);
            painter.setFont(font());
            painter.drawText(QRectF(QPointF(), layout), Qt::AlignCenter | Qt::TextWordWrap, empty);
        }
    }
    // The density goes with the picture, for whoever opens it on its own.
    const int dotsPerMetre = qRound(pixelsPerInch / 0.0254);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

void TForm_courbe::LMDShapeButton2Click()
{
    if (liste_vehicule->currentIndex() < 0) {
        m_ctx.prompts.message(noVehicleText());
        return;
    }
    QByteArray picture;
    try {
        picture = chartPicture(kPrintDpi);
    } catch (const fb::DatabaseError& e) {
        m_ctx.prompts.message(databaseErrorMessage(e.message(), m_ctx.english()));
        return;
    }
    const auto run = chartReport(picture, liste_vehicule->currentText(), m_ctx.english(), reportOptions(m_ctx));
    if (!run)
        return;
    ReportOutput output(m_ctx, this);
    output.show(run->report());
}

}  // namespace kt
