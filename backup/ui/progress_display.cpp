#include "backup/ui/progress_display.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>

namespace kt {

namespace {

// The bar: one step on for the database step, the database work across the middle, the
// configuration step at the end.
constexpr int kDatabaseStart = 100;
constexpr int kDatabaseEnd = 900;
constexpr int kEnd = 1000;

}  // namespace

ProgressDisplay::ProgressDisplay(QLabel* status, QProgressBar* bar, ProgressTexts texts)
    : m_status(status), m_bar(bar), m_texts(std::move(texts))
{
    m_bar->setRange(0, kEnd);
}

void ProgressDisplay::operator()(const BackupProgress& progress)
{
    const int span = kDatabaseEnd - kDatabaseStart;
    switch (progress.step) {
    case BackupStep::Database:
        show(m_texts.database + QLatin1Char('\n') + m_texts.databaseWord,
             kDatabaseStart + int(span * std::max(0.0, progress.fraction)));
        break;
    case BackupStep::Line: {
        // Without a measure of the work done, each line of the service moves the bar a part of
        // the way left, so it keeps moving however long the run.
        const int current = std::max(m_bar->value(), kDatabaseStart);
        const int value = progress.fraction >= 0 ? kDatabaseStart + int(span * progress.fraction)
                                                 : current + std::max(1, (kDatabaseEnd - current) / 40);
        show(m_texts.line + QLatin1Char('\n') + progress.line, std::max(m_bar->value(), value));
        break;
    }
    case BackupStep::Configuration:
        show(m_texts.configuration + QLatin1Char('\n') + m_texts.configurationWord, kEnd);
        break;
    }
}

void ProgressDisplay::show(const QString& text, int value)
{
    const bool changed = m_status->text() != text || m_bar->value() != value;
    m_status->setText(text);
    m_bar->setValue(value);
    if (changed)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace kt
