// The message and question boxes of the running program.

#include "core/ui/message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace kt;

namespace {

// Acts on the box once it is open: returns what it showed.
struct BoxWatcher {
    QString title, text;
    QStringList buttons;

    void actOnNextBox(const std::function<void(QMessageBox&)>& act)
    {
        QTimer::singleShot(50, [this, act] {
            // If no modal message box is active by then, nothing is recorded and act is not run.
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            title = box->windowTitle();
            text = box->text();
            // Button texts are recorded before act, which may close the box.
            for (QAbstractButton* b : box->buttons())
                buttons << b->text();
            act(*box);
        });
    }
};

}  // namespace

class TestMessageBox : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void messageHasTitleTextAndOk()
    {
        MessageBoxPrompts prompts;
        BoxWatcher watcher;
        watcher.actOnNextBox([](QMessageBox& box) { box.buttons().first()->click(); });
        prompts.message("Total cost is null");
        // The title is the program name, and the only button is OK.
        QCOMPARE(watcher.title, QString("Kilotrak"));
        QCOMPARE(watcher.text, QString("Total cost is null"));
        QCOMPARE(watcher.buttons, QStringList{"OK"});
    }

    void questionAnswers_data()
    {
        QTest::addColumn<bool>("english");
        QTest::addColumn<int>("action");  // 0 yes, 1 no, 2 closed without choosing
        QTest::addColumn<bool>("yes");
        QTest::newRow("oui") << false << 0 << true;
        QTest::newRow("non") << false << 1 << false;
        QTest::newRow("yes") << true << 0 << true;
        QTest::newRow("closed") << true << 2 << false;
    }

    void questionAnswers()
    {
        QFETCH(bool, english);
        QFETCH(int, action);
        QFETCH(bool, yes);
        MessageBoxPrompts prompts;
        BoxWatcher watcher;
        watcher.actOnNextBox([action, english](QMessageBox& box) {
            if (action == 2) {
                // Closing without a button must not count as a yes.
                box.close();
                return;
            }
            const QString label = action == 0 ? (english ? "Yes" : "Oui") : (english ? "No" : "Non");
            for (QAbstractButton* b : box.buttons())
                if (b->text() == label)
                    b->click();
        });
        // Only a result equal to kAnswerYes counts as yes.
        const int result = prompts.question("Supprimer ?", english);
        QCOMPARE(result == kAnswerYes, yes);
        // Exactly two buttons, labelled in the language asked for.
        QCOMPARE(watcher.buttons.size(), 2);
        QVERIFY(watcher.buttons.contains(english ? "Yes" : "Oui"));
    }
};

QTEST_MAIN(TestMessageBox)
#include "test_message_box.moc"
