#pragma once
// The drivers window: one line per driver and vehicle with the distances and consumptions of
// the intervals the driver closed; deleting and renaming a driver.

#include <QDialog>

#include <functional>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTreeWidget;

namespace kt {

struct AppContext;

class TForm_chauffeur : public QDialog {
    Q_OBJECT
public:
    explicit TForm_chauffeur(AppContext& ctx, QWidget* parent = nullptr);

    // How the driver-name window is shown; exec() unless replaced (tests drive it through it).
    std::function<int(QDialog&)> runModal = [](QDialog& dialog) { return dialog.exec(); };

    void supprClick();
    void Renomme1Click();
    // OK: keeps the column widths, closes.
    void LMDShapeButton1Click();

    QLabel* Label1 = nullptr;  // list label
    QTreeWidget* liste_chauffeurs = nullptr;
    QPushButton* suppr = nullptr;
    QPushButton* LMDShapeButton1 = nullptr;  // OK
    QPushButton* LMDShapeButton3 = nullptr;  // Help
    QMenu* PopupMenu1 = nullptr;
    QAction* Supprime1 = nullptr;
    QAction* Renomme1 = nullptr;

private:
    void fillList();
    void applyColumnWidths();
    QStringList columnCaptions() const;
    QString selectedDriver() const;  // trimmed; empty when no line is selected

    AppContext& m_ctx;
};

}  // namespace kt
