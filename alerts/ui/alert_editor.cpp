/*
 * Builds the reminder editor, in two variants: one to add a reminder and one to show a stored
 * reminder. It moves the editor's fields to and from an AlertForm. The subject and name fields sit
 * above two exclusive choices, odometer or date. Each choice has a radio group whose selected item
 * decides which fields show. The click handlers keep one group selected, set the other group's
 * item to -1 and refresh through updateVisibility. readForm gathers the fields, and checkForm runs
 * checkAlertForm with a duplicate-name lookup in the database and shows the first refusal.
 */
#include "alerts/ui/alert_editor.h"

#include "alerts/alert_editing.h"
#include "core/app_context.h"
#include "core/error_messages.h"
#include "core/ui/dialog_buttons.h"
#include "core/ui/window_conventions.h"
#include "core/unit_labels.h"
#include "entries/ui/entry_widgets.h"
#include "platform/firebird/firebird.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>

namespace kt {

namespace {

// Names longer than this cannot be typed in entretien.
constexpr int kNameMaxLength = 30;

// Digits only, as many as typed: a number too large for its column is refused by the checks
// with a message rather than cut short here.
QLineEdit* digitsField(const char* name, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    // The pattern also accepts an empty field, which reaches the checks as an empty string. The
    // validator is parented to the field and goes with it.
    field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), field));
    return field;
}

// Keeps a control's place when it hides, so the window does not jump as the choices change.
template <typename... W>
void keepPlace(W*... widgets)
{
    // Each argument is cast to QWidget, so one loop serves any mix of widget types.
    for (QWidget* w : {static_cast<QWidget*>(widgets)...}) {
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
    }
}

// Moves a radio group's items into a grid inside the group, item i on row i, so that the
// fields of each item sit beside it.
QGridLayout* itemGrid(RadioGroup* group)
{
    // The group's layout is taken to be a box layout. Items are moved out of it, and the grid is
    // appended to that same box.
    auto* box = qobject_cast<QBoxLayout*>(group->layout());
    auto* grid = new QGridLayout;
    // Only direct child radio buttons count, in child order, so grid row i is item index i.
    const QList<QRadioButton*> items = group->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
    for (int i = 0; i < items.size(); ++i) {
        box->removeWidget(items[i]);
        grid->addWidget(items[i], i, 0);
    }
    box->addLayout(grid);
    return grid;
}

}  // namespace

