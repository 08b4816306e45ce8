/*
 * Drives one rendering. A Renderer pulls rows from the connection, has BandLayout turn each band
 * into pieces positioned in inches from the band's corner, and places those pieces on pages,
 * converting to device pixels only at drawing time. Each page starts in beginPage, which paints
 * the page frame's header and footer and the template's header band, and records where the body
 * begins. place then stacks bands downward and breaks to a new page when a band does not fit. A
 * done flag on each piece lets a band split across pages paint every piece once. writePdf wraps
 * this in a save file that is committed only when a page was produced.
 */
#include "platform/report/report.h"

#include "platform/report/band_layout.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <limits>
#include <vector>

namespace kt::report {

namespace {

// Tolerance in inches for comparing summed positions, so a band that fits exactly is not pushed to
// the next page by rounding.
constexpr double kEpsilon = 1e-6;
// What nextStart returns when no piece is left undrawn.
constexpr double kNowhere = std::numeric_limits<double>::max();

// Pulls the rows and places the bands on the pages.
class Renderer {
public:
    Renderer(const PageFrame& frame, const ReportTemplate& tmpl, const RenderOptions& options,
             const ReportParams& params, DataConnection* connection, QPagedPaintDevice& device, QPainter& painter)
        : m_frame(frame),
          m_t(tmpl),
          m_connection(connection),
          m_device(device),
          m_painter(painter),
          m_fonts(device),
          m_layout(m_fonts, device, params, options)
    {
    }

    // The first page is always opened, so a report with no connection or no rows still gives one
    // page with its frame and header band. The footer band is laid out once, after the last row.
    int run()
    {
        beginPage();
        if (m_t.detailBand && m_connection)
            pullRows();
        if (m_t.footerBand) {
            layoutBand(*m_t.footerBand, nullptr);
            place();
        }
        return m_page;
    }

private:
    double px(double inches) const { return inches * m_fonts.dpi(); }

    // Follows the connection's protocol in order: open, columns, bind, first, then for each row
    // eof, validateRow, getRow and next. rowLimit counts only rows that passed validation and were
    // placed; a value of 0 or less means no limit. A row that fails validation is skipped, but
    // next is still called on it.
    void pullRows()
    {
        DataConnection& c = *m_connection;
        c.open();
        const QList<Column> columns = c.columns();
        m_layout.bind(m_t.detailBand->items, columns, m_t.view);
        c.first();
        int printed = 0;
        while (!c.eof()) {
            if (m_t.rowLimit > 0 && printed >= m_t.rowLimit)
                break;
            if (c.validateRow()) {
                // Sized to the declared columns before every fetch, so columns the fetch leaves
                // unwritten read as empty instead of as the previous row.
                m_row.reset(int(columns.size()));
                c.getRow(m_row);
                layoutBand(*m_t.detailBand, &m_row);
                place();
                ++printed;
            }
            c.next();
        }
    }

    void layoutBand(const Band& band, const RowWriter* row)
    {
        m_height = m_layout.layout(band.items, band.height, row, m_page, m_pieces);
    }

