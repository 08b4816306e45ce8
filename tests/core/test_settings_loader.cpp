// The settings loader: stored values -> process-wide values and write-backs.

#include "core/settings_loader.h"
#include "core/settings_store.h"
#include "tests/support/fixture.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace kt;

namespace {

// One test's world in a temporary folder: a store with user and machine files, an existing data
// folder, a working folder, a French system language and a fixed today of 31 March 2026. Every
// test builds a fresh Run, so nothing carries over between rows.
struct Run {
    QTemporaryDir dir;
    // Held by pointer so a test can replace it with a store opened on a file it has just written
    // by hand.
    std::unique_ptr<SettingsStore> store;
    // Collects every message the loader shows; tests count them and read their text.
    test::RecordingPrompts prompts;
    AppSettings settings;
    LoaderEnvironment env;

    Run()
    {
        store = std::make_unique<SettingsStore>(dir.filePath(QStringLiteral("user/Kilotrak.conf")),
                                                dir.filePath(QStringLiteral("machine/Kilotrak.conf")));
        settings.dataFolder = dir.filePath(QStringLiteral("data"));
        QDir().mkpath(settings.dataFolder);
        settings.programVersion = QStringLiteral("1");
        settings.programRelease = QStringLiteral("0");
        // The trailing slash does not survive loading: Path and workingFolder come back as
        // dir/work.
        env.workingFolder = dir.filePath(QStringLiteral("work/"));
        env.systemLanguageFrench = true;
        env.today = QDate(2026, 3, 31);
        // A backup folder counts as usable here when it is an existing folder; some tests swap in
        // another check.
        env.folderUsable = [](const QString& folder) { return QFileInfo(folder).isDir(); };
    }
    void load() { loadSettings(*store, env, prompts, settings); }
    QString stored(const QString& key, const QString& name) const
    {
        // Absent values read as the text <missing>, so one comparison covers both presence and
        // content.
        return store->readString(key, name).value_or(QStringLiteral("<missing>"));
    }
};

// Parent folders are created first. A file that cannot be opened fails the check and leaves the
// helper without writing.
void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// Every file and folder below folder, with its size: what a run may have written.
QStringList tree(const QString& folder)
{
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        // Sizes rather than contents are recorded, so a change shows when an entry appears,
        // vanishes, grows or shrinks.
        entries << it.filePath() + QLatin1Char(' ') + QString::number(it.fileInfo().size());
    }
    // Sorted so the comparison does not depend on the order in which the iterator walks the disk.
    entries.sort();
    return entries;
}

// Runs fn as an ordinary user when the test runs as root, for whom no file is read-only or
// unreadable; folder (the test's own) is opened to that user meanwhile.
template <typename F>
void asOrdinaryUser(const QString& folder, F fn)
{
    // Any other user already meets permission checks, so fn runs unchanged.
    if (::geteuid() != 0) {
        fn();
        return;
    }
    constexpr uid_t kNobody = 65534;
    const auto open = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                      | QFileDevice::ReadOther | QFileDevice::ExeOther;
    const QFileDevice::Permissions kept = QFile::permissions(folder);
    // The folder gets full owner rights plus read and search for others, so the lowered user can
    // reach the files inside.
    QFile::setPermissions(folder, open);
    // The group changes first, while still root: once the effective uid is no longer 0, the
    // process could not change its group ids. The saved uid and gid stay 0 so both can be taken
    // back.
    QVERIFY(::setresgid(kNobody, kNobody, 0) == 0);
    QVERIFY(::setresuid(kNobody, kNobody, 0) == 0);
    fn();
    // Restored in reverse order: the uid returns to 0 first, which gives back the right to restore
    // the group ids.
    QVERIFY(::setresuid(0, 0, 0) == 0);
    QVERIFY(::setresgid(0, 0, 0) == 0);
    // The folder's own permissions are put back.
    QFile::setPermissions(folder, kept);
}

