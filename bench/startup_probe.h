#pragma once
// The moment a program's main window is shown with its logbook open, for the start-up
// benchmark. Prints "shown <monotonic nanoseconds>" and ends the program.
//   - the bare floor attaches first, then shows its window: quitWhenShown, at the end of its
//     first paint;
//   - Kilotrak shows its window while the logbook opens: reportShown, once both are done (the
//     main window's readyForUse, just before its start-up checks).

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>

namespace kt::bench {

inline long long monotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

inline void reportShown()
{
    std::printf("shown %lld\n", monotonicNanoseconds());
    std::fflush(stdout);
    QCoreApplication::exit(0);
}

class ShownProbe : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_painted) {
            m_painted = true;
            QTimer::singleShot(0, &reportShown);  // after the rest of that paint
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_painted = false;
};

// Call before the window is shown.
inline void quitWhenShown(QWidget& window) { window.installEventFilter(new ShownProbe(&window)); }

}  // namespace kt::bench
