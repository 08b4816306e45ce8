#include "core/settings_store.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace kt {

namespace {

bool canWrite(const QSettings& settings)
{
    if (!settings.isWritable())
        return false;
    // QSettings reports a missing file as writable; make sure its folder can be made.
    const QFileInfo info(settings.fileName());
    if (info.exists())
        return info.isFile();
    return QDir().mkpath(info.absolutePath()) && QFileInfo(info.absolutePath()).isWritable();
}

}  // namespace

SettingsStore::SettingsStore(const QString& userFile, const QString& machineFile)
    : m_user(std::make_unique<QSettings>(userFile, QSettings::IniFormat)),
      m_machine(std::make_unique<QSettings>(machineFile, QSettings::IniFormat))
{
}

SettingsStore::~SettingsStore() = default;

QString SettingsStore::defaultUserFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/Kilotrak/Kilotrak.conf");
}

QString SettingsStore::defaultMachineFile()
{
    const QSettings system(QSettings::IniFormat, QSettings::SystemScope, QStringLiteral("Kilotrak"),
                           QStringLiteral("Kilotrak"));
    // Beside Qt's system-scope file, named like the user's.
    return QFileInfo(system.fileName()).absolutePath() + QStringLiteral("/Kilotrak.conf");
}

QString SettingsStore::userFile() const { return m_user->fileName(); }

QString SettingsStore::path(const QString& key, const QString& name)
{
    return key + QLatin1Char('/') + name;
}

void SettingsStore::flush(QSettings& settings) { settings.sync(); }

bool SettingsStore::openKey(const QString& key)
{
    Q_UNUSED(key);
    return canWrite(*m_user);
}

bool SettingsStore::contains(const QString& key, const QString& name) const
{
    return m_user->contains(path(key, name));
}

std::optional<QString> SettingsStore::readString(const QString& key, const QString& name) const
{
    const QVariant value = readRaw(key, name);
    if (!value.isValid())
        return std::nullopt;
    // A text holding commas may come back from an INI file as a list.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(','));
    if (value.typeId() == QMetaType::QByteArray)
        return QString::fromLatin1(value.toByteArray());
    return value.toString();
}

QVariant SettingsStore::readRaw(const QString& key, const QString& name) const
{
    return m_user->value(path(key, name));
}

void SettingsStore::writeString(const QString& key, const QString& name, const QString& value)
{
    m_user->setValue(path(key, name), value);
    flush(*m_user);
}

void SettingsStore::writeBinary(const QString& key, const QString& name, const QByteArray& value)
{
    m_user->setValue(path(key, name), value);
    flush(*m_user);
}

void SettingsStore::deleteValue(const QString& key, const QString& name)
{
    m_user->remove(path(key, name));
    flush(*m_user);
}

bool SettingsStore::keyExists(const QString& key) const
{
    m_user->beginGroup(key);
    const bool exists = !m_user->allKeys().isEmpty();
    m_user->endGroup();
    return exists;
}

void SettingsStore::deleteKey(const QString& key)
{
    m_user->remove(key);
    flush(*m_user);
}

QStringList SettingsStore::valueNames(const QString& key) const
{
    m_user->beginGroup(key);
    const QStringList names = m_user->childKeys();
    m_user->endGroup();
    return names;
}

bool SettingsStore::openMachineKey(const QString& key)
{
    Q_UNUSED(key);
    return canWrite(*m_machine);
}

bool SettingsStore::machineContains(const QString& key, const QString& name) const
{
    return m_machine->contains(path(key, name));
}

void SettingsStore::writeMachineString(const QString& key, const QString& name, const QString& value)
{
    m_machine->setValue(path(key, name), value);
    flush(*m_machine);
}

void SettingsStore::deleteMachineValue(const QString& key, const QString& name)
{
    m_machine->remove(path(key, name));
    flush(*m_machine);
}

}  // namespace kt
