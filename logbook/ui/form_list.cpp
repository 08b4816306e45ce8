/*
 * Shows one vehicle's logbook records in a four-column list, filtered by vehicle, year and kind,
 * and opens the windows that add, edit or delete them. Affiche() is the single reload path: it
 * drops the list items, reloads the records from the database, builds the display rows and adds
 * items that read their texts straight from those rows. Items must therefore always go before the
 * rows change, including at destruction. Each add, edit or delete runs a modal window or a
 * database call and then calls Affiche(). Column widths saved under a layout key are restored at
 * construction and written back on OK; unsaved columns are fitted to their contents, and on first
 * show the description column takes the width left over. Database errors are caught at each call
 * and reported as a message rather than closing the window.
 */
#include "logbook/ui/form_list.h"

#include "core/app_context.h"
#include "core/database.h"
#include "core/settings_loader.h"
#include "core/startup.h"
#include "core/startup_checks.h"
#include "core/ui/window_conventions.h"
#include "core/unit_labels.h"
#include "entries/entry_lookups.h"
#include "entries/entry_messages.h"
#include "entries/entry_row.h"
#include "entries/ui/entry_widgets.h"
#include "entries/ui/form_depense.h"
#include "entries/ui/form_entretien.h"
#include "entries/ui/form_plein.h"
#include "entries/ui/form_zoom.h"
#include "entries/ui/form_zoom_depense.h"
#include "entries/ui/form_zoom_entretien.h"
#include "logbook/list_rows.h"
#include "logbook/logbook_repository.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kt {

namespace {

// The settings key that applyColumnWidths() reads and the OK handler writes.
const QString kLayoutKey = QStringLiteral("List_book");
// Odometer, date, description and amount, in the order used by RowItem::data() and
// columnCaptions().
constexpr int kColumnCount = 4;

// Gives the rows the scaled height and centres the date column, without per-item data
// (which would cost memory per row).
class RowDelegate : public QStyledItemDelegate {
public:
    // rowHeight 0 keeps the height the style asks for; centred is set only for the date column's
    // delegate.
    RowDelegate(int rowHeight, bool centred, QObject* parent)
        : QStyledItemDelegate(parent), m_rowHeight(rowHeight), m_centred(centred)
    {
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        if (m_rowHeight > 0)
            size.setHeight(m_rowHeight);
        return size;
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (m_centred)
            option->displayAlignment = Qt::AlignCenter;
    }

private:
    int m_rowHeight;  // 0: the style's height
    bool m_centred;
};

// A list row that reads its texts from the window's rows rather than holding copies of them:
// a list of 100,000 rows is built in one go without a per-item text store.
class RowItem : public QTreeWidgetItem {
public:
    // row points into TForm_list::m_rows and stays valid only until that list is cleared or
    // rebuilt, which is why every reload clears the items first.
    explicit RowItem(const ListRow* row) : QTreeWidgetItem(UserType), m_row(row) {}

    // Only display text comes from the row; other roles, such as the header alignment or
    // selection, use the item's own storage.
    QVariant data(int column, int role) const override
    {
        if (role != Qt::DisplayRole)
            return QTreeWidgetItem::data(column, role);
        switch (column) {
        case 0:
            return m_row->odometer;
        case 1:
            return m_row->date;
        case 2:
            return m_row->description;
        case 3:
            return m_row->amount;
        default:
            return {};
        }
    }

private:
    const ListRow* m_row;
};

// Buttons never take keyboard focus, so clicking one leaves focus where it was, for instance on
// the list, where the Delete key works.
QPushButton* button(QWidget* parent, const char* name)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// Created with empty texts, which setTexts() fills in; the order of these calls is the order of
// the popup menu.
QAction* action(QMenu* menu, const char* name)
{
    auto* a = menu->addAction(QString());
    a->setObjectName(QLatin1String(name));
    return a;
}

}  // namespace