// The kind chooses the subject field. A new reminder gets the vehicle/driver choice and a list,
// and the detail window gets a read-only text. The other branch's widgets are never created.
AlertEditor::AlertEditor(AppContext& ctx, Kind kind, QWidget* parent) : QDialog(parent), m_ctx(ctx), m_kind(kind)
{
    setWindowTitle(ctx.tr2(QStringLiteral("Détail d'une alerte"), QStringLiteral("Reminder detail")));

    QWidget* subjectField = nullptr;
    if (kind == Kind::NewAlert) {
        type_alerte = new RadioGroup({ctx.tr2(QStringLiteral("Alerte Véhicule"), QStringLiteral("Reminder on Vehicle")),
                                      ctx.tr2(QStringLiteral("Alerte Chauffeur"), QStringLiteral("Reminder on Driver"))},
                                     this);
        type_alerte->setObjectName(QStringLiteral("type_alerte"));
        type_alerte->setToolTip(ctx.tr2(QStringLiteral("Type d'alerte"), QStringLiteral("Kind of reminder")));
        liste_vehicule = new QComboBox(this);
        liste_vehicule->setObjectName(QStringLiteral("liste_vehicule"));
        subjectField = liste_vehicule;
    } else {
        vehicule = new QLineEdit(this);
        vehicule->setObjectName(QStringLiteral("vehicule"));
        vehicule->setReadOnly(true);
        subjectField = vehicule;
    }
    Label_vehicule = new QLabel(this);
    Label_vehicule->setObjectName(QStringLiteral("Label_vehicule"));
    // setDriverMode finds the subject field through this buddy to change its tooltip.
    Label_vehicule->setBuddy(subjectField);
    entretien = new QLineEdit(this);
    entretien->setObjectName(QStringLiteral("entretien"));
    entretien->setMaxLength(kNameMaxLength);
    entretien->setToolTip(ctx.tr2(QStringLiteral("Nom de l'alerte"), QStringLiteral("Reminder name")));
    auto* nameLabel = new QLabel(ctx.tr2(QStringLiteral("Alerte :"), QStringLiteral("Alert :")), this);
    nameLabel->setBuddy(entretien);

    choix_kilo = new QRadioButton(ctx.tr2(QStringLiteral("Contrôle du compteur"), QStringLiteral("Check odometer")),
                                  this);
    choix_kilo->setObjectName(QStringLiteral("choix_kilo"));
    // Created in the order they show, which is the order Tab walks them.
    buildOdometerGroup();
    choix_date = new QRadioButton(ctx.tr2(QStringLiteral("Contrôle de la date"), QStringLiteral("Check date")), this);
    choix_date->setObjectName(QStringLiteral("choix_date"));
    buildDateGroup();

    // OK, Cancel and Help come from the shared helper in the window's language.
    const DialogButtons buttons = makeDialogButtons(this, ctx.english());
    LMDShapeButton1 = buttons.ok;
    LMDShapeButton2 = buttons.cancel;
    LMDShapeButton3 = buttons.help;

    auto* subject = new QGridLayout;
    subject->addWidget(Label_vehicule, 0, 0);
    subject->addWidget(subjectField, 0, 1);
    subject->addWidget(nameLabel, 1, 0);
    subject->addWidget(entretien, 1, 1);
    subject->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(this);
    if (type_alerte)
        layout->addWidget(type_alerte);
    layout->addLayout(subject);
    layout->addWidget(choix_kilo);
    layout->addWidget(kilo_rythme);
    layout->addWidget(choix_date);
    layout->addWidget(date_rythme);
    layout->addStretch();
    layout->addLayout(buttons.row);
    // Only the date group keeps its place here. setDriverMode decides for the odometer part.
    keepPlace(date_rythme);

    connect(choix_kilo, &QRadioButton::clicked, this, &AlertEditor::choix_kiloClick);
    connect(choix_date, &QRadioButton::clicked, this, &AlertEditor::choix_dateClick);
    connect(kilo_rythme, &RadioGroup::itemClicked, this, &AlertEditor::kilo_rythmeClick);
    connect(date_rythme, &RadioGroup::itemClicked, this, &AlertEditor::date_rythmeClick);
    // OK and finishWindow's onOk both go through LMDShapeButton1Click. Cancel only rejects.
    connect(LMDShapeButton1, &QPushButton::clicked, this, [this] { LMDShapeButton1Click(); });
    connect(LMDShapeButton2, &QPushButton::clicked, this, &QDialog::reject);
    // The help lambda captures the settings pointer and the help number, not this.
    const AppSettings* settings = &ctx.settings;
    const int help = helpContext();
    connect(LMDShapeButton3, &QPushButton::clicked, this, [settings, help] { openHelp(*settings, help); });

    // As designed: a recurring odometer reminder, dates on today.
    choix_kilo->setChecked(true);
    kilo_rythme->setItemIndex(0);
    // Sets the vehicle label texts and the first visibility of the fields.
    setDriverMode(false);
}

