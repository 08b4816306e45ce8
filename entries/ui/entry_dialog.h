#pragma once
// What the fill-up, maintenance and expense windows (entry and editing) have in common:
// the vehicle, driver and place pick lists, the date, the odometer and the amount, the
// comments and pictures tabs, OK / Cancel / Help, and writing the row only on OK.
// A window adds its own fields with addField() and ends its constructor with finishWindow().

#include "entries/entry_row.h"

#include <QDialog>

#include <functional>
#include <optional>

class QComboBox;
class QGridLayout;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace kt {

struct AppContext;
struct PickLists;
class DateField;
class NumberEdit;
class PicturePanel;

class EntryDialog : public QDialog {
    Q_OBJECT
public:
    // OK: the window's checks, then the row is written and the window closes.
    virtual void LMDShapeButton1Click() = 0;
    // Cancel (also Escape and the close box): nothing is written.
    void LMDShapeButton2Click();
    // Help at the window's context.
    void LMDShapeButton3Click();
    // A vehicle picked in liste_vehicule.
    virtual void liste_vehiculeChange() = 0;

    // The row's VEHICULE: the picked vehicle, or the one proposed or loaded.
    const QString& rowVehicle() const { return m_vehicle; }
    // Editing windows: whether the current record key named a row.
    bool recordFound() const { return m_found; }

protected:
    EntryDialog(AppContext& ctx, int helpContext, QWidget* parent);

    // A labelled field, in the order of the calls; trailing sits right of the field.
    QLabel* addField(const char* labelName, QWidget* field, QWidget* trailing = nullptr);
    void addWideField(QWidget* field);
    // Lays out the fields, the labels below them, the tabs and the buttons, then applies the
    // window conventions. The last step of every window's constructor.
    void finishWindow(const QList<QWidget*>& below = {}, bool hintsAlwaysOff = false);
    // Runs work; a database refusal becomes a message instead of escaping the event loop.
    bool guarded(const std::function<void()>& work);

    // Fills the vehicle, driver and place lists (and routes when given) in first-met order.
    void fillLists(const PickLists& lists, QComboBox* routes = nullptr);
    // Makes name the row's vehicle, selecting its item when it is listed; false when it is not.
    bool setRowVehicle(const QString& name);
    // Entry windows: the last vehicle, while it is listed, becomes the row's vehicle and the
    // pick runs. A row for a vanished vehicle would show in no list.
    void proposeLastVehicle();
    // Editing windows: the row of the current record key; message 12 when it is gone.
    std::optional<EntryRow> loadCurrentRecord();
    // The vehicle's usual driver goes into an empty driver box.
    void proposeDriver();
    // Messages 52 and 11 (miles) / 9 (kilometres): vehicle and odometer are required.
    bool checkVehicle();
    bool checkOdometer();

    // The columns every kind shares, from the controls (committing typed text). An empty
    // comment is NULL; a window that stores an empty text sets row.comment afterwards. A
    // comment the memo still shows as loaded is written back exactly as it was stored.
    void collectCommon(EntryRow& row);
    void showCommon(const EntryRow& row);
    // Writes through write(); on a refusal shows why and returns false (the window stays).
    bool save(const std::function<void()>& write);

    QString odometerLabelText() const;
    QString odometerHint() const;

    AppContext& m_ctx;
    int m_helpContext;
    QString m_vehicle;
    int m_key = 0;         // editing windows: CLE of the edited row
    bool m_found = false;  // editing windows: the row exists

    QComboBox* liste_vehicule;
    QComboBox* liste_chauffeur;
    QComboBox* liste_lieu;
    DateField* date_plein;
    NumberEdit* kilometrage;
    NumberEdit* montant;
    QLabel* dev1;
    QTabWidget* PageControl1;
    QPlainTextEdit* comment1;
    PicturePanel* pictures;
    QPushButton* LMDShapeButton1;
    QPushButton* LMDShapeButton2;
    QPushButton* LMDShapeButton3;

private:
    void setCommonTexts();

    QString m_loadedComment;  // the stored comment, as read
    QString m_shownComment;   // the memo's text right after loading it
    QGridLayout* m_fields;
    int m_fieldRows = 0;
    QList<QWidget*> m_tabChain;  // the fields, top to bottom
};

}  // namespace kt
