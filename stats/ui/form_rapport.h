#pragma once
// The fuel usage statistics window: per vehicle, the last reading, this year's distance and
// the minimum, maximum, average and last-ten average of the chosen statistic.

#include <QDialog>

class QPushButton;
class QTreeWidget;

namespace kt {

struct AppContext;
class RadioGroup;

class TForm_rapport : public QDialog {
    Q_OBJECT
public:
    explicit TForm_rapport(AppContext& ctx, QWidget* parent = nullptr);

    // Rebuilds every row for the chosen statistic.
    void affiche();
    // OK: keeps the column widths, closes.
    void LMDShapeButton1Click();

    QTreeWidget* liste_vehicule = nullptr;
    RadioGroup* type_liste = nullptr;
    QPushButton* LMDShapeButton1 = nullptr;  // OK
    QPushButton* LMDShapeButton3 = nullptr;  // Help

private:
    void applyColumnWidths();

    AppContext& m_ctx;
};

}  // namespace kt
