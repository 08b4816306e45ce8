/*
 * Runs the statistics window: a seven-column list with one row per vehicle, and a radio group
 * choosing which of four statistics fills the columns. The constructor sets the column widths
 * before the first affiche and sizes the list to their sum. affiche rebuilds every row for the
 * current year whenever the choice changes. Widths come from the layout stored under kLayoutKey,
 * and OK writes the current widths back under that same key before closing.
 */
#include "stats/ui/form_rapport.h"

#include "core/app_context.h"
#include "core/settings_loader.h"
#include "core/ui/window_conventions.h"
#include "entries/fill_up_calc.h"
#include "entries/ui/entry_widgets.h"
#include "reference/vehicle_repository.h"
#include "stats/stat_lines.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kt {

namespace {

// The same key is read by applyColumnWidths and written by LMDShapeButton1Click, so saved widths
// come back on the next opening.
const QString kLayoutKey = QStringLiteral("List_Report");
// Loops index the header titles, the built-in widths and the stored widths up to this count, so
// each of those lists must hold seven entries.
constexpr int kColumnCount = 7;

}  // namespace

TForm_rapport::TForm_rapport(AppContext& ctx, QWidget* parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("Form_rapport"));
    setWindowTitle(ctx.tr2(QStringLiteral("Statistiques sur la consommation"), QStringLiteral("Fuel usage statistics")));

    liste_vehicule = new QTreeWidget(this);
    liste_vehicule->setObjectName(QStringLiteral("liste_vehicule"));
    liste_vehicule->setColumnCount(kColumnCount);
    liste_vehicule->setHeaderLabels(reportHeaders(ctx.english()));
    // Column 0 keeps the default left alignment, while columns 1–6 are right-aligned like their
    // cells in affiche.
    for (int column = 1; column < kColumnCount; ++column)
        liste_vehicule->headerItem()->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    liste_vehicule->setRootIsDecorated(false);
    liste_vehicule->setUniformRowHeights(true);
    liste_vehicule->header()->setStretchLastSection(false);
    liste_vehicule->setToolTip(ctx.tr2(QStringLiteral("Liste des véhicules"), QStringLiteral("List of Vehicles")));
    if (ctx.settings.scale) {
        // Row height is scaled from a base of 16 px by the screen width, only when scaling is on.
        const int rowHeight = screenScale(ctx.screen.width, 16);
        liste_vehicule->setStyleSheet(QStringLiteral("QTreeView::item { height: %1px; }").arg(rowHeight));
    }

    QStringList captions;
    // Caption i belongs to ReportStatistic(i), the same cast affiche applies to the checked radio
    // index.
    for (int i = 0; i < 4; ++i)
        captions << reportStatisticCaption(ReportStatistic(i), ctx.settings.distanceUnit, ctx.settings.volumeUnit,
                                           ctx.english(), currencyLabel());
    type_liste = new RadioGroup(captions, this);
    type_liste->setObjectName(QStringLiteral("type_liste"));
    type_liste->setTitle(ctx.tr2(QStringLiteral("Affiche :"), QStringLiteral("Stats :")));
    type_liste->setToolTip(ctx.tr2(QStringLiteral("Type de statistiques"), QStringLiteral("Type of statistics")));
    type_liste->setItemIndex(0);

    LMDShapeButton1 = new QPushButton(QStringLiteral("&OK"), this);
    LMDShapeButton1->setObjectName(QStringLiteral("LMDShapeButton1"));
    LMDShapeButton1->setToolTip(ctx.tr2(QStringLiteral("Retour au menu"), QStringLiteral("Return to main menu")));
    LMDShapeButton3 = new QPushButton(ctx.tr2(QStringLiteral("&Aide"), QStringLiteral("&Help")), this);
    LMDShapeButton3->setObjectName(QStringLiteral("LMDShapeButton3"));
    LMDShapeButton3->setToolTip(ctx.tr2(QStringLiteral("Aide"), QStringLiteral("Help")));
    for (QPushButton* button : {LMDShapeButton1, LMDShapeButton3})
        button->setAutoDefault(false);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(LMDShapeButton1);
    buttons->addWidget(LMDShapeButton3);
    buttons->addStretch();
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(type_liste, 1);
    bottom->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(liste_vehicule, 1);
    layout->addLayout(bottom);

    connect(type_liste, &RadioGroup::itemClicked, this, [this] { affiche(); });
    connect(LMDShapeButton1, &QPushButton::clicked, this, &TForm_rapport::LMDShapeButton1Click);
    const AppSettings* settings = &ctx.settings;
    connect(LMDShapeButton3, &QPushButton::clicked, this, [settings] { openHelp(*settings, 16); });

    applyColumnWidths();
    int width = 0;
    for (int column = 0; column < kColumnCount; ++column)
        width += liste_vehicule->header()->sectionSize(column);
    // The list is never narrower than all its columns. With the unscaled widths (120 + 6 × 50 =
    // 420) and a frame width of 1, the minimum is 420 + 2 + 4 = 426 px.
    liste_vehicule->setMinimumWidth(width + 2 * liste_vehicule->frameWidth() + 4);
    affiche();

    WindowOptions options;
    options.helpContext = 16;
    options.onOk = [this] { LMDShapeButton1Click(); };
    applyWindowConventions(*this, ctx, options);
}

