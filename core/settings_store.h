#pragma once
// The settings store: one INI file per hive, groups named after the keys below
// Software\Kilotrak ("Options", "Software", "Grid/List_book"). Every write is flushed
// to disk at once so that nothing the program records is lost at a crash. A user file that
// cannot be written (read-only, or its folder) is read as far as it can be and left alone:
// writes to it change nothing.

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>

namespace kt {

class SettingsStore {
public:
    // userFile: the user hive; machineFile: the machine hive (may be unwritable).
    SettingsStore(const QString& userFile, const QString& machineFile);
    ~SettingsStore();

    // The default locations: the XDG config folder's Kilotrak/Kilotrak.conf for the user,
    // the system-scope Kilotrak/Kilotrak.conf for the machine.
    static QString defaultUserFile();
    static QString defaultMachineFile();

    QString userFile() const;

    // Whether the user file can be written. Checked without writing anything.
    bool canSave() const;

    bool contains(const QString& key, const QString& name) const;
    std::optional<QString> readString(const QString& key, const QString& name) const;
    // The raw stored value (a QByteArray for binary values), invalid when absent.
    QVariant readRaw(const QString& key, const QString& name) const;
    void writeString(const QString& key, const QString& name, const QString& value);
    void writeBinary(const QString& key, const QString& name, const QByteArray& value);
    void deleteValue(const QString& key, const QString& name);
    bool keyExists(const QString& key) const;
    void deleteKey(const QString& key);
    QStringList valueNames(const QString& key) const;

    // The machine hive: whether a key can be written there (nothing is created to find out).
    bool openMachineKey(const QString& key);
    bool machineContains(const QString& key, const QString& name) const;
    void writeMachineString(const QString& key, const QString& name, const QString& value);
    void deleteMachineValue(const QString& key, const QString& name);

private:
    static QString path(const QString& key, const QString& name);
    void flush(QSettings& settings);

    std::unique_ptr<QSettings> m_user;
    std::unique_ptr<QSettings> m_machine;
};

}  // namespace kt
