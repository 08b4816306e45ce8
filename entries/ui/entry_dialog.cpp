/*
 * Builds the controls that every entry and editing window shares. A subclass stacks its own
 * labelled fields into the grid with addField() and addWideField(), then calls finishWindow() to
 * assemble the layout, the Tab order and the window conventions. Rows move between the controls
 * and EntryRow through showCommon() and collectCommon(). Loads and writes go through guarded() and
 * save(), which turn database exceptions into messages instead of letting them escape a slot.
 * m_vehicle holds the row's vehicle apart from the combo box, so a vehicle no longer listed still
 * survives a load and a save.
 */
#include "entries/ui/entry_dialog.h"

#include "core/app_context.h"
#include "core/database.h"
#include "core/ui/tab_chain.h"
#include "core/ui/window_conventions.h"
#include "core/unit_labels.h"
#include "entries/entry_lookups.h"
#include "entries/entry_messages.h"
#include "entries/entry_repository.h"
#include "entries/picture_filters.h"
#include "entries/ui/entry_widgets.h"
#include "entries/ui/picture_panel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextDocument>
#include <QVBoxLayout>

namespace kt {

namespace {

constexpr int kTextColumnLength = 50;  // VARCHAR(50)

QComboBox* pickList(QWidget* parent, const char* name, bool editable)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setEditable(editable);
    // NoInsert: typing in an editable list never adds an item; the typed text is read back through
    // currentText().
    box->setInsertPolicy(QComboBox::NoInsert);
    if (editable)
        box->lineEdit()->setMaxLength(kTextColumnLength);
    return box;
}

// The memo's text with its no-break spaces (which toPlainText() turns into plain spaces).
QString memoText(const QPlainTextEdit& memo)
{
    // The raw text keeps the document's block and line separators. They are mapped to "\n", so the
    // text read right after loading and the text read at OK are compared on equal terms.
    QString text = memo.document()->toRawText();
    for (QChar& c : text) {
        switch (c.unicode()) {
        case QChar::ParagraphSeparator:
        case QChar::LineSeparator:
        case 0xfdd0:  // frame boundaries
        case 0xfdd1:
            c = QLatin1Char('\n');
            break;
        default:
            break;
        }
    }
    return text;
}

QPushButton* windowButton(QWidget* parent, const char* name)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    // Like the original shape buttons they take no focus, so pressing them never "leaves" an edit.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

}  // namespace

// m_fields is created without a parent; it only joins the window's layout in finishWindow().
EntryDialog::EntryDialog(AppContext& ctx, int helpContext, QWidget* parent)
    : QDialog(parent),
      m_ctx(ctx),
      m_helpContext(helpContext),
      liste_vehicule(pickList(this, "liste_vehicule", false)),
      liste_chauffeur(pickList(this, "liste_chauffeur", true)),
      liste_lieu(pickList(this, "liste_lieu", true)),
      date_plein(new DateField(ctx.today(), ctx.english(), this)),
      kilometrage(new NumberEdit(0, this)),
      montant(new NumberEdit(2, this)),
      dev1(new QLabel(currencyLabel(), this)),
      PageControl1(new QTabWidget(this)),
      comment1(new QPlainTextEdit(this)),
      pictures(new PicturePanel(ctx, entryPictureFilter(ctx.english()), this)),
      LMDShapeButton1(windowButton(this, "LMDShapeButton1")),
      LMDShapeButton2(windowButton(this, "LMDShapeButton2")),
      LMDShapeButton3(windowButton(this, "LMDShapeButton3")),
      m_fields(new QGridLayout)
{
    date_plein->setObjectName(QStringLiteral("date_plein"));
    kilometrage->setObjectName(QStringLiteral("kilometrage"));
    montant->setObjectName(QStringLiteral("montant"));
    dev1->setObjectName(QStringLiteral("dev1"));
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    comment1->setObjectName(QStringLiteral("comment1"));
    // As in the other fields, Tab moves on; comments hold no tab characters.
    comment1->setTabChangesFocus(true);
    pictures->setObjectName(QStringLiteral("pictures"));

    PageControl1->addTab(comment1, QString());
    PageControl1->addTab(pictures, QString());
    PageControl1->setCurrentIndex(0);

    // activated() is sent only for the user's picks, not for setCurrentIndex(), so loading a row
    // does not run liste_vehiculeChange(). m_vehicle is set before the handler runs, so the
    // handler sees the new vehicle.
    connect(liste_vehicule, &QComboBox::activated, this, [this](int index) {
        m_vehicle = liste_vehicule->itemText(index);
        guarded([this] { liste_vehiculeChange(); });
    });
    // OK runs through guarded(), so a database error in the subclass's checks or write becomes a
    // message; Cancel and Help do not touch the database.
    connect(LMDShapeButton1, &QPushButton::clicked, this, [this] { guarded([this] { LMDShapeButton1Click(); }); });
    connect(LMDShapeButton2, &QPushButton::clicked, this, &EntryDialog::LMDShapeButton2Click);
    connect(LMDShapeButton3, &QPushButton::clicked, this, &EntryDialog::LMDShapeButton3Click);
    // Runs after both tabs exist, because setTabText() addresses tabs 0 and 1.
    setCommonTexts();
}

