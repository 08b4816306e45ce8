/*
 * Builds and runs the reminder list window. Two radio groups choose the display mode and the
 * subject filter, and affiche reloads the tree from the database when either is clicked and after
 * every action. The loaded reminders stay in m_listed in line order, so a selected line maps back
 * to its ListedAlert by index. Actions on the stored row first look it up by displayed name and
 * subject. Database errors become messages rather than escaping. Column widths come from the
 * stored layout at start and are written back only when OK closes the window.
 */
#include "alerts/ui/form_alerte.h"

#include "alerts/alert_editing.h"
#include "alerts/alert_messages.h"
#include "alerts/alert_print.h"
#include "alerts/alert_report.h"
#include "alerts/ui/form_newalerte.h"
#include "alerts/ui/form_zoomalerte.h"
#include "core/app_context.h"
#include "core/default_names.h"
#include "core/error_messages.h"
#include "core/report_options.h"
#include "core/settings_loader.h"
#include "core/ui/guarded_write.h"
#include "core/ui/report_output.h"
#include "core/ui/window_conventions.h"
#include "core/unit_labels.h"
#include "entries/ui/entry_widgets.h"
#include "entries/ui/form_entretien.h"
#include "reference/ui/form_car.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kt {

namespace {

// Storage key for the column widths; it is read in applyColumnWidths and written in
// LMDShapeButton1Click, so both must use the same key.
const QString kLayoutKey = QStringLiteral("List_Reminder");
constexpr int kColumnCount = 3;
// Widths at design size, one per column; they must keep kColumnCount entries.
const QList<int> kDesignWidths{120, 130, 250};

// Gives the lines the scaled height when windows are scaled.
class LineHeightDelegate : public QStyledItemDelegate {
public:
    LineHeightDelegate(int height, QObject* parent) : QStyledItemDelegate(parent), m_height(height) {}

    // Keeps the width the base delegate computes and forces every line to the fixed height, which
    // uniform row heights then apply to the whole list.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(m_height);
        return size;
    }

private:
    int m_height;
};

QAction* menuItem(QMenu* menu, const char* name)
{
    // The text is left empty here and filled in by setTexts, so one place holds both languages.
    QAction* action = menu->addAction(QString());
    action->setObjectName(QLatin1String(name));
    return action;
}

QPushButton* button(QWidget* parent, const char* name)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    // Without this, a focused push button in a QDialog becomes the default and takes the Return
    // key.
    b->setAutoDefault(false);
    return b;
}

}  // namespace

TForm_alerte::TForm_alerte(AppContext& ctx, QWidget* parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("Form_alerte"));
    buildWindow();
    applyColumnWidths();
    setTexts();
    // Both groups start on their first item (imminent reminders, all subjects) before the first
    // load, because affiche reads the two indexes.
    type_alarme->setItemIndex(0);
    type_alerte->setItemIndex(0);
    affiche();

    WindowOptions options;
    options.helpContext = 22;
    // The OK key goes through the same handler as the OK button, so the column widths are saved
    // either way.
    options.onOk = [this] { LMDShapeButton1Click(); };
    applyWindowConventions(*this, m_ctx, options);
}

