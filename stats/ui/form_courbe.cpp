/*
 * Runs the charts window: a chart view, a radio group of five chart kinds, year and vehicle lists,
 * and OK, Print and Help buttons. A change of kind, year or vehicle goes through Type_courbeClick,
 * which stores the vehicle as the last car, then affichage_courbe. That calls drawChart on the
 * view's own chart and shows drawChart's returned text in Label_vide when the chart stays empty.
 * drawChart strips the chart bare, reads the vehicle's records, turns them into line points or
 * bars for the chosen kind, then adds shared category and value axes. chartPicture calls the same
 * drawChart on a chart of its own.
 */
#include "stats/ui/form_courbe.h"

#include "core/app_context.h"
#include "core/ui/window_conventions.h"
#include "core/unit_labels.h"
#include "entries/fill_up_calc.h"
#include "entries/ui/entry_widgets.h"
#include "reference/vehicle_repository.h"
#include "stats/chart_series.h"
#include "stats/stat_repository.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QBarSeries>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPushButton>
#include <QStackedBarSeries>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>

namespace kt {

namespace {

// Per-kind settings filled in the switch of drawChart: chart title, left axis title, legend
// visibility, and the tick step used to count ticks.
struct ChartTexts {
    QString title;
    QString axis;
    bool legend = false;
    double increment = 0.0;  // 0: automatic
};

// Each point's x is its index (0, 1, 2, …), so points are evenly spaced and line up with the
// category labels appended in the same order. The object name is what the legend loop in drawChart
// matches.
QLineSeries* lineSeries(const char* name, const QList<ChartPoint>& points, const QColor& colour)
{
    auto* series = new QLineSeries;
    series->setObjectName(QLatin1String(name));
    series->setColor(colour);
    for (qsizetype i = 0; i < points.size(); ++i)
        series->append(double(i), points[i].value);
    return series;
}

}  // namespace

TForm_courbe::TForm_courbe(AppContext& ctx, QWidget* parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("Form_courbe"));
    setWindowTitle(ctx.tr2(QStringLiteral("Evolution de la consommation de carburant"),
                           QStringLiteral("Fill up usage graphics")));

    auto* chart = new QChart;
    chart->legend()->setAlignment(Qt::AlignBottom);
    Chart_conso = new QChartView(chart, this);
    Chart_conso->setObjectName(QStringLiteral("Chart_conso"));
    Chart_conso->setRenderHint(QPainter::Antialiasing);
    Chart_conso->setMinimumSize(640, 360);
    Label_vide = new QLabel(this);
    Label_vide->setObjectName(QStringLiteral("Label_vide"));
    Label_vide->setAlignment(Qt::AlignCenter);

    const QString v = volumeUnitLabel(ctx.settings.volumeUnit, ctx.english(), false);
    const QString cur = currencyLabel();
    // The captions' order is the order of the indexes that drawChart casts to ChartKind, so a
    // caption moved here changes which chart it draws.
    const QStringList kinds =
        ctx.english() ? QStringList{QStringLiteral("Consumption"), v + QStringLiteral(" Price (") + cur + QLatin1Char(')'),
                                    QStringLiteral("Expenses"), QStringLiteral("Budget headings"),
                                    QStringLiteral("Mileage/Month/Year")}
                      : QStringList{QStringLiteral("Consommation"),
                                    QStringLiteral("Prix du ") + v + QStringLiteral(" (") + cur + QLatin1Char(')'),
                                    QStringLiteral("Dépenses"), QStringLiteral("Répartition par postes"),
                                    QStringLiteral("Kilométrage annuel/mensuel")};
    type_courbe = new RadioGroup(kinds, this);
    type_courbe->setObjectName(QStringLiteral("type_courbe"));
    type_courbe->setTitle(ctx.tr2(QStringLiteral("Afficher :"), QStringLiteral("Display :")));
    type_courbe->setToolTip(ctx.tr2(QStringLiteral("Type de courbe"), QStringLiteral("Kind of graphics")));
    // Index 0 matches the affichage_courbe(0) call made further down, so the radio choice and the
    // first chart agree.
    type_courbe->setItemIndex(0);