void AlertEditor::buildOdometerGroup()
{
    AppContext& ctx = m_ctx;
    const DistanceUnit unit = ctx.settings.distanceUnit;
    // In English the item includes the distance unit label, while French keeps a fixed text.
    const QString byReading = ctx.english()
                                  ? QStringLiteral("By ") + distanceUnitLabel(unit, false) + QStringLiteral(" :")
                                  : QStringLiteral("Au compteur :");
    kilo_rythme = new RadioGroup({ctx.tr2(QStringLiteral("Tous les :"), QStringLiteral("Every :")), byReading}, this);
    kilo_rythme->setObjectName(QStringLiteral("kilo_rythme"));
    // The fields are children of the group, so they show and hide with it.
    kilo_rythme_km = digitsField("kilo_rythme_km", kilo_rythme);
    kilo_rythme_km->setToolTip(ctx.tr2(QStringLiteral("Fréquence de l'alerte"), QStringLiteral("Reminder frequency")));
    kilo_le_km = digitsField("kilo_le_km", kilo_rythme);
    kilo_le_km->setToolTip(ctx.tr2(QStringLiteral("Compteur de l'échéance"), QStringLiteral("Odometer when due")));
    kilo_debut = digitsField("kilo_debut", kilo_rythme);
    kilo_debut->setToolTip(
        ctx.tr2(QStringLiteral("Compteur de la première échéance"), QStringLiteral("Odometer of the first reminder")));
    m_distanceUnit = new QLabel(distanceUnitLabel(unit, true), kilo_rythme);
    m_startReadingLabel =
        new QLabel(ctx.tr2(QStringLiteral("A partir du compteur :"), QStringLiteral("From odometer :")), kilo_rythme);
    m_startReadingLabel->setBuddy(kilo_debut);

    // Row 0 holds the period and the unit, row 1 the one-time reading, and row 2 the start reading
    // with its label right-aligned in the item column.
    QGridLayout* grid = itemGrid(kilo_rythme);
    grid->addWidget(kilo_rythme_km, 0, 1);
    grid->addWidget(m_distanceUnit, 0, 2);
    grid->addWidget(kilo_le_km, 1, 1);
    grid->addWidget(m_startReadingLabel, 2, 0, Qt::AlignRight);
    grid->addWidget(kilo_debut, 2, 1);
    // Column 3 takes the spare width, so the fields keep their natural size.
    grid->setColumnStretch(3, 1);
    // updateVisibility swaps these fields. Keeping their place stops the group changing height.
    keepPlace(kilo_rythme_km, m_distanceUnit, kilo_le_km, m_startReadingLabel, kilo_debut);
}

void AlertEditor::buildDateGroup()
{
    AppContext& ctx = m_ctx;
    date_rythme = new RadioGroup(
        {ctx.tr2(QStringLiteral("Tous les :"), QStringLiteral("Every :")), ctx.tr2(QStringLiteral("Le :"), QStringLiteral("By :"))},
        this);
    date_rythme->setObjectName(QStringLiteral("date_rythme"));
    date_rythme_mois = new QSpinBox(date_rythme);
    date_rythme_mois->setObjectName(QStringLiteral("date_rythme_mois"));
    // The spinner clamps any value set into 1 to 100. It starts at 1.
    date_rythme_mois->setRange(1, 100);
    date_rythme_mois->setValue(1);
    date_rythme_mois->setToolTip(ctx.tr2(QStringLiteral("Nombre de mois"), QStringLiteral("Number of months")));
    // Both dates start on the context's today.
    date_le_mois = new DateField(ctx.today(), ctx.english(), date_rythme);
    date_le_mois->setObjectName(QStringLiteral("date_le_mois"));
    date_le_mois->setToolTip(ctx.tr2(QStringLiteral("Date de l'échéance"), QStringLiteral("Due date")));
    date_debut = new DateField(ctx.today(), ctx.english(), date_rythme);
    date_debut->setObjectName(QStringLiteral("date_debut"));
    date_debut->setToolTip(ctx.tr2(QStringLiteral("Date de la première échéance"), QStringLiteral("First due date")));
    if (!ctx.english()) {
        // "Aujourd'hui" needs a wider button than "Today".
        for (DateField* field : {date_debut, date_le_mois})
            field->calendar()->todayButton()->setMinimumWidth(80);
    }
    m_monthLabel = new QLabel(ctx.tr2(QStringLiteral("Mois"), QStringLiteral("Month")), date_rythme);
    m_startDateLabel = new QLabel(ctx.tr2(QStringLiteral("A partir du :"), QStringLiteral("By :")), date_rythme);
    m_startDateLabel->setBuddy(date_debut);

    QGridLayout* grid = itemGrid(date_rythme);
    grid->addWidget(date_rythme_mois, 0, 1);
    grid->addWidget(m_monthLabel, 0, 2);
    grid->addWidget(date_le_mois, 1, 1);
    grid->addWidget(m_startDateLabel, 2, 0, Qt::AlignRight);
    grid->addWidget(date_debut, 2, 1);
    grid->setColumnStretch(3, 1);
    keepPlace(date_rythme_mois, m_monthLabel, date_le_mois, m_startDateLabel, date_debut);
}

