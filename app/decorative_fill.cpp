/*
 * Paints a widget that fills itself with a diagonal two-colour gradient, then draws its caption in
 * a large white casual font, centred horizontally and 12 pixels above the bottom edge.
 */
#include "app/decorative_fill.h"

#include <QLinearGradient>
#include <QPainter>

namespace kt {

DecorativeFill::DecorativeFill(QWidget* parent) : QWidget(parent)
{
    // Comic Sans MS when installed; otherwise the closest casual font, else any.
    m_font = QFont(QStringLiteral("Comic Sans MS"), 48);
    m_font.setStyleHint(QFont::Cursive);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void DecorativeFill::setCaption(const QString& caption)
{
    m_caption = caption;
    // update only queues a paint, so the new caption appears at the next paint event.
    update();
}

void DecorativeFill::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
    gradient.setColorAt(0.0, QColor(0x1d, 0x2b, 0x45));
    gradient.setColorAt(1.0, QColor(0x06, 0x0a, 0x14));
    painter.fillRect(rect(), gradient);

    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(m_font);
    painter.setPen(Qt::white);
    painter.drawText(rect().adjusted(0, 0, 0, -12), Qt::AlignHCenter | Qt::AlignBottom, m_caption);
}

}  // namespace kt
