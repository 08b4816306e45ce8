// The options window: what it shows, what OK writes to the store and to memory, the checks
// of the automatic backup folder, the default-columns button, and the desktop programs it
// hands over to.

#include "core/database.h"
#include "core/settings_loader.h"
#include "entries/ui/entry_widgets.h"
#include "options/desktop_tools.h"
#include "options/options_values.h"
#include "options/ui/form_options.h"
#include "tests/support/controls.h"
#include "tests/support/fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QUrl>

using namespace kt;

namespace {

using Values = QMap<QString, QString>;

// Every value of the Options group and the two of the Software group the window writes.
Values storedValues(test::TestContext& t)
{
    // Every name found in the Options group is collected, so a value OK writes beyond the expected
    // ones makes the comparison fail; a missing value shows as "<absent>".
    Values v;
    for (const QString& name : t.store->valueNames("Options"))
        v.insert(name, t.store->readString("Options", name).value_or("<absent>"));
    for (const char* name : {"Base", "Check"})
        v.insert(QString("Software/") + name, t.store->readString("Software", name).value_or("<absent>"));
    return v;
}

// A run whose settings differ from every default, as the loader would have left them.
void setUpSettings(test::TestContext& t)
{
    AppSettings& s = t.settings;
    s.preview = false;
    s.help = true;
    s.distanceUnit = DistanceUnit::Miles;
    s.volumeUnit = VolumeUnit::Litres;
    s.checkAll = false;
    s.saveAuto = false;
    s.scale = true;
    s.ecran169 = true;
    s.compress = true;
    s.protocol = UpdateProtocol::Ftp;
    s.proxyUrl = "proxy.example";
    s.proxyPort = "3128";
    // "None" marks an empty proxy value: the window shows this login as an empty field and OK
    // writes "None" back.
    s.proxyLogin = "None";
    s.proxyPassword = "secret";
    // A negative count is kept as given: the spin box opens on -2 and OK writes "-2".
    s.nbSaveAuto = -2;
    s.savePath = t.folder();
    s.check = true;
    // Software/Base starts at the open folder, so the folder field opens on it and its note stays
    // hidden.
    t.store->writeString("Software", "Base", s.databaseFolder);
    // The window does not edit Lastcar or Taux; the expected store after OK still holds them
    // unchanged.
    t.store->writeString("Options", "Lastcar", "Clio");
    t.store->writeString("Options", "Taux", "6.55957");
}

}  // namespace

