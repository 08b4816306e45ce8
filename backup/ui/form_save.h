#pragma once
// The backup window: the user picks a folder and the logbook is backed up there, compressed
// into one archive or as the engine's backup, with its identity file.

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace kt {

struct AppContext;
class PathChooser;

class TForm_save : public QDialog {
    Q_OBJECT
public:
    explicit TForm_save(AppContext& ctx, QWidget* parent = nullptr);

    void LMDShapeButton1Click();

    PathChooser* repertoire = nullptr;
    QLabel* Label2 = nullptr;  // "Dernière sauvegarde :"
    QLineEdit* Last_save = nullptr;
    QCheckBox* select_compress = nullptr;
    QProgressBar* avance = nullptr;
    QLabel* Label1 = nullptr;  // instruction and status text
    QPushButton* LMDShapeButton1 = nullptr;  // OK
    QPushButton* LMDShapeButton2 = nullptr;  // Cancel
    QPushButton* LMDShapeButton3 = nullptr;  // Help

private:
    void FormCreate();
    // Compress follows the box and is written to the store when it changed.
    void takeCompressChoice();

    AppContext& m_ctx;
};

}  // namespace kt
