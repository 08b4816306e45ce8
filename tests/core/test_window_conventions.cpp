// What every window does at creation: Enter as OK except in memos, Escape, hints, scaling.

#include "core/ui/window_conventions.h"
#include "tests/support/fixture.h"

#include <QDialog>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>

using namespace kt;

namespace {

// Declaration order matters: dialog is built before edit and memo, which take it as parent, and on
// destruction the dialog deletes them, so the raw pointers are never freed here.
struct Window {
    QDialog dialog;
    QLineEdit* edit = new QLineEdit(&dialog);
    QPlainTextEdit* memo = new QPlainTextEdit(&dialog);
    int okCount = 0;

    // The layout and tooltip are set up first, then the conventions are applied with the given
    // screen share; onOk only counts, so tests can see how often Enter fired it.
    explicit Window(AppContext& ctx, double share = 0.8)
    {
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(edit);
        layout->addWidget(memo);
        edit->setToolTip("Immatriculation");
        WindowOptions options;
        options.helpContext = 20;
        options.screenShare = share;
        options.onOk = [this] { ++okCount; };
        applyWindowConventions(dialog, ctx, options);
    }
};

// Sends a synthetic tooltip help event at (2, 2) in the widget and reports whether the tip now
// shown is the widget's own text; hiding first keeps a tip from an earlier call from counting.
bool tooltipShownFor(QWidget* widget)
{
    QToolTip::hideText();
    QHelpEvent event(QEvent::ToolTip, QPoint(2, 2), widget->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(widget, &event);
    return QToolTip::isVisible() && QToolTip::text() == widget->toolTip();
}

}  // namespace

class TestWindowConventions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void enterActsAsOkExceptInMemos()
    {
        test::ContextOptions options;
        options.openDatabase = false;
        test::TestContext t(options);
        Window w(*t.ctx);
        w.dialog.show();
        QTest::keyClick(w.edit, Qt::Key_Return);
        QCOMPARE(w.okCount, 1);
        // Keypad Enter counts as OK just as Return does.
        QTest::keyClick(w.edit, Qt::Key_Enter);
        QCOMPARE(w.okCount, 2);

        QTest::keyClicks(w.memo, "ligne 1");
        // In the memo Return inserts a line break instead, so the count stays at 2 and both lines
        // are kept.
        QTest::keyClick(w.memo, Qt::Key_Return);
        QTest::keyClicks(w.memo, "ligne 2");
        QCOMPARE(w.okCount, 2);
        QCOMPARE(w.memo->toPlainText(), QString("ligne 1\nligne 2"));
    }

    void escapeClosesWithoutOk()
    {
        test::ContextOptions options;
        options.openDatabase = false;
        test::TestContext t(options);
        Window w(*t.ctx);
        w.dialog.show();
        QTest::keyClick(w.edit, Qt::Key_Escape);
        QVERIFY(!w.dialog.isVisible());
        // Escape closes by rejecting, without calling onOk.
        QCOMPARE(w.dialog.result(), int(QDialog::Rejected));
        QCOMPARE(w.okCount, 0);
    }

    void hintsFollowTheSetting()
    {
        test::ContextOptions options;
        options.openDatabase = false;
        test::TestContext t(options);
        t.settings.help = true;
        Window shown(*t.ctx);
        shown.dialog.show();
        QVERIFY(tooltipShownFor(shown.edit));

        // The hint setting is read when a window is built, so changing it affects only later
        // windows; setHintsShown then switches hints on for an existing one.
        t.settings.help = false;
        Window hidden(*t.ctx);
        hidden.dialog.show();
        QVERIFY(!tooltipShownFor(hidden.edit));
        setHintsShown(hidden.dialog, true);
        QVERIFY(tooltipShownFor(hidden.edit));
    }

    void scalingFollowsTheScreenHeight()
    {
        test::ContextOptions options;
        options.openDatabase = false;
        test::TestContext t(options);
        t.settings.scale = true;
        t.ctx->screen.height = 1600;
        t.settings.scale = false;
        // The natural height comes from a window built with scaling off; at a screen height of
        // 1600 the scaled one must be exactly twice that.
        Window natural(*t.ctx, 0.8);
        const int height = natural.dialog.height();
        t.settings.scale = true;
        Window big(*t.ctx, 0.8);
        QCOMPARE(big.dialog.height(), height * 2);
    }
};

QTEST_MAIN(TestWindowConventions)
#include "test_window_conventions.moc"
