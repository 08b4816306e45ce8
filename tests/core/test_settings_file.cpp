// The settings file holds the proxy password: it is readable by its owner only from the first
// start on, and a file left readable by others is closed again.

#include "core/settings_loader.h"
#include "core/settings_store.h"
#include "tests/support/fixture.h"

#include <QFile>
#include <QTest>

using namespace kt;

namespace {

constexpr QFileDevice::Permissions kOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther
                                             | QFileDevice::WriteOther;

}  // namespace

class TestSettingsFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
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

    void aReadOnlyFileStaysReadOnly()
    {
        test::TestContext t;
        t.store->writeString("Options", "Proxypassword", "secret");
        QFile::setPermissions(t.settingsFile(), QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        SettingsStore reopened(t.settingsFile(), t.machineFile());
        const QFileDevice::Permissions mask = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | kOthers;
        QCOMPARE(QFile::permissions(t.settingsFile()) & mask, QFileDevice::ReadOwner);
    }
};

QTEST_MAIN(TestSettingsFile)
#include "test_settings_file.moc"
