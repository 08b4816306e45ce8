#pragma once
// A report template as data: the page, the page frame's header and footer sections, the
// region that holds the bands, and in each band what is printed where. Every position and
// size is in inches from the top left corner of the enclosing page, section or band.

#include "platform/report/data_connection.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>

namespace kt::report {

struct Font {
    QString family = QStringLiteral("Arial");
    double points = 10.0;
    bool bold = false;

    bool operator==(const Font&) const = default;
};

enum class Align { Left, Centre, Right };

enum class ItemKind {
    Text,       // one line, or one per line break of its text
    Memo,       // wrapped to its width; the band grows with its lines
    Line,       // horizontal, box.width long
    Rectangle,
    Picture,    // a graphic field, or the frame's picture when it names no field
};

// Where a text takes its content.
enum class Source {
    Literal,     // name is the text
    Parameter,   // name is a report parameter
    Field,       // name is a field of the band's data view
    PageNumber,  // name followed by the page number
    PrintDate,   // the print date in the short date format
    WebAddress,  // the address given to the run; nothing when empty
};

struct Item {
    ItemKind kind = ItemKind::Text;
    QRectF box;            // a text's height 0: one line of its font
    Source source = Source::Literal;
    QString name;
    Font font;
    Align align = Align::Left;
    double penWidth = 1.0;  // lines and borders, in points
    bool dashed = false;
    bool filled = false;    // rectangles: a white fill under the border
    bool middle = false;    // texts with a height: their lines centred in it from top to bottom
};

struct Band {
    double height = 0.0;
    QList<Item> items;
};

struct Section {
    QSizeF size;
    QList<Item> items;
};

// The page header and footer every template page mirrors at its own position.
struct PageFrame {
    QString name;
    Section header;
    Section footer;
};

struct DataViewField {
    QString name;
    FieldType type = FieldType::String;
    int width = 0;
    QString displayFormat;
    QString fullName;
};

// Reads one data connection, named as the window registers it.
struct DataView {
    QString name;
    QString connection;
    QList<DataViewField> fields;
};

struct ReportTemplate {
    QString name;
    QSizeF page;                 // as printed: a landscape page is wider than high
    QPointF headerAt;
    double headerHeight = 0.0;   // 0: the frame's own height
    QPointF footerAt;            // the footer section keeps to the bottom of the page
    QRectF region;               // where the bands go
    std::optional<Band> headerBand;  // at the top of the region, on every page
    std::optional<Band> detailBand;  // once per row of the data view
    std::optional<Band> footerBand;  // once, after the last row
    DataView view;               // the detail band's rows
    int rowLimit = 0;            // 0: every row the connection gives

    bool landscape() const { return page.width() > page.height(); }
};

}  // namespace kt::report
