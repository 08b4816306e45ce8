/*
 * Manages drivers in a dialog. The constructor builds a seven-column tree with one line per driver
 * and vehicle, sizes its columns from stored or built-in widths, and fills it from
 * readDriverLines. It also lays out a Delete button, OK, Help and a context menu. Delete, from the
 * button or the menu, removes the driver through guardedWrite and then drops its lines from the
 * tree. Rename puts the driver in session.nameUnderEdit, opens TForm_nouveauc and refills the tree
 * afterwards. OK saves the current column widths under kLayoutKey and closes.
 */
#include "reference/ui/form_chauffeur.h"

#include "core/app_context.h"
#include "core/database.h"
#include "core/settings_loader.h"
#include "core/ui/guarded_write.h"
#include "core/ui/window_conventions.h"
#include "entries/fill_up_calc.h"
#include "reference/driver_repository.h"
#include "reference/ui/form_nouveauc.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kt {

namespace {

// Store key shared by readListLayout in applyColumnWidths and writeListLayout on OK, so widths set
// before OK come back the next time the window opens.
const QString kLayoutKey = QStringLiteral("List_driver");
// Every column loop runs from 0 to 6, so columnCaptions and both built-in width lists hold exactly
// seven entries to match.
constexpr int kColumnCount = 7;

}  // namespace

TForm_chauffeur::TForm_chauffeur(AppContext& ctx, QWidget* parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("Form_chauffeur"));
    setWindowTitle(ctx.tr2(QStringLiteral("Gestion des chauffeurs"), QStringLiteral("Drivers management")));

    Label1 = new QLabel(ctx.tr2(QStringLiteral("Liste des chauffeurs :"), QStringLiteral("List of drivers :")), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    liste_chauffeurs = new QTreeWidget(this);
    liste_chauffeurs->setObjectName(QStringLiteral("liste_chauffeurs"));
    liste_chauffeurs->setColumnCount(kColumnCount);
    liste_chauffeurs->setHeaderLabels(columnCaptions());
    // Columns 2 to 6 hold distances and consumption figures. They are right-aligned in the header
    // here and in each row by fillList.
    for (int column = 2; column < kColumnCount; ++column)
        liste_chauffeurs->headerItem()->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    liste_chauffeurs->setRootIsDecorated(false);
    liste_chauffeurs->setUniformRowHeights(true);
    liste_chauffeurs->setSelectionMode(QAbstractItemView::SingleSelection);
    liste_chauffeurs->setSelectionBehavior(QAbstractItemView::SelectRows);
    liste_chauffeurs->header()->setStretchLastSection(false);
    // With scaling on, the row height is screenScale of a 16-pixel base for the screen width,
    // applied to every item through a style sheet.
    if (ctx.settings.scale) {
        const int rowHeight = screenScale(ctx.screen.width, 16);
        liste_chauffeurs->setStyleSheet(QStringLiteral("QTreeView::item { height: %1px; }").arg(rowHeight));
    }
    Label1->setBuddy(liste_chauffeurs);

    suppr = new QPushButton(ctx.tr2(QStringLiteral("&Supprime"), QStringLiteral("&Delete")), this);
    suppr->setObjectName(QStringLiteral("suppr"));
    LMDShapeButton1 = new QPushButton(QStringLiteral("&OK"), this);
    LMDShapeButton1->setObjectName(QStringLiteral("LMDShapeButton1"));
    LMDShapeButton3 = new QPushButton(ctx.tr2(QStringLiteral("&Aide"), QStringLiteral("&Help")), this);
    LMDShapeButton3->setObjectName(QStringLiteral("LMDShapeButton3"));
    // With auto-default off, Enter does not press whichever button has focus; OK by keyboard goes
    // through onOk of the window conventions instead.
    for (QPushButton* button : {suppr, LMDShapeButton1, LMDShapeButton3})
        button->setAutoDefault(false);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Supprime1 = PopupMenu1->addAction(ctx.tr2(QStringLiteral("&Supprime"), QStringLiteral("&Delete")));
    Supprime1->setObjectName(QStringLiteral("Supprime1"));
    Renomme1 = PopupMenu1->addAction(ctx.tr2(QStringLiteral("&Renomme"), QStringLiteral("&Rename")));
    Renomme1->setObjectName(QStringLiteral("Renomme1"));
    liste_chauffeurs->setContextMenuPolicy(Qt::CustomContextMenu);
    // customContextMenuRequested gives the point in viewport coordinates, so it is mapped through
    // the viewport, not the tree itself, before the menu pops up.
    connect(liste_chauffeurs, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(liste_chauffeurs->viewport()->mapToGlobal(at)); });

    auto* side = new QVBoxLayout;
    side->addWidget(suppr);
    side->addStretch();
    auto* grid = new QGridLayout;
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(liste_chauffeurs, 1, 0);
    grid->addLayout(side, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(LMDShapeButton1);
    buttons->addWidget(LMDShapeButton3);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addLayout(buttons);

    // The Delete button and the menu's Delete share supprClick, so both act on the selected line.
    connect(suppr, &QPushButton::clicked, this, &TForm_chauffeur::supprClick);
    connect(Supprime1, &QAction::triggered, this, &TForm_chauffeur::supprClick);
    connect(Renomme1, &QAction::triggered, this, &TForm_chauffeur::Renomme1Click);
    connect(LMDShapeButton1, &QPushButton::clicked, this, &TForm_chauffeur::LMDShapeButton1Click);
    const AppSettings* settings = &ctx.settings;
    // Captures a pointer to the settings rather than the dialog and opens help context 32, the
    // same value as options.helpContext below.
    connect(LMDShapeButton3, &QPushButton::clicked, this, [settings] { openHelp(*settings, 32); });

    // Widths must be applied before the minimum width is summed below; fillList only adds rows and
    // does not change section sizes.
    applyColumnWidths();
    fillList();
    // Wide enough for every column at its width.
    int width = 0;
    for (int column = 0; column < kColumnCount; ++column)
        width += liste_chauffeurs->header()->sectionSize(column);
    // Example: the unscaled built-in widths 120+80+80+80+50+50+50 add up to 510, so the minimum
    // width is 510 plus both frame widths plus 4.
    liste_chauffeurs->setMinimumWidth(width + 2 * liste_chauffeurs->frameWidth() + 4);

    WindowOptions options;
    options.helpContext = 32;
    options.onOk = [this] { LMDShapeButton1Click(); };
    applyWindowConventions(*this, ctx, options);
}

