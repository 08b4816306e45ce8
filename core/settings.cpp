/*
 * Splits the product version into a version and a release, and converts dates to and from the
 * 8-byte serial stored for DateCheck. The serial counts days from 30 December 1899 as a double and
 * is copied bit for bit into little-endian bytes. Decoding reverses those steps and rejects data
 * of the wrong size, non-finite values and out-of-range values.
 */
#include "core/settings.h"

#include <QtEndian>

#include <cmath>
#include <cstring>

namespace kt {

namespace {
const QDate kSerialOrigin(1899, 12, 30);
}

void splitVersion(const QString& productVersion, QString& version, QString& release)
{
    const qsizetype dot = productVersion.indexOf(QLatin1Char('.'));
    if (dot < 0) {
        version.clear();
        release = productVersion;
        return;
    }
    version = productVersion.left(dot);
    release = productVersion.mid(dot + 1);
}

QByteArray encodeDateSerial(QDate date)
{
    // 1 January 1900 gives the serial 2.0, because it is two days after the origin.
    const double serial = static_cast<double>(kSerialOrigin.daysTo(date));
    quint64 bits = 0;
    std::memcpy(&bits, &serial, sizeof bits);
    QByteArray bytes(8, '\0');
    qToLittleEndian(bits, bytes.data());
    return bytes;
}

QDate decodeDateSerial(const QByteArray& bytes)
{
    if (bytes.size() != 8)
        return {};
    const quint64 bits = qFromLittleEndian<quint64>(bytes.constData());
    double serial = 0;
    std::memcpy(&serial, &bits, sizeof serial);
    // Anything beyond the years 1 to 9999 is not a date the program ever wrote.
    if (!std::isfinite(serial) || serial < -693593.0 || serial > 2958465.0)
        return {};
    // The floor drops any fraction of a day and rounds negative serials down. For example, -0.5
    // gives 29 December 1899.
    return kSerialOrigin.addDays(static_cast<qint64>(std::floor(serial)));
}

}  // namespace kt
