/*
 * Builds the report layouts in code: one page frame and five templates, made from helpers that
 * create text, parameter, field, memo, rule and picture items, each positioned in inches from its
 * band's corner. Each template sets a page size, where the frame's header and footer go, the body
 * region, its bands, and a data view naming a connection with typed fields and display formats.
 * The ReportProject constructor builds them once, and find looks one up by name without regard to
 * case.
 */
#include "platform/report/report_project.h"

namespace kt::report {

namespace {

// Parameters print in this bold font unless given another; fields use the default Font.
const Font kBold{QStringLiteral("Arial"), 10.0, true};

// Text items start with zero height; memo and the frame's title set a height afterwards.
Item text(double left, double top, double width, Source source, const QString& name, const Font& font = Font(),
          Align align = Align::Left)
{
    Item item;
    item.box = QRectF(left, top, width, 0.0);
    item.source = source;
    item.name = name;
    item.font = font;
    item.align = align;
    return item;
}

Item param(double left, double top, double width, const char* name, const Font& font = kBold)
{
    return text(left, top, width, Source::Parameter, QString::fromLatin1(name), font);
}

Item field(double left, double top, double width, const char* name)
{
    return text(left, top, width, Source::Field, QString::fromLatin1(name));
}

// The height given is what the band reserves for the memo; the band grows when the wrapped text
// needs more.
Item memo(double left, double top, double width, double height, const char* name)
{
    Item item = text(left, top, width, Source::Field, QString::fromLatin1(name));
    item.kind = ItemKind::Memo;
    item.box.setHeight(height);
    return item;
}

// Rules are horizontal: the length goes into the box width and the height stays zero. The pen
// width is in points, which drawPiece divides by 72.
Item rule(double left, double top, double length, double penWidth, bool dashed = false)
{
    Item item;
    item.kind = ItemKind::Line;
    item.box = QRectF(left, top, length, 0.0);
    item.penWidth = penWidth;
    item.dashed = dashed;
    return item;
}

// With no field name the picture is a literal, drawn from the options' picture; with a name it
// comes from that graphic field of the row.
Item picture(double left, double top, double width, double height, const QString& field = QString())
{
    Item item;
    item.kind = ItemKind::Picture;
    item.box = QRectF(left, top, width, height);
    item.source = field.isEmpty() ? Source::Literal : Source::Field;
    item.name = field;
    return item;
}

DataViewField viewField(const char* name, FieldType type, int width, const char* fullName,
                        const char* displayFormat = "")
{
    // The braces take the display format before the full name, the reverse of this function's
    // parameter order.
    return {QString::fromLatin1(name), type, width, QString::fromLatin1(displayFormat), QString::fromLatin1(fullName)};
}

DataView view(const char* name, const char* connection, QList<DataViewField> fields)
{
    // Every view starts with a FieldName column that matches DataConnection::defaultColumns, and
    // the declared fields follow it.
    fields.prepend(viewField("FieldName", FieldType::String, 30, "FieldName"));
    return {QString::fromLatin1(name), QString::fromLatin1(connection), fields};
}

PageFrame globalPage()
{
    PageFrame frame;
    frame.name = QStringLiteral("GlobalPage1");

    // The frame header is 1.08 in high; each template says where it goes through headerAt.
    frame.header.size = QSizeF(8.14, 1.08);
    Item box;
    box.kind = ItemKind::Rectangle;
    box.box = QRectF(0.84, 0.13, 6.31, 0.84);
    box.filled = true;
    // The title comes from the imp_titre parameter in a larger font, centred in a box 0.70 in
    // high.
    Item title = param(0.90, 0.20, 6.20, "imp_titre", Font{QStringLiteral("Comic Sans MS"), 20.0, false});
    title.box.setHeight(0.70);
    title.align = Align::Centre;
    title.middle = true;
    frame.header.items = {box, picture(0.11, 0.21, 0.70, 0.70), title, picture(7.25, 0.21, 0.70, 0.70),
                          rule(0.14, 1.00, 7.79, 1.0)};

    frame.footer.size = QSizeF(8.13, 0.70);
    // The footer holds a rule, the page number on the left, the print date on the right and the
    // web address centred, each chosen by its item's source.
    frame.footer.items = {
        rule(0.11, 0.18, 7.89, 1.0),
        text(0.13, 0.46, 1.00, Source::PageNumber, QStringLiteral("Page :")),
        text(6.64, 0.35, 1.28, Source::PrintDate, QString(), Font(), Align::Right),
        text(2.51, 0.38, 3.18, Source::WebAddress, QString(), Font(), Align::Centre),
    };
    return frame;
}

ReportTemplate fillUpList()
{
    ReportTemplate t;
    t.name = QStringLiteral("Report_Plein");
    // Given as 11 x 8.5, this page is turned landscape by pageLayout. The region spans 1.46 to
    // 7.48 in, which ends above the frame footer placed at 7.56.
    t.page = QSizeF(11.0, 8.5);
    t.headerAt = QPointF(1.81, 0.24);
    t.footerAt = QPointF(1.69, 7.56);
    t.region = QRectF(0.31, 1.46, 10.40, 6.02);
    t.headerBand = Band{0.32,
                        {param(0.12, 0.08, 1.00, "label1"), param(1.18, 0.08, 1.00, "label2"),
                         param(2.24, 0.08, 1.00, "label7"), param(3.27, 0.08, 1.00, "label3"),
                         param(4.33, 0.08, 1.00, "label4"), param(5.47, 0.08, 1.00, "label5"),
                         param(6.54, 0.08, 1.35, "label6"), param(7.99, 0.08, 1.00, "label8"),
                         param(9.09, 0.08, 1.00, "label9")}};
    // Two-line rows: nine fields across the top and LieuPlein below. After the 0.32 in header
    // band, the body has 5.70 in, which holds 12 rows of 0.46 in; a 13th row would need 5.98 in,
    // so it starts a new page.
    t.detailBand = Band{0.46,
                        {field(0.12, 0.06, 1.00, "DatePlein"), field(1.18, 0.06, 1.00, "KmPlein"),
                         field(2.20, 0.06, 1.00, "ParcouruPlein"), field(3.27, 0.06, 1.00, "PrixPlein"),
                         field(4.33, 0.06, 1.00, "NblitrePlein"), field(5.47, 0.06, 1.00, "MontantPlein"),
                         field(6.57, 0.06, 1.32, "ConsoPlein"), field(7.99, 0.06, 1.08, "TypePlein"),
                         field(9.09, 0.06, 1.28, "ChauffeurPlein"), field(0.12, 0.26, 6.35, "LieuPlein")}};
    t.footerBand = Band{0.88,
                        {rule(0.10, 0.10, 10.16, 2.0), param(0.10, 0.20, 7.53, "label10"),
                         param(0.10, 0.40, 7.53, "label11"), param(0.10, 0.64, 7.53, "label12")}};
    // Display formats apply to the Float fields; for example PrixPlein with "#0.000" prints 1.5 as
    // 1.500.
    t.view = view("DataView2", "RvCustomConnectionPlein",
                  {viewField("DatePlein", FieldType::Date, 30, "Date plein"),
                   viewField("KmPlein", FieldType::Integer, 8, "Kilometrage plein"),
                   viewField("PrixPlein", FieldType::Float, 20, "Prix du litre plein", "#0.000"),
                   viewField("NblitrePlein", FieldType::Float, 20, "Nombre litres plein", "#0.00"),
                   viewField("MontantPlein", FieldType::Float, 20, "Montant plein", "#0.00"),
                   viewField("ConsoPlein", FieldType::String, 30, "Consommation plein"),
                   viewField("ParcouruPlein", FieldType::Integer, 8, "Kms parcourus plein"),
                   viewField("TypePlein", FieldType::String, 50, "Type parcours"),
                   viewField("ChauffeurPlein", FieldType::String, 50, "Chauffeur plein"),
                   viewField("LieuPlein", FieldType::String, 80, "Lieu plein")});
    return t;
}

ReportTemplate maintenanceList()
{
    ReportTemplate t;
    t.name = QStringLiteral("Report_Entretien");
    t.page = QSizeF(8.5, 11.0);
    t.headerAt = QPointF(0.31, 0.24);
    t.footerAt = QPointF(0.24, 10.06);
    t.region = QRectF(0.31, 1.46, 7.88, 8.35);
    t.headerBand = Band{0.32,
                        {param(0.12, 0.08, 1.00, "label1"), param(1.18, 0.08, 1.00, "label2"),
                         param(2.24, 0.08, 1.00, "label3"), param(6.38, 0.08, 1.35, "label4")}};
    // The memo reserves 0.20 in at 0.28, so it ends at 0.48 inside the 0.50 in band unless the
    // detail text wraps onto more lines.
    t.detailBand = Band{0.50,
                        {field(0.12, 0.06, 1.00, "DateEntretien"), field(1.18, 0.06, 1.00, "KmEntretien"),
                         field(2.24, 0.06, 4.07, "Entretien"), field(6.38, 0.06, 1.00, "MontantEntretien"),
                         memo(0.12, 0.28, 7.65, 0.20, "DetailEntretien")}};
    t.footerBand = Band{0.45, {rule(0.10, 0.10, 7.60, 2.0), param(0.10, 0.20, 7.53, "label5")}};
    t.view = view("DataView3", "RvCustomConnectionEntretien",
                  {viewField("DateEntretien", FieldType::Date, 30, "Date entretien"),
                   viewField("KmEntretien", FieldType::Integer, 8, "Kilometrage entretien"),
                   viewField("Entretien", FieldType::String, 80, "Entretien"),
                   viewField("MontantEntretien", FieldType::Float, 20, "Montant entretien", "#0.00"),
                   viewField("DetailEntretien", FieldType::String, 0, "Detail plein")});
    return t;
}

ReportTemplate summary()
{
    const Font name{QStringLiteral("Comic Sans MS"), 18.0, true};
    const Font title{QStringLiteral("Comic Sans MS"), 12.0, true};
    ReportTemplate t;
    t.name = QStringLiteral("Report_bilan");
    t.page = QSizeF(8.5, 11.0);
    t.headerAt = QPointF(0.24, 0.20);
    t.headerHeight = 1.20;
    t.footerAt = QPointF(0.20, 10.03);
    t.region = QRectF(0.39, 1.61, 7.88, 7.69);
    // This template has no header band and no footer band: each row is one block, with the name
    // and MEMO3 side by side, a dashed rule, and two titled memo columns below.
    Item vehicle = text(0.12, 0.08, 4.19, Source::Field, QStringLiteral("NOM"), name);
    t.detailBand = Band{0.82,
                        {vehicle, memo(4.49, 0.12, 3.20, 0.23, "MEMO3"), rule(0.12, 0.35, 7.60, 1.0, true),
                         param(0.04, 0.43, 4.31, "label1", title), param(4.45, 0.43, 3.28, "label2", title),
                         memo(0.04, 0.63, 4.26, 0.19, "MEMO1"), memo(4.45, 0.63, 3.24, 0.19, "MEMO2")}};
    t.view = view("DataView4", "RvCustomBilan",
                  {viewField("NOM", FieldType::String, 0, "NOM"), viewField("MEMO1", FieldType::Memo, 0, "MEMO1"),
                   viewField("MEMO2", FieldType::Memo, 0, "MEMO2"), viewField("MEMO3", FieldType::Memo, 0, "MEMO3")});
    return t;
}

ReportTemplate chart()
{
    ReportTemplate t;
    t.name = QStringLiteral("Report_Courbe");
    t.page = QSizeF(8.5, 11.0);
    t.headerAt = QPointF(0.20, 0.24);
    t.footerAt = QPointF(0.20, 10.02);
    // The picture box is the region, and its one row fills it.
    t.region = QRectF(0.43, 1.65, 7.65, 8.20);
    // The 8.20 in band exactly fills the 8.20 in region, and with no header band it fits on an
    // empty page within kEpsilon.
    t.detailBand = Band{8.20, {picture(0.0, 0.0, 7.65, 8.20, QStringLiteral("PieChart"))}};
    t.view = view("DataView1", "RvCustomConnectionCourbe",
                  {viewField("PieChart", FieldType::Graphic, 30, "PieChart")});
    // Only the first validated row is placed, so only one chart is drawn.
    t.rowLimit = 1;
    return t;
}

ReportTemplate alertList()
{
    ReportTemplate t;
    t.name = QStringLiteral("Report_Alerte");
    t.page = QSizeF(8.5, 11.0);
    t.headerAt = QPointF(0.20, 0.24);
    t.footerAt = QPointF(0.28, 10.02);
    t.region = QRectF(0.31, 1.46, 7.88, 8.35);
    t.headerBand = Band{0.32,
                        {param(0.12, 0.08, 1.00, "label1"), param(1.73, 0.08, 1.00, "label2"),
                         param(4.13, 0.08, 1.00, "label3")}};
    // Rows 0.27 in high hold three single-line fields beneath a three-label header band.
    t.detailBand = Band{0.27,
                        {field(0.12, 0.06, 1.55, "Vehicule"), field(1.73, 0.06, 2.30, "Entretien"),
                         field(4.17, 0.06, 3.64, "Comments")}};
    t.view = view("DataView5", "RvCustomConnectionAlertes",
                  {viewField("Vehicule", FieldType::String, 30, "Vehicule"),
                   viewField("Entretien", FieldType::String, 80, "Entretien"),
                   viewField("Comments", FieldType::String, 0, "Comments")});
    return t;
}

}  // namespace

// The templates are built once here; find hands out pointers into m_templates, which nothing shown
// changes after construction.
ReportProject::ReportProject()
    : m_frame(globalPage()), m_templates{fillUpList(), maintenanceList(), summary(), chart(), alertList()}
{
}

const ReportTemplate* ReportProject::find(const QString& name) const
{
    // A linear scan that ignores case; the first match wins, and nullptr comes back when no
    // template has the name.
    for (const ReportTemplate& t : m_templates)
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

}  // namespace kt::report