void EntryDialog::setCommonTexts()
{
    const bool en = m_ctx.english();
    liste_vehicule->setToolTip(en ? QStringLiteral("List of vehicles") : QStringLiteral("Liste des véhicules"));
    liste_chauffeur->setToolTip(en ? QStringLiteral("List of drivers") : QStringLiteral("Liste des chauffeurs"));
    liste_lieu->setToolTip(en ? QStringLiteral("List of places of purchase") : QStringLiteral("Liste des lieux d'achat"));
    kilometrage->setToolTip(odometerHint());
    LMDShapeButton1->setText(QStringLiteral("&OK"));
    LMDShapeButton1->setToolTip(en ? QStringLiteral("Back to main menu") : QStringLiteral("Retour au menu"));
    LMDShapeButton2->setText(en ? QStringLiteral("&Cancel") : QStringLiteral("A&nnuler"));
    LMDShapeButton2->setToolTip(en ? QStringLiteral("Cancel") : QStringLiteral("Annuler"));
    LMDShapeButton3->setText(en ? QStringLiteral("&Help") : QStringLiteral("&Aide"));
    LMDShapeButton3->setToolTip(en ? QStringLiteral("Help") : QStringLiteral("Aide"));
    PageControl1->setTabText(0, en ? QStringLiteral("Comments") : QStringLiteral("Commentaires"));
    PageControl1->setTabToolTip(0, en ? QStringLiteral("Your comments") : QStringLiteral("Vos commentaires"));
    comment1->setToolTip(en ? QStringLiteral("Your comments") : QStringLiteral("Vos commentaires"));
    PageControl1->setTabText(1, QStringLiteral("Image"));
}

QString EntryDialog::odometerLabelText() const
{
    if (m_ctx.english())
        return QStringLiteral("Odometer :");
    // French switches labels with the distance unit; English uses one word for both.
    return m_ctx.settings.miles() ? QStringLiteral("Odomètre :") : QStringLiteral("Kilométrage :");
}

QString EntryDialog::odometerHint() const
{
    if (m_ctx.english())
        return QStringLiteral("Odometer value");
    return m_ctx.settings.miles() ? QStringLiteral("Valeur du compteur (odomètre)")
                                  : QStringLiteral("Kilométrage au compteur");
}

QLabel* EntryDialog::addField(const char* labelName, QWidget* field, QWidget* trailing)
{
    auto* label = new QLabel(this);
    label->setObjectName(QLatin1String(labelName));
    // The buddy lets the label's mnemonic move the focus to the field.
    label->setBuddy(field);
    // Each call takes the next grid row: the label goes in column 0, the field in column 1 and the
    // trailing widget in column 2. The tab chain records the field, then the trailing widget.
    m_fields->addWidget(label, m_fieldRows, 0);
    m_fields->addWidget(field, m_fieldRows, 1);
    m_tabChain << field;
    if (trailing) {
        m_fields->addWidget(trailing, m_fieldRows, 2);
        m_tabChain << trailing;
    }
    ++m_fieldRows;
    return label;
}

void EntryDialog::addWideField(QWidget* field)
{
    // Spans all three columns of its own row.
    m_fields->addWidget(field, m_fieldRows, 0, 1, 3);
    m_tabChain << field;
    ++m_fieldRows;
}

