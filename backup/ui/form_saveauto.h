#pragma once
// The small window shown while the automatic backup runs at exit. It has no buttons: it runs
// the backup as soon as it is shown and closes when the backup is over.

#include <QDialog>

class QLabel;
class QProgressBar;
class QStatusBar;

namespace kt {

struct AppContext;

class TForm_saveauto : public QDialog {
    Q_OBJECT
public:
    explicit TForm_saveauto(AppContext& ctx, QWidget* parent = nullptr);

    // The automatic backup: its checks, the set, the rotation. Refusals and failures are
    // reported; the program closes either way.
    void sauvegardeauto();

    QLabel* Titre = nullptr;  // "Kilotrak"
    QLabel* Label1 = nullptr;
    QProgressBar* avance = nullptr;
    QStatusBar* StatusBar1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormActivate();

    AppContext& m_ctx;
    bool m_started = false;
};

}  // namespace kt