    void drawPiece(const Piece& p, QPointF origin)
    {
        const Item& item = *p.item;
        const QRectF box = p.box.translated(origin);
        switch (item.kind) {
        case ItemKind::Text:
        case ItemKind::Memo: {
            const Face& f = m_fonts.face(item.font);
            // The pointer comparison holds across calls because Fonts keeps its faces at fixed
            // addresses.
            if (m_currentFont != &f) {
                m_painter.setFont(f.font);
                m_currentFont = &f;
            }
            double x = px(box.left());
            // Right and centre alignment use the spare width. A 2 in box at 100 dpi holding 120 px
            // of text leaves 80 px: the text shifts 80 px when right-aligned or 40 px when
            // centred.
            if (item.align != Align::Left) {
                const double room = px(box.width()) - f.metrics.horizontalAdvance(p.text);
                x += item.align == Align::Right ? room : room / 2;
            }
            m_painter.drawText(QPointF(x, px(box.top() + f.ascent)), p.text);
            break;
        }
        case ItemKind::Line: {
            // Pen widths are in points, 72 per inch, so penWidth 2 at 300 dpi is about 8.3 px. The
            // line runs along the box top whatever the box height.
            QPen pen(Qt::black, px(item.penWidth / 72.0), item.dashed ? Qt::DashLine : Qt::SolidLine, Qt::FlatCap);
            m_painter.setPen(pen);
            m_painter.drawLine(QPointF(px(box.left()), px(box.top())), QPointF(px(box.right()), px(box.top())));
            m_painter.setPen(Qt::black);
            break;
        }
        case ItemKind::Rectangle:
            m_painter.setPen(QPen(Qt::black, px(item.penWidth / 72.0)));
            m_painter.setBrush(item.filled ? QBrush(Qt::white) : QBrush(Qt::NoBrush));
            m_painter.drawRect(QRectF(px(box.left()), px(box.top()), px(box.width()), px(box.height())));
            m_painter.setBrush(Qt::NoBrush);
            m_painter.setPen(Qt::black);
            break;
        case ItemKind::Picture: {
            const QRectF target(px(box.left()), px(box.top()), px(box.width()), px(box.height()));
            // The image keeps its aspect ratio and is centred in the box, so a square image in a
            // wide box leaves equal margins left and right.
            QRectF fitted(QPointF(), QSizeF(p.image.size()).scaled(target.size(), Qt::KeepAspectRatio));
            fitted.moveCenter(target.center());
            m_painter.drawImage(fitted, p.image);
            break;
        }
        }
    }

    void drawAll(QPointF origin)
    {
        // Paints every piece at one origin, done or not; it serves the frame and the header band,
        // which are never split.
        for (Piece& p : m_pieces) {
            drawPiece(p, origin);
            p.done = true;
        }
    }

    void beginPage()
    {
        // The device already has a first page once painting begins, so only later pages ask for a
        // new one.
        if (m_page > 0)
            m_device.newPage();
        ++m_page;
        // The frame's header and footer are laid out with zero height and drawn at fixed sheet
        // positions before the template's header band. Each of these layout calls fills m_pieces,
        // which is why newPage sets aside the band still waiting to be placed.
        m_layout.layout(m_frame.header.items, 0.0, nullptr, m_page, m_pieces);
        drawAll(m_t.headerAt);
        m_layout.layout(m_frame.footer.items, 0.0, nullptr, m_page, m_pieces);
        drawAll(m_t.footerAt);
        m_y = m_t.region.top();
        if (m_t.headerBand) {
            layoutBand(*m_t.headerBand, nullptr);
            drawAll(QPointF(m_t.region.left(), m_y));
            m_y += m_t.headerBand->height;
        }
        // The first height a body band can take on this page. place compares m_y with it to tell
        // whether the page is still empty.
        m_bodyTop = m_y;
    }

    void newPage()
    {
        // The band waiting to be placed survives the page frame laid out on the new page.
        std::vector<Piece> waiting;
        // Without the swap, the layouts in beginPage would take over the pieces and the height of
        // the band that is waiting to be placed.
        waiting.swap(m_pieces);
        const double height = m_height;
        beginPage();
        m_pieces.swap(waiting);
        m_height = height;
    }

    // Places the laid-out band below the last one, on a new page when it does not fit.
    void place()
    {
        double start = 0.0;  // how much of the band earlier pages took
        for (;;) {
            const double bottom = m_t.region.bottom();
            const double room = bottom - m_y;
            // What is left of the band fits here, so all of it is drawn and m_y moves down by the
            // part earlier pages did not take. Example: with the bottom at 9.81 and m_y at 9.50, a
            // 0.46 in band does not fit in the 0.31 in left.
            if (m_height - start <= room + kEpsilon) {
                drawFrom(start, kNowhere);
                m_y += m_height - start;
                return;
            }
            // Other bands are already on this page, so the band moves whole to a new page and is
            // tried again; splitting happens only on an otherwise empty page.
            if (m_y > m_bodyTop + kEpsilon) {
                newPage();
                continue;
            }
            // Alone on a fresh page and still taller: what fits here, the rest on the next pages.
            double next = drawFrom(start, start + room);
            // Nothing ended before the cut, so the first undrawn piece begins at start and is
            // taller than the room left.
            if (next == start) {
                // One piece taller than a whole page goes where it is, cut by the page.
                for (Piece& p : m_pieces)
                    if (!p.done && p.box.top() <= start + kEpsilon) {
                        drawPiece(p, QPointF(m_t.region.left(), m_y - start));
                        p.done = true;
                    }
                next = nextStart();
            }
            // Nothing of the band remains. Setting m_y to the bottom makes the next band start on
            // a new page.
            if (next == kNowhere) {
                m_y = bottom;
                return;
            }
            newPage();
            // On the next page, the band resumes from the top of its first undrawn piece, which
            // lands at the body top.
            start = next;
        }
    }

