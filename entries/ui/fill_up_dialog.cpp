/*
 * Implements the fill-up window that the entry window (TForm_plein) and the editing window
 * (TForm_zoom) share. The constructor creates the price, volume, checkbox, route and result-label
 * controls and wires their exit and click signals; finishFillUpWindow then lays them out in the
 * current language. Leaving the price, volume or amount feeds the figures, the odometer, the
 * reference tank left by searchReference and both checkboxes into kt::calcul, and writes back only
 * what it changed. checkFields and collectRow serve the subclasses' OK handlers, and each subclass
 * handles the odometer exit itself.
 */
#include "entries/ui/fill_up_dialog.h"

#include "core/app_context.h"
#include "entries/entry_lookups.h"
#include "entries/ui/entry_widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace kt {

namespace {

// Maps a blank control to the kEmptyFigure sentinel that calcul's figures use; fromFigure maps the
// sentinel back, so a blank field survives a round trip through calcul.
double orEmpty(const std::optional<double>& value) { return value.value_or(kEmptyFigure); }

std::optional<double> fromFigure(double figure)
{
    return figure == kEmptyFigure ? std::nullopt : std::optional<double>(figure);
}

QLabel* namedLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

}  // namespace

// m_units is read from the settings only here, so the unit labels and the conversion factor stay
// the same for the window's whole life.
FillUpDialog::FillUpDialog(AppContext& ctx, CalculVariant variant, QWidget* parent)
    : EntryDialog(ctx, 6, parent),
      m_units(unitsOf(ctx.settings)),
      m_variant(variant),
      prix(new NumberEdit(3, this)),
      volume(new NumberEdit(2, this)),
      plein_complet(new QCheckBox(this)),
      plein_oublie(new QCheckBox(this)),
      liste_parcours(new QComboBox(this)),
      dev2(namedLabel(this, "dev2")),
      autonomie(namedLabel(this, "autonomie")),
      depuis(namedLabel(this, "depuis")),
      consomm(namedLabel(this, "consomm")),
      prix_revient(namedLabel(this, "prix_revient"))
{
    prix->setObjectName(QStringLiteral("prix"));
    volume->setObjectName(QStringLiteral("volume"));
    plein_complet->setObjectName(QStringLiteral("plein_complet"));
    plein_oublie->setObjectName(QStringLiteral("plein_oublie"));
    liste_parcours->setObjectName(QStringLiteral("liste_parcours"));
    // The route list accepts typed text but never adds it to its items; the text is capped at 50
    // characters and read back with currentText in collectRow.
    liste_parcours->setEditable(true);
    liste_parcours->setInsertPolicy(QComboBox::NoInsert);
    liste_parcours->lineEdit()->setMaxLength(50);
    dev2->setText(currencyLabel());
    // Checked by default, so a new fill-up counts as a full tank; the toggled connection is made
    // below, so plein_completClick does not run for this call.
    plein_complet->setChecked(true);

    connect(plein_complet, &QCheckBox::toggled, this, &FillUpDialog::plein_completClick);
    connect(plein_oublie, &QCheckBox::clicked, this, [this] { guarded([this] { plein_oublieClick(); }); });
    connect(kilometrage, &NumberEdit::exited, this, [this] { guarded([this] { kilometrageExit(); }); });
    // Volume and price share prixExit, so changing either one empties the amount and lets calcul
    // derive it again.
    connect(volume, &NumberEdit::exited, this, &FillUpDialog::prixExit);
    connect(prix, &NumberEdit::exited, this, &FillUpDialog::prixExit);
    connect(montant, &NumberEdit::exited, this, &FillUpDialog::montantExit);
}

