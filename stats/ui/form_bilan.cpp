/*
 * Shows the yearly summary window. Year and month boxes and a two-way choice select what affiche
 * lists: one row per vehicle from readSummaries. Each change of year, month or choice rebuilds the
 * headers and the rows from the database. Column widths start from scaled built-in values widened
 * to fit their titles, pass through the stored layout, and are written back when OK closes the
 * window.
 */
#include "stats/ui/form_bilan.h"

#include "core/app_context.h"
#include "core/settings_loader.h"
#include "core/ui/window_conventions.h"
#include "entries/fill_up_calc.h"
#include "entries/ui/entry_widgets.h"
#include "reference/vehicle_repository.h"
#include "stats/stat_lines.h"
#include "stats/stat_repository.h"

#include <QComboBox>
#include <QGridLayout>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kt {

namespace {

// The key the column widths are read and written under.
const QString kLayoutKey = QStringLiteral("List_Bilan");
// Six columns, matching the six built-in widths; headers and row texts are read for exactly these
// six indices.
constexpr int kColumnCount = 6;

}  // namespace

TForm_bilan::TForm_bilan(AppContext& ctx, QWidget* parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("Form_bilan"));
    setWindowTitle(ctx.tr2(QStringLiteral("Bilan annuel"), QStringLiteral("Reports")));

    // These two labels and hints are French in both languages.
    Label_annee = new QLabel(QStringLiteral("Année :"), this);
    Label_annee->setObjectName(QStringLiteral("Label_annee"));
    liste_annee = new QComboBox(this);
    liste_annee->setObjectName(QStringLiteral("liste_annee"));
    liste_annee->setToolTip(QStringLiteral("Année du bilan"));
    // Year 0, meaning every year, comes first, then the most recent years; each item keeps its
    // year as data for affiche.
    for (int year : QList<int>{0} + statYears(ctx.db))
        liste_annee->addItem(summaryYearItem(year, ctx.english()), year);
    liste_annee->setCurrentIndex(0);
    Label_annee->setBuddy(liste_annee);

    Label_mois = new QLabel(QStringLiteral("Mois :"), this);
    Label_mois->setObjectName(QStringLiteral("Label_mois"));
    liste_mois = new QComboBox(this);
    liste_mois->setObjectName(QStringLiteral("liste_mois"));
    liste_mois->setToolTip(QStringLiteral("Mois du bilan"));
    // A month's item index is its period month, with 0 as the first item.
    liste_mois->addItems(summaryMonthItems(ctx.english()));
    liste_mois->setCurrentIndex(0);
    Label_mois->setBuddy(liste_mois);

    QStringList captions;
    // Only the first two choices are offered; the index of the clicked button is read back as the
    // SummaryChoice.
    for (int i = 0; i < 2; ++i)
        captions << summaryChoiceCaption(SummaryChoice(i), ctx.settings.distanceUnit, ctx.settings.volumeUnit,
                                         ctx.english(), currencyLabel());
    type_liste = new RadioGroup(captions, this);
    type_liste->setObjectName(QStringLiteral("type_liste"));
    type_liste->setTitle(ctx.tr2(QStringLiteral("Affiche :"), QStringLiteral("Stats :")));
    type_liste->setToolTip(ctx.tr2(QStringLiteral("Type de statistiques"), QStringLiteral("Type of statistics")));
    type_liste->setItemIndex(0);

    liste_vehicule = new QTreeWidget(this);
    liste_vehicule->setObjectName(QStringLiteral("liste_vehicule"));
    liste_vehicule->setColumnCount(kColumnCount);
    // Every column except the name is right-aligned, as the rows are in affiche.
    for (int column = 1; column < kColumnCount; ++column)
        liste_vehicule->headerItem()->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    liste_vehicule->setRootIsDecorated(false);
    liste_vehicule->setUniformRowHeights(true);
    liste_vehicule->header()->setStretchLastSection(false);
    liste_vehicule->setToolTip(ctx.tr2(QStringLiteral("Liste des véhicules"), QStringLiteral("List of Vehicles")));
    // With scaling on, the row height grows with the screen width through screenScale.
    if (ctx.settings.scale) {
        const int rowHeight = screenScale(ctx.screen.width, 16);
        liste_vehicule->setStyleSheet(QStringLiteral("QTreeView::item { height: %1px; }").arg(rowHeight));
    }

    LMDShapeButton1 = new QPushButton(QStringLiteral("&OK"), this);
    LMDShapeButton1->setObjectName(QStringLiteral("LMDShapeButton1"));
    LMDShapeButton1->setToolTip(ctx.tr2(QStringLiteral("Retour au menu"), QStringLiteral("Return to main menu")));
    LMDShapeButton2 = new QPushButton(ctx.tr2(QStringLiteral("&Imprimer"), QStringLiteral("&Print")), this);
    LMDShapeButton2->setObjectName(QStringLiteral("LMDShapeButton2"));
    LMDShapeButton2->setToolTip(ctx.tr2(QStringLiteral("Imprime le rapport"), QStringLiteral("Print reports")));
    LMDShapeButton3 = new QPushButton(ctx.tr2(QStringLiteral("&Aide"), QStringLiteral("&Help")), this);
    LMDShapeButton3->setObjectName(QStringLiteral("LMDShapeButton3"));
    LMDShapeButton3->setToolTip(ctx.tr2(QStringLiteral("Aide"), QStringLiteral("Help")));
    // Focus alone never turns one of these buttons into the dialog's default button.
    for (QPushButton* button : {LMDShapeButton1, LMDShapeButton2, LMDShapeButton3})
        button->setAutoDefault(false);

    auto* filters = new QGridLayout;
    filters->addWidget(Label_annee, 0, 0);
    filters->addWidget(liste_annee, 0, 1);
    filters->addWidget(Label_mois, 1, 0);
    filters->addWidget(liste_mois, 1, 1);
    filters->setRowStretch(2, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(LMDShapeButton1);
    buttons->addWidget(LMDShapeButton2);
    buttons->addWidget(LMDShapeButton3);
    buttons->addStretch();
    auto* top = new QHBoxLayout;
    top->addLayout(filters);
    top->addWidget(type_liste, 1);
    top->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(liste_vehicule, 1);

    // activated fires on the user's choice only, so setting indexes in code does not reload the
    // list.
    connect(liste_annee, &QComboBox::activated, this, [this] { affiche(); });
    connect(liste_mois, &QComboBox::activated, this, [this] { affiche(); });
    connect(type_liste, &RadioGroup::itemClicked, this, [this] { affiche(); });
    connect(LMDShapeButton1, &QPushButton::clicked, this, &TForm_bilan::LMDShapeButton1Click);
    connect(LMDShapeButton2, &QPushButton::clicked, this, &TForm_bilan::LMDShapeButton2Click);
    const AppSettings* settings = &ctx.settings;
    connect(LMDShapeButton3, &QPushButton::clicked, this, [settings] { openHelp(*settings, 3); });

    liste_vehicule->setHeaderLabels(currentHeaders());
    applyColumnWidths();
    int width = 0;
    // The minimum width holds every column, the frame on both sides and a small margin.
    for (int column = 0; column < kColumnCount; ++column)
        width += liste_vehicule->header()->sectionSize(column);
    liste_vehicule->setMinimumWidth(width + 2 * liste_vehicule->frameWidth() + 4);
    // Fills the list once the headers and widths are in place.
    affiche();

    WindowOptions options;
    options.helpContext = 3;
    // The conventions' OK takes the same path as the OK button, so the widths are saved either
    // way.
    options.onOk = [this] { LMDShapeButton1Click(); };
    applyWindowConventions(*this, ctx, options);
}

