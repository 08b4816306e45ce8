#include "core/settings_store.h"

#include "core/ini_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace kt {

namespace {

// Whether the file can be written, without writing or creating anything to find out: an
// existing file must be a writable file; a missing one needs its nearest existing folder to
// be writable (Qt makes the folders below it when it saves).
bool canWrite(const QString& file)
{
    const QFileInfo info(file);
    if (info.exists() || info.isSymLink())
        return info.isFile() && info.isWritable();
    QFileInfo folder(info.absolutePath());
    while (!folder.exists() && !folder.isSymLink() && !folder.isRoot())
        folder = QFileInfo(folder.absolutePath());
    return folder.isDir() && folder.isWritable();
}

// The user's file holds the proxy password: readable by its owner only. Made so before the
// first write (the atomic save keeps the mode of the file it replaces) and kept so after.
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup
                                             | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                             | QFileDevice::WriteOther | QFileDevice::ExeOther;

void keepOwnerOnly(const QString& file)
{
    const QFileDevice::Permissions mode = QFile::permissions(file);
    if (!QFile::exists(file) || !(mode & kOthers))
        return;
    // The owner's own rights stay as they are: a file made read-only stays read-only. (The
    // "User" flags describe this process's access, not the file's mode: left out.)
    constexpr QFileDevice::Permissions kOwner = QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                | QFileDevice::ExeOwner;
    QFile::setPermissions(file, mode & kOwner);
}

void createOwnerOnly(const QString& file)
{
    if (QFile::exists(file) || !QDir().mkpath(QFileInfo(file).absolutePath()))
        return;
    QFile created(file);
    (void)created.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnly);
}

}  // namespace

SettingsStore::SettingsStore(const QString& userFile, const QString& machineFile)
    : m_user(std::make_unique<QSettings>(userFile, QSettings::IniFormat)),
      m_machine(std::make_unique<QSettings>(machineFile, QSettings::IniFormat))
{
    keepOwnerOnly(userFile);
    // Qt reads an unquoted value with commas as a list and, at its next save, would write the
    // list back without the blanks its owner typed: hold such values as the texts they are.
    // (A file that cannot be saved is left to readString.)
    if (!canSave())
        return;
    for (const QString& key : m_user->allKeys()) {
        if (m_user->value(key).typeId() != QMetaType::QStringList)
            continue;
        if (const std::optional<QString> written = iniValueAsWritten(m_user->fileName(), key))
            m_user->setValue(key, *written);
    }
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

void SettingsStore::flush(QSettings& settings)
{
    if (&settings != m_user.get()) {
        settings.sync();
        return;
    }
    createOwnerOnly(settings.fileName());
    settings.sync();
    keepOwnerOnly(settings.fileName());
}

bool SettingsStore::canSave() const { return canWrite(m_user->fileName()); }

bool SettingsStore::contains(const QString& key, const QString& name) const
{
    return m_user->contains(path(key, name));
}

std::optional<QString> SettingsStore::readString(const QString& key, const QString& name) const
{
    const QVariant value = readRaw(key, name);
    if (!value.isValid())
        return std::nullopt;
    // A list edited into the file after the constructor looked: read it as it is written.
    if (value.typeId() == QMetaType::QStringList) {
        if (const std::optional<QString> written = iniValueAsWritten(m_user->fileName(), path(key, name)))
            return written;
        return value.toStringList().join(QLatin1Char(','));
    }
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
    if (!canSave())
        return;
    // An unchanged value is not written again: writing rewrites the whole file and waits for
    // the disk, and some values are written back at every start.
    const QVariant current = m_user->value(path(key, name));
    if (current.typeId() == QMetaType::QString && current.toString() == value)
        return;
    m_user->setValue(path(key, name), value);
    flush(*m_user);
}

void SettingsStore::writeBinary(const QString& key, const QString& name, const QByteArray& value)
{
    if (!canSave())
        return;
    m_user->setValue(path(key, name), value);
    flush(*m_user);
}

void SettingsStore::deleteValue(const QString& key, const QString& name)
{
    if (!canSave())
        return;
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
    if (!canSave())
        return;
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
    return canWrite(m_machine->fileName());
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
