#pragma once
// The facts about the computer the about window shows, and the vendor's addresses.

#include <QString>

namespace kt {

class SettingsStore;

struct SystemFacts {
    QString system;      // the operating system's name and version
    QString processor;   // the processor's description
    QString language;    // the system's language
    qint64 memoryMb = 0; // total memory in megabytes, rounded
};

// Reads the facts of this machine; procFolder holds cpuinfo and meminfo.
SystemFacts readSystemFacts(const QString& procFolder = QStringLiteral("/proc"));

// The processor's model in a /proc/cpuinfo text; empty when none is named.
QString processorModel(const QString& cpuinfo);
// MemTotal of a /proc/meminfo text (in kB) divided by 1024, rounded; 0 when absent.
qint64 totalMemoryMb(const QString& meminfo);
// "2048 Mo RAM" in French, "2048 MB RAM" in English.
QString memoryText(qint64 megabytes, bool english);

// The vendor's web site and support address: the values Website and Support of the Software
// group, empty when unset (the window then hides them).
struct VendorAddresses {
    QString web;
    QString mail;
};
VendorAddresses readVendorAddresses(const SettingsStore& store);

}  // namespace kt
