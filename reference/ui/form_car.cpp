/*
 * A dialog for one vehicle's registration, usual driver, comments, reminder margins and oil-change
 * periods. The vehicle name is taken from session.nameUnderEdit at construction. The layout is
 * built, then loadVehicle fills it from readVehicleDetails and the vehicle's oil-change alert. OK,
 * whether the button or the window's default action, runs LMDShapeButton1Click. That handler
 * validates the numbers with checkCarForm, rereads the vehicle, overwrites the edited fields and
 * saves them with an oil-change plan inside guardedWrite. The dialog is accepted only when that
 * write succeeds or the vehicle is gone.
 */
#include "reference/ui/form_car.h"

#include "alerts/alert_model.h"
#include "core/app_context.h"
#include "core/database.h"
#include "core/ui/dialog_buttons.h"
#include "core/ui/tab_chain.h"
#include "core/ui/window_conventions.h"
#include "core/ui/guarded_write.h"
#include "reference/vehicle_details.h"
#include "reference/vehicle_names.h"
#include "reference/vehicle_repository.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace kt {

namespace {

// The registration field's length limit.
constexpr int kRegistrationMaxLength = 30;
// The length limit on the driver combo's typed text.
constexpr int kTextColumnLength = 50;

QLabel* label(const QString& text, QWidget* parent) { return new QLabel(text, parent); }

QSpinBox* monthBox(const char* name, QWidget* parent)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    // Both month boxes accept 0 to 999; the alert month box starts from shownMonthMargin.
    box->setRange(0, 999);
    return box;
}

QLineEdit* numberField(const char* name, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    // Distance fields stay free text of at most 11 characters; checkCarForm does the parsing and
    // range checks.
    field->setMaxLength(11);
    return field;
}

}  // namespace