    // Draws the pieces left that end before cut, the band's start at the current height;
    // returns where the pieces still left begin.
    double drawFrom(double start, double cut)
    {
        // Shifted up by start, so the piece beginning at band height start lands at m_y.
        const QPointF origin(m_t.region.left(), m_y - start);
        for (Piece& p : m_pieces)
            if (!p.done && p.box.bottom() <= cut + kEpsilon) {
                drawPiece(p, origin);
                p.done = true;
            }
        return nextStart();
    }

    double nextStart() const
    {
        double next = kNowhere;
        for (const Piece& p : m_pieces)
            if (!p.done)
                next = std::min(next, p.box.top());
        return next;
    }

    const PageFrame& m_frame;
    const ReportTemplate& m_t;
    DataConnection* m_connection;
    QPagedPaintDevice& m_device;
    QPainter& m_painter;
    Fonts m_fonts;
    BandLayout m_layout;

    // The face last set on the painter; null until the first text is drawn.
    const Face* m_currentFont = nullptr;
    RowWriter m_row;
    std::vector<Piece> m_pieces;  // the band being placed
    double m_height = 0.0;        // its height
    int m_page = 0;
    double m_y = 0.0;             // inches from the top of the page
    double m_bodyTop = 0.0;       // below the header band
};

}  // namespace

Report::Report(const PageFrame& frame, const ReportTemplate& tmpl, RenderOptions options)
    : m_frame(frame), m_template(tmpl), m_options(std::move(options))
{
}

void Report::setConnection(const QString& name, DataConnection* connection) { m_connections.insert(name, connection); }

// The size is normalised to portrait and the orientation is set separately, so a template given as
// 11 x 8.5 becomes an 8.5 x 11 page when landscape() holds.
QPageLayout Report::pageLayout() const
{
    const QSizeF page = m_template.page;
    const QSizeF portrait(std::min(page.width(), page.height()), std::max(page.width(), page.height()));
    return QPageLayout(QPageSize(portrait, QPageSize::Inch), m_template.landscape() ? QPageLayout::Landscape
                                                                                      : QPageLayout::Portrait,
                       QMarginsF(), QPageLayout::Inch);
}

int Report::render(QPagedPaintDevice& device)
{
    device.setPageLayout(pageLayout());
    QPainter painter;
    // Returns 0 pages when the painter cannot begin, which writePdf treats as failure.
    if (!painter.begin(&device))
        return 0;
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    // Positions are taken from the corner of the sheet, whatever margins a printer keeps.
    const QRect paintRect = device.pageLayout().paintRectPixels(device.logicalDpiX());
    painter.translate(-paintRect.topLeft());
    // A view naming no registered connection gets nullptr, and then no detail rows are drawn.
    Renderer renderer(m_frame, m_template, m_options, m_params, m_connections.value(m_template.view.connection),
                      device, painter);
    const int pages = renderer.run();
    painter.end();
    return pages;
}

bool writePdf(Report& report, const QString& path, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    int pages = 0;
    {
        // The writer is scoped so that it is gone before the file is committed or cancelled.
        QPdfWriter writer(&file);
        writer.setCreator(QStringLiteral("Kilotrak"));
        writer.setTitle(report.params().value(QStringLiteral("imp_titre")).simplified());
        pages = report.render(writer);
    }
    if (pages == 0) {
        // Discards the temporary file, so no partial PDF is left at path.
        file.cancelWriting();
        if (error)
            *error = QStringLiteral("the PDF document could not be drawn");
        return false;
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

}  // namespace kt::report
