/*
 * Runs the update dialog. Once shown, it checks the web server's version on a worker thread, fills
 * one list row with the installed and latest versions, and shows the Upgrade button only when an
 * update is offered. Clicking Upgrade runs fetchPackage on another worker thread, whose events are
 * queued back to the window to move the gauge and status bar; fetchDone then starts the updater or
 * reports the failure. m_worker holds the running thread and m_cancel stops it. stopWork, called
 * from reject and the destructor, waits for that thread to end.
 */
#include "update/ui/form_miseajour.h"

#include "core/app_context.h"
#include "core/settings_store.h"
#include "core/unit_labels.h"
#include "core/ui/window_conventions.h"
#include "update/connection_state.h"
#include "update/update_config.h"
#include "update/update_texts.h"
#include "update/updater_launch.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QThread>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <climits>

namespace kt {

TForm_miseajour::TForm_miseajour(AppContext& ctx, QWidget* parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("Form_miseajour"));
    // The probe defaults to the routing-table check; tests may replace it, and an empty probe
    // skips the no-connection question altogether.
    connectionProbe = internetConnectionAvailable;

    Titre = new QLabel(QStringLiteral("Kilotrak"), this);
    Titre->setObjectName(QStringLiteral("Titre"));
    QFont big = Titre->font();
    big.setPointSizeF(big.pointSizeF() * 2.4);
    big.setBold(true);
    Titre->setFont(big);
    Titre->setAlignment(Qt::AlignCenter);

    list_version = new QTreeWidget(this);
    list_version->setObjectName(QStringLiteral("list_version"));
    list_version->setColumnCount(3);
    list_version->setRootIsDecorated(false);
    list_version->setUniformRowHeights(true);
    list_version->header()->setStretchLastSection(false);
    list_version->setSelectionMode(QAbstractItemView::SingleSelection);

    Gauge1 = new QProgressBar(this);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));

    LMDShapeButton1 = new QPushButton(this);
    LMDShapeButton1->setObjectName(QStringLiteral("LMDShapeButton1"));
    LMDShapeButton2 = new QPushButton(this);
    LMDShapeButton2->setObjectName(QStringLiteral("LMDShapeButton2"));
    // Neither button is autoDefault, so Enter never presses Upgrade; the window conventions below
    // decide what Enter does.
    for (QPushButton* button : {LMDShapeButton1, LMDShapeButton2})
        button->setAutoDefault(false);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(LMDShapeButton1);
    buttons->addWidget(LMDShapeButton2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Titre);
    layout->addWidget(list_version, 1);
    layout->addWidget(Gauge1);
    layout->addLayout(buttons);
    layout->addWidget(StatusBar1);

    connect(LMDShapeButton1, &QPushButton::clicked, this, &TForm_miseajour::LMDShapeButton1Click);
    connect(LMDShapeButton2, &QPushButton::clicked, this, &TForm_miseajour::reject);

    FormCreate();

    WindowOptions options;
    options.onOk = [this] { reject(); };  // Enter closes the window, as Cancel does
    applyWindowConventions(*this, ctx, options);
}

TForm_miseajour::~TForm_miseajour() { stopWork(); }

void TForm_miseajour::FormCreate()
{
    const bool english = m_ctx.english();
    setWindowTitle(m_ctx.tr2(QStringLiteral("Mise à jour version Kilotrak"), QStringLiteral("Upgrade Kilotrak version")));
    list_version->setHeaderLabels(english ? QStringList{QStringLiteral("Description"), QStringLiteral("Installed"),
                                                        QStringLiteral("Last Version")}
                                          : QStringList{QString(), QStringLiteral("Installée"),
                                                        QStringLiteral("Dernière Version")});
    const bool scaled = m_ctx.settings.scale;
    // With scaling on, each pixel size goes through screenScale for the screen width; otherwise it
    // is used as given.
    const auto size = [&](int pixels) { return scaled ? screenScale(m_ctx.screen.width, pixels) : pixels; };
    const int widths[] = {120, 80, 80};
    int total = 0;
    for (int column = 0; column < 3; ++column) {
        list_version->header()->resizeSection(column, size(widths[column]));
        total += size(widths[column]);
    }
    list_version->setStyleSheet(QStringLiteral("QTreeView::item { height: %1px; }").arg(size(17)));
    // At least as wide as the three columns plus both frames and a 4-pixel margin, e.g. 120+80+80
    // = 280 unscaled plus frames.
    list_version->setMinimumWidth(total + 2 * list_version->frameWidth() + 4);
    // Tall enough for the header and three rows of the scaled row height.
    list_version->setMinimumHeight(list_version->header()->sizeHint().height() + 3 * size(17));

    LMDShapeButton1->setText(m_ctx.tr2(QStringLiteral("&Mise à jour"), QStringLiteral("&Upgrade")));
    LMDShapeButton2->setText(m_ctx.tr2(QStringLiteral("A&nnuler"), QStringLiteral("&Cancel")));
    // Hidden until checkDone learns an update is offered; finishCheck reads this same visibility
    // to decide whether to store the check date.
    LMDShapeButton1->setVisible(false);
    Gauge1->setRange(0, 100);
    Gauge1->setValue(0);
}

