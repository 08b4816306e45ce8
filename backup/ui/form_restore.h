#pragma once
// The restore window: the user picks a "sauve.id" or a backup archive and the backup set
// takes the place of the logbook, with the options recorded in it.

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace kt {

struct AppContext;
class PathChooser;

class TForm_restore : public QDialog {
    Q_OBJECT
public:
    explicit TForm_restore(AppContext& ctx, QWidget* parent = nullptr);

    void LMDShapeButton1Click();

    // The file chooser's filter of the current language, the archive type first when
    // compression is on.
    static QString fileFilter(bool english, bool compress);

    PathChooser* repertoire = nullptr;
    QLabel* Label2 = nullptr;  // "Dernière sauvegarde :"
    QLineEdit* Last_save = nullptr;
    QProgressBar* avance = nullptr;
    QLabel* Label1 = nullptr;  // instruction and status text
    QPushButton* LMDShapeButton1 = nullptr;  // OK
    QPushButton* LMDShapeButton2 = nullptr;  // Cancel
    QPushButton* LMDShapeButton3 = nullptr;  // Help

private:
    void FormCreate();
    // Runs the restore; false (the message shown) when it failed.
    bool restore(bool compressed, const QString& archive, const QString& backupFile);
    // The older generations' tables instead of the database step.
    bool migrate(bool compressed, const QString& archive, const QString& folder);

    AppContext& m_ctx;
};

}  // namespace kt
