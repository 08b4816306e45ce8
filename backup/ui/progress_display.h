#pragma once
// Shows the steps of a backup or a restore in a window's status text and progress bar, and
// repaints the window as it goes (the work runs on the interface's thread).

#include "backup/backup_operation.h"

#include <QString>

class QLabel;
class QProgressBar;

namespace kt {

struct ProgressTexts {
    QString database;       // status of the database step, before its line break
    QString line;           // before each line of the engine's service
    QString configuration;  // status of the configuration step
    QString databaseWord;   // "Base de données" / "Database"
    QString configurationWord;
};

class ProgressDisplay {
public:
    ProgressDisplay(QLabel* status, QProgressBar* bar, ProgressTexts texts);
    void operator()(const BackupProgress& progress);

private:
    void show(const QString& text, int value);

    QLabel* m_status;
    QProgressBar* m_bar;
    ProgressTexts m_texts;
};

}  // namespace kt
