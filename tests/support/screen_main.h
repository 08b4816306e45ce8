#pragma once
// A Qt Test main that runs the window tests on an offscreen screen of a given size, the way a
// desktop of that size would lay the windows out (the offscreen platform's own is 800 x 600).

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace kt::test {

// Writes the offscreen platform's description of one screen and points the platform at it.
inline void useOffscreenScreen(const QTemporaryDir& dir, int width, int height)
{
    const QString path = dir.filePath(QStringLiteral("screen.json"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    file.write(QStringLiteral(R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": %1, "height": %2,)"
                              R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                   .arg(width)
                   .arg(height)
                   .toUtf8());
    file.close();
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + QFile::encodeName(path));
}

}  // namespace kt::test

#define KT_TEST_MAIN_ON_SCREEN(TestObject, width, height)                                        \
    int main(int argc, char* argv[])                                                             \
    {                                                                                            \
        QTemporaryDir screenDir;                                                                 \
        kt::test::useOffscreenScreen(screenDir, width, height);                                  \
        QApplication app(argc, argv);                                                            \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                 \
        TestObject tc;                                                                           \
        QTEST_SET_MAIN_SOURCE_PATH                                                               \
        return QTest::qExec(&tc, argc, argv);                                                    \
    }
