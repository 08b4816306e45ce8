#pragma once
// The columns of a plain CSV: which field holds the date, the odometer, the volume, the
// price, the amount and the full-tank flag, with the date format and the decimal mark, over
// a preview of the first rows. The caller imports with the mapping once OK is pressed.

#include "logbook/app_import_plain.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QTableWidget;

namespace kt {

struct AppContext;

class TForm_csvimport : public QDialog {
    Q_OBJECT
public:
    TForm_csvimport(AppContext& ctx, const PlainCsvTable& table, QWidget* parent = nullptr);

    // The mapping the controls show.
    PlainCsvMapping mapping() const;
    void LMDShapeButton1Click();  // OK: refused while the date, odometer or volume has no column

    QComboBox* colonne_date;
    QComboBox* colonne_compteur;
    QComboBox* colonne_volume;
    QComboBox* colonne_prix;
    QComboBox* colonne_montant;
    QComboBox* colonne_plein;
    QComboBox* format_date;
    QComboBox* separateur_decimal;
    QTableWidget* apercu;
    QLabel* lecture;  // how many preview rows read with the mapping

private:
    QComboBox* columnBox(const char* name, int column, bool optional);
    void refresh();

    AppContext& m_ctx;
    const PlainCsvTable& m_table;
};

}  // namespace kt
