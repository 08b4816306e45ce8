#pragma once
// The yearly summary window: per vehicle, over a year and a month or all of them, either
// the fuel figures or the cost figures.

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace kt {

struct AppContext;
class RadioGroup;

class TForm_bilan : public QDialog {
    Q_OBJECT
public:
    explicit TForm_bilan(AppContext& ctx, QWidget* parent = nullptr);

    // Rebuilds every row for the chosen period and figures.
    void affiche();
    // OK: keeps the column widths, closes.
    void LMDShapeButton1Click();
    // Prints one block per vehicle over the chosen period, whatever figures the list shows.
    void LMDShapeButton2Click();

    QLabel* Label_annee = nullptr;
    QComboBox* liste_annee = nullptr;
    QLabel* Label_mois = nullptr;
    QComboBox* liste_mois = nullptr;
    RadioGroup* type_liste = nullptr;
    QTreeWidget* liste_vehicule = nullptr;
    QPushButton* LMDShapeButton1 = nullptr;  // OK
    QPushButton* LMDShapeButton2 = nullptr;  // Print
    QPushButton* LMDShapeButton3 = nullptr;  // Help

private:
    void applyColumnWidths();
    QStringList currentHeaders() const;

    AppContext& m_ctx;
};

}  // namespace kt