    Label_annee = new QLabel(ctx.tr2(QStringLiteral("Année :"), QStringLiteral("Year :")), this);
    Label_annee->setObjectName(QStringLiteral("Label_annee"));
    liste_annee = new QComboBox(this);
    liste_annee->setObjectName(QStringLiteral("liste_annee"));
    liste_annee->setToolTip(ctx.tr2(QStringLiteral("Année des statistiques"), QStringLiteral("Year of statistics")));
    // The first entry carries 0 as its data. drawChart reads currentData as the year, so 0 stands
    // for every year; for example, the distance chart then titles itself per year.
    liste_annee->addItem(ctx.tr2(QStringLiteral("[Toutes]"), QStringLiteral("[All]")), 0);
    for (int year : statYears(ctx.db))
        liste_annee->addItem(QString::number(year), year);
    liste_annee->setCurrentIndex(0);
    Label_annee->setBuddy(liste_annee);

    Label_vehicule = new QLabel(ctx.tr2(QStringLiteral("Véhicule :"), QStringLiteral("Vehicle :")), this);
    Label_vehicule->setObjectName(QStringLiteral("Label_vehicule"));
    liste_vehicule = new QComboBox(this);
    liste_vehicule->setObjectName(QStringLiteral("liste_vehicule"));
    liste_vehicule->setToolTip(ctx.tr2(QStringLiteral("Liste des véhicules"), QStringLiteral("List of vehicles")));
    const QStringList vehicles = readVehicleNames(ctx.db);
    liste_vehicule->addItems(vehicles);
    // With no stored last car, the first vehicle becomes it. The setting itself is written here,
    // before any user choice.
    if (ctx.settings.lastCar.isEmpty() && !vehicles.isEmpty())
        ctx.settings.lastCar = vehicles.first();
    // A last vehicle deleted since selects none: the chart says so rather than show another.
    liste_vehicule->setCurrentIndex(int(vehicles.indexOf(ctx.settings.lastCar)));
    Label_vehicule->setBuddy(liste_vehicule);

    LMDShapeButton1 = new QPushButton(QStringLiteral("&OK"), this);
    LMDShapeButton1->setObjectName(QStringLiteral("LMDShapeButton1"));
    LMDShapeButton1->setToolTip(ctx.tr2(QStringLiteral("Retour au menu"), QStringLiteral("Return to main menu")));
    LMDShapeButton2 = new QPushButton(ctx.tr2(QStringLiteral("&Imprimer"), QStringLiteral("&Print")), this);
    LMDShapeButton2->setObjectName(QStringLiteral("LMDShapeButton2"));
    LMDShapeButton2->setToolTip(ctx.tr2(QStringLiteral("Imprime le rapport"), QStringLiteral("Print reports")));
    LMDShapeButton3 = new QPushButton(ctx.tr2(QStringLiteral("&Aide"), QStringLiteral("&Help")), this);
    LMDShapeButton3->setObjectName(QStringLiteral("LMDShapeButton3"));
    LMDShapeButton3->setToolTip(ctx.tr2(QStringLiteral("Aide"), QStringLiteral("Help")));
    // In a QDialog, push buttons take Enter when focused unless autoDefault is off.
    for (QPushButton* button : {LMDShapeButton1, LMDShapeButton2, LMDShapeButton3})
        button->setAutoDefault(false);

    auto* picks = new QGridLayout;
    picks->addWidget(Label_annee, 0, 0);
    picks->addWidget(liste_annee, 0, 1);
    picks->addWidget(Label_vehicule, 1, 0);
    picks->addWidget(liste_vehicule, 1, 1);
    // The empty stretching third row keeps the two pickers at the top of their column.
    picks->setRowStretch(2, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(LMDShapeButton1);
    buttons->addWidget(LMDShapeButton2);
    buttons->addWidget(LMDShapeButton3);
    buttons->addStretch();
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(type_courbe, 1);
    bottom->addLayout(picks);
    bottom->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Chart_conso, 1);
    layout->addWidget(Label_vide);
    layout->addLayout(bottom);

