#pragma once
// The logbook list: one vehicle's records, newest reading first, with the consumption of
// every full tank; opens, deletes and adds records.

#include "logbook/list_rows.h"
#include "logbook/logbook_record.h"

#include <QDialog>
#include <QList>
#include <QStringList>

class QAction;
class QComboBox;
class QFileDialog;
class QLabel;
class QMenu;
class QPushButton;
class QTreeWidget;

namespace kt {

struct AppContext;
class RadioGroup;
enum class AppImportFormat;

class TForm_list : public QDialog {
    Q_OBJECT
public:
    explicit TForm_list(AppContext& ctx, QWidget* parent = nullptr);
    ~TForm_list() override;

    // Rebuilds the listed records and the rows.
    void Affiche();
    // A vehicle or a year chosen: the vehicle becomes the last vehicle, then the list is rebuilt.
    void liste_anneeClick();
    void type_listeClick();
    void LMDShapeButton7Click();  // new fill-up
    void LMDShapeButton5Click();  // new maintenance
    void LMDShapeButton6Click();  // new expense
    void LMDShapeButton4Click();  // opens the selected record in its editing window
    void Supprimer1Click();       // deletes the selected record, after the question
    void LMDShapeButton2Click();  // prints the listed fill-ups and maintenance
    void LMDShapeButton1Click();  // OK: keeps the column widths and closes
    void LMDShapeButton3Click();  // help
    void Exporter1Click();        // writes the whole logbook to a workbook
    void Importer1Click();        // reads a workbook or another app's export as new vehicles

    // The listed records, row i being record i (printing and export read them).
    const QList<LogbookRecord>& records() const { return m_records; }
    QString listedVehicle() const { return m_listedVehicle; }
    int listedYear() const;  // 0 for all years

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    // The window's natural size, and its size on this screen.
    QSize contentSize() const;
    void sizeToScreen();
    void setTexts();
    void fillVehicles();
    void fillYears();
    void applyColumnWidths();
    QStringList columnCaptions() const;
    int selectedRow() const;
    void newRecord(int kind);
    // The entry window of a kind; the maintenance and expense windows plug in here.
    void openEntryWindow(int kind);
    // The editing window of a record kind, for the current record key.
    void openEditingWindow(int kind);
    // The export and import dialogs and commands (list_exchange.cpp).
    void buildExchange();
    // Another app's export: the column dialog for a plain CSV, the import, its report.
    void importAppFile(const QString& fileName, AppImportFormat format);
    void rebuildAfterImport();

    AppContext& m_ctx;
    int m_rowHeight = 0;            // 0: the style's
    QList<int> m_contentColumns;    // the columns without a saved width
    bool m_columnsFitted = false;
    QStringList m_vehicleNames;
    QString m_listedVehicle;
    QList<LogbookRecord> m_records;
    QList<ListRow> m_rows;  // the texts the list items show

    QComboBox* liste_vehicules;
    QComboBox* liste_annee;
    RadioGroup* type_liste;
    QTreeWidget* liste_pleins;
    QMenu* pleinpopup;
    QAction* Ajouter1;
    QAction* Ajouter2;
    QAction* Ajouter3;
    QAction* Supprimer1;
    QAction* Zoom1;
    QAction* Imprimer1;
    QAction* Exporter1;
    QAction* Importer1;
    QFileDialog* ExportDialog;
    QFileDialog* ImportDialog;
    QLabel* Label1;
    QLabel* Label2;
    QPushButton* LMDShapeButton1;
    QPushButton* LMDShapeButton2;
    QPushButton* LMDShapeButton3;
    QPushButton* LMDShapeButton4;
    QPushButton* LMDShapeButton5;
    QPushButton* LMDShapeButton6;
    QPushButton* LMDShapeButton7;
};

}  // namespace kt
