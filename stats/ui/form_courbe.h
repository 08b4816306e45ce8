#pragma once
// The charts window: one of five charts of one vehicle over one year or all of them.

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

QT_BEGIN_NAMESPACE
class QChart;
class QChartView;
QT_END_NAMESPACE

namespace kt {

struct AppContext;
class RadioGroup;

class TForm_courbe : public QDialog {
    Q_OBJECT
public:
    explicit TForm_courbe(AppContext& ctx, QWidget* parent = nullptr);

    // Keeps the chosen vehicle as the last vehicle, then draws the chosen chart.
    void Type_courbeClick();
    // Rebuilds the chart of that kind.
    void affichage_courbe(int kind);
    // Prints the chart shown, drawn afresh at the printer's resolution.
    void LMDShapeButton2Click();
    // The chart shown as a PNG picture in the proportions of the printed page's picture box,
    // pixelsPerInch fine; empty when no vehicle is chosen.
    QByteArray chartPicture(int pixelsPerInch) const;

    QChartView* Chart_conso = nullptr;
    QLabel* Label_vide = nullptr;  // why the chart is empty, when it is
    RadioGroup* type_courbe = nullptr;
    QLabel* Label_annee = nullptr;
    QComboBox* liste_annee = nullptr;
    QLabel* Label_vehicule = nullptr;
    QComboBox* liste_vehicule = nullptr;
    QPushButton* LMDShapeButton1 = nullptr;  // OK
    QPushButton* LMDShapeButton2 = nullptr;  // Print
    QPushButton* LMDShapeButton3 = nullptr;  // Help

private:
    // Draws the chart of that kind for the chosen vehicle and year into chart; returns why it
    // is empty, or nothing.
    QString drawChart(QChart& chart, int kind) const;
    QString noVehicleText() const;

    AppContext& m_ctx;
};

}  // namespace kt
