#pragma once
// The vehicle management window: the list of vehicles, adding, deleting, renaming, details.

#include <QDialog>

#include <functional>

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;

namespace kt {

struct AppContext;

class TForm_vehicule : public QDialog {
    Q_OBJECT
public:
    explicit TForm_vehicule(AppContext& ctx, QWidget* parent = nullptr);

    // How the name and details windows are shown; exec() unless replaced (tests drive the
    // windows through it).
    std::function<int(QDialog&)> runModal = [](QDialog& dialog) { return dialog.exec(); };

    void AjouClick();
    void supprClick();
    void Renomme1Click();
    void Detail1Click();
    void LMDShapeButton1Click();

    QLabel* Label1 = nullptr;  // list label
    QListWidget* liste_vehicule = nullptr;
    QLabel* Label2 = nullptr;  // new-name label
    QLineEdit* nom_vehicule = nullptr;
    QPushButton* Ajou = nullptr;
    QPushButton* suppr = nullptr;
    QPushButton* LMDShapeButton1 = nullptr;  // OK
    QPushButton* LMDShapeButton3 = nullptr;  // Help
    QMenu* PopupMenu1 = nullptr;
    QAction* Supprime1 = nullptr;
    QAction* Renomme1 = nullptr;
    QAction* Detail1 = nullptr;

private:
    void fillList();
    QString selectedName() const;  // empty when no line is selected

    AppContext& m_ctx;
};

}  // namespace kt