// The in-memory value of a setting, as text, so that one table covers them all.
QString memory(const AppSettings& s, const QString& name)
{
    // Each setting is mapped to a word so that storedValues can compare any of them as text; an
    // unknown name gives ?.
    auto flag = [](bool on) { return on ? QStringLiteral("on") : QStringLiteral("off"); };
    if (name == QLatin1String("Language")) return s.english ? QStringLiteral("English") : QStringLiteral("French");
    if (name == QLatin1String("Preview")) return flag(s.preview);
    if (name == QLatin1String("Unit1")) return s.miles() ? QStringLiteral("miles") : QStringLiteral("km");
    if (name == QLatin1String("Unit2")) return s.gallons() ? QStringLiteral("gallons") : QStringLiteral("litres");
    if (name == QLatin1String("Ecran169")) return flag(s.ecran169);
    if (name == QLatin1String("Taux")) return QString::number(s.taux);
    if (name == QLatin1String("Money")) return QString::number(s.money);
    if (name == QLatin1String("Checkall")) return flag(s.checkAll);
    if (name == QLatin1String("Protocol")) return s.protocol == UpdateProtocol::Ftp ? QStringLiteral("ftp") : QStringLiteral("http");
    if (name == QLatin1String("nb_saveauto")) return QString::number(s.nbSaveAuto);
    if (name == QLatin1String("Office2007")) return flag(s.office2007);
    return QStringLiteral("?");
}

}  // namespace

