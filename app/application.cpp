/*
 * Every event delivery is wrapped: an engine error a handler lets escape goes to the reporter, if
 * set, and the event counts as unhandled.
 */
#include "app/application.h"

#include "platform/firebird/firebird.h"

namespace kt {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const fb::DatabaseError& e) {
        if (m_report)
            m_report(e.message());
        return false;
    }
}

}  // namespace kt