void TForm_alerte::buildWindow()
{
    type_alarme = new RadioGroup({QString(), QString()}, this);
    type_alarme->setObjectName(QStringLiteral("type_alarme"));
    type_alerte = new RadioGroup({QString(), QString(), QString()}, this);
    type_alerte->setObjectName(QStringLiteral("type_alerte"));

    liste_alerte = new QTreeWidget(this);
    liste_alerte->setObjectName(QStringLiteral("liste_alerte"));
    liste_alerte->setColumnCount(kColumnCount);
    liste_alerte->setRootIsDecorated(false);
    liste_alerte->setUniformRowHeights(true);
    liste_alerte->setSelectionMode(QAbstractItemView::SingleSelection);
    liste_alerte->setSelectionBehavior(QAbstractItemView::SelectRows);
    liste_alerte->header()->setStretchLastSection(false);
    liste_alerte->setContextMenuPolicy(Qt::CustomContextMenu);
    // Set only when scaling is on; otherwise lines keep the style's own height.
    if (m_ctx.settings.scale)
        liste_alerte->setItemDelegate(new LineHeightDelegate(screenScale(m_ctx.screen.width, 16), liste_alerte));

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Acquitter1 = menuItem(PopupMenu1, "Acquitter1");
    Nouveau1 = menuItem(PopupMenu1, "Nouveau1");
    Zoom1 = menuItem(PopupMenu1, "Zoom1");
    Supprime1 = menuItem(PopupMenu1, "Supprime1");

    LMDShapeButton1 = button(this, "LMDShapeButton1");
    LMDShapeButton2 = button(this, "LMDShapeButton2");
    LMDShapeButton3 = button(this, "LMDShapeButton3");
    LMDShapeButton3->setIcon(QIcon::fromTheme(QStringLiteral("document-print")));

    auto* choices = new QHBoxLayout;
    choices->addWidget(type_alarme, 0, Qt::AlignTop);
    choices->addWidget(type_alerte, 0, Qt::AlignTop);
    choices->addStretch();

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(LMDShapeButton3);
    buttons->addStretch();
    buttons->addWidget(LMDShapeButton1);
    buttons->addWidget(LMDShapeButton2);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addWidget(liste_alerte, 1);
    layout->addLayout(buttons);
    // Width is the design 540 scaled to the screen; height is half the screen, whatever the scale
    // setting.
    resize(screenScale(m_ctx.screen.width, 540), m_ctx.screen.height / 2);

    connect(type_alarme, &RadioGroup::itemClicked, this, &TForm_alerte::affiche);
    connect(type_alerte, &RadioGroup::itemClicked, this, &TForm_alerte::affiche);
    connect(liste_alerte, &QTreeWidget::itemDoubleClicked, this, &TForm_alerte::liste_alerteDblClick);
    // The menu request gives a point in viewport coordinates, so it is mapped to the screen before
    // the popup.
    connect(liste_alerte, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu1->popup(liste_alerte->viewport()->mapToGlobal(pos)); });
    connect(Acquitter1, &QAction::triggered, this, &TForm_alerte::Acquitter1Click);
    connect(Nouveau1, &QAction::triggered, this, &TForm_alerte::Nouveau1Click);
    // Zoom and double-click share one handler, which acts on the selected line and not on the
    // clicked point.
    connect(Zoom1, &QAction::triggered, this, &TForm_alerte::liste_alerteDblClick);
    connect(Supprime1, &QAction::triggered, this, &TForm_alerte::Supprime1Click);
    connect(LMDShapeButton1, &QPushButton::clicked, this, &TForm_alerte::LMDShapeButton1Click);
    // The help lambda holds the settings address, not the window.
    const AppSettings* settings = &m_ctx.settings;
    connect(LMDShapeButton2, &QPushButton::clicked, this, [settings] { openHelp(*settings, 22); });
    connect(LMDShapeButton3, &QPushButton::clicked, this, &TForm_alerte::LMDShapeButton3Click);
}

QStringList TForm_alerte::columnCaptions() const
{
    if (m_ctx.english())
        return {QStringLiteral("Vehicle/Driver"), QStringLiteral("Task"), QStringLiteral("Comments")};
    return {QStringLiteral("Véhicule/Chauffeur"), QStringLiteral("Entretien"), QStringLiteral("Commentaires")};
}

void TForm_alerte::setTexts()
{
    AppContext& c = m_ctx;
    setWindowTitle(c.tr2(QStringLiteral("Alertes sur entretien"), QStringLiteral("Maintenance reminders")));
    liste_alerte->setHeaderLabels(columnCaptions());
    liste_alerte->setToolTip(c.tr2(QStringLiteral("Clic droit : acquitter, nouvelle alerte, zoom, supprimer"),
                                   QStringLiteral("Right click: confirm, new reminder, details, delete")));
    type_alarme->setTitle(c.tr2(QStringLiteral("Afficher :"), QStringLiteral("Display :")));
    type_alarme->setCaptions({c.tr2(QStringLiteral("Alertes imminentes"), QStringLiteral("Active alerts")),
                              c.tr2(QStringLiteral("Toutes les alertes"), QStringLiteral("All alerts"))});
    type_alerte->setCaptions({c.tr2(QStringLiteral("Toutes"), QStringLiteral("All")),
                              c.tr2(QStringLiteral("Alertes Véhicule"), QStringLiteral("Reminders on Vehicle")),
                              c.tr2(QStringLiteral("Alertes Chauffeur"), QStringLiteral("Reminders on Driver"))});
    Acquitter1->setText(c.tr2(QStringLiteral("&Acquitter"), QStringLiteral("&Confirm")));
    Nouveau1->setText(c.tr2(QStringLiteral("&Nouveau"), QStringLiteral("&New")));
    Zoom1->setText(c.tr2(QStringLiteral("&Zoom"), QStringLiteral("&Details")));
    Supprime1->setText(c.tr2(QStringLiteral("&Supprime"), QStringLiteral("&Delete")));
    LMDShapeButton1->setText(QStringLiteral("&OK"));
    LMDShapeButton1->setToolTip(c.tr2(QStringLiteral("Retour au menu"), QStringLiteral("Back to main menu")));
    LMDShapeButton2->setText(c.tr2(QStringLiteral("&Aide"), QStringLiteral("&Help")));
    LMDShapeButton2->setToolTip(c.tr2(QStringLiteral("Aide"), QStringLiteral("Help")));
    LMDShapeButton3->setText(c.tr2(QStringLiteral("Imprimer"), QStringLiteral("Print")));
    LMDShapeButton3->setToolTip(c.tr2(QStringLiteral("Imprime la liste des alertes"), QStringLiteral("Print the reminders")));
}

