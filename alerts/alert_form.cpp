/*
 * Checks, builds and fills the reminder editor's fields, held as raw typed strings in an
 * AlertForm. checkAlertForm returns the first refusal, as a catalogue message id or a ready text,
 * in this order: name, subject, the numbers of the chosen mode, the name clash, and the reserved
 * oil-change name. alertFromForm turns an accepted form into an AlertRow, and showAlertInForm does
 * the reverse for editing. Numbers are read by readNumber, which sorts text into empty, zero, too
 * large or a value.
 */
#include "alerts/alert_form.h"

#include "alerts/alert_messages.h"

namespace kt {

namespace {

struct TypedNumber {
    enum class State { Empty, Zero, TooLarge, Value };
    State state = State::Empty;
    qint64 value = 0;
};

// The number a digits-only field holds. Anything but digits (which the field does not let
// through) counts as empty.
TypedNumber readNumber(const QString& typed)
{
    const QString text = typed.trimmed();
    TypedNumber n;
    if (text.isEmpty())
        return n;
    // A sign or a space inside the text is enough to make the whole field count as empty, since
    // only the outer blanks were trimmed.
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return n;
    bool ok = false;
    // toULongLong fails past the unsigned 64-bit range; both that case and anything above
    // kLargestStoredNumber report TooLarge.
    const qulonglong value = text.toULongLong(&ok);
    if (!ok || value > qulonglong(kLargestStoredNumber)) {
        n.state = TypedNumber::State::TooLarge;
        return n;
    }
    n.value = qint64(value);
    n.state = value == 0 ? TypedNumber::State::Zero : TypedNumber::State::Value;
    return n;
}

// A refusal is either a catalogue id with no text, or id 0 with a ready text.
AlertRefusal catalogue(int id) { return {id, QString()}; }
AlertRefusal text(const QString& message) { return {0, message}; }

// Empty, zero and too large each have their message; nullopt when the number is fine.
std::optional<AlertRefusal> checkNumber(const QString& typed, int emptyId, int zeroId, const QString& tooLarge)
{
    switch (readNumber(typed).state) {
    case TypedNumber::State::Empty:
        return catalogue(emptyId);
    case TypedNumber::State::Zero:
        return catalogue(zeroId);
    case TypedNumber::State::TooLarge:
        return text(tooLarge);
    case TypedNumber::State::Value:
        break;
    }
    return std::nullopt;
}

// Empty, non-digit or too-large text gives 0, since readNumber leaves value at 0 for those states.
int wholeNumber(const QString& typed) { return int(readNumber(typed).value); }

}  // namespace

std::optional<AlertRefusal> checkAlertForm(const AlertForm& form, bool english, const AlertNameTaken& nameTaken)
{
    const QString name = form.name.trimmed();
    if (name.isEmpty())
        return catalogue(36);
    // Only a new reminder must have a subject, with a different message for drivers and vehicles;
    // an edited one keeps its stored subject.
    if (form.isNew && form.subject.isEmpty())
        return catalogue(form.driver ? 69 : 52);

    // Only the fields of the chosen odometer mode are checked; the hidden ones may hold anything.
    if (form.byOdometer) {
        if (form.odometerOnce) {
            if (auto refusal = checkNumber(form.dueReading, 56, 55, readingTooLargeMessage(english)))
                return refusal;
        } else {
            if (auto refusal = checkNumber(form.distancePeriod, 51, 53, distancePeriodTooLargeMessage(english)))
                return refusal;
            // For a recurring reminder, the period is checked before the start reading.
            if (auto refusal = checkNumber(form.startReading, 32, 54, readingTooLargeMessage(english)))
                return refusal;
        }
    } else {
        // The month count is checked for a one-time date too, where its box is hidden.
        const TypedNumber months = readNumber(form.months);
        if (months.state == TypedNumber::State::Empty)
            return catalogue(57);
        if (months.state == TypedNumber::State::Zero)
            return catalogue(58);
    }

    // A stored subject is trimmed for the name check, while a newly chosen one is passed as
    // chosen.
    const QString subject = form.isNew ? form.subject : form.subject.trimmed();
    // Without a nameTaken callback, the clash check is skipped.
    if (nameTaken && nameTaken(name, subject))
        return catalogue(35);
    // The oil-change label is refused as a name, even after every other check passes.
    if (isOilChangeLabel(name))
        return catalogue(34);
    return std::nullopt;
}

AlertRow alertFromForm(const AlertForm& form)
{
    AlertRow row;
    row.name = form.name.trimmed();
    row.subject = form.subject;
    // A driver reminder is always date-based, whatever byOdometer says.
    if (form.driver || !form.byOdometer) {
        const bool once = form.dateOnce;
        if (form.driver)
            row.kind = kindValue(once ? AlertKind::DriverOnce : AlertKind::DriverRecurring);
        else
            row.kind = kindValue(once ? AlertKind::DateOnce : AlertKind::DateRecurring);
        // A one-time date stores its due date and no period. A recurring one stores its start date
        // as the next due date, together with the month period.
        if (once) {
            row.nextDate = form.dueDate;
        } else {
            row.nextDate = form.startDate;
            row.freqMonths = wholeNumber(form.months);
        }
        return row;
    }
    if (form.odometerOnce) {
        row.kind = kindValue(AlertKind::OdometerOnce);
        row.nextReading = wholeNumber(form.dueReading);
    } else {
        row.kind = kindValue(AlertKind::OdometerRecurring);
        // A recurring reading reminder's first due reading is the start reading typed.
        row.nextReading = wholeNumber(form.startReading);
        row.freqDistance = wholeNumber(form.distancePeriod);
    }
    return row;
}

void showAlertInForm(const AlertRow& row, AlertForm& form)
{
    form.name = row.name.value_or(QString());
    form.subject = row.subject.value_or(QString());
    const int kind = row.kind.value_or(0);
    // Kinds 50 and above are read as driver kinds; a missing kind gives 0, and the form's mode
    // fields then stay as they were.
    form.driver = kind >= 50;
    switch (kind) {
    case kindValue(AlertKind::OdometerRecurring):
        form.byOdometer = true;
        form.odometerOnce = false;
        if (row.freqDistance)
            form.distancePeriod = QString::number(*row.freqDistance);
        if (row.nextReading)
            form.startReading = QString::number(*row.nextReading);
        break;
    case kindValue(AlertKind::OdometerOnce):
        form.byOdometer = true;
        form.odometerOnce = true;
        if (row.nextReading)
            form.dueReading = QString::number(*row.nextReading);
        break;
    case kindValue(AlertKind::DateRecurring):
    case kindValue(AlertKind::DriverRecurring):
        form.byOdometer = false;
        form.dateOnce = false;
        if (row.freqMonths)
            form.months = QString::number(*row.freqMonths);
        if (row.nextDate)
            form.startDate = *row.nextDate;
        break;
    case kindValue(AlertKind::DateOnce):
    case kindValue(AlertKind::DriverOnce):
        form.byOdometer = false;
        form.dateOnce = true;
        if (row.nextDate)
            form.dueDate = *row.nextDate;
        break;
    default:
        break;
    }
    // Driver reminders are forced into date mode, as alertFromForm also treats them.
    if (form.driver)
        form.byOdometer = false;
}

}  // namespace kt
