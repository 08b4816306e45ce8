/*
 * Turns pictogram names into QIcons whose pictures are drawn on demand, at whatever size a widget
 * asks for. It also paints the two language flags as fixed 48 by 32 pixmaps.
 */
#include "app/menu_icons.h"

#include "app/pictograms.h"

#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

namespace kt {

namespace {

// A pictogram drawn at the size asked when a button first paints it; a disabled command's
// is faded.
class PictogramEngine : public QIconEngine {
public:
    explicit PictogramEngine(const QString& name) : m_name(name) {}

    // Pictograms are drawn on a 32-unit grid, so the painter is scaled to the target rect: a 16 by
    // 16 rect gives a factor of 0.5. Disabled mode draws at 35% opacity. save and restore keep
    // these changes from reaching the caller's painter.
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        painter->save();
        if (mode == QIcon::Disabled)
            painter->setOpacity(0.35);
        painter->translate(rect.topLeft());
        painter->scale(rect.width() / 32.0, rect.height() / 32.0);
        drawPictogram(m_name, *painter);
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        // Packs size, mode and state into one cache key: width from bit 32, height from bit 4,
        // mode in bits 1 to 2, state in bit 0. For example, 32 by 32, Normal, Off gives 32<<32 |
        // 512.
        const quint64 key = quint64(size.width()) << 32 | quint64(size.height()) << 4 | quint64(mode) << 1
                            | quint64(state);
        if (const auto it = m_cache.constFind(key); it != m_cache.constEnd())
            return *it;
        QPixmap result(size);
        result.fill(Qt::transparent);
        QPainter painter(&result);
        paint(&painter, QRect(QPoint(), size), mode, state);
        painter.end();
        m_cache.insert(key, result);
        return result;
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }

    QIconEngine* clone() const override { return new PictogramEngine(*this); }

private:
    QString m_name;
    QHash<quint64, QPixmap> m_cache;
};

QPixmap flag(bool english)
{
    QPixmap pixmap(48, 32);
    QPainter p(&pixmap);
    if (english) {
        // A blue field with a white and red cross over the white diagonals.
        pixmap.fill(QColor(0x01, 0x21, 0x69));
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::white, 6));
        p.drawLine(0, 0, 48, 32);
        p.drawLine(0, 32, 48, 0);
        p.fillRect(19, 0, 10, 32, Qt::white);
        p.fillRect(0, 11, 48, 10, Qt::white);
        p.fillRect(21, 0, 6, 32, QColor(0xc8, 0x10, 0x2e));
        p.fillRect(0, 13, 48, 6, QColor(0xc8, 0x10, 0x2e));
    } else {
        p.fillRect(0, 0, 16, 32, QColor(0x00, 0x26, 0x54));
        p.fillRect(16, 0, 16, 32, Qt::white);
        p.fillRect(32, 0, 16, 32, QColor(0xce, 0x11, 0x26));
    }
    return pixmap;
}

}  // namespace

QIcon commandIcon(const QString& actionName)
{
    if (!hasPictogram(actionName))
        return {};
    return QIcon(new PictogramEngine(actionName));
}

// Index 0 gives the English flag; any other value gives the French one.
QIcon languageIcon(int index) { return QIcon(flag(index == 0)); }

}  // namespace kt