// The order matters. Widths are applied before any rows exist, so m_contentColumns is known. The
// rows are loaded, then those columns are fitted, and only then is the window sized, because
// contentSize() reads the header length.
TForm_list::TForm_list(AppContext& ctx, QWidget* parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("Form_list"));
    buildWindow();
    setTexts();
    applyColumnWidths();
    // A database error here leaves the drop-downs partly filled. Affiche() still runs and loads
    // nothing when the listed vehicle is not among the names.
    try {
        fillVehicles();
        fillYears();
    } catch (const fb::DatabaseError& e) {
        m_ctx.prompts.message(databaseErrorMessage(e.message(), m_ctx.english()));
    }
    // The filter always starts at "all".
    type_liste->setItemIndex(0);
    Affiche();
    // Columns with a saved width keep it; the others are fitted now that the rows are present.
    for (int column : std::as_const(m_contentColumns))
        liste_pleins->resizeColumnToContents(column);

    WindowOptions options;
    // Help context 7, the same one the Help button opens.
    options.helpContext = 7;
    options.onOk = [this] { LMDShapeButton1Click(); };
    applyWindowConventions(*this, m_ctx, options);
    sizeToScreen();
}

// Computes the size for fifteen rows under the header with every column fully visible. When the
// style gives no scaled height, a row is the font height plus 6, so a 14-pixel font gives 20
// pixels per row and 300 for the rows. The window keeps its natural size hint, except that the
// list's own hinted height is replaced by that computed height.
QSize TForm_list::contentSize() const
{
    // Its content: the four columns side by side and fifteen rows under the header.
    constexpr int kShownRows = 15;
    const int frame = 2 * liste_pleins->frameWidth();
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, liste_pleins);
    const int rowHeight = m_rowHeight > 0 ? m_rowHeight : liste_pleins->fontMetrics().height() + 6;
    const QSize list(liste_pleins->header()->length() + frame + scrollBar,
                     liste_pleins->header()->sizeHint().height() + kShownRows * rowHeight + frame);
    const QMargins margins = layout()->contentsMargins();
    const QSize window = sizeHint();
    return QSize(qMax(window.width(), list.width() + margins.left() + margins.right()),
                 window.height() - liste_pleins->sizeHint().height() + list.height());
}

// Fits the window to the screen. With scaling alone, a 1080-pixel screen gives a height of 864,
// and content of 600×500 becomes qRound(600 × 864 / 500) = 1037 wide. Without scaling, the content
// size is kept as is.
void TForm_list::sizeToScreen()
{
    const AppSettings& s = m_ctx.settings;
    const ScreenMetrics& screen = m_ctx.screen;
    const QSize content = contentSize();
    QSize size = content;
    // When both scale and ecran169 are set, scaledWindowSize() decides the size from the content
    // and the 0.8 share.
    if (s.scale && s.ecran169) {
        size = scaledWindowSize(content, screen, true, 0.8);
    } else if (s.scale) {
        // Window scaling gives the list its share of the screen's height, 0.8, and keeps its shape.
        const int height = qRound(screen.height * 0.8);
        size = QSize(qRound(content.width() * double(height) / content.height()), height);
    }
    // Never narrower than its columns, never larger than the screen.
    size.setWidth(qMax(size.width(), content.width()));
    resize(size.boundedTo(QSize(screen.width, screen.height)));
}

// Runs its fitting only on the first show, once the layout has given the list its real viewport;
// later shows keep whatever width the user has set.
void TForm_list::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_columnsFitted)
        return;
    m_columnsFitted = true;
    // A description column sized to its contents takes the room the others leave, so the
    // amount is always in sight: wider when the texts are short, narrower when they are long.
    if (!m_contentColumns.contains(2))
        return;
    QHeaderView* header = liste_pleins->header();
    const QSize room = liste_pleins->maximumViewportSize();
    // The first item's height stands for every row, which holds because the list uses uniform row
    // heights; an empty list counts as 0 and never scrolls.
    const int rowHeight = liste_pleins->topLevelItemCount() > 0
                              ? liste_pleins->visualItemRect(liste_pleins->topLevelItem(0)).height()
                              : 0;
    // For example, 100 rows of 20 pixels is 2000 pixels, more than a 500-pixel viewport minus the
    // header, so the scroll bar's width is taken off the room.
    const bool scrolls = liste_pleins->topLevelItemCount() * rowHeight > room.height() - header->height();
    const int width = room.width() - (scrolls ? style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, liste_pleins) : 0);
    const int others = header->sectionSize(0) + header->sectionSize(1) + header->sectionSize(3);
    // The description never gets narrower than its size hint: with 800 pixels of room and 400 for
    // the other three, it gets 400.
    header->resizeSection(2, qMax(header->sectionSizeHint(2), width - others));
}