void TForm_miseajour::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The check runs on the first show only; showing the window again does not repeat it.
    if (m_activated)
        return;
    m_activated = true;
    // Once the window is on screen, so its status shows while the check runs.
    QMetaObject::invokeMethod(this, &TForm_miseajour::FormActivate, Qt::QueuedConnection);
}

void TForm_miseajour::FormActivate() { verification(); }

void TForm_miseajour::showStatus(const QString& text) { StatusBar1->showMessage(text); }

// ---- the version check

void TForm_miseajour::verification()
{
    const bool english = m_ctx.english();
    const UpdateConfig config = updateConfig(m_ctx.settings);
    const QUrl server = webServerUrl(config.webServer);
    // Without a usable web server address the check ends at once, still through finishCheck, so
    // the check date is stored and checkFinished is emitted.
    if (!server.isValid()) {
        showStatus(updateStatusText(UpdateStatus::NoServer, english));
        finishCheck();
        return;
    }
    // The question is asked only when the probe reports no connection; a true answer from ask lets
    // the check go on regardless.
    if (connectionProbe && !connectionProbe() && !m_ctx.ask(noConnectionQuestion(english))) {
        showStatus(updateStatusText(UpdateStatus::NoConnection, english));
        finishCheck();
        return;
    }
    showStatus(updateStatusText(UpdateStatus::Connecting, english, server.host()));

    // The result lives in a shared_ptr captured by both lambdas: the worker writes it, and
    // checkDone reads it after the thread has finished.
    auto check = std::make_shared<VersionCheck>();
    runOffThread([config, check, this] { *check = postVersionCheck(config, m_cancel); },
                 [this, check] { checkDone(*check); });
}

void TForm_miseajour::checkDone(const VersionCheck& check)
{
    const bool english = m_ctx.english();
    switch (check.failure) {
    case net::Failure::None:
        break;
    // A cancelled check shows nothing and does not reach finishCheck.
    case net::Failure::Cancelled:
        return;
    case net::Failure::Certificate:
        m_ctx.message(0, certificateRefusedMessage(webServerUrl(m_ctx.settings.updateServer).host(), english));
        showStatus(updateStatusText(UpdateStatus::CertificateRefused, english));
        finishCheck();
        return;
    default:
        m_ctx.message(46);
        showStatus(updateStatusText(UpdateStatus::HttpBlocked, english));
        finishCheck();
        return;
    }

    showStatus(QString());
    // The installed version is programVersion and programRelease joined by a dot, the same form
    // updateConfig builds, e.g. version 8 and release 3 give 8.3.
    const QString installed = m_ctx.settings.programVersion + QLatin1Char('.') + m_ctx.settings.programRelease;
    const VersionAnswer answer = readVersionAnswer(installed, check.answer);
    if (answer.empty)
        showStatus(updateStatusText(UpdateStatus::EmptyAnswer, english));
    // Once the request succeeded the row always goes in, with whatever latest text the answer
    // gives, even when the answer was empty or lacked a dot.
    list_version->addTopLevelItem(new QTreeWidgetItem({QStringLiteral("Kilotrak"), installed, answer.latest}));
    if (answer.failed)
        showStatus(updateStatusText(UpdateStatus::AnswerWithoutDot, english));
    LMDShapeButton1->setVisible(answer.offered);
    finishCheck();
}

void TForm_miseajour::finishCheck()
{
    // Nothing to install (or no answer): the automatic check waits its days again. The date
    // goes to the store only, as the main window reads it once at start.
    if (LMDShapeButton1->isHidden())
        m_ctx.store.writeBinary(QStringLiteral("Software"), QStringLiteral("DateCheck"), encodeDateSerial(m_ctx.today()));
    Gauge1->setValue(0);
    Q_EMIT checkFinished();
}

// ---- the update

void TForm_miseajour::LMDShapeButton1Click()
{
    // A click while a worker is running does nothing.
    if (m_worker)
        return;
    const QTreeWidgetItem* line = list_version->topLevelItem(0);
    // The row comes from checkDone; when the installed column equals the latest column there is
    // nothing to install.
    if (!line || line->text(1) == line->text(2))
        return;
    LMDShapeButton1->setEnabled(false);
    // A maximum of 0 puts the gauge at 0..100 with value 0 until begin reports the real length.
    setGaugeMaximum(0);

    const UpdateConfig config = updateConfig(m_ctx.settings);
    FetchEvents events;
    // Reported on the worker's thread, shown on the window's.
    events.begin = [this](qint64 total) {
        QMetaObject::invokeMethod(this, [this, total] { setGaugeMaximum(total); }, Qt::QueuedConnection);
    };
    events.work = [this](qint64 received, qint64 total) {
        QMetaObject::invokeMethod(
            this,
            [this, received, total] {
                setGaugeValue(received);
                showStatus(progressStatus(received, total));
            },
            Qt::QueuedConnection);
    };
    events.end = [this] {
        QMetaObject::invokeMethod(
            this, [this] { showStatus(updateStatusText(UpdateStatus::FileDownloaded, m_ctx.english())); },
            Qt::QueuedConnection);
    };
    auto result = std::make_shared<FetchResult>();
    runOffThread([config, events, result, this] { *result = fetchPackage(config, events, m_cancel); },
                 [this, result] { fetchDone(*result); });
}

