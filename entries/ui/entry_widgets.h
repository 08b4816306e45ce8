#pragma once
// Widgets the entry, editing and list windows share: number edits that hold their value
// unrounded, the date field with its today button, the radio group with an item index.

#include <QCalendarWidget>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>

#include <optional>

class QButtonGroup;
class QComboBox;
class QPushButton;

namespace kt {

// A number edit bound to one column. It keeps the value unrounded and shows it with its
// decimals; what the user types replaces the value when the text is committed (on leaving
// the edit, or when the window reads it). "." and "," typed become the locale's decimal
// separator. exited() is sent when the focus leaves for another control of the window.
class NumberEdit : public QLineEdit {
    Q_OBJECT
public:
    // decimals 0: a whole number (a sign is accepted, so the range check can refuse it).
    NumberEdit(int decimals, QWidget* parent = nullptr);

    // Lets a decimal edit take a leading "-" (an amount may be a refund).
    void allowNegative();

    // The value, after committing what was typed. Empty text is no value.
    std::optional<double> value();
    std::optional<qint64> wholeValue();
    void setValue(std::optional<double> value);
    void clearValue() { setValue(std::nullopt); }
    // Takes typed text as the value and shows it formatted; true when the text was new.
    bool commitText();
    // Pastes the clipboard's text: a number with either decimal separator (blanks and
    // thousands separators dropped) goes in with the locale's; anything else is refused
    // through pasteRefused().
    void pasteNumber();

Q_SIGNALS:
    void exited();
    void pasteRefused(const QString& pasted);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QString formatted(std::optional<double> value) const;
    void setPattern(bool negative);

    int m_decimals;
    bool m_negative = false;
    std::optional<double> m_value;
    QString m_shown;  // the text last shown for m_value; anything else was typed
};

// The calendar of the date field, with a today button under the month.
class TodayCalendar : public QCalendarWidget {
    Q_OBJECT
public:
    explicit TodayCalendar(QWidget* parent = nullptr);
    void setToday(QDate today) { m_today = today; }
    void setTodayCaption(const QString& caption);
    QPushButton* todayButton() const { return m_todayButton; }

    // The month grid's own size plus the today button, so the drop-down shows every week.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    void pickToday();
    QSize withTodayButton(QSize grid) const;

    QDate m_today;
    QPushButton* m_todayButton;
};

// A date edit with a calendar drop-down whose today button gives the program's today.
class DateField : public QDateEdit {
    Q_OBJECT
public:
    // The today button reads "Aujourd'hui" in French and "Today" in English.
    DateField(QDate today, bool english, QWidget* parent = nullptr);
    TodayCalendar* calendar() const { return m_calendar; }

protected:
    // Tab leaves the date for the next field, as in every other field, instead of stepping
    // through day, month and year (the cursor keys still move between them).
    bool focusNextPrevChild(bool next) override;

private:
    TodayCalendar* m_calendar;
};

// A titled group of radio buttons addressed by index, as the windows' radio groups are.
class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    RadioGroup(const QStringList& captions, QWidget* parent = nullptr);
    int itemIndex() const;    // -1 when no item is chosen
    void setItemIndex(int index);  // an index outside the items chooses none
    void setCaptions(const QStringList& captions);

Q_SIGNALS:
    void itemClicked(int index);

private:
    QButtonGroup* m_group;
};

// Fills a drop-down with the values, keeping what is typed in an editable one.
void fillPickList(QComboBox& box, const QStringList& values);
// Selects the item showing text, or none; returns whether it was found.
bool selectPickItem(QComboBox& box, const QString& text);

}  // namespace kt
