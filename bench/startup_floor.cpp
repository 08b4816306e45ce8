// The bare floor of the start-up benchmark: a program that attaches the logbook of a folder
// the way Kilotrak does and shows an empty main window, nothing else.
//
//   bench_startup_floor <database folder>

#include "bench/startup_probe.h"
#include "core/database.h"
#include "platform/firebird/lock_folder.h"

#include <QApplication>
#include <QMainWindow>
#include <QScreen>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    kt::fb::useOwnLockFolder();
    kt::TDataModule1 db(QString::fromLocal8Bit(argv[1]));
    db.openTables();

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Kilotrak"));
    kt::bench::quitWhenShown(window);
    if (const QScreen* primary = QGuiApplication::primaryScreen())
        window.setGeometry(primary->availableGeometry());
    window.showMaximized();
    return QApplication::exec();
}