// Only the Delete key on the list is taken, and it goes through Supprimer1Click(), which asks
// before deleting; returning true stops the list from also handling the key.
bool TForm_list::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == liste_pleins && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        Supprimer1Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

TForm_list::~TForm_list()
{
    // The items read their texts from m_rows, which goes before the children do.
    liste_pleins->clear();
}

// Creates every widget with empty texts, lays them out and wires the signals; setTexts() supplies
// the wording afterwards.
void TForm_list::buildWindow()
{
    liste_vehicules = new QComboBox(this);
    liste_vehicules->setObjectName(QStringLiteral("liste_vehicules"));
    liste_annee = new QComboBox(this);
    liste_annee->setObjectName(QStringLiteral("liste_annee"));
    // The radio index is cast directly to KindFilter in Affiche() and newRecord(), so the three
    // captions must follow that enum's order: all, fill-ups, then maintenance and expenses.
    type_liste = new RadioGroup({QString(), QString(), QString()}, this);
    type_liste->setObjectName(QStringLiteral("type_liste"));
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));

    liste_pleins = new QTreeWidget(this);
    liste_pleins->setObjectName(QStringLiteral("liste_pleins"));
    liste_pleins->setColumnCount(kColumnCount);
    liste_pleins->setRootIsDecorated(false);
    liste_pleins->setUniformRowHeights(true);  // keeps a list of 100,000 rows quick to lay out
    liste_pleins->setSelectionMode(QAbstractItemView::SingleSelection);
    liste_pleins->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Window scaling sets the row height as it sets the column widths.
    m_rowHeight = m_ctx.settings.scale ? screenScale(m_ctx.screen.width, 16) : 0;
    liste_pleins->setItemDelegate(new RowDelegate(m_rowHeight, false, liste_pleins));
    // Only the date column is centred, matching the header alignment that setTexts() gives column
    // 1.
    liste_pleins->setItemDelegateForColumn(1, new RowDelegate(m_rowHeight, true, liste_pleins));
    // The last section does not stretch; showEvent() widens the description column instead, so the
    // amount column keeps its own width.
    liste_pleins->header()->setStretchLastSection(false);
    liste_pleins->setContextMenuPolicy(Qt::CustomContextMenu);

    pleinpopup = new QMenu(this);
    pleinpopup->setObjectName(QStringLiteral("pleinpopup"));
    pleinpopup->setToolTipsVisible(true);
    Ajouter1 = action(pleinpopup, "Ajouter1");
    Ajouter2 = action(pleinpopup, "Ajouter2");
    Ajouter3 = action(pleinpopup, "Ajouter3");
    Supprimer1 = action(pleinpopup, "Supprimer1");
    Zoom1 = action(pleinpopup, "Zoom1");
    Imprimer1 = action(pleinpopup, "Imprimer1");
    Exporter1 = action(pleinpopup, "Exporter1");
    Importer1 = action(pleinpopup, "Importer1");
    buildExchange();

    LMDShapeButton1 = button(this, "LMDShapeButton1");
    LMDShapeButton2 = button(this, "LMDShapeButton2");
    LMDShapeButton3 = button(this, "LMDShapeButton3");
    LMDShapeButton4 = button(this, "LMDShapeButton4");
    LMDShapeButton5 = button(this, "LMDShapeButton5");
    LMDShapeButton6 = button(this, "LMDShapeButton6");
    LMDShapeButton7 = button(this, "LMDShapeButton7");

    // Each label right over its drop-down, whatever the height of the filter beside them.
    auto labelled = [](QLabel* label, QComboBox* box) {
        auto* column = new QVBoxLayout;
        column->setSpacing(2);
        column->addWidget(label);
        column->addWidget(box);
        column->addStretch();
        return column;
    };
    auto* top = new QHBoxLayout;
    top->addLayout(labelled(Label1, liste_annee));
    top->addLayout(labelled(Label2, liste_vehicules), 1);
    top->addWidget(type_liste);

    auto* commands = new QHBoxLayout;
    // From left to right: new fill-up, new maintenance, new expense, edit and print, with OK and
    // Help pushed to the right.
    for (QPushButton* b : {LMDShapeButton7, LMDShapeButton5, LMDShapeButton6, LMDShapeButton4, LMDShapeButton2})
        commands->addWidget(b);
    commands->addStretch();
    commands->addWidget(LMDShapeButton1);
    commands->addWidget(LMDShapeButton3);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(liste_pleins, 1);
    layout->addLayout(commands);
    // The Delete key deletes the selected row, after the same question as the menu.
    liste_pleins->installEventFilter(this);

    // Both drop-downs call the same handler, which reads the vehicle and, through Affiche(), the
    // year. The activated signal fires only on a user choice, so the setCurrentIndex() calls made
    // while filling them do not reload.
    connect(liste_vehicules, &QComboBox::activated, this, &TForm_list::liste_anneeClick);
    connect(liste_annee, &QComboBox::activated, this, &TForm_list::liste_anneeClick);
    connect(type_liste, &RadioGroup::itemClicked, this, &TForm_list::type_listeClick);
    // A double-click does the same as the Zoom button: it edits the row under the selection.
    connect(liste_pleins, &QTreeWidget::itemDoubleClicked, this, &TForm_list::LMDShapeButton4Click);
    connect(liste_pleins, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { pleinpopup->popup(liste_pleins->viewport()->mapToGlobal(pos)); });
    connect(Ajouter1, &QAction::triggered, this, &TForm_list::LMDShapeButton7Click);
    connect(Ajouter2, &QAction::triggered, this, &TForm_list::LMDShapeButton5Click);
    connect(Ajouter3, &QAction::triggered, this, &TForm_list::LMDShapeButton6Click);
    connect(Supprimer1, &QAction::triggered, this, &TForm_list::Supprimer1Click);
    connect(Zoom1, &QAction::triggered, this, &TForm_list::LMDShapeButton4Click);
    connect(Imprimer1, &QAction::triggered, this, &TForm_list::LMDShapeButton2Click);
    connect(LMDShapeButton2, &QPushButton::clicked, this, &TForm_list::LMDShapeButton2Click);
    connect(LMDShapeButton7, &QPushButton::clicked, this, &TForm_list::LMDShapeButton7Click);
    connect(LMDShapeButton5, &QPushButton::clicked, this, &TForm_list::LMDShapeButton5Click);
    connect(LMDShapeButton6, &QPushButton::clicked, this, &TForm_list::LMDShapeButton6Click);
    connect(LMDShapeButton4, &QPushButton::clicked, this, &TForm_list::LMDShapeButton4Click);
    connect(LMDShapeButton1, &QPushButton::clicked, this, &TForm_list::LMDShapeButton1Click);
    connect(LMDShapeButton3, &QPushButton::clicked, this, &TForm_list::LMDShapeButton3Click);
}

