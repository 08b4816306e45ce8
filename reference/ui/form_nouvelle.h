#pragma once
// The category-name window: renames the category under edit (the session's name under edit).

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kt {

struct AppContext;

class TForm_nouvelle : public QDialog {
    Q_OBJECT
public:
    explicit TForm_nouvelle(AppContext& ctx, QWidget* parent = nullptr);

    // OK: checks the name, renames the category and its expense records, closes.
    void LMDShapeButton1Click();

    QLabel* Label1 = nullptr;
    QLineEdit* nom_depense = nullptr;
    QPushButton* LMDShapeButton1 = nullptr;  // OK
    QPushButton* LMDShapeButton2 = nullptr;  // Cancel
    QPushButton* LMDShapeButton3 = nullptr;  // Help

private:
    AppContext& m_ctx;
    QString m_oldName;
};

}  // namespace kt