void TForm_alerte::applyColumnWidths()
{
    QList<int> builtIn = kDesignWidths;
    if (m_ctx.settings.scale)
        for (int& width : builtIn)
            width = screenScale(m_ctx.screen.width, width);
    // A stored layout replaces the scaled built-in widths; without one, the built-in widths are
    // used. For example, unscaled, 120 + 130 + 250 gives a total of 500.
    const QList<int> widths = readListLayout(m_ctx.store, kLayoutKey, builtIn);
    int total = 0;
    for (int column = 0; column < kColumnCount; ++column) {
        liste_alerte->header()->resizeSection(column, widths[column]);
        total += widths[column];
    }
    // Room for the columns and a dozen lines when the window sizes itself to its contents.
    const int frame = 2 * liste_alerte->frameWidth();
    // The minimum width adds the frame on both sides, a vertical scroll bar and 4 pixels, so every
    // column shows without a horizontal bar.
    const int scrollBar = liste_alerte->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    liste_alerte->setMinimumSize(total + frame + scrollBar + 4,
                                 liste_alerte->fontMetrics().height() * 14 + liste_alerte->header()->sizeHint().height());
}

AlertMode TForm_alerte::displayMode() const
{
    // Index 1 shows all reminders; any other index, including none, shows only imminent ones.
    return type_alarme->itemIndex() == 1 ? AlertMode::All : AlertMode::Imminent;
}

AlertSubjectFilter TForm_alerte::subjectFilter() const
{
    // Index 1 is vehicles and 2 is drivers; any other value falls back to all subjects.
    switch (type_alerte->itemIndex()) {
    case 1:
        return AlertSubjectFilter::Vehicles;
    case 2:
        return AlertSubjectFilter::Drivers;
    default:
        return AlertSubjectFilter::All;
    }
}

void TForm_alerte::affiche()
{
    liste_alerte->clear();
    // Both are emptied before the query, so a failed query leaves an empty list whose lines still
    // match m_listed.
    m_listed.clear();
    try {
        m_listed = listAlerts(m_ctx.db, displayMode(), subjectFilter(), m_ctx.today(), m_ctx.english(),
                              m_ctx.settings.distanceUnit);
    } catch (const fb::DatabaseError& e) {
        m_ctx.prompts.message(databaseErrorMessage(e.message(), m_ctx.english()));
    }
    // The three parts of each line, as the printed list shows them.
    QList<QTreeWidgetItem*> items;
    items.reserve(m_listed.size());
    // The lines are built by the same function the printout uses, one line per listed reminder,
    // which keeps line i matched to m_listed[i].
    for (const AlertPrintRow& row : alertPrintRows(m_listed, m_ctx.english(), m_ctx.settings.distanceUnit))
        items << new QTreeWidgetItem(QStringList{row.vehicle, row.name, row.status});
    liste_alerte->addTopLevelItems(items);
}

const ListedAlert* TForm_alerte::selectedAlert() const
{
    const QList<QTreeWidgetItem*> selected = liste_alerte->selectedItems();
    if (selected.isEmpty())
        return nullptr;
    const int row = liste_alerte->indexOfTopLevelItem(selected.first());
    // The index check guards against a line with no matching entry, giving no selection instead of
    // a bad reference.
    return row >= 0 && row < m_listed.size() ? &m_listed[row] : nullptr;
}

std::optional<AlertRow> TForm_alerte::locate(const ListedAlert& alert)
{
    try {
        // A reminder with no subject is searched with an empty subject. A database error shows a
        // message and yields none, like a reminder that is not found.
        return findAlert(m_ctx.db, displayedName(alert.row, m_ctx.english()), alert.row.subject.value_or(QString()));
    } catch (const fb::DatabaseError& e) {
        m_ctx.prompts.message(databaseErrorMessage(e.message(), m_ctx.english()));
    }
    return std::nullopt;
}