void EntryDialog::finishWindow(const QList<QWidget*>& below, bool hintsAlwaysOff)
{
    // Column 1 stretches, so the fields take any extra width.
    m_fields->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(m_fields);
    for (QWidget* widget : below)
        layout->addWidget(widget);
    // Stretch factor 1: the tabs take the extra height.
    layout->addWidget(PageControl1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(LMDShapeButton1);
    buttons->addWidget(LMDShapeButton2);
    buttons->addWidget(LMDShapeButton3);
    layout->addLayout(buttons);
    // Connects only the number edits that exist at this point, including those a subclass added.
    // An edit created after finishWindow() gets no refused-paste message.
    for (NumberEdit* figure : findChildren<NumberEdit*>())
        connect(figure, &NumberEdit::pasteRefused, this,
                [this](const QString& pasted) { m_ctx.prompts.message(pastedNotANumberMessage(pasted, m_ctx.english())); });
    // The fields were made in the order the classes build them; Tab follows the screen instead.
    setTabChain(m_tabChain + below + QList<QWidget*>{PageControl1, comment1, pictures});

    WindowOptions options;
    options.helpContext = m_helpContext;
    // The window conventions' OK path calls the same guarded handler as the button.
    options.onOk = [this] { guarded([this] { LMDShapeButton1Click(); }); };
    options.hintsAlwaysOff = hintsAlwaysOff;
    applyWindowConventions(*this, m_ctx, options);
}

bool EntryDialog::guarded(const std::function<void()>& work)
{
    try {
        work();
        return true;
    } catch (const fb::DatabaseError& e) {
        m_ctx.prompts.message(databaseErrorMessage(e.message(), m_ctx.english()));
    }
    return false;
}

void EntryDialog::LMDShapeButton2Click() { reject(); }

void EntryDialog::LMDShapeButton3Click() { openHelp(m_ctx.settings, m_helpContext); }

void EntryDialog::fillLists(const PickLists& lists, QComboBox* routes)
{
    fillPickList(*liste_vehicule, lists.vehicles);
    fillPickList(*liste_chauffeur, lists.drivers);
    fillPickList(*liste_lieu, lists.places);
    if (routes)
        fillPickList(*routes, lists.routes);
}

bool EntryDialog::setRowVehicle(const QString& name)
{
    m_vehicle = name;
    // When the name is not found, selectPickItem() leaves no item selected, so the placeholder
    // shows the name.
    const bool listed = selectPickItem(*liste_vehicule, name);
    // A name that is no longer listed still shows what the row holds.
    liste_vehicule->setPlaceholderText(listed ? QString() : name);
    return listed;
}

void EntryDialog::proposeLastVehicle()
{
    const QString last = m_ctx.settings.lastCar;
    // An empty or unlisted last vehicle leaves m_vehicle and the list as they are.
    if (last.isEmpty() || !selectPickItem(*liste_vehicule, last))
        return;
    m_vehicle = last;
    guarded([this] { liste_vehiculeChange(); });
}

std::optional<EntryRow> EntryDialog::loadCurrentRecord()
{
    m_key = m_ctx.session.currentRecordKey;
    std::optional<EntryRow> row;
    // When loadEntry() throws, row stays empty: the database message is shown first and then
    // message 12.
    guarded([&] { row = loadEntry(m_ctx.db, m_key); });
    m_found = row.has_value();
    if (!m_found)
        m_ctx.message(12);
    return row;
}

void EntryDialog::proposeDriver()
{
    // Only a blank driver box gets the proposal; a typed or loaded driver stays.
    if (!liste_chauffeur->currentText().trimmed().isEmpty())
        return;
    const QString driver = vehicleDriver(m_ctx.db, m_vehicle);
    if (!driver.isEmpty())
        liste_chauffeur->setEditText(driver);
}

bool EntryDialog::checkVehicle()
{
    if (!m_vehicle.trimmed().isEmpty())
        return true;
    m_ctx.message(52);
    return false;
}

bool EntryDialog::checkOdometer()
{
    // value() commits any typed text first. The test is has_value(), so an empty odometer fails
    // and 0 passes.
    if (kilometrage->value())
        return true;
    m_ctx.message(m_ctx.settings.miles() ? 11 : 9);
    return false;
}

void EntryDialog::collectCommon(EntryRow& row)
{
    row.vehicle = m_vehicle;
    row.odometer = kilometrage->wholeValue();
    row.date = date_plein->date();
    row.amount = montant->value();
    row.driver = liste_chauffeur->currentText();
    row.place = liste_lieu->currentText();
    // Comparing with the text read right after loading tells an untouched memo from an edited one.
    // Without this, the mapping in memoText() would rewrite a stored CR LF.
    const QString comment = memoText(*comment1);
    if (comment == m_shownComment)
        row.comment = m_loadedComment;  // untouched: exactly as stored, CR LF and all
    else
        row.comment = comment.isEmpty() ? QString() : comment;
    row.image = pictures->bytesToStore();
}

void EntryDialog::showCommon(const EntryRow& row)
{
    setRowVehicle(row.vehicle);
    // A NULL odometer shows as empty text rather than 0.
    kilometrage->setValue(row.odometer ? std::optional<double>(double(*row.odometer)) : std::nullopt);
    // An invalid stored date leaves the field showing its previous date, which is today in a new
    // window.
    if (row.date.isValid())
        date_plein->setDate(row.date);
    montant->setValue(row.amount);
    liste_chauffeur->setEditText(row.driver);
    liste_lieu->setEditText(row.place);
    comment1->setPlainText(row.comment);
    m_loadedComment = row.comment;
    // Read back after setPlainText(), so it reflects what the memo actually holds.
    m_shownComment = memoText(*comment1);
    pictures->showStored(row.image);
}

bool EntryDialog::save(const std::function<void()>& write)
{
    try {
        write();
        return true;
    } catch (const fb::TextEncodingError& e) {
        m_ctx.prompts.message(unstorableTextMessage(e.text(), m_ctx.english()));
    } catch (const fb::DatabaseError& e) {
        m_ctx.prompts.message(saveFailedMessage(e.message(), m_ctx.english()));
    }
    return false;
}

}  // namespace kt
