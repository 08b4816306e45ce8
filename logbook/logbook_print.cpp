/*
 * Feeds the two printed logbook reports. printLogbook creates a report for each template the kind
 * filter allows, sets its fixed heading labels, and attaches a FillUpConnection or
 * MaintenanceConnection. Each connection reads the record at m_index: open sets the index to the
 * last record, next lowers it by one, and eof turns true below 0, so rows come by increasing
 * odometer. validateRow keeps only the connection's own kinds. Each next also rewrites the total
 * labels from the running sums that getRow updates, and first resets those sums.
 */
#include "logbook/logbook_print.h"

#include "entries/fill_up_calc.h"
#include "entries/fill_up_texts.h"
#include "logbook/consumption_walk.h"
#include "logbook/list_rows.h"
#include "platform/report/report_project.h"

namespace kt {

namespace {

using report::Column;
using report::FieldType;

// The same single-character fallback to '.' that the list formatter uses.
QChar decimalPoint(const QLocale& locale)
{
    const QString point = locale.decimalPoint();
    return point.size() == 1 ? point.front() : QLatin1Char('.');
}

// The French text comes first, then the English one; every caller passes them in that order.
QString pick(bool english, const char* french, const char* inEnglish)
{
    return QString::fromUtf8(english ? inEnglish : french);
}

// Joins the title, the year text and a carriage return, then the vehicle name in parentheses.
QString title(const LogbookPrintSetup& s, const char* french, const char* english)
{
    return s.english ? QString::fromUtf8(english) + s.yearText + QStringLiteral("\r (vehicle : ") + s.vehicle
                           + QLatin1Char(')')
                     : QString::fromUtf8(french) + s.yearText + QStringLiteral("\r (véhicule : ") + s.vehicle
                           + QLatin1Char(')');
}

// The French heading depends on the singular distance label: "Km" gives "Kilométrage", and any
// other label gives "Odomètre".
QString odometerTitle(const LogbookPrintSetup& s)
{
    if (s.english)
        return QStringLiteral("Odometer");
    return distanceUnitLabel(s.distance, false) == QLatin1String("Km") ? QStringLiteral("Kilométrage")
                                                                       : QStringLiteral("Odomètre");
}

// Two decimals padded to width 8, followed by a space and the locale's currency symbol.
QString amountText(double amount, const LogbookPrintSetup& s)
{
    return fixedFigure(amount, 2, 8, decimalPoint(s.locale)) + QLatin1Char(' ') + s.locale.currencySymbol();
}

}  // namespace

// Keeps references to records, setup and params, so all three must outlive the connection.
// m_factor is declared before m_walk, so it is already set when m_walk is built from it.
FillUpConnection::FillUpConnection(const QList<LogbookRecord>& records, const LogbookPrintSetup& setup,
                                   report::ReportParams& params)
    : m_records(records),
      m_setup(setup),
      m_params(params),
      m_point(decimalPoint(setup.locale)),
      m_factor(consumptionFactor(setup.distance, setup.volume)),
      m_walk(m_factor)
{
}

// With an empty list the index is -1, so eof holds at once.
void FillUpConnection::open() { m_index = m_records.size() - 1; }

// These ten columns follow the default ones, in the same order getRow writes its values after the
// leading "-".
QList<Column> FillUpConnection::columns()
{
    QList<Column> columns = defaultColumns();
    columns << Column{QStringLiteral("DatePlein"), FieldType::Date, 30, QStringLiteral("Date plein"),
                      QStringLiteral("Date Plein")}
            << Column{QStringLiteral("KmPlein"), FieldType::Integer, 8, QStringLiteral("Kilometrage plein"),
                      QStringLiteral("Kilometrage Plein")}
            << Column{QStringLiteral("PrixPlein"), FieldType::Float, 20, QStringLiteral("Prix du litre plein"),
                      QStringLiteral("Prix du litre Plein")}
            << Column{QStringLiteral("NblitrePlein"), FieldType::Float, 20, QStringLiteral("Nombre litres plein"),
                      QStringLiteral("Nombre litres Plein")}
            << Column{QStringLiteral("MontantPlein"), FieldType::Float, 20, QStringLiteral("Montant plein"),
                      QStringLiteral("Montant Plein")}
            << Column{QStringLiteral("ConsoPlein"), FieldType::String, 30, QStringLiteral("Consommation plein"),
                      QStringLiteral("Consommation Plein")}
            << Column{QStringLiteral("ParcouruPlein"), FieldType::Integer, 8, QStringLiteral("Kms parcourus plein"),
                      QStringLiteral("Kms parcourus plein")}
            << Column{QStringLiteral("TypePlein"), FieldType::String, 50, QStringLiteral("Type parcours"),
                      QStringLiteral("Type parcours")}
            << Column{QStringLiteral("ChauffeurPlein"), FieldType::String, 50, QStringLiteral("Chauffeur plein"),
                      QStringLiteral("Chauffeur Plein")}
            << Column{QStringLiteral("LieuPlein"), FieldType::String, 80, QStringLiteral("Lieu plein"),
                      QStringLiteral("Lieu Plein")};
    return columns;
}

// Resets the walk and all totals so that each pass starts fresh. The index is not touched here;
// open sets it.
void FillUpConnection::first()
{
    m_walk = ConsumptionWalk(m_factor);
    m_count = 0;
    m_distance = 0;
    m_sum = 0.0;
    m_amount = 0.0;
}

// Only fill-ups (kind 1) become rows here.
bool FillUpConnection::validateRow() { return m_records[m_index].kind == 1; }

void FillUpConnection::getRow(report::RowWriter& row)
{
    const LogbookRecord& r = m_records[m_index];
    // A missing reading is used as 0 and a missing volume as 0.0, both for the walk and on the
    // printed row.
    const qint64 k = r.odometer.value_or(0);
    const double litres = r.volume.value_or(0.0);
    QString consumption;
    qint64 distance = 0;
    if (!isFullTank(r.vidange)) {
        consumption = pick(m_setup.english, "Plein incomplet", "Incompleted fill up");
        // The partial volume joins the interval that the next full tank closes.
        m_walk.partial(litres);
    } else if (startsAfterMissed(r.vidange)) {
        // Nothing counted: the interval held a fill-up that was never recorded.
        // The list's English words would run into the next column of the page.
        consumption = pick(m_setup.english, "Plein après oubli", "After a missed fill-up");
        // Both the reading and the pending partial volumes start over, and no consumption or
        // distance is counted.
        m_walk.restart(k);
    } else {
        if (!m_walk.started()) {
            consumption = pick(m_setup.english, "Premier plein", "First fill up");
        } else if (m_walk.distanceTo(k) != 0) {
            distance = m_walk.distanceTo(k);
            // The average label is the mean of these per-tank figures. For example, tanks at 5 and
            // 7 average 6, whatever their distances.
            const double c = m_walk.consumption(k, litres);
            m_sum += c;
            m_distance += distance;
            ++m_count;
            consumption = fixedFigure(c, 2, 8, m_point, true);
        } else {
            consumption = fixedFigure(0.0, 2, 8, m_point, true);
        }
        // Runs for the first full tank as well, so its reading starts the first interval.
        m_walk.fullTank(k);
    }
    // Every fill-up adds to the fuel total, partial ones and those after a missed fill-up
    // included.
    m_amount += r.amount.value_or(0.0);

    row.writeString(QStringLiteral("-"));
    // A record without a date prints the setup's date for today.
    row.writeDate(r.date.isValid() ? r.date : m_setup.today);
    row.writeInteger(k);
    row.writeFloat(r.price.value_or(0.0));
    row.writeFloat(litres);
    row.writeFloat(r.amount.value_or(0.0));
    row.writeString(consumption);
    // Stays 0 for partial fill-ups, first fill-ups, full tanks after a missed fill-up and
    // zero-distance intervals.
    row.writeInteger(distance);
    row.writeString(r.routeKind);
    row.writeString(r.driver);
    row.writeString(r.place);
}

void FillUpConnection::next()
{
    // The labels are rebuilt after each step, so the last values set are the totals over all
    // fill-ups read.
    --m_index;
    const bool en = m_setup.english;
    const QString volumes = volumeUnitLabel(m_setup.volume, en, true);
    const QString distances = distanceUnitLabel(m_setup.distance, true);
    const QString units = m_factor == 100
                              ? QLatin1Char(' ') + volumes + QStringLiteral("/100 ") + distances
                              : QLatin1Char(' ') + volumes + QLatin1Char('/') + distanceUnitLabel(m_setup.distance, false);
    // With no consumption counted, the text is ". " followed by the units without their leading
    // space.
    const QString average = m_count > 0 ? fixedFigure(m_sum / m_count, 2, 8, m_point).trimmed() + units
                                        : QStringLiteral(". ") + units.mid(1);
    m_params.set(QStringLiteral("label10"),
                 pick(en, "Total des dépenses en carburants : ", "Total Fuel cost : ") + amountText(m_amount, m_setup));
    m_params.set(QStringLiteral("label11"), pick(en, "Consommation moyenne : ", "Average consumption : ") + average);
    // The English label uses the distance unit's plural label, while the French one always says
    // kilomètres.
    m_params.set(QStringLiteral("label12"), en ? QStringLiteral("Number of ") + distances + QStringLiteral(" done  :")
                                                     + QString::number(m_distance)
                                               : QStringLiteral("Nombre de kilomètres parcourus : ")
                                                     + QString::number(m_distance));
}

// Keeps references to records, setup and params, so all three must outlive the connection.
MaintenanceConnection::MaintenanceConnection(const QList<LogbookRecord>& records, const LogbookPrintSetup& setup,
                                             report::ReportParams& params)
    : m_records(records), m_setup(setup), m_params(params)
{
}

// Starts at the last record, the lowest odometer; an empty list gives -1 and eof at once.
void MaintenanceConnection::open() { m_index = m_records.size() - 1; }

QList<Column> MaintenanceConnection::columns()
{
    QList<Column> columns = defaultColumns();
    columns << Column{QStringLiteral("DateEntretien"), FieldType::Date, 30, QStringLiteral("Date entretien"),
                      QStringLiteral("Date entretien")}
            << Column{QStringLiteral("KmEntretien"), FieldType::Integer, 8, QStringLiteral("Kilometrage entretien"),
                      QStringLiteral("Kilometrage entretien")}
            << Column{QStringLiteral("Entretien"), FieldType::String, 80, QStringLiteral("Entretien"),
                      QStringLiteral("Entretien")}
            << Column{QStringLiteral("MontantEntretien"), FieldType::Float, 20, QStringLiteral("Montant entretien"),
                      QStringLiteral("Montant entretien")}
            << Column{QStringLiteral("DetailEntretien"), FieldType::String, 200, QStringLiteral("Detail plein"),
                      QStringLiteral("Detail entretien")};
    return columns;
}

// Kinds 2 and up: maintenance and expenses.
bool MaintenanceConnection::validateRow() { return m_records[m_index].kind >= 2; }

void MaintenanceConnection::getRow(report::RowWriter& row)
{
    const LogbookRecord& r = m_records[m_index];
    QString description;
    // A maintenance record without an oil change gets an empty description; its comment still
    // prints in the last column.
    if (r.kind == 2 && r.vidange != 0)
        description = maintenanceDescription(r, m_setup.english);
    else if (r.kind == 3)
        description = (pick(m_setup.english, "Dépense : (", "Expense : (") + r.category + QLatin1Char(')')).trimmed();
    // Accumulates for every record read, which next then shows in label5.
    m_amount += r.amount.value_or(0.0);

    row.writeString(QStringLiteral("-"));
    row.writeDate(r.date.isValid() ? r.date : m_setup.today);
    row.writeInteger(r.odometer.value_or(0));
    row.writeString(description);
    row.writeFloat(r.amount.value_or(0.0));
    row.writeString(r.comment);
}

void MaintenanceConnection::next()
{
    // Moves to the next record and sets label5 to the running total.
    --m_index;
    m_params.set(QStringLiteral("label5"), pick(m_setup.english, "Total des dépenses en entretien : ",
                                                "Total expenses cost : ")
                                               + amountText(m_amount, m_setup));
}

// Sets the column headings label1 to label9; FillUpConnection::next fills label10 to label12.
void setFillUpParams(report::ReportParams& params, const LogbookPrintSetup& s)
{
    const bool en = s.english;
    const QString v = volumeUnitLabel(s.volume, en, false);
    const QString vs = volumeUnitLabel(s.volume, en, true);
    params.set(QStringLiteral("imp_titre"), title(s, "Liste des pleins - Année : ", "Fill ups list - Year :"));
    params.set(QStringLiteral("label1"), QStringLiteral("Date"));
    params.set(QStringLiteral("label2"), odometerTitle(s));
    params.set(QStringLiteral("label3"), en ? v + QStringLiteral(" cost") : QStringLiteral("Prix du ") + v);
    params.set(QStringLiteral("label4"), QStringLiteral("# ") + vs);
    params.set(QStringLiteral("label5"), pick(en, "Montant plein", "Fill up cost"));
    params.set(QStringLiteral("label6"), pick(en, "Consommation", "Consumption"));
    params.set(QStringLiteral("label7"), pick(en, "Parcourus", "Done"));
    params.set(QStringLiteral("label8"), QStringLiteral("Type"));
    params.set(QStringLiteral("label9"), pick(en, "Chauffeur", "Driver"));
}

// label5 is left to MaintenanceConnection::next, which fills it with the total.
void setMaintenanceParams(report::ReportParams& params, const LogbookPrintSetup& s)
{
    const bool en = s.english;
    params.set(QStringLiteral("imp_titre"), title(s, "Liste des entretiens - Année : ", "Expenses list - Year :"));
    params.set(QStringLiteral("label1"), QStringLiteral("Date"));
    params.set(QStringLiteral("label2"), odometerTitle(s));
    params.set(QStringLiteral("label3"), pick(en, "Commentaire", "Comment"));
    params.set(QStringLiteral("label4"), pick(en, "Montant", "cost"));
}

// Each report and its connection live only inside their block, and the connection is passed by
// address. output must therefore finish with the report before it returns.
void printLogbook(const QList<LogbookRecord>& records, const LogbookPrintSetup& setup,
                  const report::RenderOptions& options, const std::function<void(report::Report&)>& output)
{
    if (records.isEmpty())
        return;
    const report::ReportProject project;
    // All prints both reports, FillUps prints only the fill-up list, and MaintenanceAndExpenses
    // prints only the maintenance list.
    if (setup.filter != KindFilter::MaintenanceAndExpenses) {
        // If the project has no template of this name, that report is skipped without notice.
        if (const report::ReportTemplate* t = project.find(QStringLiteral("Report_plein"))) {
            report::Report report(project.frame(), *t, options);
            setFillUpParams(report.params(), setup);
            FillUpConnection connection(records, setup, report.params());
            report.setConnection(QStringLiteral("RvCustomConnectionPlein"), &connection);
            output(report);
        }
    }
    if (setup.filter != KindFilter::FillUps) {
        if (const report::ReportTemplate* t = project.find(QStringLiteral("Report_entretien"))) {
            report::Report report(project.frame(), *t, options);
            setMaintenanceParams(report.params(), setup);
            MaintenanceConnection connection(records, setup, report.params());
            report.setConnection(QStringLiteral("RvCustomConnectionEntretien"), &connection);
            output(report);
        }
    }
}

}  // namespace kt
