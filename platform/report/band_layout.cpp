/*
 * Lays out one band of report items as positioned pieces measured in inches. Fonts caches a Qt
 * font and its metrics for each template font on one paint device. bind() ties field items to
 * column indices and display formats, and layout() turns each item into pieces, returning the band
 * height plus the largest memo overflow. Field items show data only when layout() receives the
 * same item list bind() was given; with any other list they read as empty.
 */
#include "platform/report/band_layout.h"

#include "platform/report/report.h"

#include <QFontDatabase>
#include <QPaintDevice>
#include <QTextLayout>

namespace kt::report {

namespace {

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

}  // namespace

Fonts::Fonts(QPaintDevice& device) : m_device(device), m_dpi(device.logicalDpiY()) {}

const Face& Fonts::face(const Font& f)
{
    // A linear search over the cached faces. A Font not yet seen is built and appended.
    for (const auto& [font, face] : m_faces)
        if (font == f)
            return face;
    QFont font(availableFamily(f.family));
    font.setPointSizeF(f.points);
    font.setBold(f.bold);
    // The same metrics whatever the device's resolution, so the preview and the PDF agree.
    font.setHintingPreference(QFont::PreferNoHinting);
    // Binding the font to the device gives metrics at its resolution, and dividing by m_dpi turns
    // them into inches. At 96 DPI, a line spacing of 24 pixels is 0.25 inch.
    font = QFont(font, &m_device);
    QFontMetricsF metrics(font, &m_device);
    m_faces.emplace_back(f, Face{font, metrics, metrics.ascent() / m_dpi, metrics.lineSpacing() / m_dpi});
    return m_faces.back().second;
}

BandLayout::BandLayout(Fonts& fonts, QPaintDevice& device, const ReportParams& params, const RenderOptions& options)
    : m_fonts(fonts),
      m_device(device),
      m_params(params),
      m_options(options),
      m_values(options.locale, options.dateFormat),
      m_printDate(m_values.date(options.printDate))
{
}

void BandLayout::bind(const QList<Item>& items, const QList<Column>& columns, const DataView& view)
{
    m_boundItems = &items;
    // Bindings are indexed by item position. Non-field items keep a default Binding, and each
    // field item takes the first column whose name matches without regard to letter case.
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
        for (const DataViewField& f : view.fields)
            if (f.name.compare(item.name, Qt::CaseInsensitive) == 0)
                b.displayFormat = f.displayFormat;
    }
}

const Value* BandLayout::fieldValue(qsizetype itemIndex, const RowWriter* row) const
{
    // Returns null when there is no row, when the index lies beyond the bindings, or when the
    // bound column falls outside the row.
    if (!row || size_t(itemIndex) >= m_bindings.size())
        return nullptr;
    const int column = m_bindings[size_t(itemIndex)].column;
    return column >= 0 && column < row->columnCount() ? &row->value(column) : nullptr;
}

QString BandLayout::itemText(const Item& item, qsizetype index, const RowWriter* row, int page)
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
        // For example, the name "Page" and page 3 give "Page 3".
        return item.name + QLatin1Char(' ') + QString::number(page);
    case Source::PrintDate:
        return m_printDate;
    case Source::WebAddress:
        return m_options.webAddress;
    }
    return {};
}

void BandLayout::addText(const Item& item, const QString& text, std::vector<Piece>& out)
{
    if (text.isEmpty())
        return;
    const Face& f = m_fonts.face(item.font);
    if (!hasLineBreak(text)) {
        // A single line is centred only when middle is set and the box is taller than a line. A
        // 0.5-inch box with 0.2-inch lines puts the top 0.15 inch down.
        const double top = item.middle && item.box.height() > f.lineSpacing
                               ? item.box.top() + (item.box.height() - f.lineSpacing) / 2
                               : item.box.top();
        out.emplace_back(&item, QRectF(item.box.left(), top, item.box.width(), f.lineSpacing), text);
        return;
    }
    const QStringList lines = splitLines(text);
    const double height = f.lineSpacing * double(lines.size());
    double top = item.box.top();
    // Several lines are centred as one block; empty lines leave a gap but add no piece.
    if (item.middle && item.box.height() > height)
        top += (item.box.height() - height) / 2;
    for (const QString& line : lines) {
        if (!line.isEmpty())
            out.emplace_back(&item, QRectF(item.box.left(), top, item.box.width(), f.lineSpacing), line);
        top += f.lineSpacing;
    }
}

// The memo's lines wrapped to its width; returns how much taller than its box it is.
double BandLayout::addMemo(const Item& item, const QString& text, std::vector<Piece>& out)
{
    if (text.isEmpty())
        return 0.0;
    const Face& f = m_fonts.face(item.font);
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
            // Item widths are in inches, so they are scaled by the DPI for Qt's layout.
            line.setLineWidth(item.box.width() * m_fonts.dpi());
            // Lines are trimmed, and a line left empty still moves the next one down.
            const QString part = paragraph.mid(line.textStart(), line.textLength()).trimmed();
            if (!part.isEmpty())
                out.emplace_back(&item, QRectF(item.box.left(), top, item.box.width(), f.lineSpacing), part);
            top += f.lineSpacing;
        }
        layout.endLayout();
    }
    // For example, a box whose bottom is at 2.0 with lines ending at 2.6 returns 0.6; a memo that
    // fits returns 0.
    return std::max(0.0, top - item.box.bottom());
}

void BandLayout::addPicture(const Item& item, qsizetype index, const RowWriter* row, std::vector<Piece>& out)
{
    QImage image;
    if (item.source == Source::Field) {
        // A null value or bytes Qt cannot decode leave the image null, and no piece is added.
        if (const Value* v = fieldValue(index, row); v && !v->null)
            image = QImage::fromData(v->bytes);
    } else {
        image = m_options.picture;
    }
    if (!image.isNull())
        out.emplace_back(&item, item.box, QString(), image);
}

double BandLayout::layout(const QList<Item>& items, double height, const RowWriter* row, int page,
                          std::vector<Piece>& out)
{
    out.clear();
    // Fields are read only by the items they were bound for.
    const RowWriter* fields = &items == m_boundItems ? row : nullptr;
    double grow = 0.0;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        switch (item.kind) {
        case ItemKind::Text:
            addText(item, itemText(item, i, fields, page), out);
            break;
        case ItemKind::Memo:
            // The band grows by the largest overflow of any single memo, not by their sum.
            grow = std::max(grow, addMemo(item, itemText(item, i, fields, page), out));
            break;
        case ItemKind::Line:
        case ItemKind::Rectangle:
            out.emplace_back(&item, item.box);
            break;
        case ItemKind::Picture:
            addPicture(item, i, fields, out);
            break;
        }
    }
    return height + grow;
}

}  // namespace kt::report