// Captions follow m_ctx.english(); they are also passed to writeListLayout along with the widths
// on OK.
QStringList TForm_chauffeur::columnCaptions() const
{
    if (m_ctx.english())
        return {QStringLiteral("Driver"), QStringLiteral("Vehicle"), QStringLiteral("Total Distance"),
                QStringLiteral("This year"), QStringLiteral("Min"), QStringLiteral("Max"), QStringLiteral("Average")};
    return {QStringLiteral("Chauffeur"), QStringLiteral("Véhicule"), QStringLiteral("Distance parcourue"),
            QStringLiteral("Cette année"), QStringLiteral("Mini"), QStringLiteral("Maxi"), QStringLiteral("Moyenne")};
}

void TForm_chauffeur::applyColumnWidths()
{
    // Unscaled widths in pixels. The scaled set starts from smaller bases, such as 100 for the
    // driver column, and each one goes through screenScale with the screen width.
    QList<int> builtIn{120, 80, 80, 80, 50, 50, 50};
    if (m_ctx.settings.scale) {
        builtIn = {100, 70, 70, 50, 50, 50, 50};
        for (int& width : builtIn)
            width = screenScale(m_ctx.screen.width, width);
    }
    // readListLayout receives the built-in widths along with the key and returns the list to
    // apply; widths[column] is read for all seven columns.
    const QList<int> widths = readListLayout(m_ctx.store, kLayoutKey, builtIn);
    for (int column = 0; column < kColumnCount; ++column)
        liste_chauffeurs->header()->resizeSection(column, widths[column]);
}

void TForm_chauffeur::fillList()
{
    // Cleared first, so Renomme1Click can call this again without doubling the rows.
    liste_chauffeurs->clear();
    // The factor for the current distance and volume units goes to readDriverLines, together with
    // today's year for the This year column.
    const int factor = consumptionFactor(m_ctx.settings.distanceUnit, m_ctx.settings.volumeUnit);
    const QLocale locale;
    QList<QTreeWidgetItem*> items;
    for (const DriverLine& line : readDriverLines(m_ctx.db, m_ctx.today().year(), factor)) {
        auto* item = new QTreeWidgetItem(driverLineColumns(line, locale));
        for (int column = 2; column < kColumnCount; ++column)
            item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
        items << item;
    }
    // Rows are collected first and added in a single call.
    liste_chauffeurs->addTopLevelItems(items);
}

QString TForm_chauffeur::selectedDriver() const
{
    const QList<QTreeWidgetItem*> selected = liste_chauffeurs->selectedItems();
    // Text of column 0, trimmed. With single selection, first() is the only selected row.
    return selected.isEmpty() ? QString() : selected.first()->text(0).trimmed();
}

void TForm_chauffeur::supprClick()
{
    const QString driver = selectedDriver();
    if (driver.isEmpty()) {
        m_ctx.message(70);
        return;
    }
    const QString question = m_ctx.tr2(QStringLiteral("Voulez vous supprimer le chauffeur "),
                                       QStringLiteral("Do you want to delete the driver "));
    if (!m_ctx.ask(question + driver + QStringLiteral(" ?")))
        return;
    // Nothing leaves the tree unless guardedWrite reports that the deletion went through.
    if (!guardedWrite(m_ctx, [&] { deleteDriver(m_ctx.db, driver); }))
        return;
    // The driver is gone from every vehicle: none of its lines stays.
    for (int i = liste_chauffeurs->topLevelItemCount() - 1; i >= 0; --i) {
        // The loop walks backwards so that removing a row does not shift the rows still to be
        // checked. takeTopLevelItem hands the item over, hence the delete.
        if (liste_chauffeurs->topLevelItem(i)->text(0).trimmed() == driver)
            delete liste_chauffeurs->takeTopLevelItem(i);
    }
}

void TForm_chauffeur::Renomme1Click()
{
    const QString driver = selectedDriver();
    if (driver.isEmpty()) {
        m_ctx.message(70);
        return;
    }
    const QString question = m_ctx.tr2(QStringLiteral("Voulez vous renommer le chauffeur "),
                                       QStringLiteral("Do you want to rename the driver "));
    if (!m_ctx.ask(question + driver + QStringLiteral(" ?")))
        return;
    // TForm_nouveauc reads nameUnderEdit in its constructor, so it has to be set before the window
    // below is built.
    m_ctx.session.nameUnderEdit = driver;
    TForm_nouveauc window(m_ctx, this);
    // The result of runModal is ignored: the list is refilled whether the rename was confirmed or
    // cancelled.
    runModal(window);
    fillList();
}

void TForm_chauffeur::LMDShapeButton1Click()
{
    QList<int> widths;
    for (int column = 0; column < kColumnCount; ++column)
        widths << liste_chauffeurs->header()->sectionSize(column);
    // Widths are stored only here, on OK, together with the captions of the current language.
    writeListLayout(m_ctx.store, kLayoutKey, columnCaptions(), widths);
    accept();
}

}  // namespace kt