void TForm_alerte::Acquitter1Click()
{
    const ListedAlert* alert = selectedAlert();
    if (!alert) {
        // No line is selected: message 6 is shown and nothing changes.
        m_ctx.message(6);
        return;
    }
    const QString vehicle = alert->row.subject.value_or(QString());
    // Oil change lines are not stored reminders, so they are not acknowledged here.
    if (isOilChangeLabel(displayedName(alert->row, m_ctx.english()))) {
        // The reminder moves when the oil change is recorded, not here.
        openMaintenanceFor(vehicle);
        affiche();
        return;
    }
    const std::optional<AlertRow> row = locate(*alert);
    // Not found or not readable: return without a reload, since locate has already shown any
    // error.
    if (!row)
        return;
    Acknowledgement::Action done = Acknowledgement::Action::Nothing;
    // The out-of-range message appears only when the write succeeded and the acknowledgement
    // reported OutOfRange.
    if (guardedWrite(m_ctx, [&] { done = acknowledgeAlert(m_ctx.db, *row); })
        && done == Acknowledgement::Action::OutOfRange)
        m_ctx.message(0, acknowledgeOutOfRangeMessage(m_ctx.english()));
    // The list reloads after every acknowledgement attempt, so a moved or changed reminder shows
    // at once.
    affiche();
}

void TForm_alerte::openMaintenanceFor(const QString& vehicle)
{
    // The maintenance window proposes the last vehicle: make it the reminder's.
    guarded([&] {
        // The last car is set only when the subject is a known reminder vehicle. A database error
        // here skips the maintenance window as well.
        if (readAlertVehicles(m_ctx.db).contains(vehicle))
            m_ctx.settings.lastCar = vehicle;
        TForm_entretien window(m_ctx, this);
        window.exec();
    });
}

void TForm_alerte::guarded(const std::function<void()>& work)
{
    try {
        // Only database errors are caught; any other exception still propagates to the caller.
        work();
    } catch (const fb::DatabaseError& e) {
        m_ctx.prompts.message(databaseErrorMessage(e.message(), m_ctx.english()));
    }
}

void TForm_alerte::Nouveau1Click()
{
    guarded([this] {
        TForm_newalerte window(m_ctx, this);
        window.exec();
    });
    // The list reloads whether the new reminder window saved or was cancelled.
    affiche();
}

void TForm_alerte::liste_alerteDblClick()
{
    const ListedAlert* alert = selectedAlert();
    if (!alert)
        return;
    if (isOilChangeLabel(displayedName(alert->row, m_ctx.english()))) {
        // The car window reads the vehicle from the session, so it must be set before the window
        // is built.
        m_ctx.session.nameUnderEdit = alert->row.subject.value_or(QString());
        guarded([this] {
            TForm_car window(m_ctx, this);
            window.exec();
        });
    } else {
        const std::optional<AlertRow> row = locate(*alert);
        if (!row)
            return;
        // The detail window reads this key in its constructor to know which reminder to load.
        m_ctx.session.currentAlertKey = row->key;
        guarded([this] {
            TForm_zoomalerte window(m_ctx, this);
            window.exec();
        });
    }
    affiche();
}

void TForm_alerte::Supprime1Click()
{
    const ListedAlert* alert = selectedAlert();
    if (!alert)
        return;
    const std::optional<AlertRow> row = locate(*alert);
    if (!row)
        return;
    // Deletes without asking; a failed write is left to guardedWrite, and the list reloads either
    // way.
    guardedWrite(m_ctx, [&] { deleteAlert(m_ctx.db, row->key); });
    affiche();
}

void TForm_alerte::LMDShapeButton1Click()
{
    // The sizes are taken from the header as the user left them, and the captions in the current
    // language are stored with them.
    QList<int> widths;
    for (int column = 0; column < kColumnCount; ++column)
        widths << liste_alerte->header()->sectionSize(column);
    writeListLayout(m_ctx.store, kLayoutKey, columnCaptions(), widths);
    accept();
}

void TForm_alerte::LMDShapeButton3Click()
{
    AlertListSetup setup;
    setup.mode = displayMode();
    setup.filter = subjectFilter();
    setup.english = m_ctx.english();
    setup.distance = m_ctx.settings.distanceUnit;
    setup.today = m_ctx.today();
    // What the list shows, as it shows it; an empty list prints nothing.
    const auto run = alertListReport(m_listed, setup, reportOptions(m_ctx));
    if (!run)
        return;
    ReportOutput output(m_ctx, this);
    output.show(run->report());
}

}  // namespace kt