class TestSettingsLoader : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void firstStartWritesEveryDefault()
    {
        Run run;
        // A first start writes every Options value with its default. The count check below also
        // rules out any extra value: 23 names listed, 23 stored.
        run.load();
        const QList<std::pair<QString, QString>> options{
            {"Language", "Francais"}, {"Preview", "Yes"}, {"Unit1", "Km"}, {"Unit2", "Liter"},
            {"Scale", "Yes"}, {"Ecran169", "No"}, {"Help", "Yes"}, {"Lastcar", ""},
            {"Devise1", "€"}, {"Devise2", "€"}, {"Taux", "1.00000"}, {"Money", "1"},
            {"Checkall", "Yes"}, {"Compress", "No"}, {"Protocol", "Http"}, {"Proxyurl", "None"},
            {"Proxyport", "None"}, {"Proxylogin", "None"}, {"Proxypassword", "None"}, {"Saveauto", "No"},
            {"nb_saveauto", "5"}, {"Office2007", "Yes"}, {"SavePath", ""}};
        for (const auto& [name, value] : options)
            QCOMPARE(run.stored("Options", name), value);
        QCOMPARE(run.store->valueNames("Options").size(), options.size());

        QCOMPARE(run.stored("Software", "Version"), QString("1"));
        QCOMPARE(run.stored("Software", "Release"), QString("0"));
        // The working folder was given with a trailing slash and is stored without it.
        QCOMPARE(run.stored("Software", "Path"), run.dir.filePath("work"));
        QCOMPARE(run.stored("Software", "Check"), QString("No"));
        QCOMPARE(run.stored("Software", "Base"), run.settings.dataFolder);
        // One month back from 31 March is the last day of February.
        const QVariant dateCheck = run.store->readRaw("Software", "DateCheck");
        QCOMPARE(dateCheck.typeId(), int(QMetaType::QByteArray));
        QCOMPARE(dateCheck.toByteArray().size(), 8);
        // QDate::addMonths clamps to the end of the month, so 31 March minus one month is 28
        // February. The value is stored as 8 raw bytes, not as text.
        QCOMPARE(decodeDateSerial(dateCheck.toByteArray()), QDate(2026, 2, 28));
        QCOMPARE(run.settings.dateCheck, QDate(2026, 2, 28));
        QCOMPARE(run.settings.databaseFolder, run.settings.dataFolder);
        QCOMPARE(run.settings.workingFolder, run.dir.filePath("work"));
        QVERIFY(run.prompts.messages.isEmpty());
        // No update server unless one is set: nothing written, nothing in memory.
        for (const char* name : {"UpdateServer", "UpdateFtpServer", "UpdateCaFile"})
            QVERIFY2(!run.store->contains("Software", name), name);
        QVERIFY(run.settings.updateServer.isEmpty() && run.settings.updateFtpServer.isEmpty());

        // The settings file really holds the values on disk (another reader sees them).
        QSettings file(run.store->userFile(), QSettings::IniFormat);
        QCOMPARE(file.value("Options/Unit2").toString(), QString("Liter"));
        // Office2007 on: the driver values exist, empty.
        QSettings machine(run.dir.filePath("machine/Kilotrak.conf"), QSettings::IniFormat);
        // The default Office2007 Yes makes the loader add this driver value to the machine file.
        QVERIFY(machine.contains("Borland/Database Engine/Settings/Drivers/Paradox/Init/DLL32"));
    }

    // Each row stores one value, loads, and checks both what the program uses and what the store
    // holds afterwards. Matching is case-sensitive: English (UK) counts as English but english
    // does not. Only Mile and Gallon choose miles and gallons, only No turns Preview off, only Yes
    // turns Ecran169 on, and only ForceFtp picks ftp.
    void storedValues_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("stored");      // "<missing>" for an absent value
        QTest::addColumn<QString>("inMemory");
        QTest::addColumn<QString>("afterLoad");  // the stored text after loading

        QTest::newRow("English and more") << "Language" << "English (UK)" << "English" << "English (UK)";
        QTest::newRow("english lower case") << "Language" << "english" << "French" << "english";
        QTest::newRow("Mile exactly") << "Unit1" << "Mile" << "miles" << "Mile";
        QTest::newRow("Miles plural") << "Unit1" << "Miles" << "km" << "Miles";
        QTest::newRow("gallon lower case") << "Unit2" << "gallon" << "litres" << "gallon";
        QTest::newRow("Gallon") << "Unit2" << "Gallon" << "gallons" << "Gallon";
        QTest::newRow("Preview only No is off") << "Preview" << "no" << "on" << "no";
        QTest::newRow("Ecran169 only Yes is on") << "Ecran169" << "yes" << "off" << "yes";
        // A rate the loader cannot read (letters, or a comma as decimal mark) becomes 6.55957 in
        // memory but stays as written in the store; blanks around a number are ignored.
        QTest::newRow("Taux letters") << "Taux" << "abc" << "6.55957" << "abc";
        QTest::newRow("Taux padded") << "Taux" << " 2.5 " << "2.5" << " 2.5 ";
        QTest::newRow("Taux comma") << "Taux" << "2,5" << "6.55957" << "2,5";
        // Zero is replaced by 1 in memory and rewritten as 1.00000, while a negative rate is taken
        // as it is.
        QTest::newRow("Taux zero") << "Taux" << "0" << "1" << "1.00000";
        QTest::newRow("Taux negative") << "Taux" << "-2" << "-2" << "-2";
        QTest::newRow("Money 2") << "Money" << "2" << "2" << "2";
        // Money accepts 2 but replaces 3 and a non-number by 1, both in memory and in the store.
        QTest::newRow("Money 3") << "Money" << "3" << "1" << "1";
        QTest::newRow("Money not a number") << "Money" << "x" << "1" << "1";
        // nb_saveauto replaces a letter by 5, yet keeps zero and negative counts.
        QTest::newRow("nb_saveauto letter") << "nb_saveauto" << "a" << "5" << "5";
        QTest::newRow("nb_saveauto zero") << "nb_saveauto" << "0" << "0" << "0";
        QTest::newRow("nb_saveauto negative") << "nb_saveauto" << "-3" << "-3" << "-3";
        QTest::newRow("Protocol ForceFtp") << "Protocol" << "ForceFtp" << "ftp" << "ForceFtp";
        QTest::newRow("Protocol other") << "Protocol" << "Ftp" << "http" << "Ftp";
        // An empty value counts as absent: the default goes into memory and into the store.
        QTest::newRow("Checkall empty gets default") << "Checkall" << "" << "on" << "Yes";
        QTest::newRow("Office2007 No") << "Office2007" << "No" << "off" << "No";
    }

    void storedValues()
    {
        QFETCH(QString, name);
        QFETCH(QString, stored);
        QFETCH(QString, inMemory);
        QFETCH(QString, afterLoad);
        Run run;
        // A row marked <missing> leaves the value unwritten, so the loader finds it absent.
        if (stored != QLatin1String("<missing>"))
            run.store->writeString("Options", name, stored);
        run.load();
        QCOMPARE(memory(run.settings, name), inMemory);
        QCOMPARE(run.stored("Options", name), afterLoad);
    }

    // With Devise2 set to F and no rate stored, the default rate becomes 6.55957 instead of 1.
    void exchangeRateDefaultFollowsCurrencies()
    {
        Run run;
        run.store->writeString("Options", "Devise2", "F");
        run.load();
        QCOMPARE(run.settings.taux, 6.55957);
        QCOMPARE(run.stored("Options", "Taux"), QString("6.55957"));
    }

    // A system language other than French makes the first start English and writes
    // Language=English.
    void systemLanguageDecidesFirstLanguage()
    {
        Run run;
        run.env.systemLanguageFrench = false;
        run.load();
        QVERIFY(run.settings.english);
        QCOMPARE(run.stored("Options", "Language"), QString("English"));
    }

    // Version and Release in the store are overwritten with the program's own values. Check, a
    // valid DateCheck and an existing Base are taken as stored, with Base losing its trailing
    // slash, and the update server loses its surrounding blanks.
    void softwareValues()
    {
        Run run;
        run.store->writeString("Software", "Version", "0");
        run.store->writeString("Software", "Release", "9");
        run.store->writeString("Software", "Check", "Yes");
        run.store->writeBinary("Software", "DateCheck", encodeDateSerial(QDate(2025, 12, 24)));
        const QString base = run.dir.filePath("elsewhere");
        QDir().mkpath(base);
        run.store->writeString("Software", "Base", base + "/");
        run.store->writeString("Software", "UpdateServer", " https://updates.example:8443 ");
        run.store->writeString("Software", "UpdateFtpServer", "ftp.example");
        run.store->writeString("Software", "UpdateCaFile", "/etc/kilotrak/ca.pem");
        run.load();
        QCOMPARE(run.settings.updateServer, QString("https://updates.example:8443"));
        QCOMPARE(run.settings.updateFtpServer, QString("ftp.example"));
        QCOMPARE(run.settings.updateCaFile, QString("/etc/kilotrak/ca.pem"));
        QCOMPARE(run.stored("Software", "Version"), QString("1"));
        QCOMPARE(run.stored("Software", "Release"), QString("0"));
        QVERIFY(run.settings.check);
        QCOMPARE(run.settings.dateCheck, QDate(2025, 12, 24));
        QCOMPARE(run.settings.databaseFolder, base);
    }

    // Rows hold a QVariant so one column can carry either a text or a byte array; the test writes
    // it with the matching store call.
    void badValuesAreRepaired_data()
    {
        QTest::addColumn<QVariant>("dateCheck");
        QTest::newRow("text instead of binary") << QVariant(QStringLiteral("2025-01-01"));
        QTest::newRow("four bytes") << QVariant(QByteArray(4, '\1'));
    }

    // A DateCheck that is not 8 raw bytes, or a Base folder that does not exist, is replaced in
    // memory and in the store. The date becomes one month before today, and the folder becomes the
    // data folder.
    void badValuesAreRepaired()
    {
        QFETCH(QVariant, dateCheck);
        Run run;
        if (dateCheck.typeId() == QMetaType::QByteArray)
            run.store->writeBinary("Software", "DateCheck", dateCheck.toByteArray());
        else
            run.store->writeString("Software", "DateCheck", dateCheck.toString());
        run.store->writeString("Software", "Base", run.dir.filePath("gone"));
        run.load();
        QCOMPARE(run.settings.dateCheck, QDate(2026, 2, 28));
        QCOMPARE(decodeDateSerial(run.store->readRaw("Software", "DateCheck").toByteArray()), QDate(2026, 2, 28));
        QCOMPARE(run.settings.databaseFolder, run.settings.dataFolder);
        QCOMPARE(run.stored("Software", "Base"), run.settings.dataFolder);
    }

    // Only the exact value No sends the database to the working folder; Yes and lower-case no keep
    // it in the data folder. In every row Base stays the data folder and Redirect_database is not
    // rewritten.
    void redirectDatabase_data()
    {
        QTest::addColumn<QString>("redirect");
        QTest::addColumn<bool>("toWorkingFolder");
        QTest::newRow("No") << "No" << true;
        QTest::newRow("Yes") << "Yes" << false;
        QTest::newRow("no") << "no" << false;
    }

    void redirectDatabase()
    {
        QFETCH(QString, redirect);
        QFETCH(bool, toWorkingFolder);
        Run run;
        run.store->writeString("Software", "Redirect_database", redirect);
        run.load();
        QCOMPARE(run.settings.databaseFolder, toWorkingFolder ? run.settings.workingFolder : run.settings.dataFolder);
        QCOMPARE(run.stored("Software", "Base"), run.settings.dataFolder);
        QCOMPARE(run.stored("Software", "Redirect_database"), redirect);
    }

    // With automatic backup on and SavePath None, the last backup folder is written into SavePath,
    // but this run keeps None in memory. The next load, on fresh settings with the same data
    // folder, picks the folder up.
    void savePathSeededFromLastBackupFolder()
    {
        Run run;
        const QString last = run.dir.filePath("backups");
        QDir().mkpath(last);
        run.store->writeString("Options", "SavePath", "None");
        run.store->writeString("Options", "Saveauto", "Yes");
        run.store->writeString("Software", "Lastsavepath", last);
        run.load();
        QCOMPARE(run.settings.savePath, QString("None"));
        QCOMPARE(run.stored("Options", "SavePath"), last);

        AppSettings next;
        next.dataFolder = run.settings.dataFolder;
        loadSettings(*run.store, run.env, run.prompts, next);
        QCOMPARE(next.savePath, last);
    }

    // The save path is checked with the real backup-folder test only when Saveauto is Yes. A
    // missing folder is then replaced by None for the run; with Saveauto No it is kept unchecked.
    void savePathCheckedOnlyWithAutomaticBackup_data()
    {
        QTest::addColumn<QString>("saveAuto");
        QTest::addColumn<QString>("expected");
        QTest::newRow("on: refused") << "Yes" << "None";
        QTest::newRow("off: kept") << "No" << "/nowhere/at/all";
    }

    void savePathCheckedOnlyWithAutomaticBackup()
    {
        QFETCH(QString, saveAuto);
        QFETCH(QString, expected);
        Run run;
        run.env.folderUsable = backupFolderUsable;
        run.store->writeString("Options", "SavePath", "/nowhere/at/all");
        run.store->writeString("Options", "Saveauto", saveAuto);
        run.load();
        QCOMPARE(run.settings.savePath, expected);
        // Refused for this run only: the chosen folder stays in the store.
        QCOMPARE(run.stored("Options", "SavePath"), QString("/nowhere/at/all"));
    }

    void unpluggedBackupDiskIsUsedAgainWhenBack()
    {
        Run run;
        const QString disk = run.dir.filePath("usb-disk");
        bool plugged = false;
        // plugged is captured by reference, so flipping it between the two loads changes what the
        // same check answers.
        run.env.folderUsable = [&](const QString& folder) { return plugged && folder == disk; };
        run.store->writeString("Options", "SavePath", disk);
        run.store->writeString("Options", "Saveauto", "Yes");
        run.load();
        // The disk is refused while unplugged, but the store keeps its path, and the next load
        // finds that path usable.
        QCOMPARE(run.settings.savePath, QString("None"));

        plugged = true;
        AppSettings next;
        next.dataFolder = run.settings.dataFolder;
        loadSettings(*run.store, run.env, run.prompts, next);
        QCOMPARE(next.savePath, disk);
    }

    void driverValuesFollowOffice2007()
    {
        Run run;
        // The machine file is opened here, and sync is called after each load so this reader sees
        // what the loader wrote to the same file.
        QSettings machine(run.dir.filePath("machine/Kilotrak.conf"), QSettings::IniFormat);
        const QString key = "Borland/Database Engine/Settings/Drivers/Paradox/Init/";
        machine.setValue(key + "DLL", "kept.dll");
        machine.sync();
        run.load();
        machine.sync();
        // With Office2007 on, a driver value already present keeps its text and the missing DLL32
        // is added.
        QCOMPARE(machine.value(key + "DLL").toString(), QString("kept.dll"));
        QVERIFY(machine.contains(key + "DLL32"));

        run.store->writeString("Options", "Office2007", "No");
        AppSettings again;
        loadSettings(*run.store, run.env, run.prompts, again);
        machine.sync();
        // Turning Office2007 off removes both driver values on the next load.
        QVERIFY(!machine.contains(key + "DLL"));
        QVERIFY(!machine.contains(key + "DLL32"));
    }

    void settingsThatCannotBeWritten_data()
    {
        QTest::addColumn<QString>("kind");
        // Three files that cannot be saved: a path whose parent is an ordinary file, a folder
        // standing where the file should be, and a file with no permissions at all.
        QTest::newRow("folder below a plain file") << "blocked";
        QTest::newRow("a folder in the file's place") << "folder";
        QTest::newRow("unreadable file") << "unreadable";
    }

    // Nothing to read: every default in memory, the logbook in the data folder, one message,
    // and nothing written anywhere.
    void settingsThatCannotBeWritten()
    {
        QFETCH(QString, kind);
        Run run;
        QString file = run.dir.filePath("config/Kilotrak.conf");
        if (kind == "blocked") {
            // An empty ordinary file named blocker, so no folder can be created beneath it; QFile
            // closes it at the end of the block.
            QFile blocker(run.dir.filePath("blocker"));
            QVERIFY(blocker.open(QIODevice::WriteOnly));
            file = run.dir.filePath("blocker/Kilotrak/Kilotrak.conf");
        } else if (kind == "folder") {
            QVERIFY(QDir().mkpath(file));
        } else {
            writeFile(file, "[Options]\nUnit1=Mile\n");
            // This file's content would choose miles, so the miles check below shows the file was
            // not read.
            QVERIFY(QFile::setPermissions(file, QFileDevice::Permissions()));
        }
        // A snapshot of every entry and size before loading; an identical tree afterwards shows
        // nothing was created, changed or removed.
        const auto before = tree(run.dir.path());
        // An English system language, so the defaults are English and the single message is in
        // English.
        run.env.systemLanguageFrench = false;
        asOrdinaryUser(run.dir.path(), [&] {
            SettingsStore store(file, run.dir.filePath("machine/Kilotrak.conf"));
            loadSettings(store, run.env, run.prompts, run.settings);
        });
        QCOMPARE(run.prompts.messages.size(), 1);
        QVERIFY2(run.prompts.messages.first().startsWith("Kilotrak can not save its settings in " + file),
                 qPrintable(run.prompts.messages.first()));
        QVERIFY(run.settings.english);
        QCOMPARE(run.settings.databaseFolder, run.settings.dataFolder);
        QVERIFY(run.settings.preview);
        QVERIFY(!run.settings.miles());
        QCOMPARE(run.settings.nbSaveAuto, 5);
        QCOMPARE(run.settings.taux, 1.0);
        QCOMPARE(run.settings.money, 1);
        // Even with nothing read, the check date is one month before today.
        QCOMPARE(run.settings.dateCheck, QDate(2026, 2, 28));
        QCOMPARE(tree(run.dir.path()), before);
    }

    // A file that can be read but not written: its values count, nothing is written back.
    void readOnlySettingsFile()
    {
        Run run;
        const QString base = run.dir.filePath("elsewhere");
        QVERIFY(QDir().mkpath(base));
        const QString file = run.dir.filePath("config/Kilotrak.conf");
        const QByteArray content = "[Options]\nLanguage=Francais\nUnit1=Mile\nnb_saveauto=x\nLastcar=Clio, rouge\n"
                                   "[Software]\nBase=" + base.toUtf8() + "\n";
        writeFile(file, content);
        QVERIFY(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
        asOrdinaryUser(run.dir.path(), [&] {
            SettingsStore store(file, run.dir.filePath("machine/Kilotrak.conf"));
            // The store already reports that it cannot save before loading begins.
            QVERIFY(!store.canSave());
            loadSettings(store, run.env, run.prompts, run.settings);
        });
        // One message, in French because the file's Language is Francais.
        QCOMPARE(run.prompts.messages.size(), 1);
        QVERIFY(run.prompts.messages.first().startsWith(QString::fromUtf8("Kilotrak ne peut pas enregistrer ses réglages")));
        QVERIFY(!run.settings.english);
        QVERIFY(run.settings.miles());
        // The unreadable count becomes 5 for this run, while the file's text x is left as it is.
        QCOMPARE(run.settings.nbSaveAuto, 5);  // repaired in memory only
        QCOMPARE(run.settings.lastCar, QString("Clio, rouge"));
        QCOMPARE(run.settings.databaseFolder, base);
        QFile again(file);
        QVERIFY(again.open(QIODevice::ReadOnly));
        // The file comes back byte for byte, so nothing was written to it.
        QCOMPARE(again.readAll(), content);
    }

    // Lines as a person might type them: commas, blanks, quotes, a doubled backslash and accents.
    // Each Lastcar value is read as one text: blanks at its ends are dropped, quotes removed, and
    // the doubled backslash read as one.
    void handEditedValuesReadAsWritten_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("expected");
        QTest::newRow("comma and blank") << QByteArray("Lastcar=Clio, rouge") << "Clio, rouge";
        QTest::newRow("blanks around") << QByteArray("Lastcar =  Clio ,rouge  ") << "Clio ,rouge";
        QTest::newRow("several commas") << QByteArray("Lastcar=a,b , c") << "a,b , c";
        QTest::newRow("quoted part") << QByteArray("Lastcar=a, \"b, c\"") << "a, b, c";
        QTest::newRow("escaped backslash") << QByteArray("Lastcar=C:\\\\x, y") << "C:\\x, y";
        QTest::newRow("accents") << QByteArray("Lastcar=Zoé, Twingo") << QString::fromUtf8("Zoé, Twingo");
        QTest::newRow("no comma") << QByteArray("Lastcar=Zoé") << QString::fromUtf8("Zoé");
        QTest::newRow("quoted by Qt") << QByteArray("Lastcar=\"x, y\"") << "x, y";
    }

    void handEditedValuesReadAsWritten()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, expected);
        Run run;
        const QString file = run.store->userFile();
        writeFile(file, "[Options]\nUnit1=Km\n" + line + "\n[Grid]\nList_book\\1=Chauffeur, 140\n");
        // The store is reopened so it reads the file just written, not what it held before.
        run.store = std::make_unique<SettingsStore>(file, run.dir.filePath("machine/Kilotrak.conf"));
        run.load();
        QCOMPARE(run.settings.lastCar, expected);
        QCOMPARE(run.stored("Options", "Lastcar"), expected);
        // A hand-edited column entry with a blank after its comma still gives width 140 for column
        // 1. Column 0, absent from the file, keeps its built-in 50.
        QCOMPARE(readListLayout(*run.store, "List_book", {50, 60}), (QList<int>{50, 140}));
    }

    void listLayout()
    {
        Run run;
        const QList<int> builtIn{50, 60, 70};
        // With no stored layout, the built-in widths come back.
        QCOMPARE(readListLayout(*run.store, "List_book", builtIn), builtIn);
        writeListLayout(*run.store, "List_book", {"Date", "Chauffeur", "Lieu"}, {80, 100, 120});
        // Each column is stored under its index as name,width with no blank. Date is column 0, so
        // Chauffeur is column 1.
        QCOMPARE(run.stored("Grid/List_book", "1"), QString("Chauffeur,100"));
        QCOMPARE(readListLayout(*run.store, "List_book", builtIn), (QList<int>{80, 100, 120}));
        run.store->writeString("Grid/List_book", "2", "Lieu");
        // An entry without a width falls back to that column's built-in width, here 70.
        QCOMPARE(readListLayout(*run.store, "List_book", builtIn), (QList<int>{80, 100, 70}));
    }
};

QTEST_GUILESS_MAIN(TestSettingsLoader)
#include "test_settings_loader.moc"