QStringList TForm_bilan::currentHeaders() const
{
    // A negative item index, with no button chosen, is clamped to the first choice.
    return summaryHeaders(SummaryChoice(std::max(0, type_liste->itemIndex())), m_ctx.settings.distanceUnit,
                          m_ctx.settings.volumeUnit, m_ctx.english());
}

void TForm_bilan::applyColumnWidths()
{
    QList<int> builtIn{120, 80, 80, 80, 80, 80};
    // The built-in widths scale with the screen only when scaling is on.
    if (m_ctx.settings.scale) {
        for (int& width : builtIn)
            width = screenScale(m_ctx.screen.width, width);
    }
    // A header is never narrower than its title.
    const QStringList titles = currentHeaders();
    const QFontMetrics metrics(liste_vehicule->header()->font());
    for (int column = 0; column < kColumnCount; ++column)
        builtIn[column] = std::max(builtIn[column], metrics.horizontalAdvance(titles[column]) + 16);
    // readListLayout is given the built-in widths along with the key, and the widths it returns
    // are applied as they stand.
    const QList<int> widths = readListLayout(m_ctx.store, kLayoutKey, builtIn);
    for (int column = 0; column < kColumnCount; ++column)
        liste_vehicule->header()->resizeSection(column, widths[column]);
}

void TForm_bilan::affiche()
{
    // Clearing deletes the previous rows before the new query.
    liste_vehicule->clear();
    const auto choice = SummaryChoice(std::max(0, type_liste->itemIndex()));
    const QStringList headers = currentHeaders();
    for (int column = 0; column < kColumnCount; ++column)
        liste_vehicule->headerItem()->setText(column, headers[column]);

    SummaryPeriod period;
    // The year comes from the item data, 0 for every year; the month comes from the item index, 0
    // for every month.
    period.year = liste_annee->currentData().toInt();
    period.month = std::max(0, liste_mois->currentIndex());
    const int factor = consumptionFactor(m_ctx.settings.distanceUnit, m_ctx.settings.volumeUnit);
    // The default locale supplies the decimal mark of the figures.
    const QLocale locale;
    QList<QTreeWidgetItem*> items;
    // Rows come in reverse table order, as the window shows them.
    for (const SummaryFigures& figures : readSummaries(m_ctx.db, readVehicleNames(m_ctx.db), period, factor)) {
        auto* item = new QTreeWidgetItem(summaryColumns(figures, choice, locale));
        for (int column = 1; column < kColumnCount; ++column) {
            // Figures arrive padded to ten characters; once trimmed, the right alignment places
            // them.
            item->setText(column, item->text(column).trimmed());
            item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
        }
        items << item;
    }
    liste_vehicule->addTopLevelItems(items);
}

void TForm_bilan::LMDShapeButton1Click()
{
    QList<int> widths;
    for (int column = 0; column < kColumnCount; ++column)
        widths << liste_vehicule->header()->sectionSize(column);
    // The current headers are stored together with the widths before the window closes.
    writeListLayout(m_ctx.store, kLayoutKey, currentHeaders(), widths);
    accept();
}

}  // namespace kt
