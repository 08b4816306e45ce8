#pragma once
// Answers the modal windows a print command opens: each preview is noted (its orientation,
// its page count) and closed; with savePdfTo set, its save action is used first and the file
// dialog answered with that path.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class QPrintPreviewDialog;

namespace kt::test {

class PreviewWatcher : public QObject {
public:
    struct Seen {
        bool landscape = false;
        int pages = 0;
    };

    PreviewWatcher();

    QList<Seen> previews;
    QString savePdfTo;

private:
    QTimer m_timer;
    QPointer<QPrintPreviewDialog> m_current;
    bool m_saved = false;
};

}  // namespace kt::test
