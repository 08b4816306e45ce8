/*
 * Gathers the facts the about window shows. The processor and total memory come from the cpuinfo
 * and meminfo texts under a given folder, the system name and language come from Qt, and the
 * vendor's web and support addresses come from the settings store. readSystemFacts reads both
 * files and parses them through procValue's key lookup. It falls back to Qt's CPU architecture
 * when no model line is found. An unreadable file yields empty text, which parses to an empty
 * model or 0 MB rather than an error.
 */
#include "about/system_facts.h"

#include "core/settings_store.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QSysInfo>

#include <cmath>

namespace kt {

namespace {

// A file that cannot be opened gives an empty string, so callers see the same result as for a file
// with no matching line.
QString readText(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

// The value of the first "key : value" line of a /proc text whose key is one of keys.
QString procValue(const QString& text, const QStringList& keys)
{
    // Keys are tried in list order, not text order, so an earlier key wins even when a later key's
    // line comes first; a key whose line exists but has a blank value is skipped.
    for (const QString& key : keys) {
        // The key is escaped so spaces in keys such as model name match literally; the multiline
        // option binds ^ and $ to each line, and \s* allows any spacing around the colon.
        const QRegularExpression line(QStringLiteral("^%1\\s*:\\s*(.*)$").arg(QRegularExpression::escape(key)),
                                      QRegularExpression::MultilineOption);
        const QRegularExpressionMatch match = line.match(text);
        if (match.hasMatch() && !match.captured(1).trimmed().isEmpty())
            return match.captured(1).trimmed();
    }
    return {};
}

QString capitalised(QString text)
{
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

QString systemLanguage()
{
    const QLocale system = QLocale::system();
    // The C locale has no native language name, so its locale name is shown instead.
    if (system.language() == QLocale::C)
        return system.name();
    // Native names may start lower-case, so the first letter is raised: français with territory
    // France reads Français (France).
    QString text = capitalised(system.nativeLanguageName());
    const QString territory = system.nativeTerritoryName();
    if (!territory.isEmpty())
        text += QStringLiteral(" (") + territory + QLatin1Char(')');
    return text;
}

}  // namespace

QString processorModel(const QString& cpuinfo)
{
    // x86 names the model; ARM boards name the model, the hardware or only the processor.
    return procValue(cpuinfo, {QStringLiteral("model name"), QStringLiteral("Model"), QStringLiteral("Hardware"),
                               QStringLiteral("Processor"), QStringLiteral("cpu model"), QStringLiteral("cpu")});
}

qint64 totalMemoryMb(const QString& meminfo)
{
    const QString value = procValue(meminfo, {QStringLiteral("MemTotal")});
    bool ok = false;
    // MemTotal reads like 16318412 kB, so the first space-separated field is the number; 16318412
    // / 1024 = 15935.95, rounded to 15936. A missing or non-numeric value gives 0.
    const qint64 kilobytes = value.section(QLatin1Char(' '), 0, 0).toLongLong(&ok);
    return ok ? qint64(std::llround(double(kilobytes) / 1024.0)) : 0;
}

QString memoryText(qint64 megabytes, bool english)
{
    return QString::number(megabytes) + (english ? QStringLiteral(" MB RAM") : QStringLiteral(" Mo RAM"));
}

SystemFacts readSystemFacts(const QString& procFolder)
{
    SystemFacts facts;
    facts.system = QSysInfo::prettyProductName();
    facts.processor = processorModel(readText(procFolder + QStringLiteral("/cpuinfo")));
    // When no key names a model, the architecture Qt reports is shown instead of an empty line.
    if (facts.processor.isEmpty())
        facts.processor = QSysInfo::currentCpuArchitecture();
    facts.language = systemLanguage();
    facts.memoryMb = totalMemoryMb(readText(procFolder + QStringLiteral("/meminfo")));
    return facts;
}

VendorAddresses readVendorAddresses(const SettingsStore& store)
{
    const QString software = QStringLiteral("Software");
    return {store.readString(software, QStringLiteral("Website")).value_or(QString()).trimmed(),
            store.readString(software, QStringLiteral("Support")).value_or(QString()).trimmed()};
}

}  // namespace kt
