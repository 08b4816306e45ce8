/*
 * Implements the shared edit widgets. NumberEdit keeps an unrounded m_value beside m_shown, the
 * text it last displayed. commitText() reparses only when the text differs from m_shown, so
 * reading a value never rounds it to the shown decimals. Keys, pastes and anything else that
 * reaches FigureValidator each turn "." and "," into the locale's separator. DateField installs a
 * TodayCalendar, RadioGroup wraps a QButtonGroup whose ids are item indexes, and the free
 * functions fill and select combo box items.
 */
#include "entries/ui/entry_widgets.h"

#include "core/regional_format.h"
#include "entries/pasted_number.h"

#include <QBoxLayout>
#include <QAction>
#include <QButtonGroup>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

namespace kt {

namespace {

QLocale plainLocale()
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

// Takes the other decimal separator as the locale's, whichever way the text arrives (typed,
// dropped, pasted with the middle button).
class FigureValidator : public QRegularExpressionValidator {
public:
    FigureValidator(const QRegularExpression& pattern, bool decimal, QObject* parent)
        : QRegularExpressionValidator(pattern, parent), m_decimal(decimal)
    {
    }

    State validate(QString& input, int& pos) const override
    {
        if (m_decimal) {
            // The locale's decimal point is taken as a single character.
            const QChar point = QLocale().decimalPoint().front();
            for (QChar& c : input)
                if (c == QLatin1Char('.') || c == QLatin1Char(','))
                    c = point;
        }
        return QRegularExpressionValidator::validate(input, pos);
    }

private:
    bool m_decimal;
};

}  // namespace

// ---- NumberEdit

NumberEdit::NumberEdit(int decimals, QWidget* parent) : QLineEdit(parent), m_decimals(decimals)
{
    // Whole-number fields accept a sign from the start; decimal fields accept one only after
    // allowNegative().
    setPattern(decimals == 0);
}

void NumberEdit::allowNegative() { setPattern(true); }

void NumberEdit::setPattern(bool negative)
{
    m_negative = negative;
    const QString sign = negative ? QStringLiteral("-?") : QString();
    const QString separator = QRegularExpression::escape(QLocale().decimalPoint());
    // For a decimal field in a "," locale this gives "\d{0,9}(,\d{0,9})?", so "12,345" passes even
    // though a commit shows only m_decimals decimals.
    const QString pattern = m_decimals == 0 ? sign + QStringLiteral("\\d{0,9}")
                                            : sign + QStringLiteral("\\d{0,9}(%1\\d{0,9})?").arg(separator);
    // The old validator is deleted only after the new one is installed, so the edit never holds a
    // freed validator.
    const QValidator* previous = validator();
    setValidator(new FigureValidator(QRegularExpression(pattern), m_decimals > 0, this));
    delete previous;
}

QString NumberEdit::formatted(std::optional<double> value) const
{
    if (!value)
        return {};
    // Whole-number fields truncate toward zero through qint64: 12.9 shows as 12.
    if (m_decimals == 0)
        return QString::number(qint64(*value));
    return plainLocale().toString(*value, 'f', m_decimals);
}

bool NumberEdit::commitText()
{
    // Text equal to m_shown means nothing was typed, so the unrounded value stays: 2.345 shown
    // with two decimals still reads back as 2.345.
    if (text() == m_shown)
        return false;
    const QString typed = text().trimmed();
    bool ok = false;
    // Text that does not parse, including empty text, gives no value, and the field then shows
    // empty.
    const double number = plainLocale().toDouble(typed, &ok);
    m_value = ok ? std::optional<double>(number) : std::nullopt;
    m_shown = formatted(m_value);
    setText(m_shown);
    return true;
}

std::optional<double> NumberEdit::value()
{
    commitText();
    return m_value;
}

std::optional<qint64> NumberEdit::wholeValue()
{
    const std::optional<double> v = value();
    return v ? std::optional<qint64>(qint64(*v)) : std::nullopt;
}

void NumberEdit::setValue(std::optional<double> value)
{
    m_value = value;
    m_shown = formatted(value);
    setText(m_shown);
}

void NumberEdit::pasteNumber()
{
    if (isReadOnly())
        return;
    const QString pasted = QGuiApplication::clipboard()->text();
    const QString point = QLocale().decimalPoint();
    const std::optional<QString> number = pastedNumberText(pasted, point.front(), m_decimals, m_negative);
    bool fits = false;
    if (number) {
        // What the field would hold, checked as a whole: "1,5" pasted inside "2,3" is no number.
        QString candidate = text();
        // The candidate is built as insert() will build it: the number replaces the selection, or
        // goes in at the cursor when nothing is selected.
        const int at = hasSelectedText() ? selectionStart() : cursorPosition();
        candidate.replace(at, int(selectedText().size()), *number);
        int pos = at;
        // An Intermediate result, such as "-" alone, still counts as fitting.
        fits = !validator() || validator()->validate(candidate, pos) != QValidator::Invalid;
    }
    if (!fits) {
        // On refusal the field's text is left unchanged.
        Q_EMIT pasteRefused(pasted);
        return;
    }
    insert(*number);
}

void NumberEdit::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    // The menu deletes itself once it closes, because popup() does not wait for it.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (QAction* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"))) {
        // Dropping the standard paste connection leaves pasteNumber() as the only handler of the
        // menu's paste.
        paste->disconnect();
        connect(paste, &QAction::triggered, this, &NumberEdit::pasteNumber);
    }
    menu->popup(event->globalPos());
}

