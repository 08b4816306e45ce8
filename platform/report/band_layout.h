#pragma once
// Turns the items of a band or page section into pieces to paint: texts split at their line
// breaks, memos wrapped to their width (the band grows with them), pictures from a graphic
// field or the frame's picture. Positions stay in inches from the band's corner.

#include "platform/report/data_connection.h"
#include "platform/report/display_format.h"
#include "platform/report/report_params.h"
#include "platform/report/report_template.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>

#include <deque>
#include <vector>

class QPaintDevice;

namespace kt::report {

struct RenderOptions;

struct Piece {
    Piece(const Item* i, const QRectF& b, const QString& t = QString(), const QImage& p = QImage())
        : item(i), box(b), text(t), image(p)
    {
    }

    const Item* item;
    QRectF box;        // inches
    QString text;      // one line of a text or a memo
    QImage image;
    bool done = false;  // painted already (a band cut by page breaks is painted in parts)
};

// A font of the templates as the device draws it.
struct Face {
    QFont font;
    QFontMetricsF metrics;
    double ascent;       // inches
    double lineSpacing;  // inches
};

// The fonts of one run, each resolved once; Arial and Comic Sans MS fall back to their
// metric-compatible stand-ins, any other missing family to the one Qt matches.
class Fonts {
public:
    explicit Fonts(QPaintDevice& device);
    const Face& face(const Font& font);
    double dpi() const { return m_dpi; }

private:
    QPaintDevice& m_device;
    double m_dpi;
    std::deque<std::pair<Font, Face>> m_faces;  // few fonts: a list beats a hash; a deque keeps them in place
};

class BandLayout {
public:
    BandLayout(Fonts& fonts, QPaintDevice& device, const ReportParams& params, const RenderOptions& options);

    // Ties the field items of the detail band to the columns the connection declared and to
    // the display formats of the data view.
    void bind(const QList<Item>& items, const QList<Column>& columns, const DataView& view);

    // Lays out items of a band height high into pieces; returns the height grown by the
    // tallest memo. row is the detail band's row, or nullptr; page numbers the page texts.
    double layout(const QList<Item>& items, double height, const RowWriter* row, int page, std::vector<Piece>& out);

private:
    // A detail item's column in the row and its display format.
    struct Binding {
        int column = -1;
        QString displayFormat;
    };

    const Value* fieldValue(qsizetype itemIndex, const RowWriter* row) const;
    QString itemText(const Item& item, qsizetype index, const RowWriter* row, int page);
    void addText(const Item& item, const QString& text, std::vector<Piece>& out);
    double addMemo(const Item& item, const QString& text, std::vector<Piece>& out);
    void addPicture(const Item& item, qsizetype index, const RowWriter* row, std::vector<Piece>& out);

    Fonts& m_fonts;
    QPaintDevice& m_device;
    const ReportParams& m_params;
    const RenderOptions& m_options;
    ValueFormatter m_values;
    QString m_printDate;
    const QList<Item>* m_boundItems = nullptr;
    std::vector<Binding> m_bindings;
};

}  // namespace kt::report
