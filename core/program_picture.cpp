/*
 * Draws the program's picture into a transparent square image of the given size. Every coordinate
 * is on a 100 by 100 canvas that is scaled to the requested size. The layers are painted in order:
 * a rounded blue tile, a white dial arc with five yellow marks, a red needle with a white pivot,
 * and a yellow drop under the dial.
 */
#include "core/program_picture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace kt {

QImage programPicture(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // The premultiplied image starts fully transparent, so the corners outside the rounded tile
    // stay see-through.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The scale maps the 100-unit canvas onto the image: for size 256 one unit is 2.56 pixels.
    p.scale(size / 100.0, size / 100.0);

    QLinearGradient tile(0, 0, 0, 100);
    tile.setColorAt(0, QColor(0x2f, 0x6f, 0xb5));
    tile.setColorAt(1, QColor(0x1b, 0x3f, 0x73));
    p.setPen(Qt::NoPen);
    p.setBrush(tile);
    p.drawRoundedRect(QRectF(4, 4, 92, 92), 18, 18);

    // The dial: an arc from empty to full with its marks, and the needle most of the way up.
    const QPointF centre(50, 58);
    p.setPen(QPen(Qt::white, 7, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock. The
    // arc starts at 210° and sweeps 240° clockwise to -30°, around the centre (50, 58) with a
    // radius of 32.
    p.drawArc(QRectF(18, 26, 64, 64), 210 * 16, -240 * 16);
    p.setPen(QPen(QColor(0xff, 0xc8, 0x3d), 3, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i <= 4; ++i) {
        // The five marks sit at 210°, 150°, 90°, 30° and -30°, which are the two ends and three
        // even steps of the arc. Each mark runs from radius 21 to 26, inside the arc. The sine is
        // negated because the image's y axis points down.
        const double angle = (210.0 - 60.0 * i) * M_PI / 180.0;
        const QPointF dir(std::cos(angle), -std::sin(angle));
        p.drawLine(centre + dir * 21, centre + dir * 26);
    }
    // A needle at 60° sits 150° into the 240° sweep, so the dial reads 62.5% full.
    const double needle = 60.0 * M_PI / 180.0;
    p.setPen(QPen(QColor(0xe8, 0x4a, 0x3a), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(centre, centre + QPointF(std::cos(needle), -std::sin(needle)) * 24);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // The pivot is drawn after the needle so that it covers the needle's base.
    p.drawEllipse(centre, 5, 5);

    // A drop of fuel under the dial.
    QPainterPath drop;
    drop.moveTo(50, 70);
    drop.cubicTo(44, 78, 43, 82, 43, 84);
    // The lower half of a circle of radius 7 around (50, 84) runs from its left point through its
    // bottom to its right point, forming the round foot of the drop.
    drop.arcTo(QRectF(43, 77, 14, 14), 180, 180);
    drop.cubicTo(57, 82, 56, 78, 50, 70);
    p.setBrush(QColor(0xff, 0xc8, 0x3d));
    p.drawPath(drop);
    return image;
}

}  // namespace kt