class TestFormOptions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opensOnTheCurrentValues()
    {
        test::TestContext t;
        setUpSettings(t);
        TForm_options w(*t.ctx);
        // Four tabs, opening on the first, "Général".
        QCOMPARE(w.Tableau->count(), 4);
        QCOMPARE(w.Tableau->currentIndex(), 0);
        QCOMPARE(w.Tableau->tabText(0), QString::fromUtf8("Général"));
        QVERIFY(w.select_scale->isChecked());
        // type_ecran is enabled only while select_scale is ticked, as the click below checks;
        // ecran169 puts it on item 1.
        QVERIFY(w.type_ecran->isEnabled());
        QCOMPARE(w.type_ecran->itemIndex(), 1);
        // Miles is index 1 of the distance list, and item 1 of preview_option matches preview
        // turned off.
        QCOMPARE(w.liste_distance->currentIndex(), 1);
        QCOMPARE(w.preview_option->itemIndex(), 1);
        QCOMPARE(w.liste_version->currentIndex(), 0);
        QVERIFY(w.liste_version->isHidden());
        QCOMPARE(w.nb_backup->value(), -2);
        QVERIFY(!w.select_save->isChecked());
        // With automatic backup off, the folder, the backup count and their label are hidden;
        // ticking select_save shows them again.
        QVERIFY(w.repertoire->isHidden() && w.nb_backup->isHidden() && w.Label4->isHidden());
        // The proxy box opens ticked while proxy values are set, and unticking it hides the
        // address field.
        QVERIFY(w.select_proxy->isChecked());
        QCOMPARE(w.select_adresseproxy->text(), QString("proxy.example"));
        QCOMPARE(w.select_login->text(), QString());
        QCOMPARE(w.select_password->text(), QString("secret"));
        QCOMPARE(w.select_password->echoMode(), QLineEdit::Password);
        QCOMPARE(w.dir_list->text(), t.settings.databaseFolder);
        QVERIFY(w.note_base->isHidden());

        w.select_scale->click();
        QVERIFY(!w.type_ecran->isEnabled());
        w.select_proxy->click();
        QVERIFY(w.select_adresseproxy->isHidden());
        w.select_save->click();
        QVERIFY(!w.repertoire->isHidden());

        // The port takes digits only.
        w.select_port->clear();
        // Letters are dropped as they are typed: "80a8" leaves "808".
        QTest::keyClicks(w.select_port, "80a8");
        QCOMPARE(w.select_port->text(), QString("808"));
    }

    void englishTexts()
    {
        // In the English run some texts are checked to stay French: the BitBtn2 caption and the
        // Label1 text.
        test::TestContext t({.english = true});
        TForm_options w(*t.ctx);
        QCOMPARE(w.windowTitle(), QString("Kilotrak options"));
        QCOMPARE(w.Tableau->tabText(3), QString("Internet"));
        QCOMPARE(test::comboItems(*w.liste_langue), QStringList({"French", "English"}));
        QCOMPARE(test::comboItems(*w.liste_volume), QStringList({"Liters", "Gallons"}));
        QCOMPARE(w.BitBtn4->text(), QString("Setup"));
        QCOMPARE(w.BitBtn2->text(), QString("Modifier"));
        QVERIFY(w.Label1->text().contains("dans les liste afin"));
        QVERIFY(w.select_proxy->text() == "Internet connection through proxy");
    }

    void okWithoutChangeRewritesEveryValue()
    {
        test::TestContext t;
        setUpSettings(t);
        const AppSettings before = t.settings;
        TForm_options w(*t.ctx);
        // LMDShapeButton1Click is the OK action: it writes the store, updates memory and accepts
        // the dialog.
        w.LMDShapeButton1Click();
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(t.prompts.messages, QStringList());
        // Even with nothing changed, OK writes every value: booleans as Yes/No, units as the words
        // Mile and Liter, the Ftp protocol as ForceFtp, the count as text.
        const Values expected{{"Preview", "No"},
                              {"Help", "Yes"},
                              {"Language", "Francais"},
                              {"Unit1", "Mile"},
                              {"Unit2", "Liter"},
                              {"Checkall", "No"},
                              {"Saveauto", "No"},
                              {"Scale", "Yes"},
                              {"Ecran169", "Yes"},
                              {"Compress", "Yes"},
                              {"Protocol", "ForceFtp"},
                              {"Proxyurl", "proxy.example"},
                              {"Proxyport", "3128"},
                              {"Proxylogin", "None"},
                              {"Proxypassword", "secret"},
                              {"nb_saveauto", "-2"},
                              {"Lastcar", "Clio"},
                              {"Taux", "6.55957"},
                              {"Software/Base", t.settings.databaseFolder},
                              {"Software/Check", "Yes"}};
        QCOMPARE(storedValues(t), expected);
        // Memory keeps the same values after an OK with no change.
        QCOMPARE(t.settings.distanceUnit, before.distanceUnit);
        QCOMPARE(t.settings.protocol, UpdateProtocol::Ftp);
        QCOMPARE(t.settings.proxyLogin, QString("None"));
        QCOMPARE(t.settings.nbSaveAuto, -2);
    }

    void choicesReachMemoryAndStore()
    {
        test::TestContext t;
        // All four proxy values at "None" make the box open unticked, so the click below ticks it.
        t.settings.proxyUrl = t.settings.proxyPort = t.settings.proxyLogin = t.settings.proxyPassword = "None";
        TForm_options w(*t.ctx);
        w.liste_langue->setCurrentIndex(1);
        w.liste_distance->setCurrentIndex(1);
        w.liste_volume->setCurrentIndex(1);
        w.preview_option->setItemIndex(1);
        w.select_aide->setChecked(false);
        w.select_proxy->click();
        w.select_adresseproxy->setText("10.0.0.1");
        w.select_login->setText("paul");
        w.select_port->setText("8080");
        w.LMDShapeButton1Click();
        QVERIFY(t.settings.english && t.settings.miles() && t.settings.gallons());
        QVERIFY(!t.settings.preview && !t.settings.help);
        QCOMPARE(t.settings.proxyLogin, QString("paul"));
        // The password field was left empty and is stored as "None", in memory and in the store
        // alike.
        QCOMPARE(t.settings.proxyPassword, QString("None"));  // an empty password
        const Values v = storedValues(t);
        QCOMPARE(v["Language"], QString("English"));
        QCOMPARE(v["Unit1"], QString("Mile"));
        QCOMPARE(v["Unit2"], QString("Gallon"));
        QCOMPARE(v["Proxyurl"], QString("10.0.0.1"));
        QCOMPARE(v["Proxylogin"], QString("paul"));
        QCOMPARE(v["Proxypassword"], QString("None"));
        QCOMPARE(v["Proxyport"], QString("8080"));

        // Unticking the proxy forgets all four.
        TForm_options again(*t.ctx);
        // The proxy now opens ticked, so this click unticks it; OK then writes "None" to all four
        // values.
        again.select_proxy->click();
        again.LMDShapeButton1Click();
        for (const char* name : {"Proxyurl", "Proxyport", "Proxylogin", "Proxypassword"})
            QCOMPARE(t.store->readString("Options", name).value_or(QString()), QString("None"));
    }

    void automaticBackupFolder_data()
    {
        QTest::addColumn<bool>("saveAuto");
        QTest::addColumn<bool>("folderExists");
        QTest::addColumn<QString>("savePath");  // stored afterwards ("<old>": the old text kept)
        QTest::addColumn<bool>("message");
        // "<folder>" is read below as the backup folder with its trailing slash.
        QTest::newRow("existing folder") << true << true << "<folder>" << false;
        // A folder deleted after the window opened brings the message and stores "None", yet OK
        // still accepts and saves the rest.
        QTest::newRow("removed folder") << true << false << "None" << true;
        // With backup off, OK leaves SavePath as the store held it and checks no folder.
        QTest::newRow("automatic backup off") << false << false << "<old>" << false;
    }
    void automaticBackupFolder()
    {
        QFETCH(bool, saveAuto);
        QFETCH(bool, folderExists);
        QFETCH(QString, savePath);
        QFETCH(bool, message);
        test::TestContext t;
        const QString folder = t.folder() + "/sauvegardes";
        QDir().mkpath(folder);
        t.settings.saveAuto = true;
        t.settings.savePath = folder + "/";
        // "<old>" marks what SavePath held before OK, so each row can tell whether OK wrote it.
        t.store->writeString("Options", "SavePath", "<old>");
        TForm_options w(*t.ctx);
        QCOMPARE(w.repertoire->text(), folder + "/");
        // The folder field is read-only; browsing fills it, as browsingChoosesTheBackupFolder
        // shows.
        QVERIFY(w.repertoire->isReadOnly());
        // The folder is removed only after the window opened, so the check can happen only on OK.
        if (!folderExists)
            QDir(folder).removeRecursively();
        w.select_save->setChecked(saveAuto);
        // A change elsewhere, checked at the end to be saved whatever became of the folder.
        w.liste_distance->setCurrentIndex(1);
        w.LMDShapeButton1Click();
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(t.prompts.messages,
                 message ? QStringList{QString::fromUtf8("Le répertoire de sauvegarde n'existe pas")} : QStringList());
        const QString expected = savePath == "<folder>" ? folder + "/" : savePath;
        QCOMPARE(t.store->readString("Options", "SavePath").value_or(QString()), expected);
        // Memory is checked only while backup stays on; with it off the row expects nothing of
        // settings.savePath.
        if (saveAuto)
            QCOMPARE(t.settings.savePath, expected);
        QCOMPARE(t.store->readString("Options", "Unit1").value_or(QString()), QString("Mile"));  // saved all the same
    }

    void browsingChoosesTheBackupFolder()
    {
        test::TestContext t;
        TForm_options w(*t.ctx);
        // chooseFolder is replaced by a lambda returning the test folder, so no dialog opens.
        w.chooseFolder = [&](const QString&, const QString&) { return t.folder(); };
        w.select_save->click();
        // The browse button is found by its object name, repertoire_browse.
        test::control<QToolButton>(w, "repertoire_browse")->click();
        QCOMPARE(w.repertoire->text(), t.folder());
        w.LMDShapeButton1Click();
        QCOMPARE(t.settings.savePath, t.folder());
        QVERIFY(t.settings.saveAuto);
    }

    void defaultColumnsActAtOnce()
    {
        test::TestContext t;
        // Two saved list layouts, each one column of width 99, for the button to clear.
        writeListLayout(*t.store, "List_book", {"Compteur"}, {99});
        writeListLayout(*t.store, "List_driver", {"Chauffeur"}, {99});
        TForm_options w(*t.ctx);
        // BitBtn1Click removes the saved layouts at once: they stay gone though the dialog is then
        // cancelled, and the cancel writes no Options value.
        w.BitBtn1Click();
        w.reject();
        QVERIFY(!t.store->keyExists("Grid/List_book"));
        QVERIFY(!t.store->keyExists("Grid/List_driver"));
        QVERIFY(!t.store->contains("Options", "Preview"));  // Cancel wrote nothing
    }

    void databaseFolderIsForTheNextStart()
    {
        test::TestContext t;
        const QString open = t.settings.databaseFolder;
        t.store->writeString("Software", "Base", open);
        const QString empty = t.folder() + "/vide";
        QDir().mkpath(empty);
        TForm_options w(*t.ctx);
        // The spaces around the path are trimmed: the store receives the folder alone.
        w.dir_list->setText("  " + empty + "  ");
        // The note appears as soon as the text changes, before OK, and announces a new empty
        // logbook.
        QVERIFY(!w.note_base->isHidden());
        QVERIFY2(w.note_base->text().contains("carnet neuf et vide"), qPrintable(w.note_base->text()));
        QVERIFY(w.note_base->text().contains(QString::fromUtf8("Le carnet actuel reste où il est")));
        w.LMDShapeButton1Click();
        QCOMPARE(t.store->readString("Software", "Base").value_or(QString()), empty);
        // Only the next start uses the new folder: memory and the open database are unchanged, and
        // the empty folder gets no logbook file.
        QCOMPARE(t.settings.databaseFolder, open);  // the open logbook stays where it is
        QVERIFY(t.db->isOpen());
        QVERIFY(!QFile::exists(TDataModule1::fileNameIn(empty)));

        // Shown again, the window offers the folder of the next start.
        TForm_options again(*t.ctx);
        // A second window reads Software/Base, so it offers the new folder, not the open one.
        QCOMPARE(again.dir_list->text(), empty);
    }

    void databaseFolderNotes_data()
    {
        QTest::addColumn<QString>("folder");  // under the test folder; "<open>" for the open one
        QTest::addColumn<QString>("note");    // a part of the English note, empty for none
        QTest::newRow("the open folder") << "<open>" << "";
        QTest::newRow("a folder without logbook") << "empty" << "new, empty logbook";
        QTest::newRow("a folder with a logbook") << "other" << "open the logbook of this folder";
        QTest::newRow("a missing folder") << "missing" << "does not exist";
    }
    void databaseFolderNotes()
    {
        QFETCH(QString, folder);
        QFETCH(QString, note);
        test::TestContext t;
        QDir().mkpath(t.folder() + "/empty");
        QDir().mkpath(t.folder() + "/other");
        QFile logbook(TDataModule1::fileNameIn(t.folder() + "/other"));
        // Opening for writing creates an empty logbook file; its presence alone earns the folder
        // the note about opening it.
        QVERIFY(logbook.open(QIODevice::WriteOnly));
        // The open folder is given with a trailing slash, so its empty note shows the comparison
        // ignores the slash.
        const QString path = folder == "<open>" ? t.settings.databaseFolder + "/" : t.folder() + "/" + folder;
        const QString text = databaseFolderNote(path, t.settings.databaseFolder, true);
        if (note.isEmpty())
            QCOMPARE(text, QString());
        else
            QVERIFY2(text.contains(note), qPrintable(text));
    }

    void desktopPrograms()
    {
        test::TestContext t;
        TForm_options w(*t.ctx);
        QList<QUrl> opened;
        // openUrl records each URL and reports failure; no message may follow that failure.
        w.openUrl = [&](const QUrl& url) { opened << url; return false; };
        bool setUp = false;
        w.printerSetup = [&] { setUp = true; };
        w.dir_list->setText(t.folder());
        // Button2Click opens the folder typed in dir_list as a local file URL; BitBtn4Click calls
        // printerSetup.
        w.Button2Click();
        w.BitBtn4Click();
        QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(t.folder())});
        QVERIFY(setUp);
        QCOMPARE(t.prompts.messages, QStringList());  // a desktop without file manager says nothing
    }

    void regionalSettingsProgram_data()
    {
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<QStringList>("command");  // program then arguments; empty for none
        QTest::newRow("none") << QStringList() << QStringList();
        // Rows with two programs installed fix the preference: gnome-control-center before
        // kcmshell5, kcmshell5 before systemsettings.
        QTest::newRow("GNOME") << QStringList{"gnome-control-center", "kcmshell5"}
                               << QStringList{"/usr/bin/gnome-control-center", "region"};
        QTest::newRow("Plasma 5") << QStringList{"kcmshell5", "systemsettings"}
                                  << QStringList{"/usr/bin/kcmshell5", "kcm_regionandlang"};
        QTest::newRow("LXQt") << QStringList{"lxqt-config-locale"} << QStringList{"/usr/bin/lxqt-config-locale"};
    }
    void regionalSettingsProgram()
    {
        QFETCH(QStringList, installed);
        QFETCH(QStringList, command);
        // The lookup gives a /usr/bin path for installed names and an empty string for the rest.
        const auto found = regionalSettingsCommand(
            [&](const QString& name) { return installed.contains(name) ? "/usr/bin/" + name : QString(); });
        // found tests false when no program fits; otherwise its program and arguments form one
        // list to compare.
        QCOMPARE(found ? QStringList{found->program} + found->arguments : QStringList(), command);
    }
};

QTEST_MAIN(TestFormOptions)
#include "test_form_options.moc"
