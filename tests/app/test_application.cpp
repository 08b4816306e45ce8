// An engine error that escapes a window's handler becomes a message; the program goes on.

#include "app/application.h"
#include "platform/firebird/firebird.h"

#include <QPushButton>
#include <QTest>

using namespace kt;

class TestApplication : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void escapedEngineErrorIsReported()
    {
        // The cast holds because main builds an Application before the test runs.
        auto* app = static_cast<Application*>(QCoreApplication::instance());
        QStringList reported;
        // The reporter collects each detail it is given, so both clicks can be checked.
        app->setErrorReporter([&](const QString& detail) { reported << detail; });
        QPushButton button;
        int clicks = 0;
        QObject::connect(&button, &QPushButton::clicked, [&] {
            ++clicks;
            // Thrown inside the click's slot, so the error leaves the window's handler unhandled.
            throw fb::DatabaseError("connection lost");
        });
        button.show();
        QTest::mouseClick(&button, Qt::LeftButton);
        // A second click shows that events are still delivered after the first error.
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(clicks, 2);
        QCOMPARE(reported, (QStringList{"connection lost", "connection lost"}));
        // Cleared so the reporter no longer refers to this function's local list.
        app->setErrorReporter({});
    }
};

int main(int argc, char** argv)
{
    Application app(argc, argv);
    TestApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_application.moc"
