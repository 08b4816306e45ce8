#pragma once
// The expense categories window: the list of categories, adding, deleting, renaming.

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

class TForm_listedepense : public QDialog {
    Q_OBJECT
public:
    explicit TForm_listedepense(AppContext& ctx, QWidget* parent = nullptr);

    // How the category-name window is shown; exec() unless replaced (tests drive it through it).
    std::function<int(QDialog&)> runModal = [](QDialog& dialog) { return dialog.exec(); };

    void AjouClick();
    void supprClick();
    void Renomme1Click();
    void LMDShapeButton1Click();

    QLabel* Label1 = nullptr;  // list label
    QListWidget* liste_depenses = nullptr;
    QLabel* Label2 = nullptr;  // new-name label
    QLineEdit* nom_depense = nullptr;
    QPushButton* Ajou = nullptr;
    QPushButton* suppr = nullptr;
    QPushButton* LMDShapeButton1 = nullptr;  // OK
    QPushButton* LMDShapeButton3 = nullptr;  // Help
    QMenu* PopupMenu1 = nullptr;
    QAction* Supprime1 = nullptr;
    QAction* Renomme1 = nullptr;

private:
    void fillList();
    QString selectedName() const;  // empty when no line is selected
    QStringList listedNames() const;

    AppContext& m_ctx;
};

}  // namespace kt