void FillUpDialog::finishFillUpWindow(const QString& caption)
{
    const bool en = m_ctx.english();
    const UnitSet& u = m_units;
    setWindowTitle(caption);

    addField("Label10", liste_vehicule)->setText(en ? QStringLiteral("Vehicle :") : QStringLiteral("Véhicule :"));
    addField("Label1", date_plein)->setText(QStringLiteral("Date :"));
    addField("Label2", kilometrage)->setText(odometerLabelText());
    addField("Label3", volume)
        ->setText((en ? QStringLiteral("Fuel volume (") : QStringLiteral("Volume pris (")) + u.volumeLabel(true)
                  + QStringLiteral(") :"));
    addField("Label4", prix, dev1)
        ->setText((en ? QStringLiteral("Price of ") : QStringLiteral("Prix du ")) + u.volumeLabel(false)
                  + QStringLiteral(" :"));
    addField("Label5", montant, dev2)->setText(en ? QStringLiteral("Total cost :") : QStringLiteral("Montant du plein :"));
    addWideField(plein_complet);
    addWideField(plein_oublie);
    addField("Label11", liste_chauffeur)->setText(en ? QStringLiteral("Driver :") : QStringLiteral("Chauffeur :"));
    addField("Label12", liste_lieu)->setText(en ? QStringLiteral("Purchase place :") : QStringLiteral("Lieu d'achat :"));
    addField("Label13", liste_parcours)->setText(en ? QStringLiteral("kind of route :") : QStringLiteral("Type de parcours :"));

    date_plein->setToolTip(en ? QStringLiteral("Date of fill up") : QStringLiteral("Date du plein"));
    plein_complet->setText(en ? QStringLiteral("Fill up tank") : QStringLiteral("Plein complet du réservoir"));
    plein_complet->setToolTip(en ? QStringLiteral("Check this box if you fully filled up tank")
                                 : QStringLiteral("Décocher cette case si le plein du réservoir était incomplet."));
    plein_oublie->setText(en ? QStringLiteral("A previous fill-up was not recorded")
                             : QStringLiteral("Un plein précédent n'a pas été noté"));
    plein_oublie->setToolTip(
        en ? QStringLiteral("Check this box if you filled up since the last recorded fill-up without recording it: "
                            "this full tank then shows no consumption and the next one is measured from it")
           : QStringLiteral("Cocher cette case si un plein a été fait sans être noté depuis le dernier plein saisi : "
                            "ce plein n'affiche alors pas de consommation et le suivant se mesure à partir de lui"));
    prix->setToolTip((en ? QStringLiteral("Price of one ") : QStringLiteral("Prix du ")) + u.volumeLabel(false));
    volume->setToolTip((en ? QStringLiteral("Number of ") : QStringLiteral("Volume en ")) + u.volumeLabel(true));
    liste_parcours->setToolTip(en ? QStringLiteral("Kind of route") : QStringLiteral("Type de parcours"));

    autonomie->setText(distancePlainText(u));
    consomm->setText(en ? QStringLiteral("Fuel comsumption : ") : QStringLiteral("Consommation : "));
    prix_revient->setText(costPlainText(u));

    finishWindow({autonomie, depuis, consomm, prix_revient});
}

void FillUpDialog::liste_vehiculeChange()
{
    m_ctx.settings.lastCar = m_vehicle;
    const LatestFillUp latest = latestFillUp(m_ctx.db, m_vehicle);
    // A vehicle with a previous fill-up gets that fill-up's reading and price proposed;
    // readingProposed lets the entry window keep the reading as the fallback for a refused one.
    // Otherwise both fields keep what they held.
    if (latest.odometer) {
        kilometrage->setValue(double(*latest.odometer));
        readingProposed(*latest.odometer);
    }
    if (latest.price)
        prix->setValue(*latest.price);
    proposeDriver();
}

void FillUpDialog::plein_completClick()
{
    // The missed box is usable only with a full tank, and unticking the full tank also unticks it,
    // so a partial fill-up is never saved as following a missed one.
    plein_oublie->setEnabled(plein_complet->isChecked());
    if (!plein_complet->isChecked())
        plein_oublie->setChecked(false);
}

void FillUpDialog::plein_oublieClick() { calcul(); }

void FillUpDialog::prixExit()
{
    // A present amount is cleared so that calcul recomputes it from the new figures; for example,
    // price 1.50 and volume 40 give 60 instead of the old total.
    if (montant->value())
        montant->clearValue();
    calcul();
}

void FillUpDialog::montantExit() { calcul(); }

