#include "tests/support/preview_watcher.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>

namespace kt::test {

PreviewWatcher::PreviewWatcher()
{
    // Each answer comes from a fresh timer event: a modal window opened from the timer's own
    // slot would never see it fire again.
    connect(&m_timer, &QTimer::timeout, this, [this] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* files = qobject_cast<QFileDialog*>(modal)) {
            // Typed as a user would: selectFile() may pick the folder while the dialog is
            // still reading it.
            files->findChild<QLineEdit*>("fileNameEdit")->setText(savePdfTo);
            QMetaObject::invokeMethod(files, "accept", Qt::QueuedConnection);
            m_saved = true;
            return;
        }
        auto* dialog = qobject_cast<QPrintPreviewDialog*>(modal);
        if (!dialog)
            return;
        if (dialog != m_current) {
            m_current = dialog;
            m_saved = false;
            auto* preview = dialog->findChild<QPrintPreviewWidget*>();
            previews << Seen{preview->orientation() == QPageLayout::Landscape, preview->pageCount()};
            if (!savePdfTo.isEmpty()) {
                QMetaObject::invokeMethod(dialog->findChild<QAction*>("savePdf"), "trigger", Qt::QueuedConnection);
                return;
            }
        } else if (!savePdfTo.isEmpty() && !m_saved) {
            return;
        }
        QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
    });
    m_timer.start(20);
}

}  // namespace kt::test