void TForm_rapport::applyColumnWidths()
{
    // Unscaled defaults: 120 px for the first column and 50 px for each figure column.
    QList<int> builtIn{120, 50, 50, 50, 50, 50, 50};
    if (m_ctx.settings.scale) {
        for (int& width : builtIn)
            width = screenScale(m_ctx.screen.width, width);
    }
    // A header is never narrower than its title.
    const QStringList titles = reportHeaders(m_ctx.english());
    const QFontMetrics metrics(liste_vehicule->header()->font());
    for (int column = 0; column < kColumnCount; ++column)
        builtIn[column] = std::max(builtIn[column], metrics.horizontalAdvance(titles[column]) + 16);
    // The built-in widths are handed to readListLayout alongside the stored layout's key.
    const QList<int> widths = readListLayout(m_ctx.store, kLayoutKey, builtIn);
    for (int column = 0; column < kColumnCount; ++column)
        liste_vehicule->header()->resizeSection(column, widths[column]);
}

void TForm_rapport::affiche()
{
    liste_vehicule->clear();
    // With nothing checked, the first statistic is used.
    const auto statistic = ReportStatistic(std::max(0, type_liste->itemIndex()));
    const int factor = consumptionFactor(m_ctx.settings.distanceUnit, m_ctx.settings.volumeUnit);
    const QLocale locale;
    QList<QTreeWidgetItem*> items;
    for (const ReportLine& line :
         readReportLines(m_ctx.db, readVehicleNames(m_ctx.db), statistic, m_ctx.today().year(), factor)) {
        auto* item = new QTreeWidgetItem(reportColumns(line, statistic, locale));
        for (int column = 1; column < kColumnCount; ++column) {
            // Surrounding spaces are dropped so that right alignment lines up the figures.
            item->setText(column, item->text(column).trimmed());
            item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
        }
        items << item;
    }
    // Adding the rows in one call fills the list at once rather than row by row.
    liste_vehicule->addTopLevelItems(items);
}

void TForm_rapport::LMDShapeButton1Click()
{
    QList<int> widths;
    for (int column = 0; column < kColumnCount; ++column)
        widths << liste_vehicule->header()->sectionSize(column);
    // The widths are saved with the current headers, in column order, under the key read back by
    // applyColumnWidths.
    writeListLayout(m_ctx.store, kLayoutKey, reportHeaders(m_ctx.english()), widths);
    accept();
}

}  // namespace kt