// Used for the header labels, and saved together with the widths on OK.
QStringList TForm_list::columnCaptions() const
{
    if (m_ctx.english())
        return {QStringLiteral("Odometer"), QStringLiteral("Date"), QStringLiteral("Comments"), QStringLiteral("Cost")};
    return {QStringLiteral("Compteur"), QStringLiteral("Date"), QStringLiteral("Commentaires"), QStringLiteral("Montant")};
}

void TForm_list::setTexts()
{
    const bool en = m_ctx.english();
    // Picks the language once for the whole pass; the literals are UTF-8 because of the accented
    // French texts.
    auto tr = [en](const char* fr, const char* english) {
        return en ? QString::fromUtf8(english) : QString::fromUtf8(fr);
    };
    setWindowTitle(tr("Carnet d'entretien", "Maintenance Note Book"));
    Label1->setText(tr("Année :", "Year :"));
    Label2->setText(tr("Véhicule :", "Vehicle :"));
    liste_annee->setToolTip(tr("Liste des années", "List of years"));
    liste_vehicules->setToolTip(tr("Liste des véhicules", "List of vehicles"));
    liste_pleins->setToolTip(tr("Carnet d'entretien", "Maintenance Note book"));
    liste_pleins->setHeaderLabels(columnCaptions());
    liste_pleins->headerItem()->setTextAlignment(1, Qt::AlignCenter);
    type_liste->setTitle(tr("Afficher :", "Display :"));
    type_liste->setToolTip(tr("Affichage du carnet d'entretien", "Filter note book records"));
    type_liste->setCaptions({tr("Tout", "All"), tr("Pleins de carburant", "Fuel fill ups"),
                             tr("Entretiens et Dépenses", "Maintenance and Expenses")});

    LMDShapeButton7->setText(tr("Plein", "Fill up"));
    LMDShapeButton7->setToolTip(tr("Nouveau plein", "New fill up"));
    LMDShapeButton5->setText(tr("Entretien", "Maintenance"));
    LMDShapeButton5->setToolTip(tr("Nouvel entretien", "New maintenance"));
    LMDShapeButton6->setText(tr("Dépense", "Expense"));
    LMDShapeButton6->setToolTip(tr("Nouvelle dépense", "New expense"));
    LMDShapeButton4->setText(tr("Zoom", "Edit"));
    LMDShapeButton4->setToolTip(tr("Zoom", "Edit record"));
    LMDShapeButton2->setText(tr("Imprimer", "Print"));
    LMDShapeButton2->setToolTip(tr("Imprime le carnet d'entretien", "Print notebook"));
    LMDShapeButton1->setText(QStringLiteral("&OK"));
    LMDShapeButton1->setToolTip(tr("Retour au menu", "Back to main menu"));
    LMDShapeButton3->setText(tr("&Aide", "&Help"));
    LMDShapeButton3->setToolTip(tr("Aide", "Help"));

    // Gives each popup action its text and tooltip in both languages in one table, including the
    // export and import entries that have no button.
    const struct {
        QAction* action;
        const char* fr;
        const char* en;
        const char* hintFr;
        const char* hintEn;
    } menu[] = {
        {Ajouter1, "Nouveau plein", "New fill up", "Saisie d'un nouveau plein", "Add new fuel fill up"},
        {Ajouter2, "Nouvel entretien", "New maintenance", "Saisie d'un nouvel entretien", "Add new maintenance"},
        {Ajouter3, "Nouvelle dépense", "New expense", "Saisie d'une nouvelle dépense", "Add new expense"},
        {Supprimer1, "Supprimer", "Delete", "Supprimer", "Delete"},
        {Zoom1, "Zoom", "Edit", "Zoom", "Edit"},
        {Imprimer1, "Imprimer", "Print", "Imprime le carnet d'entretien", "Print note book"},
        {Exporter1, "Exporter", "Export", "Exporte le contenu du carnetd d'entretien", "Export note book contains"},
        {Importer1, "Importer", "Import", "Importer carnet d'entretien", "Import note book"},
    };
    for (const auto& item : menu) {
        item.action->setText(tr(item.fr, item.en));
        item.action->setToolTip(tr(item.hintFr, item.hintEn));
    }
}