void NumberEdit::keyPressEvent(QKeyEvent* event)
{
    // The paste shortcut is caught before QLineEdit can paste the raw clipboard text.
    if (event == QKeySequence::Paste) {
        pasteNumber();
        return;
    }
    const QString typed = event->text();
    // Only decimal fields translate. In a whole-number field "." and "," reach QLineEdit, where
    // the validator refuses them.
    if (m_decimals > 0 && (typed == QLatin1String(".") || typed == QLatin1String(","))) {
        insert(QLocale().decimalPoint());
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void NumberEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // Leaving the control, not the window: a message box taking the focus is no exit.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) {
        commitText();
        // Sent after the commit, so a handler reads the committed value.
        Q_EMIT exited();
    }
}

// ---- TodayCalendar / DateField

TodayCalendar::TodayCalendar(QWidget* parent) : QCalendarWidget(parent), m_todayButton(new QPushButton(this))
{
    m_todayButton->setObjectName(QStringLiteral("todayButton"));
    m_todayButton->setText(QStringLiteral("Today"));
    // The button is added only if the calendar's layout is a box layout.
    if (auto* box = qobject_cast<QBoxLayout*>(layout()))
        box->addWidget(m_todayButton, 0, Qt::AlignHCenter);
    connect(m_todayButton, &QPushButton::clicked, this, &TodayCalendar::pickToday);
}

void TodayCalendar::setTodayCaption(const QString& caption) { m_todayButton->setText(caption); }

QSize TodayCalendar::withTodayButton(QSize grid) const
{
    // A negative layout spacing counts as 0.
    const int spacing = layout() ? qMax(0, layout()->spacing()) : 0;
    grid.rheight() += m_todayButton->sizeHint().height() + spacing;
    return grid;
}

QSize TodayCalendar::sizeHint() const { return withTodayButton(QCalendarWidget::sizeHint()); }

QSize TodayCalendar::minimumSizeHint() const { return withTodayButton(QCalendarWidget::minimumSizeHint()); }

void TodayCalendar::pickToday()
{
    // Falls back to the system date when no valid today was set.
    const QDate today = m_today.isValid() ? m_today : QDate::currentDate();
    setSelectedDate(today);
    Q_EMIT activated(today);  // closes the drop-down
}

DateField::DateField(QDate today, bool english, QWidget* parent) : QDateEdit(parent), m_calendar(new TodayCalendar)
{
    setCalendarPopup(true);
    // The date edit takes ownership of the calendar, which was created without a parent.
    setCalendarWidget(m_calendar);
    m_calendar->setToday(today);
    m_calendar->setTodayCaption(english ? QStringLiteral("Today") : QStringLiteral("Aujourd'hui"));
    // With the century, as the lists show it: a two-digit year would land in the 1900s.
    setDisplayFormat(shortDateFormat(QLocale()));
    setDate(today);
}

// Calls QAbstractSpinBox's version directly, bypassing QDateTimeEdit's override, which steps
// between sections.
bool DateField::focusNextPrevChild(bool next) { return QAbstractSpinBox::focusNextPrevChild(next); }

// ---- RadioGroup

RadioGroup::RadioGroup(const QStringList& captions, QWidget* parent) : QGroupBox(parent), m_group(new QButtonGroup(this))
{
    auto* layout = new QVBoxLayout(this);
    for (int i = 0; i < captions.size(); ++i) {
        auto* button = new QRadioButton(captions[i], this);
        layout->addWidget(button);
        // Each button's id is its caption's index, so itemIndex() and setItemIndex() share one
        // numbering.
        m_group->addButton(button, i);
    }
    connect(m_group, &QButtonGroup::idClicked, this, &RadioGroup::itemClicked);
}

int RadioGroup::itemIndex() const { return m_group->checkedId(); }

void RadioGroup::setItemIndex(int index)
{
    if (QAbstractButton* button = m_group->button(index)) {
        button->setChecked(true);
        return;
    }
    // No item: an exclusive group cannot uncheck its last button otherwise.
    if (QAbstractButton* checked = m_group->checkedButton()) {
        // Exclusivity is lifted only for this uncheck and restored at once.
        m_group->setExclusive(false);
        checked->setChecked(false);
        m_group->setExclusive(true);
    }
}

void RadioGroup::setCaptions(const QStringList& captions)
{
    // Captions beyond the last button are ignored; buttons without a caption keep their text.
    for (int i = 0; i < captions.size(); ++i)
        if (QAbstractButton* button = m_group->button(i))
            button->setText(captions[i]);
}

// ---- pick lists

void fillPickList(QComboBox& box, const QStringList& values)
{
    // The typed text of an editable box is saved before clear() wipes it and restored after the
    // items are added. setCurrentIndex(-1) keeps the first item from showing as selected.
    const QString typed = box.isEditable() ? box.currentText() : QString();
    box.clear();
    box.addItems(values);
    box.setCurrentIndex(-1);
    if (box.isEditable())
        box.setEditText(typed);
}

bool selectPickItem(QComboBox& box, const QString& text)
{
    // Exact, case-sensitive match: "Clio" does not select "clio".
    const int index = box.findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    box.setCurrentIndex(index);
    return index >= 0;
}

}  // namespace kt