    connect(type_courbe, &RadioGroup::itemClicked, this, &TForm_courbe::Type_courbeClick);
    // activated fires only on a user's pick, not on setCurrentIndex, so the setup above does not
    // trigger redraws.
    connect(liste_annee, &QComboBox::activated, this, &TForm_courbe::Type_courbeClick);
    connect(liste_vehicule, &QComboBox::activated, this, &TForm_courbe::Type_courbeClick);
    connect(LMDShapeButton1, &QPushButton::clicked, this, &QDialog::accept);
    connect(LMDShapeButton2, &QPushButton::clicked, this, &TForm_courbe::LMDShapeButton2Click);
    const AppSettings* settings = &ctx.settings;
    // The lambda holds a pointer to the settings, so the help call reads them as they are at click
    // time.
    connect(LMDShapeButton3, &QPushButton::clicked, this, [settings] { openHelp(*settings, 9); });

    affichage_courbe(0);

    WindowOptions options;
    options.helpContext = 9;
    options.onOk = [this] { accept(); };
    applyWindowConventions(*this, ctx, options);
}

void TForm_courbe::Type_courbeClick()
{
    // With no vehicle selected, the stored last car is left as it was.
    if (liste_vehicule->currentIndex() >= 0)
        m_ctx.settings.lastCar = liste_vehicule->currentText();
    // A radio group with nothing checked gives a negative index, which is clamped to the first
    // kind.
    affichage_courbe(std::max(0, type_courbe->itemIndex()));
}

void TForm_courbe::affichage_courbe(int kind)
{
    // An empty returned string means the chart was drawn, so Label_vide hides. Any other text is
    // shown under the chart.
    const QString empty = drawChart(*Chart_conso->chart(), kind);
    Label_vide->setText(empty);
    Label_vide->setVisible(!empty.isEmpty());
}