// Reads four widths, where a missing layout gives four zeros. Saved widths of {80, 0, 0, 90}, for
// example, fix columns 0 and 3 and leave columns 1 and 2 to be fitted to their contents after the
// first load.
void TForm_list::applyColumnWidths()
{
    // A column without a saved width is sized to what it shows once the rows are there.
    const QList<int> saved = readListLayout(m_ctx.store, kLayoutKey, QList<int>(kColumnCount, 0));
    m_contentColumns.clear();
    for (int column = 0; column < kColumnCount; ++column) {
        if (saved[column] > 0)
            liste_pleins->header()->resizeSection(column, saved[column]);
        else
            m_contentColumns << column;
    }
}

// Fills the vehicle drop-down from the database and chooses the listed vehicle from the last one
// used.
void TForm_list::fillVehicles()
{
    m_vehicleNames = sortedVehicleNames(m_ctx.db);
    liste_vehicules->addItems(m_vehicleNames);
    QString& last = m_ctx.settings.lastCar;
    // A last vehicle deleted since is treated as none: the list shows what the drop-down names.
    if (!m_vehicleNames.contains(last) && !m_vehicleNames.isEmpty())
        last = m_vehicleNames.first();
    m_listedVehicle = last;
    liste_vehicules->setCurrentIndex(m_vehicleNames.indexOf(last));
}