void AlertEditor::finishWindow()
{
    // onOk leads to the same checks as the OK button.
    updateVisibility();
    WindowOptions options;
    options.helpContext = helpContext();
    options.onOk = [this] { LMDShapeButton1Click(); };
    applyWindowConventions(*this, m_ctx, options);
}

void AlertEditor::setDriverMode(bool driver)
{
    // updateVisibility and readForm both read m_driver, so it is set first.
    m_driver = driver;
    Label_vehicule->setText(driver ? m_ctx.tr2(QStringLiteral("Chauffeur :"), QStringLiteral("Driver :"))
                                   : m_ctx.tr2(QStringLiteral("Véhicule :"), QStringLiteral("Vehicle :")));
    if (QWidget* field = Label_vehicule->buddy())
        field->setToolTip(driver ? m_ctx.tr2(QStringLiteral("Liste des chauffeurs"), QStringLiteral("List of drivers"))
                                 : m_ctx.tr2(QStringLiteral("Liste des véhicules"), QStringLiteral("List of vehicles")));
    // A driver reminder uses dates only. Forcing the date choice also sets the odometer group's
    // item to -1.
    if (driver && !choix_date->isChecked())
        choix_dateClick();
    // A driver reminder has no odometer part at all: its room goes too.
    for (QWidget* w : {static_cast<QWidget*>(choix_kilo), static_cast<QWidget*>(kilo_rythme)}) {
        QSizePolicy policy = w->sizePolicy();
        // For a driver the odometer part gives up its space. For a vehicle it keeps its space
        // while hidden.
        policy.setRetainSizeWhenHidden(!driver);
        w->setSizePolicy(policy);
    }
    updateVisibility();
}

void AlertEditor::choix_kiloClick()
{
    // Item 0, the recurring item, is chosen and the date group is cleared with -1, so only one
    // group has a checked item.
    choix_kilo->setChecked(true);
    kilo_rythme->setItemIndex(0);
    date_rythme->setItemIndex(-1);
    updateVisibility();
}

void AlertEditor::choix_dateClick()
{
    choix_date->setChecked(true);
    date_rythme->setItemIndex(0);
    kilo_rythme->setItemIndex(-1);
    updateVisibility();
}

void AlertEditor::kilo_rythmeClick()
{
    updateVisibility();
    (kilo_rythme->itemIndex() == 1 ? kilo_le_km : kilo_rythme_km)->setFocus();
}

void AlertEditor::date_rythmeClick()
{
    updateVisibility();
    if (date_rythme->itemIndex() == 1)
        date_le_mois->setFocus();
    else
        date_rythme_mois->setFocus();
}

