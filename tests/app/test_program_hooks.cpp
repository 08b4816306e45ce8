// The real checks and windows behind the main window's start-up hooks.

#include "app/program_hooks.h"
#include "tests/support/fixture.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <QTimer>

using namespace kt;

class TestProgramHooks : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The hook blocks in a modal window. The single-shot timer fires inside that window's event
    // loop, records the active dialog's class and rejects it so that the hook returns.
    void firstVehiclePromptOpensTheNameWindow()
    {
        test::TestContext t;
        QWidget parent;
        const MenuHooks hooks = programHooks(*t.ctx, &parent);
        QString opened;
        // 50 ms leaves time for the dialog to open. If no modal dialog is up by then, opened stays
        // empty and the comparison fails.
        QTimer::singleShot(50, [&] {
            if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                opened = QString::fromLatin1(modal->metaObject()->className());
                modal->reject();
            }
        });
        hooks.firstVehiclePrompt();
        // The class name includes its namespace, so the expected text must too.
        QCOMPARE(opened, QString("kt::TForm_nouveau"));
    }

    void openAlertListOpensTheReminderList()
    {
        test::TestContext t;
        QWidget parent;
        const MenuHooks hooks = programHooks(*t.ctx, &parent);
        QString opened;
        QTimer::singleShot(50, [&] {
            if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                opened = QString::fromLatin1(modal->metaObject()->className());
                modal->reject();
            }
        });
        hooks.openAlertList();
        QCOMPARE(opened, QString("kt::TForm_alerte"));
    }

    void openUpdateOpensTheUpdateWindow()
    {
        test::TestContext t;  // no update server configured: the window says so and stays
        QWidget parent;
        const MenuHooks hooks = programHooks(*t.ctx, &parent);
        QString opened;
        QTimer::singleShot(50, [&] {
            if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                opened = QString::fromLatin1(modal->metaObject()->className());
                modal->reject();
            }
        });
        QVERIFY(!hooks.openUpdate());  // closed without starting an updater: the program goes on
        QCOMPARE(opened, QString("kt::TForm_miseajour"));
    }

    // Automatic backup is switched on, with compression and an empty target folder, so the first
    // backup lands in slot 1 as a zip.
    void autoBackupShowsItsWindowAndWritesTheSet()
    {
        test::TestContext t;
        const QString folder = t.folder() + "/auto";
        QDir().mkpath(folder);
        t.settings.saveAuto = true;
        t.settings.savePath = folder;
        t.settings.compress = true;
        QWidget parent;
        const MenuHooks hooks = programHooks(*t.ctx, &parent);
        hooks.autoBackup();  // returns once the window has run the backup and closed itself
        // An empty prompt list shows the backup finished without raising any message.
        QCOMPARE(t.prompts.messages, QStringList{});
        QVERIFY(QFileInfo::exists(folder + "/auto_bck1.zip"));
    }

    void alertsDueFollowsTheDatabase()
    {
        test::TestContext t;  // today is 15 March 2026
        QWidget parent;
        const MenuHooks hooks = programHooks(*t.ctx, &parent);
        // A fresh database has no alerts, so nothing is due.
        QVERIFY(!hooks.alertsDue());
        // The vehicle's ALERTE_MOIS of 2 sets the two-month window that the checks below rely on.
        t.db->execute("INSERT INTO VEHICULES (NOM, ALERTE_MOIS, ALERTE_KILO) VALUES ('Clio', 2, 1500)");
        t.db->execute("INSERT INTO PLEINS (VEHICULE, KILOMETRAGE, TYPE_PLEIN, DATE1) VALUES ('Clio', 1000, 1, ?)",
                      {QDate(2026, 1, 5)});
        t.db->execute("INSERT INTO ALERTES (NOM, TYPE, VEHICULE, NEXT_DATE) VALUES ('Assurance', 22, 'Clio', ?)",
                      {QDate(2026, 12, 1)});
        QVERIFY(!hooks.alertsDue());  // due in December: not yet within the two months
        t.db->execute("UPDATE ALERTES SET NEXT_DATE = ?", {QDate(2026, 3, 1)});
        // Moved to a date before the fixture's today, the alert falls inside the window and counts
        // as due.
        QVERIFY(hooks.alertsDue());
    }
};

QTEST_MAIN(TestProgramHooks)
#include "test_program_hooks.moc"
