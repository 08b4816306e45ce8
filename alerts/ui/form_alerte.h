#pragma once
// The reminder list: the reminders due soon or all of them, for vehicles, drivers or both;
// acknowledges, creates, opens and deletes them.

#include "alerts/alert_repository.h"

#include <QDialog>
#include <QList>

#include <functional>

class QAction;
class QMenu;
class QPushButton;
class QTreeWidget;

namespace kt {

struct AppContext;
class RadioGroup;

class TForm_alerte : public QDialog {
    Q_OBJECT
public:
    explicit TForm_alerte(AppContext& ctx, QWidget* parent = nullptr);

    // Rebuilds the lines from the database for the display mode and the subject filter.
    void affiche();
    void Acquitter1Click();       // acknowledge the selected reminder
    void Nouveau1Click();         // a new reminder
    void liste_alerteDblClick();  // open the selected reminder
    void Supprime1Click();        // delete the selected reminder, without a question
    void LMDShapeButton1Click();  // OK: keeps the column widths and closes
    void LMDShapeButton3Click();  // print

    AlertMode displayMode() const;
    AlertSubjectFilter subjectFilter() const;
    const QList<ListedAlert>& listed() const { return m_listed; }

    QTreeWidget* liste_alerte = nullptr;
    RadioGroup* type_alarme = nullptr;
    RadioGroup* type_alerte = nullptr;
    QPushButton* LMDShapeButton1 = nullptr;  // OK
    QPushButton* LMDShapeButton2 = nullptr;  // Help
    QPushButton* LMDShapeButton3 = nullptr;  // Print
    QMenu* PopupMenu1 = nullptr;
    QAction* Acquitter1 = nullptr;
    QAction* Nouveau1 = nullptr;
    QAction* Zoom1 = nullptr;
    QAction* Supprime1 = nullptr;

private:
    void buildWindow();
    void setTexts();
    QStringList columnCaptions() const;
    void applyColumnWidths();
    // The listed reminder of the selected line, or none.
    const ListedAlert* selectedAlert() const;
    // The stored row of a regular line, found by its name and subject.
    std::optional<AlertRow> locate(const ListedAlert& alert);
    void openMaintenanceFor(const QString& vehicle);
    // A database error while another window works becomes a message; the list stays.
    void guarded(const std::function<void()>& work);

    AppContext& m_ctx;
    QList<ListedAlert> m_listed;  // line i is m_listed[i]
};

}  // namespace kt
