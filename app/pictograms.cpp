/*
 * Draws each main-window command's pictogram with QPainter paths on a 32 by 32 unit grid, looked
 * up by action name. A static table maps names to drawing functions. drawPictogram turns on
 * antialiasing around the call and restores the painter afterwards, so callers need only scale the
 * painter to their target size first. The small helpers set the pen and brush for each shape, so
 * later calls paint over earlier ones and inherit whatever pen the last helper left.
 */
#include "app/pictograms.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

namespace kt {

namespace {

const QColor kInk(0x1d, 0x4f, 0x91);
const QColor kLight(0xdc, 0xe8, 0xf7);
const QColor kDark(0x4a, 0x52, 0x5e);
const QColor kFuel(0xe0, 0x7b, 0x00);
const QColor kMoney(0x2e, 0x8b, 0x3e);
const QColor kMoneyLight(0xd5, 0xf0, 0xd9);
const QColor kGold(0xe8, 0xb0, 0x00);
const QColor kRed(0xc8, 0x10, 0x2e);

// Every outline and stroke uses round caps and joins. The default width of 1.6 is in grid units,
// so it scales with the icon.
QPen pen(const QColor& color, qreal width = 1.6)
{
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// An invalid colour, such as a default QColor(), means no outline. The pen becomes NoPen and stays
// set for whatever the caller draws next.
void shape(QPainter& p, const QPainterPath& path, const QColor& fill, const QColor& line, qreal width = 1.6)
{
    p.setBrush(fill);
    p.setPen(line.isValid() ? pen(line, width) : QPen(Qt::NoPen));
    p.drawPath(path);
}

void stroke(QPainter& p, const QColor& color, qreal width, QPointF from, QPointF to)
{
    p.setPen(pen(color, width));
    p.drawLine(from, to);
}

// The path is closed, so both the fill and the outline end where they began.
QPainterPath polygon(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(points));
    path.closeSubpath();
    return path;
}

QPainterPath ellipse(QPointF centre, qreal radius)
{
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

QPainterPath roundedRect(const QRectF& rect, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

// The logbook: an open book with lines on both pages.
void openBook(QPainter& p)
{
    // Side -1 draws the left page, and side 1 mirrors the same curves to the right of the spine at
    // x = 16. Each page gets three ruled lines that rise by one unit towards the outer edge.
    for (const int side : {-1, 1}) {
        QPainterPath page;
        page.moveTo(16, 9);
        page.cubicTo(16 + side * 4, 6, 16 + side * 10, 6, 16 + side * 13, 8);
        page.lineTo(16 + side * 13, 26);
        page.cubicTo(16 + side * 10, 24, 16 + side * 4, 24, 16, 27);
        page.closeSubpath();
        shape(p, page, Qt::white, kInk);
        for (const int y : {12, 16, 20})
            stroke(p, kInk, 1, QPointF(16 + side * 3.5, y + 0.5), QPointF(16 + side * 10, y - 0.5));
    }
}

// A fill-up: a fuel pump with its hose.
void fuelPump(QPainter& p)
{
    shape(p, roundedRect(QRectF(5, 5, 14, 22), 2), kFuel, kFuel.darker(130));
    shape(p, roundedRect(QRectF(8, 8, 8, 6), 1), Qt::white, QColor());
    stroke(p, kDark, 2.2, QPointF(3, 28), QPointF(21, 28));
    QPainterPath hose;
    hose.moveTo(19, 10);
    hose.lineTo(23, 10);
    hose.lineTo(26, 13);
    hose.lineTo(26, 23);
    hose.quadTo(26, 26, 23.5, 26);
    hose.quadTo(21, 26, 21, 23);
    hose.lineTo(21, 18);
    hose.lineTo(19, 18);
    // The hose is an open path, so the brush is cleared to stroke it only; with the pump's fill
    // still set it would be filled as a closed shape.
    p.setBrush(Qt::NoBrush);
    p.setPen(pen(kDark, 1.8));
    p.drawPath(hose);
}

// Maintenance: a spanner across the box.
void spanner(QPainter& p)
{
    QPainterPath handle;
    handle.moveTo(7, 25);
    handle.lineTo(19, 13);
    QPainterPathStroker stroker;
    // The handle line is turned into a 5-unit-wide outline so it can be united with the head disc
    // into one shape. Subtracting the quadrilateral then cuts the jaw through the disc's edge.
    stroker.setWidth(5);
    stroker.setCapStyle(Qt::RoundCap);
    QPainterPath tool = stroker.createStroke(handle).united(ellipse(QPointF(22, 10), 6.5));
    // The jaw opens towards the upper right.
    tool = tool.subtracted(polygon({{19.6, 9.0}, {23.0, 12.4}, {29.4, 6.0}, {26.0, 2.6}}));
    shape(p, tool, kDark, QColor());
}

// An expense: a banknote.
void banknote(QPainter& p)
{
    shape(p, roundedRect(QRectF(3, 9, 26, 15), 2), kMoneyLight, kMoney);
    p.setBrush(Qt::NoBrush);
    p.setPen(pen(kMoney, 1.6));
    p.drawEllipse(QPointF(16, 16.5), 4, 4);
    // The two small dots are filled without a pen, after the ring has been outlined with no fill.
    p.setBrush(kMoney);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(7.5, 16.5), 1.4, 1.4);
    p.drawEllipse(QPointF(24.5, 16.5), 1.4, 1.4);
}

// Figures: a sheet with a heading and a grid.
void table(QPainter& p)
{
    shape(p, roundedRect(QRectF(5, 4, 22, 25), 1.5), Qt::white, kInk);
    shape(p, roundedRect(QRectF(5, 4, 22, 6), 1.5), kInk, QColor());
    for (const int y : {15, 20, 25})
        stroke(p, kInk, 1, QPointF(7, y), QPointF(25, y));
    stroke(p, kInk, 1, QPointF(14, 11), QPointF(14, 28));
}

void axes(QPainter& p)
{
    p.setPen(pen(kDark, 1.8));
    p.drawPolyline(QPolygonF({{5, 4}, {5, 27}, {29, 27}}));
}

// Charts: a line over its axes.
void lineChart(QPainter& p)
{
    axes(p);
    const QPolygonF line({{8, 22}, {13, 15}, {18, 19}, {23, 9}, {28, 12}});
    // Each data point gets a dot of radius 1.8 over the line.
    p.setPen(pen(kFuel, 2.4));
    p.drawPolyline(line);
    p.setBrush(kFuel);
    p.setPen(Qt::NoPen);
    for (const QPointF& point : line)
        p.drawEllipse(point, 1.8, 1.8);
}

// The yearly summary: bars over their axes.
void barChart(QPainter& p)
{
    axes(p);
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawRect(QRectF(8.5, 17, 5, 9));
    p.drawRect(QRectF(15.5, 9, 5, 17));
    p.drawRect(QRectF(22.5, 13, 5, 13));
}

// Vehicles: a car seen from the side.
void car(QPainter& p)
{
    QPainterPath body;
    body.moveTo(3, 22);
    body.lineTo(3, 16);
    body.quadTo(3, 14, 5, 14);
    body.lineTo(8, 14);
    body.lineTo(11, 8.5);
    body.quadTo(12, 7, 14, 7);
    body.lineTo(21, 7);
    body.quadTo(22.5, 7, 23.5, 8.5);
    body.lineTo(27, 14);
    body.quadTo(29, 14.5, 29, 17);
    body.lineTo(29, 22);
    body.closeSubpath();
    shape(p, body, kInk, QColor());
    shape(p, polygon({{12.5, 9}, {15.5, 9}, {15.5, 13}, {10.5, 13}}), kLight, QColor());
    shape(p, polygon({{17.5, 9}, {21, 9}, {23.5, 13}, {17.5, 13}}), kLight, QColor());
    for (const qreal x : {9.5, 22.5}) {
        // The wheels come last so they cover the body's lower edge, with a white rim to set them
        // apart from it.
        shape(p, ellipse(QPointF(x, 22), 3.6), kDark, Qt::white, 1.2);
        shape(p, ellipse(QPointF(x, 22), 1.2), Qt::white, QColor());
    }
}

// Reminders: a bell.
void bell(QPainter& p)
{
    QPainterPath shell;
    shell.moveTo(9, 22);
    shell.lineTo(9, 14);
    shell.quadTo(9, 7, 16, 7);
    shell.quadTo(23, 7, 23, 14);
    shell.lineTo(23, 22);
    shell.lineTo(26, 25);
    shell.lineTo(6, 25);
    shell.closeSubpath();
    // The clapper is drawn before the shell, so the shell's bottom edge at y = 25 hides its top.
    shape(p, ellipse(QPointF(16, 27), 2.3), kGold.darker(140), QColor());
    shape(p, shell, kGold, kGold.darker(140));
    shape(p, ellipse(QPointF(16, 5.5), 1.6), kGold.darker(140), QColor());
}

// Drivers: a person.
void person(QPainter& p)
{
    shape(p, ellipse(QPointF(16, 10), 5.5), kInk, QColor());
    QPainterPath shoulders;
    shoulders.moveTo(5, 29);
    shoulders.quadTo(5, 18, 16, 18);
    shoulders.quadTo(27, 18, 27, 29);
    shoulders.closeSubpath();
    shape(p, shoulders, kInk, QColor());
}

// Expense categories: a price tag.
void priceTag(QPainter& p)
{
    shape(p, polygon({{16, 3.5}, {28.5, 3.5}, {28.5, 16}, {14, 30.5}, {1.5, 18}}), kMoneyLight, kMoney);
    shape(p, ellipse(QPointF(23, 9), 2.2), Qt::white, kMoney, 1.4);
}

// The calculator.
void calculator(QPainter& p)
{
    shape(p, roundedRect(QRectF(7, 3, 18, 26), 2), kDark, QColor());
    shape(p, roundedRect(QRectF(9, 5, 14, 6), 1), kMoneyLight, QColor());
    // The keys have no outline because the previous shape call left the pen at NoPen. They form 3
    // rows by 3 columns, each key 3.5 units square.
    p.setBrush(Qt::white);
    for (const qreal y : {13.5, 18.5, 23.5}) {
        for (const qreal x : {9.5, 14.25, 19.0})
            p.drawRoundedRect(QRectF(x, y, 3.5, 3.5), 0.6, 0.6);
    }
}

// Options: a gear wheel.
void gear(QPainter& p)
{
    QPainterPath wheel = ellipse(QPointF(16, 16), 9.5);
    // Eight teeth sit 45 degrees apart, each rectangle running from 13.5 to 7.5 units above the
    // centre. They overlap the 9.5-unit disc by 2 units, so the union has no gap, and then the
    // 4-unit hole is cut out.
    for (int i = 0; i < 8; ++i) {
        QTransform turn;
        turn.translate(16, 16);
        turn.rotate(i * 45.0);
        QPainterPath tooth;
        tooth.addRect(QRectF(-2.6, -13.5, 5.2, 6));
        wheel = wheel.united(turn.map(tooth));
    }
    wheel = wheel.subtracted(ellipse(QPointF(16, 16), 4));
    shape(p, wheel, kDark, QColor());
}

void tray(QPainter& p)
{
    QPainterPath box;
    // The outline path has only the sides and bottom, so the tray looks open at the top; the
    // filled rounded rect beneath covers the same area.
    box.moveTo(4, 18);
    box.lineTo(4, 28);
    box.lineTo(28, 28);
    box.lineTo(28, 18);
    shape(p, roundedRect(QRectF(4, 18, 24, 10), 1.5), kLight, QColor());
    p.setBrush(Qt::NoBrush);
    p.setPen(pen(kInk, 2));
    p.drawPath(box);
}

// Backup: an arrow into the tray.
void backupArrow(QPainter& p)
{
    tray(p);
    // The shaft ends at y = 15 and the head's tip reaches y = 20, inside the tray whose top is at
    // y = 18.
    stroke(p, kMoney, 3.2, QPointF(16, 3), QPointF(16, 15));
    shape(p, polygon({{10, 13}, {22, 13}, {16, 20}}), kMoney, QColor());
}

// Restore: an arrow out of the tray.
void restoreArrow(QPainter& p)
{
    tray(p);
    stroke(p, kInk, 3.2, QPointF(16, 23), QPointF(16, 9));
    shape(p, polygon({{10, 10}, {22, 10}, {16, 3}}), kInk, QColor());
}

// Update: the globe with a download mark.
void globe(QPainter& p)
{
    shape(p, ellipse(QPointF(15, 15), 11), kLight, kInk);
    p.setBrush(Qt::NoBrush);
    // The meridian and equator reuse the 1.6-wide kInk pen that the globe's shape call left set,
    // with no fill.
    p.drawEllipse(QRectF(10, 4, 10, 22));
    p.drawLine(QPointF(4, 15), QPointF(26, 15));
    shape(p, ellipse(QPointF(24, 24), 6.5), kMoney, Qt::white, 1.2);
    stroke(p, Qt::white, 2, QPointF(24, 20), QPointF(24, 25.5));
    shape(p, polygon({{20.8, 24}, {27.2, 24}, {24, 28}}), Qt::white, QColor());
}

// About: "i" in a disc.
void information(QPainter& p)
{
    shape(p, ellipse(QPointF(16, 16), 12.5), kInk, QColor());
    shape(p, ellipse(QPointF(16, 9.5), 2.1), Qt::white, QColor());
    shape(p, roundedRect(QRectF(14, 13.5, 4, 11.5), 1), Qt::white, QColor());
}

// Help: "?" in a disc.
void question(QPainter& p)
{
    shape(p, ellipse(QPointF(16, 16), 12.5), kMoney, QColor());
    QPainterPath mark;
    mark.moveTo(11.5, 12.5);
    mark.cubicTo(11.5, 6.5, 20.5, 6.5, 20.5, 12);
    mark.cubicTo(20.5, 15.5, 16, 16, 16, 19.5);
    p.setBrush(Qt::NoBrush);
    p.setPen(pen(Qt::white, 3));
    p.drawPath(mark);
    shape(p, ellipse(QPointF(16, 24.2), 2), Qt::white, QColor());
}

// Search in the manual: a magnifying glass.
void magnifier(QPainter& p)
{
    // The handle is drawn first so the lens, with its 3-unit rim, covers its inner end.
    stroke(p, kDark, 4.5, QPointF(19.5, 19.5), QPointF(27, 27));
    shape(p, ellipse(QPointF(13, 13), 8), kLight, kInk, 3);
}

// Quit: an arrow out of a door.
void leave(QPainter& p)
{
    shape(p, roundedRect(QRectF(4, 4, 14, 24), 1), kLight, kDark);
    // The red arrow starts inside the door, and its head reaches past the door's right edge to x =
    // 29.
    stroke(p, kRed, 3, QPointF(11, 16), QPointF(24, 16));
    shape(p, polygon({{21, 10}, {29, 16}, {21, 22}}), kRed, QColor());
}

using Draw = void (*)(QPainter&);

const QHash<QString, Draw>& pictograms()
{
    // helpabout and ActionPropos share the information drawing. A name absent here has no
    // pictogram, and commandIcon then returns an empty icon.
    static const QHash<QString, Draw> all{
        {QStringLiteral("CarnetOuvrir"), openBook},
        {QStringLiteral("CarnetPlein"), fuelPump},
        {QStringLiteral("CarnetEntretien"), spanner},
        {QStringLiteral("CarnetDepense"), banknote},
        {QStringLiteral("StatRapport"), table},
        {QStringLiteral("StatCourbes"), lineChart},
        {QStringLiteral("StatBilan"), barChart},
        {QStringLiteral("BaseVehicules"), car},
        {QStringLiteral("ActionAlertes"), bell},
        {QStringLiteral("ActionChauffeur"), person},
        {QStringLiteral("ActionDepense"), priceTag},
        {QStringLiteral("outilscalculatrice"), calculator},
        {QStringLiteral("outilsoptions"), gear},
        {QStringLiteral("outilssauvegarde"), backupArrow},
        {QStringLiteral("outilsrestauration"), restoreArrow},
        {QStringLiteral("outilsmiseajour"), globe},
        {QStringLiteral("helpabout"), information},
        {QStringLiteral("ActionPropos"), information},
        {QStringLiteral("helpindex"), question},
        {QStringLiteral("helprecherche"), magnifier},
        {QStringLiteral("ActionQuitte"), leave},
    };
    return all;
}

}  // namespace

bool hasPictogram(const QString& actionName) { return pictograms().contains(actionName); }

bool drawPictogram(const QString& actionName, QPainter& painter)
{
    // value() returns a null function pointer for an unknown name, which is reported as false
    // without touching the painter.
    const Draw draw = pictograms().value(actionName);
    if (!draw)
        return false;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    painter.restore();
    return true;
}

}  // namespace kt