QString TForm_courbe::drawChart(QChart& target, int kind) const
{
    QChart* chart = &target;
    // removeAllSeries deletes the series, but removeAxis only detaches, so each axis is deleted
    // here. Without this, every redraw would stack more axes on the chart.
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
    // Cleared first so that the early no-vehicle return leaves no title from the previous chart.
    chart->setTitle(QString());

    const bool english = m_ctx.english();
    const QString cur = currencyLabel();
    const QString vs = volumeUnitLabel(m_ctx.settings.volumeUnit, english, true);
    const QString v = volumeUnitLabel(m_ctx.settings.volumeUnit, english, false);
    const QString ds = distanceUnitLabel(m_ctx.settings.distanceUnit, true);
    const QString spent = m_ctx.tr2(QStringLiteral("Montant dépensé ("), QStringLiteral("Expenses (")) + cur +
                          QLatin1Char(')');

    // No vehicle selected: returns before any read, with the chart empty and untitled.
    if (liste_vehicule->currentIndex() < 0)
        return noVehicleText();
    const int year = liste_annee->currentData().toInt();
    const QList<LogbookRecord> records = readVehicleRecords(m_ctx.db, liste_vehicule->currentText());
    const QLocale locale;
    // Only its value 100 is tested below: with 100 the axis reads "vs / 100 ds", otherwise "vs /
    // ds".
    const int factor = consumptionFactor(m_ctx.settings.distanceUnit, m_ctx.settings.volumeUnit);

    ChartTexts texts;
    QStringList labels;
    QList<QAbstractSeries*> series;
    // The kind comes in as an int. A value matching no case leaves series empty, so the no-record
    // text is returned.
    switch (ChartKind(kind)) {
    case ChartKind::Consumption:
    case ChartKind::Price:
    case ChartKind::Distance: {
        QList<ChartPoint> points;
        if (ChartKind(kind) == ChartKind::Consumption) {
            points = consumptionPoints(records, year, factor, locale);
            texts.title = m_ctx.tr2(QStringLiteral("Evolution de la consommation"),
                                    QStringLiteral("Fuel consumption graphic"));
            texts.axis = factor == 100 ? vs + QStringLiteral(" / 100 ") + ds : vs + QStringLiteral(" / ") + ds;
            // Only the consumption chart sets a step, which later drives both the tick count and
            // the one-decimal label format.
            texts.increment = 0.5;
        } else if (ChartKind(kind) == ChartKind::Price) {
            points = pricePoints(records, year, locale);
            texts.title = m_ctx.tr2(QStringLiteral("Evolution du prix de carburant ("), QStringLiteral("Fuel cost (")) +
                          cur + QLatin1Char(')');
            texts.axis = english ? v + QStringLiteral(" price (") + cur + QLatin1Char(')')
                                 : QStringLiteral("Prix du ") + v + QStringLiteral(" (") + cur + QLatin1Char(')');
        } else {
            points = distancePoints(records, year, locale);
            texts.title = year == 0 ? m_ctx.tr2(QStringLiteral("Distances parcourues/an"), QStringLiteral("Mileage/year"))
                                    : m_ctx.tr2(QStringLiteral("Distances parcourues/mois"),
                                                QStringLiteral("Mileage/month"));
            texts.axis = ds;
            // Only the distance and spending charts show a legend.
            texts.legend = true;
        }
        // No points: the switch ends with no series, the title is still set below, and the
        // no-record text is returned.
        if (points.isEmpty())
            break;
        auto* main = lineSeries("Series1", points, QColor(0x1f, 0x4e, 0x99));
        // A line through a single point draws nothing, so the point marker is shown only in that
        // case.
        main->setPointsVisible(points.size() == 1);
        const double average = averageOf(points);
        // The average is drawn as a flat line with one point per main point, all at the same
        // value, so it spans the same categories.
        auto* mean = lineSeries("Series5", QList<ChartPoint>(points.size(), ChartPoint{QString(), average}),
                                QColor(0x2e, 0x9a, 0x3c));
        mean->setName(m_ctx.tr2(QStringLiteral("Moyenne"), QStringLiteral("Average")));
        // With one point, the average shows as a label on that point through @yPoint. With more
        // points, the labels are hidden and the value joins the series name instead, e.g. 6.4
        // becomes "Average : 6.40" in the current locale.
        mean->setPointLabelsVisible(true);
        mean->setPointLabelsFormat(QStringLiteral("@yPoint"));
        if (points.size() > 1) {  // one label on the line is enough
            mean->setPointLabelsVisible(false);
            mean->setName(mean->name() + QStringLiteral(" : ") + locale.toString(average, 'f', 2));
        }
        // Category labels come from the main points, in the same order as their x indexes.
        for (const ChartPoint& p : points)
            labels << p.label;
        series << main << mean;
        break;
    }
    case ChartKind::Spending: {
        const QList<MonthBars> bars = monthlySpending(records, year, locale);
        texts.title = m_ctx.tr2(QStringLiteral("Dépenses / mois ("), QStringLiteral("Expenses / month (")) + cur +
                      QLatin1Char(')');
        texts.axis = spent;
        texts.legend = true;
        if (bars.isEmpty())
            break;
        auto* fuel = new QBarSet(m_ctx.tr2(QStringLiteral("Carburant"), QStringLiteral("Fuel")));
        fuel->setObjectName(QStringLiteral("Series2"));
        fuel->setColor(QColor(0x2e, 0x9a, 0x3c));
        auto* other = new QBarSet(m_ctx.tr2(QStringLiteral("Entretien/Dépenses"), QStringLiteral("Maintenance/Expenses")));
        other->setObjectName(QStringLiteral("Series3"));
        other->setColor(QColor(0xd9, 0x8c, 0x1f));
        // Each month gives one category: its fuel value and other value stack in one bar under its
        // label.
        for (const MonthBars& b : bars) {
            *fuel << b.fuel;
            *other << b.other;
            labels << b.label;
        }
        auto* stacked = new QStackedBarSeries;
        stacked->setObjectName(QStringLiteral("Spending"));
        stacked->append(fuel);
        stacked->append(other);
        series << stacked;
        break;
    }
    case ChartKind::Categories: {
        // One bar per budget heading, each with its heading as the category label.
        const QList<ChartPoint> points = categorySpending(records, year);
        texts.title = m_ctx.tr2(QStringLiteral("Dépenses / Postes ("), QStringLiteral("Expenses / Budget headings (")) +
                      cur + QLatin1Char(')');
        texts.axis = spent;
        if (points.isEmpty())
            break;
        auto* set = new QBarSet(m_ctx.tr2(QStringLiteral("Postes"), QStringLiteral("Budget headings")));
        set->setObjectName(QStringLiteral("Series4"));
        set->setColor(QColor(0x1f, 0x4e, 0x99));
        for (const ChartPoint& p : points) {
            *set << p.value;
            labels << p.label;
        }
        auto* bars = new QBarSeries;
        bars->setObjectName(QStringLiteral("Categories"));
        bars->append(set);
        series << bars;
        break;
    }
    }

    chart->setTitle(texts.title);
    // Reached both for an empty point or bar list and for an unknown kind. The title set just
    // above stays on the empty chart.
    if (series.isEmpty())
        return m_ctx.tr2(QStringLiteral("Aucun enregistrement daté à montrer pour ce véhicule et cette année."),
                         QStringLiteral("No dated record to show for this vehicle and year."));
    auto* bottom = new QBarCategoryAxis;
    bottom->setObjectName(QStringLiteral("BottomAxis"));
    bottom->append(labels);
    // Up to 12 labels (a year of months) lie flat. From 13 on they turn vertical so they do not
    // overlap.
    bottom->setLabelsAngle(labels.size() > 12 ? -90 : 0);
    auto* left = new QValueAxis;
    left->setObjectName(QStringLiteral("LeftAxis"));
    left->setTitleText(texts.axis);
    left->setTruncateLabels(false);
    chart->addAxis(bottom, Qt::AlignBottom);
    chart->addAxis(left, Qt::AlignLeft);
    // A series must be in the chart before attachAxis can tie it to axes already added there.
    for (QAbstractSeries* s : series) {
        chart->addSeries(s);
        s->attachAxis(bottom);
        s->attachAxis(left);
    }
    left->setLabelFormat(texts.increment > 0 ? QStringLiteral("%.1f") : QStringLiteral("%g"));
    // The range is rounded to nice numbers first. A positive minimum is then pulled down to 0 so
    // lines and bars start at zero, while a negative minimum is kept.
    left->applyNiceNumbers();
    if (left->min() > 0)
        left->setMin(0);
    // Ticks land on the step: a 0–8 range with a 0.5 step gives 8 / 0.5 + 1 = 17 ticks. The count
    // is clamped to 2–21, so a 0–12 range gets 21 ticks instead of 25 and the step stops being
    // 0.5.
    if (texts.increment > 0)
        left->setTickCount(std::clamp(int((left->max() - left->min()) / texts.increment) + 1, 2, 21));
    chart->legend()->setVisible(texts.legend);
    // The main curve keeps out of the legend.
    for (QLegendMarker* marker : chart->legend()->markers())
        if (marker->series()->objectName() == QLatin1String("Series1"))
            marker->setVisible(false);
    return {};
}

// Shared by drawChart and the print command so the screen and the message say the same.
QString TForm_courbe::noVehicleText() const
{
    return m_ctx.tr2(QStringLiteral("Aucun véhicule choisi : choisissez-en un dans la liste."),
                     QStringLiteral("No vehicle chosen: pick one in the list."));
}

}  // namespace kt
