#pragma once
// The program's application object: an engine error that a window did not handle becomes
// a message instead of ending the program with the user's work.

#include <QApplication>

#include <functional>

namespace kt {

class Application : public QApplication {
public:
    Application(int& argc, char** argv);

    // Shows the error text (set once the prompts and the language are known).
    void setErrorReporter(std::function<void(const QString& detail)> reporter) { m_report = std::move(reporter); }

    bool notify(QObject* receiver, QEvent* event) override;

private:
    std::function<void(const QString&)> m_report;
};

}  // namespace kt