void FillUpDialog::calcul()
{
    // Inputs come fresh from the controls and from the reference left by the last searchReference;
    // blank numbers become kEmptyFigure and a blank odometer becomes -1.
    CalculInput in;
    in.figures.price = orEmpty(prix->value());
    in.figures.volume = orEmpty(volume->value());
    in.figures.amount = orEmpty(montant->value());
    const std::optional<qint64> reading = kilometrage->wholeValue();
    in.figures.odometer = reading.value_or(-1);
    in.referenceOdometer = m_referenceOdometer;
    in.partialVolume = m_partialVolume;
    in.fullTank = plein_complet->isChecked();
    in.afterMissed = plein_oublie->isChecked();
    in.factor = m_units.factor();
    in.variant = m_variant;
    in.referencePrice = m_referencePrice;

    const CalculResult out = kt::calcul(in);
    // Only the figures that calcul changed are written back, so typed values are not rewritten; a
    // result of kEmptyFigure empties the field.
    if (out.figures.price != in.figures.price)
        prix->setValue(fromFigure(out.figures.price));
    if (out.figures.volume != in.figures.volume)
        volume->setValue(fromFigure(out.figures.volume));
    if (out.figures.amount != in.figures.amount)
        montant->setValue(fromFigure(out.figures.amount));
    // Each label follows what calcul reports. If it reports neither plain text nor a value, or
    // neither a cost nor costPlain, the label keeps its current text.
    if (out.consumption == LabelChange::Plain)
        consomm->setText(consumptionPlainText(m_units.english));
    else if (out.consumption == LabelChange::Value)
        consomm->setText(consumptionText(m_units, out.consumptionValue));
    if (out.cost)
        prix_revient->setText(costText(m_units, *out.cost));
    else if (out.costPlain)
        prix_revient->setText(costPlainText(m_units));
}

void FillUpDialog::showRangeMessage()
{
    m_ctx.prompts.message(odometerRangeMessage(m_units, m_lower, m_upper));
}

// The odometer and partial volume are overwritten on every search, even a failed one, so calcul
// always works from the latest search; the date changes only on a hit.
FillReference FillUpDialog::searchReference(qint64 reading, const QString& vehicle)
{
    const FillReference ref = findReference(m_ctx.db, vehicle, reading);
    m_referenceOdometer = ref.odometer;
    m_partialVolume = ref.partialVolume;
    if (ref.found())
        m_referenceDate = ref.date;
    return ref;
}

void FillUpDialog::showDistance(qint64 distance) { autonomie->setText(distanceText(m_units, distance)); }

void FillUpDialog::showPlainDistanceAndConsumption()
{
    autonomie->setText(distancePlainText(m_units));
    consomm->setText(consumptionPlainText(m_units.english));
    // A cost left beside a blank consumption would belong to a reading no longer shown.
    prix_revient->setText(costPlainText(m_units));
}

bool FillUpDialog::checkFields()
{
    // The checks stop at the first failure, so at most one message shows, in the order vehicle,
    // odometer, price, volume, amount.
    if (!checkVehicle() || !checkOdometer())
        return false;
    if (!prix->value()) {
        m_ctx.prompts.message(priceBlankMessage(m_units));
        return false;
    }
    if (!volume->value()) {
        m_ctx.prompts.message(volumeBlankMessage(m_units));
        return false;
    }
    if (!montant->value()) {
        m_ctx.message(8);
        return false;
    }
    return true;
}

// base carries the columns this window does not edit; collectCommon fills the shared columns and
// the fill-up fields are written over them.
EntryRow FillUpDialog::collectRow(EntryRow base)
{
    EntryRow row = std::move(base);
    row.kind = kKindFillUp;
    collectCommon(row);
    row.volume = volume->value();
    row.price = prix->value();
    // Both boxes are packed into the single vidange column; TForm_zoom unpacks it with isFullTank
    // and startsAfterMissed.
    row.vidange = vidangeOf(plein_complet->isChecked(), plein_oublie->isChecked());
    row.route = liste_parcours->currentText();
    return row;
}

}  // namespace kt
