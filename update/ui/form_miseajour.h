#pragma once
// The update window: asks the vendor's web server for the latest version as soon as it is
// shown, lists it beside the installed one and, on request, downloads the package, unpacks
// it and starts the updater it carries; the program then ends. The network work runs on a
// thread of its own: the window stays responsive, its gauge moves, and closing it stops a
// transfer at once.

#include "update/package_fetch.h"
#include "update/version_check.h"

#include <QDialog>

#include <atomic>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QThread;
class QTreeWidget;

namespace kt {

struct AppContext;

class TForm_miseajour : public QDialog {
    Q_OBJECT
public:
    explicit TForm_miseajour(AppContext& ctx, QWidget* parent = nullptr);
    ~TForm_miseajour() override;

    // The version check, started by the first activation.
    void verification();
    // "&Mise à jour": download, check, unpack, start the updater.
    void LMDShapeButton1Click();

    // True once the updater has started: whoever opened the window ends the program.
    bool programEnding() const { return m_programEnding; }
    // Whether the system knows of an internet connection (replaced by tests).
    std::function<bool()> connectionProbe;

    QLabel* Titre = nullptr;
    QTreeWidget* list_version = nullptr;
    QProgressBar* Gauge1 = nullptr;
    QPushButton* LMDShapeButton1 = nullptr;  // "&Mise à jour", shown when an update is offered
    QPushButton* LMDShapeButton2 = nullptr;  // "A&nnuler"
    QStatusBar* StatusBar1 = nullptr;

Q_SIGNALS:
    void checkFinished();
    // The update ended without handing over to the updater.
    void updateFailed();

public Q_SLOTS:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    void FormActivate();
    void showStatus(const QString& text);
    void checkDone(const VersionCheck& check);
    void finishCheck();
    void fetchDone(const FetchResult& result);
    void downloadFailed();
    // Runs work on a thread of its own, then done on the interface's thread.
    void runOffThread(std::function<void()> work, std::function<void()> done);
    // Stops the running work and waits for its thread (a transfer stops at once).
    void stopWork();
    void setGaugeMaximum(qint64 total);
    void setGaugeValue(qint64 received);

    AppContext& m_ctx;
    bool m_activated = false;
    bool m_programEnding = false;
    QThread* m_worker = nullptr;
    std::atomic_bool m_cancel{false};
    qint64 m_gaugeUnit = 1;  // bytes per gauge step: a package over 2 GiB counts in larger steps
    qint64 m_total = 0;
};

}  // namespace kt
