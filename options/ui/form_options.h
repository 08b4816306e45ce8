#pragma once
// The options window: four pages of settings, written to the store and to memory on OK.

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QToolButton;
class QUrl;

namespace kt {

struct AppContext;
struct OptionsForm;
class RadioGroup;

class TForm_options : public QDialog {
    Q_OBJECT
public:
    explicit TForm_options(AppContext& ctx, QWidget* parent = nullptr);

    // How the folder, printer set-up and desktop programs are reached; replaced in tests.
    std::function<bool(const QUrl&)> openUrl;
    std::function<QString(const QString& title, const QString& start)> chooseFolder;
    std::function<void()> printerSetup;
    std::function<bool(const QString& program, const QStringList& arguments)> startProgram;

    // OK: writes every setting shown, checks the automatic backup folder, closes.
    void LMDShapeButton1Click();
    // Default columns: forgets the stored column widths of every list at once.
    void BitBtn1Click();
    void Button2Click();   // the database folder in the desktop's file manager
    void BitBtn4Click();   // printer set-up
    void BitBtn2Click();   // the desktop's regional settings

    QTabWidget* Tableau = nullptr;
    // Main page
    QCheckBox* select_scale = nullptr;
    RadioGroup* type_ecran = nullptr;
    QCheckBox* tous_vehicule = nullptr;
    QCheckBox* select_aide = nullptr;
    QCheckBox* select_compress = nullptr;
    QCheckBox* select_verif = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label_base = nullptr;
    QLineEdit* dir_list = nullptr;
    QToolButton* dir_list_browse = nullptr;
    QPushButton* Button2 = nullptr;
    QLabel* note_base = nullptr;
    QCheckBox* select_save = nullptr;
    QLineEdit* repertoire = nullptr;
    QToolButton* repertoire_browse = nullptr;
    QLabel* Label4 = nullptr;
    QSpinBox* nb_backup = nullptr;
    QLabel* Label_langue = nullptr;
    QComboBox* liste_langue = nullptr;
    // Printer page
    RadioGroup* preview_option = nullptr;
    QPushButton* BitBtn4 = nullptr;
    // Units page
    QLabel* Label_distance = nullptr;
    QComboBox* liste_distance = nullptr;
    QLabel* Label_volume = nullptr;
    QComboBox* liste_volume = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    // Internet page
    QComboBox* liste_version = nullptr;
    QCheckBox* select_proxy = nullptr;
    QLabel* Label_adresse = nullptr;
    QLineEdit* select_adresseproxy = nullptr;
    QLabel* Label_port = nullptr;
    QLineEdit* select_port = nullptr;
    QLabel* Label_login = nullptr;
    QLineEdit* select_login = nullptr;
    QLabel* Label_password = nullptr;
    QLineEdit* select_password = nullptr;

    QPushButton* LMDShapeButton1 = nullptr;  // OK
    QPushButton* LMDShapeButton2 = nullptr;  // Cancel
    QPushButton* LMDShapeButton3 = nullptr;  // Help

private:
    QWidget* buildMainPage();
    QWidget* buildPrinterPage();
    QWidget* buildUnitsPage();
    QWidget* buildInternetPage();
    void showValues(const OptionsForm& form);
    OptionsForm readValues() const;
    void select_scaleClick();
    void select_saveClick();
    void select_proxyClick();
    void updateBaseNote();

    AppContext& m_ctx;
};

}  // namespace kt