TForm_car::TForm_car(AppContext& ctx, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_name(ctx.session.nameUnderEdit)
{
    setObjectName(QStringLiteral("Form_car"));
    setWindowTitle(ctx.tr2(QStringLiteral("Caractéristiques véhicule"), QStringLiteral("Car features")));
    buildLayout();
    // loadVehicle must follow buildLayout, since it writes into the widgets built there.
    loadVehicle();

    WindowOptions options;
    options.helpContext = 28;
    // The window conventions' OK action goes through the same handler as the OK button, so
    // validation cannot be bypassed.
    options.onOk = [this] { LMDShapeButton1Click(); };
    applyWindowConventions(*this, ctx, options);
}

void TForm_car::buildLayout()
{
    AppContext& ctx = m_ctx;
    // The same unit label is used in the alert margin row and in the oil-change period row.
    const QString distance = distanceUnitLabel(ctx.settings.distanceUnit, true);

    Label_vehicule = label(ctx.tr2(QStringLiteral("Véhicule : "), QStringLiteral("Vehicle : ")) + m_name, this);
    Label_vehicule->setObjectName(QStringLiteral("Label_vehicule"));

    Immatriculation = new QLineEdit(this);
    Immatriculation->setObjectName(QStringLiteral("Immatriculation"));
    Immatriculation->setMaxLength(kRegistrationMaxLength);
    commentaires = new QPlainTextEdit(this);
    commentaires->setObjectName(QStringLiteral("commentaires"));
    commentaires->setTabChangesFocus(true);
    liste_chauffeur = new QComboBox(this);
    liste_chauffeur->setObjectName(QStringLiteral("liste_chauffeur"));
    liste_chauffeur->setEditable(true);
    // NoInsert keeps typed names out of the list; the typed text itself is what gets saved through
    // currentText().
    liste_chauffeur->setInsertPolicy(QComboBox::NoInsert);
    liste_chauffeur->lineEdit()->setMaxLength(kTextColumnLength);

    auto* details = new QGridLayout;
    auto* registrationLabel =
        label(ctx.tr2(QStringLiteral("Immatriculation :"), QStringLiteral("Registration # :")), this);
    registrationLabel->setBuddy(Immatriculation);
    auto* driverLabel = label(QStringLiteral("Chauffeur :"), this);
    driverLabel->setBuddy(liste_chauffeur);
    auto* commentsLabel = label(ctx.tr2(QStringLiteral("Commentaires :"), QStringLiteral("Comments :")), this);
    commentsLabel->setBuddy(commentaires);
    details->addWidget(registrationLabel, 0, 0);
    details->addWidget(Immatriculation, 0, 1);
    details->addWidget(driverLabel, 1, 0);
    details->addWidget(liste_chauffeur, 1, 1);
    // AlignTop keeps the label at the top edge of the multi-line comments field.
    details->addWidget(commentsLabel, 2, 0, Qt::AlignTop);
    details->addWidget(commentaires, 2, 1);

    GroupBox_alerte = new QGroupBox(
        ctx.tr2(QStringLiteral("Alerte sur entretiens :"), QStringLiteral("Reminders on maintenance :")), this);
    GroupBox_alerte->setObjectName(QStringLiteral("GroupBox_alerte"));
    alerte_kilo = numberField("alerte_kilo", GroupBox_alerte);
    alerte_mois = monthBox("alerte_mois", GroupBox_alerte);
    // Both margin rows share this text; they differ only in their unit labels.
    const QString warnAt = ctx.tr2(QStringLiteral("Prévenir à  :"), QStringLiteral("By  :"));
    auto* margins = new QGridLayout(GroupBox_alerte);
    margins->addWidget(label(warnAt, GroupBox_alerte), 0, 0);
    margins->addWidget(alerte_kilo, 0, 1);
    const QString distanceUnit =
        distance + ctx.tr2(QStringLiteral(" d'une vidange"), QStringLiteral(" before maintenance"));
    margins->addWidget(label(distanceUnit, GroupBox_alerte), 0, 2);
    margins->addWidget(label(warnAt, GroupBox_alerte), 1, 0);
    margins->addWidget(alerte_mois, 1, 1);
    const QString monthUnit =
        ctx.tr2(QStringLiteral("Mois d'une vidange"), QStringLiteral("Months before maintenance"));
    margins->addWidget(label(monthUnit, GroupBox_alerte), 1, 2);

    GroupBox_vidange = new QGroupBox(ctx.tr2(QStringLiteral("Vidange :"), QStringLiteral("Change Oil :")), this);
    GroupBox_vidange->setObjectName(QStringLiteral("GroupBox_vidange"));
    Controle_kilo = new QCheckBox(ctx.tr2(QStringLiteral("Contrôle du compteur"), QStringLiteral("Check odometer")),
                                  GroupBox_vidange);
    Controle_kilo->setObjectName(QStringLiteral("Controle_kilo"));
    rythme_kilo = numberField("rythme_kilo", GroupBox_vidange);
    Controle_mois = new QCheckBox(ctx.tr2(QStringLiteral("Contrôle de la date"), QStringLiteral("Check date")),
                                  GroupBox_vidange);
    Controle_mois->setObjectName(QStringLiteral("Controle_mois"));
    rythme_mois = monthBox("rythme_mois", GroupBox_vidange);
    const QString every = ctx.tr2(QStringLiteral("Vidange tous les :"), QStringLiteral("Every :"));
    auto* periods = new QGridLayout(GroupBox_vidange);
    periods->addWidget(Controle_kilo, 0, 0);
    periods->addWidget(label(every, GroupBox_vidange), 0, 1);
    periods->addWidget(rythme_kilo, 0, 2);
    periods->addWidget(label(distance, GroupBox_vidange), 0, 3);
    periods->addWidget(Controle_mois, 1, 0);
    periods->addWidget(label(every, GroupBox_vidange), 1, 1);
    periods->addWidget(rythme_mois, 1, 2);
    periods->addWidget(label(ctx.tr2(QStringLiteral("Mois"), QStringLiteral("Months")), GroupBox_vidange), 1, 3);

    // The OK, Cancel and Help buttons come prebuilt with their row, in the dialog's language.
    const DialogButtons dialogButtons = makeDialogButtons(this, ctx.english());
    LMDShapeButton1 = dialogButtons.ok;
    LMDShapeButton2 = dialogButtons.cancel;
    LMDShapeButton3 = dialogButtons.help;

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label_vehicule);
    layout->addLayout(details);
    layout->addWidget(GroupBox_alerte);
    layout->addWidget(GroupBox_vidange);
    layout->addLayout(dialogButtons.row);
    // Focus moves through the fields top to bottom, then through the three buttons.
    setTabChain({Immatriculation, liste_chauffeur, commentaires, alerte_kilo, alerte_mois, Controle_kilo, rythme_kilo,
                 Controle_mois, rythme_mois, LMDShapeButton1, LMDShapeButton2, LMDShapeButton3});

    connect(LMDShapeButton1, &QPushButton::clicked, this, &TForm_car::LMDShapeButton1Click);
    // Cancel closes the dialog without writing anything.
    connect(LMDShapeButton2, &QPushButton::clicked, this, &QDialog::reject);
    const AppSettings* settings = &ctx.settings;
    // Only a pointer to the settings is captured, so the help button relies on ctx outliving the
    // dialog.
    connect(LMDShapeButton3, &QPushButton::clicked, this, [settings] { openHelp(*settings, 28); });
}

