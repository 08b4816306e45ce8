// The settings file holds the proxy password: it is readable by its owner only from the first
// start on, and a file left readable by others is closed again.

#include "core/settings_loader.h"
#include "core/settings_store.h"
#include "tests/support/fixture.h"

#include <QFile>
#include <QTest>

#include <sys/stat.h>

using namespace kt;

namespace {

// Every group and other read or write bit. A file kept for its owner has none of them, so its mode
// masked by this set compares equal to an empty set.
constexpr QFileDevice::Permissions kOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther
                                             | QFileDevice::WriteOther;

}  // namespace

class TestSettingsFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // No settings file exists before the first loadSettings call. That call creates it readable by
    // its owner, closed to group and others, with the proxy password stored as its default None.
    void ownerOnlyAfterTheFirstStart()
    {
        test::TestContext t;
        QVERIFY(!QFile::exists(t.settingsFile()));
        LoaderEnvironment env;
        env.workingFolder = t.folder();
        env.today = QDate(2026, 3, 15);
        loadSettings(*t.store, env, t.prompts, t.settings);
        QVERIFY(QFile::exists(t.settingsFile()));
        const QFileDevice::Permissions mode = QFile::permissions(t.settingsFile());
        QVERIFY(mode & QFileDevice::ReadOwner);
        QCOMPARE(mode & kOthers, QFileDevice::Permissions());
        QCOMPARE(t.store->readString("Options", "Proxypassword"), std::optional<QString>("None"));
    }

    // Closing happens at two points: opening a SettingsStore on a file others may read, and
    // writing a value to it. The inner block destroys the reopened store before the second check.
    void aFileOpenToOthersIsClosed()
    {
        test::TestContext t;
        t.store->writeString("Options", "Proxypassword", "secret");
        QFile::setPermissions(t.settingsFile(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                                    | QFileDevice::ReadOther);
        {
            SettingsStore reopened(t.settingsFile(), t.machineFile());
            QCOMPARE(QFile::permissions(t.settingsFile()) & kOthers, QFileDevice::Permissions());
        }
        QFile::setPermissions(t.settingsFile(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
        t.store->writeString("Options", "Proxypassword", "other");
        QCOMPARE(QFile::permissions(t.settingsFile()) & kOthers, QFileDevice::Permissions());
        QCOMPARE(t.store->readString("Options", "Proxypassword"), std::optional<QString>("other"));
    }

    // Only the others' bits are taken away. An owner who could not write the file still cannot,
    // and no execute bit appears, so exactly ReadOwner remains under the mask.
    void aReadOnlyFileStaysReadOnly()
    {
        test::TestContext t;
        t.store->writeString("Options", "Proxypassword", "secret");
        QFile::setPermissions(t.settingsFile(), QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        SettingsStore reopened(t.settingsFile(), t.machineFile());
        const QFileDevice::Permissions mask = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | kOthers;
        QCOMPARE(QFile::permissions(t.settingsFile()) & mask, QFileDevice::ReadOwner);
    }

    // A start that changes nothing does not rewrite the file (each write replaces it whole and
    // waits for the disk); a changed value still reaches it.
    void anUnchangedStartLeavesTheFileAlone()
    {
        test::TestContext t;
        LoaderEnvironment env;
        env.workingFolder = t.folder();
        env.today = QDate(2026, 3, 15);
        loadSettings(*t.store, env, t.prompts, t.settings);
        // The inode number tells whether the file was replaced: a rewrite makes a new file with a
        // new number, while an untouched file keeps its number. 0 stands for a failed stat.
        const auto identity = [&] {
            struct stat info {};
            return ::stat(QFile::encodeName(t.settingsFile()).constData(), &info) == 0 ? info.st_ino : ino_t(0);
        };
        const ino_t first = identity();
        QVERIFY(first != 0);
        {
            // A second store loads the same values and writes the last car back unchanged; the
            // block ends that store before the inode is compared.
            SettingsStore again(t.settingsFile(), t.machineFile());
            AppSettings settings;
            loadSettings(again, env, t.prompts, settings);
            again.writeString("Options", "Lastcar", settings.lastCar);
        }
        QCOMPARE(identity(), first);

        // A value that differs does replace the file, and a fresh store reads it back.
        t.store->writeString("Options", "Lastcar", "Clio");
        QVERIFY(identity() != first);
        SettingsStore reread(t.settingsFile(), t.machineFile());
        QCOMPARE(reread.readString("Options", "Lastcar"), std::optional<QString>("Clio"));
    }
};

QTEST_MAIN(TestSettingsFile)
#include "test_settings_file.moc"