void TForm_miseajour::fetchDone(const FetchResult& result)
{
    const bool english = m_ctx.english();
    switch (result.stage) {
    case FetchStage::Ready:
        // When the updater starts, programEnding becomes true and the dialog is accepted without
        // emitting updateFailed.
        if (startUpdater(result.updater)) {
            m_programEnding = true;
            accept();
            return;
        }
        Gauge1->setValue(0);
        showStatus(updateStatusText(UpdateStatus::DownloadFailed, english));
        break;
    case FetchStage::Cancelled:
        // Cancelled returns without re-enabling Upgrade or emitting updateFailed.
        return;
    case FetchStage::NoServer:
        showStatus(updateStatusText(UpdateStatus::NoServer, english));
        break;
    case FetchStage::NoLength:
        showStatus(updateStatusText(UpdateStatus::DownloadFailure, english));
        downloadFailed();
        break;
    case FetchStage::ConnectFailed:
        m_ctx.message(45);
        showStatus(updateStatusText(UpdateStatus::InternetFailure, english));
        downloadFailed();
        break;
    case FetchStage::CertificateRefused:
        m_ctx.message(0, certificateRefusedMessage(webServerUrl(m_ctx.settings.updateServer).host(), english));
        downloadFailed();
        break;
    case FetchStage::TransferFailed:
        showStatus(updateStatusText(UpdateStatus::InternetFailure, english));
        downloadFailed();
        break;
    case FetchStage::Short:
        // The gauge stays where the transfer stopped, below 100 %.
        showStatus(updateStatusText(UpdateStatus::DownloadReportedFailure, english));
        break;
    case FetchStage::NotVerified:
    case FetchStage::ChecksumMismatch:
        m_ctx.message(0, result.stage == FetchStage::NotVerified ? packageNotVerifiedMessage(english)
                                                                 : packageMismatchMessage(english));
        Gauge1->setValue(0);
        showStatus(updateStatusText(UpdateStatus::DownloadFailed, english));
        break;
    case FetchStage::Unsafe:
        m_ctx.message(0, packageUnsafeMessage(result.entry, english));
        Gauge1->setValue(0);
        showStatus(updateStatusText(UpdateStatus::DownloadFailed, english));
        break;
    case FetchStage::Unreadable:
    case FetchStage::WriteFailed:
    case FetchStage::NoUpdater:
        Gauge1->setValue(0);
        showStatus(updateStatusText(UpdateStatus::DownloadFailed, english));
        break;
    }
    // Every stage that breaks out of the switch, including Ready when the updater fails to start,
    // re-enables Upgrade and emits updateFailed.
    LMDShapeButton1->setEnabled(true);
    Q_EMIT updateFailed();
}

void TForm_miseajour::downloadFailed()
{
    Gauge1->setValue(0);
    showStatus(updateStatusText(UpdateStatus::DownloadReportedFailure, m_ctx.english()));
}

void TForm_miseajour::setGaugeMaximum(qint64 total)
{
    m_total = total;
    // Example: 5,000,000,000 bytes gives a unit of 5,000,000,000 / 2,147,483,647 + 1 = 3, so the
    // range is 0..1,666,666,666 and fits an int.
    m_gaugeUnit = total > INT_MAX ? total / INT_MAX + 1 : 1;
    // A total of 0 or less keeps 0..100, and setGaugeValue then ignores progress.
    Gauge1->setRange(0, total > 0 ? int(total / m_gaugeUnit) : 100);
    Gauge1->setValue(0);
}

void TForm_miseajour::setGaugeValue(qint64 received)
{
    if (m_total > 0)
        Gauge1->setValue(int(std::min(received, m_total) / m_gaugeUnit));
}

// ---- the worker thread

void TForm_miseajour::runOffThread(std::function<void()> work, std::function<void()> done)
{
    // The flag is cleared for each new run, so a stop request left over from earlier does not
    // cancel it.
    m_cancel = false;
    QThread* thread = QThread::create(std::move(work));
    thread->setParent(this);  // a thread stopped at closing goes with the window
    m_worker = thread;
    // The handler runs in this window's context, so done runs on the interface's thread; the
    // finished thread is deleted later whether or not done runs.
    connect(thread, &QThread::finished, this, [this, thread, done] {
        thread->deleteLater();
        if (m_worker != thread)
            return;  // stopped: the window is closing
        m_worker = nullptr;
        done();
    });
    thread->start();
}

void TForm_miseajour::stopWork()
{
    if (!m_worker)
        return;
    // Setting the flag lets the network client abort. m_worker is cleared before waiting, so the
    // finished handler sees a different worker and skips done.
    m_cancel = true;
    QThread* thread = m_worker;
    m_worker = nullptr;
    thread->wait();
}

void TForm_miseajour::reject()
{
    // Closing waits for a running check or transfer to stop before the dialog goes.
    stopWork();
    QDialog::reject();
}

}  // namespace kt