void TForm_car::loadVehicle()
{
    liste_chauffeur->addItems(readDriverNames(m_ctx.db));
    // The list is filled but nothing is preselected; the stored driver, if any, is set as edit
    // text below.
    liste_chauffeur->setCurrentIndex(-1);
    liste_chauffeur->setEditText(QString());

    std::optional<int> distanceMargin;
    std::optional<int> monthMargin;
    // When the vehicle is not found, every field stays empty and both margins stay unset.
    if (const auto details = readVehicleDetails(m_ctx.db, m_name)) {
        Immatriculation->setText(details->registration);
        commentaires->setPlainText(details->comments);
        liste_chauffeur->setEditText(details->driver);
        distanceMargin = details->distanceMargin;
        monthMargin = details->monthMargin;
        // The alert is looked up by the name stored in the details, not by m_name.
        if (const auto oil = findOilChangeAlert(m_ctx.db, details->name, m_ctx.english())) {
            // Each check box is ticked only when the alert's kind includes that check; otherwise
            // it stays unticked and its period empty or 0.
            if (oilChangeChecksDistance(oil->kind)) {
                Controle_kilo->setChecked(true);
                // A missing distance frequency shows as an empty field rather than 0.
                rythme_kilo->setText(oil->freqDistance ? QString::number(*oil->freqDistance) : QString());
            }
            if (oilChangeChecksDate(oil->kind)) {
                Controle_mois->setChecked(true);
                rythme_mois->setValue(oil->freqMonths.value_or(0));
            }
        }
    }
    // These run outside the if, so the margins are shown, with whatever shownDistanceMargin and
    // shownMonthMargin give for no value, even for a missing vehicle.
    alerte_kilo->setText(shownDistanceMargin(distanceMargin));
    alerte_mois->setValue(shownMonthMargin(monthMargin));
}

void TForm_car::LMDShapeButton1Click()
{
    CarFormInput input;
    input.distanceMargin = alerte_kilo->text();
    input.monthMargin = alerte_mois->value();
    input.checkDistance = Controle_kilo->isChecked();
    input.distancePeriod = rythme_kilo->text();
    input.checkDate = Controle_mois->isChecked();
    input.monthPeriod = rythme_mois->value();
    CarFormValues values;
    // A nonzero id means the input was refused: the message is shown and the dialog stays open for
    // correction.
    if (const int messageId = checkCarForm(input, values)) {
        m_ctx.message(messageId);
        return;
    }

    // Rereading just before saving keeps the stored values of every field this form does not edit.
    auto details = readVehicleDetails(m_ctx.db, m_name);
    if (!details) {
        accept();  // the vehicle is gone: nothing to save
        return;
    }
    details->registration = Immatriculation->text();
    details->comments = commentaires->toPlainText();
    // currentText() returns the typed text, so a driver name not in the list is saved as typed.
    details->driver = liste_chauffeur->currentText();
    details->distanceMargin = values.distanceMargin;
    details->monthMargin = values.monthMargin;

    // The plan is derived from the alert as it stands now and the validated periods.
    const OilChangePlan plan = planOilChange(findOilChangeAlert(m_ctx.db, details->name, m_ctx.english()), values);
    // When guardedWrite reports failure, the dialog stays open with the user's input intact.
    if (guardedWrite(m_ctx, [&] { saveVehicleDetails(m_ctx.db, *details, plan, m_ctx.english()); }))
        accept();
}

}  // namespace kt
