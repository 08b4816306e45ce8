#include "platform/report/report.h"

#include "platform/report/display_format.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextLayout>

#include <deque>
#include <limits>
#include <vector>

namespace kt::report {

namespace {

constexpr double kEpsilon = 1e-6;
constexpr double kNowhere = std::numeric_limits<double>::max();

// The fonts the templates name and the metric-compatible families that stand in for them.
QString availableFamily(const QString& family)
{
    if (QFontDatabase::hasFamily(family))
        return family;
    static const struct {
        const char* wanted;
        const char* standIn;
    } standIns[] = {{"Arial", "Liberation Sans"}, {"Comic Sans MS", "Comic Neue"}};
    for (const auto& s : standIns)
        if (family.compare(QLatin1String(s.wanted), Qt::CaseInsensitive) == 0
            && QFontDatabase::hasFamily(QLatin1String(s.standIn)))
            return QLatin1String(s.standIn);
    return family;  // Qt matches the nearest family it has
}

bool hasLineBreak(const QString& text)
{
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

QStringList splitLines(const QString& text)
{
    QString unified = text;
    unified.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    unified.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return unified.split(QLatin1Char('\n'));
}

// One thing to paint, placed from the top left corner of its band (or section).
struct Piece {
    Piece(const Item* i, const QRectF& b, const QString& t = QString(), const QImage& p = QImage())
        : item(i), box(b), text(t), image(p)
    {
    }

    const Item* item;
    QRectF box;        // inches
    QString text;      // one line of a text or a memo
    QImage image;
    bool done = false;
};

class Renderer {
public:
    Renderer(const PageFrame& frame, const ReportTemplate& tmpl, const RenderOptions& options,
             const ReportParams& params, DataConnection* connection, QPagedPaintDevice& device, QPainter& painter)
        : m_frame(frame),
          m_t(tmpl),
          m_options(options),
          m_params(params),
          m_connection(connection),
          m_device(device),
          m_painter(painter),
          m_dpi(device.logicalDpiY()),
          m_values(options.locale, options.dateFormat),
          m_printDate(m_values.date(options.printDate))
    {
    }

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
    struct Face {
        QFont font;
        QFontMetricsF metrics;
        double ascent;       // inches
        double lineSpacing;  // inches
    };

    // A detail item's column in the row and its display format.
    struct Binding {
        int column = -1;
        QString displayFormat;
    };

    double px(double inches) const { return inches * m_dpi; }

    const Face& face(const Font& f)
    {
        for (const auto& [font, face] : m_faces)
            if (font == f)
                return face;
        QFont font(availableFamily(f.family));
        font.setPointSizeF(f.points);
        font.setBold(f.bold);
        // The same metrics whatever the device's resolution, so the preview and the PDF agree.
        font.setHintingPreference(QFont::PreferNoHinting);
        font = QFont(font, &m_device);
        QFontMetricsF metrics(font, &m_device);
        m_faces.emplace_back(f, Face{font, metrics, metrics.ascent() / m_dpi, metrics.lineSpacing() / m_dpi});
        return m_faces.back().second;
    }

    void pullRows()
    {
        DataConnection& c = *m_connection;
        c.open();
        const QList<Column> columns = c.columns();
        bind(columns);
        c.first();
        int printed = 0;
        while (!c.eof()) {
            if (m_t.rowLimit > 0 && printed >= m_t.rowLimit)
                break;
            if (c.validateRow()) {
                m_row.reset(int(columns.size()));
                c.getRow(m_row);
                layoutBand(*m_t.detailBand, &m_row);
                place();
                ++printed;
            }
            c.next();
        }
    }

    void bind(const QList<Column>& columns)
    {
        const QList<Item>& items = m_t.detailBand->items;
        m_bindings.assign(size_t(items.size()), Binding());
        for (qsizetype i = 0; i < items.size(); ++i) {
            const Item& item = items[i];
            if (item.source != Source::Field)
                continue;
            Binding& b = m_bindings[size_t(i)];
            for (qsizetype c = 0; c < columns.size(); ++c)
                if (columns[c].name.compare(item.name, Qt::CaseInsensitive) == 0) {
                    b.column = int(c);
                    break;
                }
            for (const DataViewField& f : m_t.view.fields)
                if (f.name.compare(item.name, Qt::CaseInsensitive) == 0)
                    b.displayFormat = f.displayFormat;
        }
    }

    const Value* fieldValue(qsizetype itemIndex, const RowWriter* row) const
    {
        if (!row || size_t(itemIndex) >= m_bindings.size())
            return nullptr;
        const int column = m_bindings[size_t(itemIndex)].column;
        return column >= 0 && column < row->columnCount() ? &row->value(column) : nullptr;
    }

    QString itemText(const Item& item, qsizetype index, const RowWriter* row)
    {
        switch (item.source) {
        case Source::Literal:
            return item.name;
        case Source::Parameter:
            return m_params.value(item.name);
        case Source::Field: {
            const Value* v = fieldValue(index, row);
            return v ? m_values.text(*v, m_bindings[size_t(index)].displayFormat) : QString();
        }
        case Source::PageNumber:
            return item.name + QLatin1Char(' ') + QString::number(m_page);
        case Source::PrintDate:
            return m_printDate;
        case Source::WebAddress:
            return m_options.webAddress;
        }
        return {};
    }

    void addText(const Item& item, const QString& text)
    {
        if (text.isEmpty())
            return;
        const Face& f = face(item.font);
        if (!hasLineBreak(text)) {
            const double top = item.middle && item.box.height() > f.lineSpacing
                                   ? item.box.top() + (item.box.height() - f.lineSpacing) / 2
                                   : item.box.top();
            m_pieces.emplace_back(Piece{&item, QRectF(item.box.left(), top, item.box.width(), f.lineSpacing), text});
            return;
        }
        const QStringList lines = splitLines(text);
        const double height = f.lineSpacing * double(lines.size());
        double top = item.box.top();
        if (item.middle && item.box.height() > height)
            top += (item.box.height() - height) / 2;
        for (const QString& line : lines) {
            if (!line.isEmpty())
                m_pieces.emplace_back(Piece{&item, QRectF(item.box.left(), top, item.box.width(), f.lineSpacing), line});
            top += f.lineSpacing;
        }
    }

    // The memo's lines wrapped to its width; returns how much taller than its box it is.
    double addMemo(const Item& item, const QString& text)
    {
        if (text.isEmpty())
            return 0.0;
        const Face& f = face(item.font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        double top = item.box.top();
        for (const QString& paragraph : splitLines(text)) {
            if (paragraph.isEmpty()) {
                top += f.lineSpacing;
                continue;
            }
            QTextLayout layout(paragraph, f.font, &m_device);
            layout.setTextOption(option);
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(px(item.box.width()));
                const QString part = paragraph.mid(line.textStart(), line.textLength()).trimmed();
                if (!part.isEmpty())
                    m_pieces.push_back(
                        Piece{&item, QRectF(item.box.left(), top, item.box.width(), f.lineSpacing), part});
                top += f.lineSpacing;
            }
            layout.endLayout();
        }
        return std::max(0.0, top - item.box.bottom());
    }

    void addPicture(const Item& item, qsizetype index, const RowWriter* row)
    {
        QImage image;
        if (item.source == Source::Field) {
            if (const Value* v = fieldValue(index, row); v && !v->null)
                image = QImage::fromData(v->bytes);
        } else {
            image = m_options.picture;
        }
        if (!image.isNull())
            m_pieces.emplace_back(Piece{&item, item.box, QString(), image});
    }

    // Turns the items of a band (or section) into pieces; m_height is the band's height
    // grown by its tallest memo.
    void layoutItems(const QList<Item>& items, double height, const RowWriter* row)
    {
        m_pieces.clear();
        double grow = 0.0;
        for (qsizetype i = 0; i < items.size(); ++i) {
            const Item& item = items[i];
            switch (item.kind) {
            case ItemKind::Text:
                addText(item, itemText(item, i, row));
                break;
            case ItemKind::Memo:
                grow = std::max(grow, addMemo(item, itemText(item, i, row)));
                break;
            case ItemKind::Line:
            case ItemKind::Rectangle:
                m_pieces.emplace_back(Piece{&item, item.box});
                break;
            case ItemKind::Picture:
                addPicture(item, i, row);
                break;
            }
        }
        m_height = height + grow;
    }

    void layoutBand(const Band& band, const RowWriter* row) { layoutItems(band.items, band.height, row); }

    void drawPiece(const Piece& p, QPointF origin)
    {
        const Item& item = *p.item;
        const QRectF box = p.box.translated(origin);
        switch (item.kind) {
        case ItemKind::Text:
        case ItemKind::Memo: {
            const Face& f = face(item.font);
            if (m_currentFont != &f) {
                m_painter.setFont(f.font);
                m_currentFont = &f;
            }
            double x = px(box.left());
            if (item.align != Align::Left) {
                const double room = px(box.width()) - f.metrics.horizontalAdvance(p.text);
                x += item.align == Align::Right ? room : room / 2;
            }
            m_painter.drawText(QPointF(x, px(box.top() + f.ascent)), p.text);
            break;
        }
        case ItemKind::Line: {
            QPen pen(Qt::black, px(item.penWidth / 72.0), item.dashed ? Qt::DashLine : Qt::SolidLine, Qt::FlatCap);
            m_painter.setPen(pen);
            m_painter.drawLine(QPointF(px(box.left()), px(box.top())), QPointF(px(box.right()), px(box.top())));
            break;
        }
        case ItemKind::Rectangle:
            m_painter.setPen(QPen(Qt::black, px(item.penWidth / 72.0)));
            m_painter.setBrush(item.filled ? QBrush(Qt::white) : QBrush(Qt::NoBrush));
            m_painter.drawRect(QRectF(px(box.left()), px(box.top()), px(box.width()), px(box.height())));
            m_painter.setBrush(Qt::NoBrush);
            break;
        case ItemKind::Picture: {
            const QRectF target(px(box.left()), px(box.top()), px(box.width()), px(box.height()));
            QSizeF size = QSizeF(p.image.size()).scaled(target.size(), Qt::KeepAspectRatio);
            QRectF fitted(QPointF(), size);
            fitted.moveCenter(target.center());
            m_painter.drawImage(fitted, p.image);
            break;
        }
        }
        m_painter.setPen(Qt::black);
    }

    void drawAll(QPointF origin)
    {
        for (Piece& p : m_pieces) {
            drawPiece(p, origin);
            p.done = true;
        }
    }

    void beginPage()
    {
        if (m_page > 0)
            m_device.newPage();
        ++m_page;
        layoutItems(m_frame.header.items, 0.0, nullptr);
        drawAll(m_t.headerAt);
        layoutItems(m_frame.footer.items, 0.0, nullptr);
        drawAll(m_t.footerAt);
        m_y = m_t.region.top();
        if (m_t.headerBand) {
            layoutBand(*m_t.headerBand, nullptr);
            drawAll(QPointF(m_t.region.left(), m_y));
            m_y += m_t.headerBand->height;
        }
        m_bodyTop = m_y;
    }

    void newPage()
    {
        // The pieces waiting to be placed survive the header band laid out on the new page.
        std::vector<Piece> waiting;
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
            if (m_height - start <= room + kEpsilon) {
                drawFrom(start, kNowhere);
                m_y += m_height - start;
                return;
            }
            if (m_y > m_bodyTop + kEpsilon) {
                newPage();
                continue;
            }
            // Alone on a fresh page and still taller: what fits here, the rest on the next pages.
            double next = drawFrom(start, start + room);
            if (next == start) {
                // One piece taller than a whole page goes where it is, cut by the page.
                for (Piece& p : m_pieces)
                    if (!p.done && p.box.top() <= start + kEpsilon) {
                        drawPiece(p, QPointF(m_t.region.left(), m_y - start));
                        p.done = true;
                    }
                next = nextStart();
            }
            if (next == kNowhere) {
                m_y = bottom;
                return;
            }
            newPage();
            start = next;
        }
    }

    // Draws the pieces left that end before cut, the band's start at the current height;
    // returns where the pieces still left begin.
    double drawFrom(double start, double cut)
    {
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
    const RenderOptions& m_options;
    const ReportParams& m_params;
    DataConnection* m_connection;
    QPagedPaintDevice& m_device;
    QPainter& m_painter;
    double m_dpi;
    ValueFormatter m_values;
    QString m_printDate;

    std::deque<std::pair<Font, Face>> m_faces;  // few fonts: a list beats a hash; a deque keeps them in place
    const Face* m_currentFont = nullptr;
    std::vector<Binding> m_bindings;
    RowWriter m_row;
    std::vector<Piece> m_pieces;
    double m_height = 0.0;  // of the band laid out in m_pieces
    int m_page = 0;
    double m_y = 0.0;       // inches from the top of the page
    double m_bodyTop = 0.0;
};

}  // namespace

Report::Report(const PageFrame& frame, const ReportTemplate& tmpl, RenderOptions options)
    : m_frame(frame), m_template(tmpl), m_options(std::move(options))
{
}

void Report::setConnection(const QString& name, DataConnection* connection) { m_connections.insert(name, connection); }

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
    if (!painter.begin(&device))
        return 0;
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    // Positions are taken from the corner of the sheet, whatever margins a printer keeps.
    const QRect paintRect = device.pageLayout().paintRectPixels(device.logicalDpiX());
    painter.translate(-paintRect.topLeft());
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
        QPdfWriter writer(&file);
        writer.setCreator(QStringLiteral("Kilotrak"));
        writer.setTitle(report.params().value(QStringLiteral("imp_titre")).simplified());
        pages = report.render(writer);
    }
    if (pages == 0) {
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