void TForm_list::fillYears()
{
    // Item 0 is "all years", and the years follow in the order logbookYears() returns them.
    liste_annee->clear();
    liste_annee->addItem(m_ctx.english() ? QStringLiteral("[All]") : QStringLiteral("[Toutes]"));
    for (int year : logbookYears(m_ctx.db))
        liste_annee->addItem(QString::number(year));
    liste_annee->setCurrentIndex(0);
}

// 0 stands for all years: item 0 or nothing selected gives 0, and any other item gives its year as
// a number.
int TForm_list::listedYear() const
{
    return liste_annee->currentIndex() > 0 ? liste_annee->currentText().toInt() : 0;
}

void TForm_list::Affiche()
{
    // The old rows go before the new ones are read: one list in memory at a time.
    liste_pleins->setUpdatesEnabled(false);
    liste_pleins->clear();  // the items point into m_rows: they go first
    m_rows.clear();
    m_records.clear();
    // The handlers below use the same list row as an index into both m_records and m_rows, which
    // holds only while buildListRows() gives one row per record, in order. After a database error,
    // m_records stays empty and so does the list.
    try {
        if (!m_listedVehicle.isEmpty() && m_vehicleNames.contains(m_listedVehicle))
            m_records = loadLogbook(m_ctx.db, m_listedVehicle, KindFilter(qMax(0, type_liste->itemIndex())), listedYear());
    } catch (const fb::DatabaseError& e) {
        m_ctx.prompts.message(databaseErrorMessage(e.message(), m_ctx.english()));
    }
    ListFormat format;
    format.distance = m_ctx.settings.distanceUnit;
    format.volume = m_ctx.settings.volumeUnit;
    format.english = m_ctx.english();
    format.locale = QLocale();
    m_rows = buildListRows(m_records, format);

    QList<QTreeWidgetItem*> items;
    // All items are created first and added in one call while updates are off, so a long list is
    // laid out only once.
    items.reserve(m_rows.size());
    for (const ListRow& row : std::as_const(m_rows))
        items << new RowItem(&row);
    liste_pleins->addTopLevelItems(items);
    liste_pleins->setUpdatesEnabled(true);
}

// Serves both the vehicle and the year drop-downs. An empty vehicle name still reloads but does
// not overwrite the saved last vehicle.
void TForm_list::liste_anneeClick()
{
    m_listedVehicle = liste_vehicules->currentText().trimmed();
    if (!m_listedVehicle.isEmpty())
        m_ctx.settings.lastCar = m_listedVehicle;
    Affiche();
}

void TForm_list::type_listeClick() { Affiche(); }

// With single selection there is at most one row; -1 means no row is selected.
int TForm_list::selectedRow() const
{
    const QModelIndexList selected = liste_pleins->selectionModel()->selectedRows();
    return selected.isEmpty() ? -1 : selected.first().row();
}

// When no vehicle exists, it shows message 5 and returns before any reload.
void TForm_list::newRecord(int kind)
{
    try {
        if (!anyVehicleExists(m_ctx.db)) {
            m_ctx.message(5);
            return;
        }
        openEntryWindow(kind);
    } catch (const fb::DatabaseError& e) {
        m_ctx.prompts.message(databaseErrorMessage(e.message(), m_ctx.english()));
    }
    // If the filter would hide the new record, it switches to all. For example, adding a
    // maintenance while fill-ups are shown selects "all".
    const auto filter = KindFilter(type_liste->itemIndex());
    if ((kind == kKindFillUp && filter == KindFilter::MaintenanceAndExpenses)
        || (kind != kKindFillUp && filter == KindFilter::FillUps))
        type_liste->setItemIndex(int(KindFilter::All));
    Affiche();
}

