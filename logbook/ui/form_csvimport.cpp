/*
 * Lets the user say which columns of a plain CSV table hold the date, odometer, volume, unit
 * price, amount and full-tank flag, along with the date format and decimal mark, and shows whether
 * the first rows parse with that choice. The constructor starts from the guessed mapping, builds
 * one drop-down per field and fills a read-only preview. After that, every change calls refresh(),
 * which rebuilds the mapping from the controls, parses only the preview rows and reports the
 * result in the label. OK accepts only once the three required columns and a date format are set,
 * and the caller then reads mapping(). The table is held by reference, so it must outlive the
 * dialog.
 */
#include "logbook/ui/form_csvimport.h"

#include "core/app_context.h"
#include "core/ui/dialog_buttons.h"
#include "core/ui/tab_chain.h"
#include "core/ui/window_conventions.h"
#include "logbook/app_import_values.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace kt {

namespace {

// The same count limits the rows shown in the preview and the rows refresh() parses, so "N of the
// first M rows" always refers to the visible rows.
constexpr int kPreviewRows = 10;
// Used by both the Help button and the window conventions, so each opens the same help section.
constexpr int kListHelpContext = 7;  // the logbook list's section holds the import paragraph

}  // namespace

TForm_csvimport::TForm_csvimport(AppContext& ctx, const PlainCsvTable& table, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_table(table)
{
    setObjectName(QStringLiteral("Form_csvimport"));
    setWindowTitle(ctx.tr2(QStringLiteral("Colonnes du fichier CSV"), QStringLiteral("Columns of the CSV file")));
    // columnBox() selects item column + 1, so a guessed column of -1 lands on the "no column"
    // item.
    const PlainCsvMapping guess = guessPlainCsvMapping(table);

    // Date, odometer and volume are required and their empty item reads "(to choose)"; the other
    // three are optional and read "(none)".
    colonne_date = columnBox("colonne_date", guess.date, false);
    colonne_compteur = columnBox("colonne_compteur", guess.odometer, false);
    colonne_volume = columnBox("colonne_volume", guess.volume, false);
    colonne_prix = columnBox("colonne_prix", guess.price, true);
    colonne_montant = columnBox("colonne_montant", guess.amount, true);
    colonne_plein = columnBox("colonne_plein", guess.full, true);
    format_date = new QComboBox(this);
    format_date->setObjectName(QStringLiteral("format_date"));
    // Editable so a format missing from the usual list can be typed. That is why refresh() is tied
    // to text changes rather than index changes.
    format_date->setEditable(true);
    format_date->addItems(usualDateFormats());
    format_date->setCurrentText(guess.dateFormat);
    separateur_decimal = new QComboBox(this);
    separateur_decimal->setObjectName(QStringLiteral("separateur_decimal"));
    separateur_decimal->addItems({ctx.tr2(QStringLiteral("Point (12.5)"), QStringLiteral("Point (12.5)")),
                                  ctx.tr2(QStringLiteral("Virgule (12,5)"), QStringLiteral("Comma (12,5)"))});
    // Index 1 is the comma; mapping() reads it back with the same test, currentIndex() == 1.
    separateur_decimal->setCurrentIndex(guess.decimalComma ? 1 : 0);

    auto* form = new QFormLayout;
    form->addRow(ctx.tr2(QStringLiteral("&Date :"), QStringLiteral("&Date:")), colonne_date);
    form->addRow(ctx.tr2(QStringLiteral("Format de la da&te :"), QStringLiteral("Da&te format:")), format_date);
    form->addRow(ctx.tr2(QStringLiteral("&Compteur :"), QStringLiteral("&Odometer:")), colonne_compteur);
    form->addRow(ctx.tr2(QStringLiteral("&Volume :"), QStringLiteral("&Volume:")), colonne_volume);
    form->addRow(ctx.tr2(QStringLiteral("&Prix unitaire :"), QStringLiteral("Unit &price:")), colonne_prix);
    form->addRow(ctx.tr2(QStringLiteral("&Montant :"), QStringLiteral("&Amount:")), colonne_montant);
    form->addRow(ctx.tr2(QStringLiteral("P&lein du réservoir :"), QStringLiteral("&Full tank:")), colonne_plein);
    form->addRow(ctx.tr2(QStringLiteral("Séparateur dé&cimal :"), QStringLiteral("De&cimal mark:")), separateur_decimal);

    apercu = new QTableWidget(this);
    apercu->setObjectName(QStringLiteral("apercu"));
    apercu->setEditTriggers(QAbstractItemView::NoEditTriggers);
    apercu->setTabKeyNavigation(false);  // Tab leaves the preview for the buttons
    apercu->setColumnCount(int(table.header.size()));
    apercu->setHorizontalHeaderLabels(table.header);
    // A file with 4 data rows shows 4 rows, and one with 500 rows shows 10.
    const int rows = int(std::min<qsizetype>(kPreviewRows, table.rows.size()));
    apercu->setRowCount(rows);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < table.header.size(); ++c)
            apercu->setItem(r, c, new QTableWidgetItem(table.rows[r].at(c)));
    apercu->resizeColumnsToContents();
    // About six rows tall at least, so the preview stays usable when the form above it takes most
    // of the height.
    apercu->setMinimumHeight(apercu->verticalHeader()->defaultSectionSize() * 6);
    lecture = new QLabel(this);
    lecture->setObjectName(QStringLiteral("lecture"));
    lecture->setWordWrap(true);

    const DialogButtons buttons = makeDialogButtons(this, ctx.english());
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(new QLabel(ctx.tr2(QStringLiteral("Premières lignes du fichier :"),
                                         QStringLiteral("First rows of the file:")),
                                 this));
    layout->addWidget(apercu, 1);
    layout->addWidget(lecture);
    layout->addLayout(buttons.row);

    // Connected only after every control holds its initial value, so building the form triggers no
    // refresh; the explicit call at the end does that once.
    for (QComboBox* box : {colonne_date, colonne_compteur, colonne_volume, colonne_prix, colonne_montant, colonne_plein,
                           separateur_decimal})
        connect(box, &QComboBox::currentIndexChanged, this, &TForm_csvimport::refresh);
    connect(format_date, &QComboBox::currentTextChanged, this, &TForm_csvimport::refresh);
    connect(buttons.ok, &QPushButton::clicked, this, &TForm_csvimport::LMDShapeButton1Click);
    connect(buttons.cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(buttons.help, &QPushButton::clicked, this, [this] { openHelp(m_ctx.settings, kListHelpContext); });
    setTabChain({colonne_date, format_date, colonne_compteur, colonne_volume, colonne_prix, colonne_montant,
                 colonne_plein, separateur_decimal, apercu, buttons.ok, buttons.cancel, buttons.help});

    WindowOptions options;
    options.helpContext = kListHelpContext;
    options.screenShare = 0.6;
    // The OK route from the window conventions goes through the same checks as the OK button.
    options.onOk = [this] { LMDShapeButton1Click(); };
    applyWindowConventions(*this, ctx, options);
    // Shows the verdict on the guessed mapping before the user touches anything.
    refresh();
}

// Builds a field's drop-down with a "no column" item 0 followed by the header names. column is a
// 0-based file column, or -1 for none.
QComboBox* TForm_csvimport::columnBox(const char* name, int column, bool optional)
{
    auto* box = new QComboBox(this);
    box->setObjectName(QLatin1String(name));
    // Item 0 is "no column"; item i + 1 the file's column i.
    box->addItem(optional ? m_ctx.tr2(QStringLiteral("(aucune)"), QStringLiteral("(none)"))
                          : m_ctx.tr2(QStringLiteral("(à choisir)"), QStringLiteral("(to choose)")));
    for (const QString& h : m_table.header)
        box->addItem(h);
    // A column of 0 selects item 1, the file's first column; a column of -1 selects item 0.
    box->setCurrentIndex(column + 1);
    return box;
}

// Reverses the item offset of columnBox(): item 0 gives -1 (no column) and item 3 gives file
// column 2. The date format is trimmed, so a format of spaces alone counts as empty.
PlainCsvMapping TForm_csvimport::mapping() const
{
    PlainCsvMapping m;
    m.date = colonne_date->currentIndex() - 1;
    m.odometer = colonne_compteur->currentIndex() - 1;
    m.volume = colonne_volume->currentIndex() - 1;
    m.price = colonne_prix->currentIndex() - 1;
    m.amount = colonne_montant->currentIndex() - 1;
    m.full = colonne_plein->currentIndex() - 1;
    m.dateFormat = format_date->currentText().trimmed();
    m.decimalComma = separateur_decimal->currentIndex() == 1;
    return m;
}

void TForm_csvimport::refresh()
{
    const PlainCsvMapping m = mapping();
    // Without all three required columns, nothing is parsed; missing price, amount or full columns
    // do not block the preview.
    if (m.date < 0 || m.odometer < 0 || m.volume < 0) {
        lecture->setText(m_ctx.tr2(QStringLiteral("Choisissez les colonnes de la date, du compteur et du volume."),
                                   QStringLiteral("Choose the date, odometer and volume columns.")));
        return;
    }
    // A copy holding the same separator and header but only the first kPreviewRows rows; mid()
    // returns fewer when the file is shorter.
    PlainCsvTable preview{m_table.separator, m_table.header, m_table.rows.mid(0, kPreviewRows)};
    const ImportedLog log = parsePlainCsv(preview, m, QString(), m_ctx.english());
    // The parsed fill-ups of the first vehicle count as rows read, and no vehicle at all counts as
    // 0.
    const qsizetype read = log.vehicles.isEmpty() ? 0 : log.vehicles.first().fillUps.size();
    QString text = m_ctx.tr2(QStringLiteral("%1 des %2 premières lignes se lisent."),
                             QStringLiteral("%1 of the first %2 rows read."))
                       .arg(read)
                       .arg(preview.rows.size());
    // Only the first parse error is added, keeping the label to a sentence or two.
    if (!log.errors.isEmpty())
        text += QLatin1Char(' ')
                + m_ctx.tr2(QStringLiteral("Ligne %1 : %2"), QStringLiteral("Line %1: %2"))
                      .arg(log.errors.first().line)
                      .arg(log.errors.first().reason);
    // A price column in other units (pence per litre) shows as a price that does not make the amount.
    if (!log.vehicles.isEmpty())
        for (const ImportedFillUp& f : log.vehicles.first().fillUps)
            if (m.price >= 0 && m.amount >= 0 && f.price && f.amount
                && std::abs(*f.price * f.volume - *f.amount) > std::max(0.05, 0.02 * std::abs(*f.amount))) {
                // Reached when |price × volume − amount| exceeds the larger of 0.05 and 2 % of the
                // amount. For example, 1.80 × 40 = 72 against an amount of 72.04 is within 1.44
                // and passes, while 180 × 40 = 7200 against 72 is flagged. It only applies when
                // both columns are mapped and both values were read.
                text += QLatin1Char(' ')
                        + m_ctx.tr2(QStringLiteral("Ligne %1 : prix × volume ne donne pas le montant ; vérifiez la "
                                                   "colonne du prix unitaire."),
                                    QStringLiteral("Line %1: price × volume does not give the amount; check the unit "
                                                   "price column."))
                              .arg(f.line);
                // Only the first mismatching line is named.
                break;
            }
    lecture->setText(text);
}

// The check also requires a non-empty date format, which refresh() does not test. accept() closes
// with Accepted, and the caller then reads mapping().
void TForm_csvimport::LMDShapeButton1Click()
{
    const PlainCsvMapping m = mapping();
    if (m.date < 0 || m.odometer < 0 || m.volume < 0 || m.dateFormat.isEmpty()) {
        m_ctx.message(0, m_ctx.tr2(QStringLiteral("Choisissez les colonnes de la date, du compteur et du volume, et le "
                                                  "format de la date."),
                                   QStringLiteral("Choose the date, odometer and volume columns, and the date format.")));
        return;
    }
    accept();
}

}  // namespace kt