void AlertEditor::updateVisibility()
{
    // The odometer group shows only when its choice is checked and the subject is a vehicle.
    const bool odometer = choix_kilo->isChecked() && !m_driver;
    choix_kilo->setVisible(!m_driver);
    kilo_rythme->setVisible(odometer);
    // A cleared group (index -1) shows its recurring fields, but the group itself is hidden.
    const bool readingOnce = kilo_rythme->itemIndex() == 1;
    for (QWidget* w : {static_cast<QWidget*>(kilo_rythme_km), static_cast<QWidget*>(m_distanceUnit),
                       static_cast<QWidget*>(m_startReadingLabel), static_cast<QWidget*>(kilo_debut)})
        w->setVisible(!readingOnce);
    kilo_le_km->setVisible(readingOnce);

    // Depends only on choix_date. For a driver, setDriverMode has already checked it.
    date_rythme->setVisible(choix_date->isChecked());
    const bool dateOnce = date_rythme->itemIndex() == 1;
    for (QWidget* w : {static_cast<QWidget*>(date_rythme_mois), static_cast<QWidget*>(m_monthLabel),
                       static_cast<QWidget*>(m_startDateLabel), static_cast<QWidget*>(date_debut)})
        w->setVisible(!dateOnce);
    date_le_mois->setVisible(dateOnce);
}

AlertForm AlertEditor::readForm() const
{
    // isNew and subject are not set here and keep AlertForm's defaults.
    AlertForm form;
    form.driver = m_driver;
    form.name = entretien->text();
    // A driver form is never by odometer, even while choix_kilo stays checked.
    form.byOdometer = choix_kilo->isChecked() && !m_driver;
    // Both once flags are read whatever the choice. The cleared group's -1 makes its flag false.
    form.odometerOnce = kilo_rythme->itemIndex() == 1;
    form.dateOnce = date_rythme->itemIndex() == 1;
    form.distancePeriod = kilo_rythme_km->text();
    form.startReading = kilo_debut->text();
    form.dueReading = kilo_le_km->text();
    // cleanText is the spinner's number without prefix or suffix.
    form.months = date_rythme_mois->cleanText();
    form.startDate = date_debut->date();
    form.dueDate = date_le_mois->date();
    return form;
}

void AlertEditor::showForm(const AlertForm& form)
{
    entretien->setText(form.name);
    // A driver form always shows the date choice, whatever byOdometer says.
    if (form.byOdometer && !form.driver) {
        choix_kilo->setChecked(true);
        kilo_rythme->setItemIndex(form.odometerOnce ? 1 : 0);
        date_rythme->setItemIndex(-1);
    } else {
        choix_date->setChecked(true);
        date_rythme->setItemIndex(form.dateOnce ? 1 : 0);
        kilo_rythme->setItemIndex(-1);
    }
    kilo_rythme_km->setText(form.distancePeriod);
    kilo_debut->setText(form.startReading);
    kilo_le_km->setText(form.dueReading);
    // Empty months or invalid dates leave what the fields held. A month count outside 1 to 100 is
    // clamped by the spinner.
    if (!form.months.isEmpty())
        date_rythme_mois->setValue(form.months.toInt());
    if (form.startDate.isValid())
        date_debut->setDate(form.startDate);
    if (form.dueDate.isValid())
        date_le_mois->setDate(form.dueDate);
    // Runs last, so it can override the choice set above and refresh the visibility.
    setDriverMode(form.driver);
}

bool AlertEditor::checkForm(const AlertForm& form, int exceptKey)
{
    // exceptKey goes to every alertNameTaken lookup. A database error during the checks is shown
    // and counts as a refusal. A refusal shows its message, and the result is true only when every
    // check passes.
    std::optional<AlertRefusal> refusal;
    try {
        refusal = checkAlertForm(form, m_ctx.english(), [&](const QString& name, const QString& subject) {
            return alertNameTaken(m_ctx.db, name, subject, exceptKey);
        });
    } catch (const fb::DatabaseError& e) {
        m_ctx.prompts.message(databaseErrorMessage(e.message(), m_ctx.english()));
        return false;
    }
    if (refusal) {
        // With id 0 the refusal's own text is the message.
        m_ctx.message(refusal->messageId, refusal->text);
        return false;
    }
    return true;
}

}  // namespace kt