// Runs the matching entry window modally; the caller reloads afterwards. An unknown kind opens
// nothing.
void TForm_list::openEntryWindow(int kind)
{
    switch (kind) {
    case kKindFillUp: {
        TForm_plein window(m_ctx, this);
        window.exec();
        break;
    }
    case kKindMaintenance: {
        TForm_entretien window(m_ctx, this);
        window.exec();
        break;
    }
    case kKindExpense: {
        TForm_depense window(m_ctx, this);
        window.exec();
        break;
    }
    default:
        break;
    }
}

// Runs the matching editing window modally. Each one is handed the record only through
// m_ctx.session.currentRecordKey, which must be set before this is called.
void TForm_list::openEditingWindow(int kind)
{
    switch (kind) {
    case kKindFillUp: {
        TForm_zoom window(m_ctx, this);
        window.exec();
        break;
    }
    case kKindMaintenance: {
        TForm_zoom_entretien window(m_ctx, this);
        window.exec();
        break;
    }
    case kKindExpense: {
        TForm_zoom_depense window(m_ctx, this);
        window.exec();
        break;
    }
    default:
        break;
    }
}

void TForm_list::LMDShapeButton7Click() { newRecord(kKindFillUp); }
void TForm_list::LMDShapeButton5Click() { newRecord(kKindMaintenance); }
void TForm_list::LMDShapeButton6Click() { newRecord(kKindExpense); }

// Message 13 when no valid row is selected.
void TForm_list::LMDShapeButton4Click()
{
    const int row = selectedRow();
    if (row < 0 || row >= m_records.size()) {
        m_ctx.message(13);
        return;
    }
    m_ctx.session.currentRecordKey = m_records[row].key;
    try {
        openEditingWindow(m_records[row].kind);
    } catch (const fb::DatabaseError& e) {
        m_ctx.prompts.message(databaseErrorMessage(e.message(), m_ctx.english()));
    }
    // After the reload, the same row position is selected again when it still exists, which can be
    // a different record if the edit changed the order.
    Affiche();
    if (row < liste_pleins->topLevelItemCount())
        liste_pleins->setCurrentItem(liste_pleins->topLevelItem(row));
}

// Deletes the selected record after a confirmation that shows its odometer, date and description
// joined by " - ".
void TForm_list::Supprimer1Click()
{
    const int row = selectedRow();
    if (row < 0 || row >= m_records.size()) {
        m_ctx.message(13);
        return;
    }
    // The question names the record, so a key pressed on the wrong row is seen before it costs it.
    const ListRow& shown = m_rows[row];
    const QString record = QStringList{shown.odometer, shown.date, shown.description}.join(QStringLiteral(" - "));
    if (!m_ctx.ask(m_ctx.tr2(QStringLiteral("Voulez vous supprimer cette entrée ?"),
                             QStringLiteral("Do you want to delete this entry ?"))
                   + QLatin1Char('\n') + record))
        return;
    try {
        // The list reloads even after a failed delete, so it always shows what the database holds.
        deleteLogbookRecord(m_ctx.db, m_records[row].key);
    } catch (const fb::DatabaseError& e) {
        m_ctx.prompts.message(databaseErrorMessage(e.message(), m_ctx.english()));
    }
    Affiche();
}

// Saves the current widths of the four columns with their captions before closing; the next window
// restores them, and these columns are then no longer fitted to their contents.
void TForm_list::LMDShapeButton1Click()
{
    QList<int> widths;
    for (int column = 0; column < kColumnCount; ++column)
        widths << liste_pleins->header()->sectionSize(column);
    writeListLayout(m_ctx.store, kLayoutKey, columnCaptions(), widths);
    accept();
}

// Help context 7, the same one the window conventions use.
void TForm_list::LMDShapeButton3Click() { openHelp(m_ctx.settings, 7); }

}  // namespace kt
