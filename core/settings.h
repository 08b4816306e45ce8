#pragma once
// The process-wide values: the settings read at start plus the folders and the version.

#include "core/unit_labels.h"

#include <QDate>
#include <QString>

namespace kt {

enum class UpdateProtocol { Http, Ftp };

struct AppSettings {
    // Options
    bool english = false;
    bool preview = false;
    DistanceUnit distanceUnit = DistanceUnit::Kilometres;
    VolumeUnit volumeUnit = VolumeUnit::Litres;
    bool scale = false;
    bool ecran169 = false;
    bool help = false;
    QString lastCar;
    QString devise1;
    QString devise2;
    double taux = 0.0;
    int money = 0;
    bool checkAll = false;
    bool compress = false;
    UpdateProtocol protocol = UpdateProtocol::Http;
    QString proxyUrl;
    QString proxyPort;
    QString proxyLogin;
    QString proxyPassword;
    bool saveAuto = false;
    int nbSaveAuto = 0;
    bool office2007 = false;
    QString savePath;

    // Software
    bool check = false;
    QDate dateCheck;
    QString databaseFolder;
    // The vendor's servers for the online update, empty when none is configured: the web
    // server ("host", "host:port" or an address with its scheme, https when none is named)
    // and the FTP server ("host" or "host:port").
    QString updateServer;
    QString updateFtpServer;
    // A certificate file that replaces the system's store for the update's HTTPS: an
    // override for tests and private servers, empty in normal use.
    QString updateCaFile;

    // Start-up
    QString workingFolder;   // no trailing separator
    QString dataFolder;
    QString programFolder;
    QString programVersion = QStringLiteral("0");
    QString programRelease = QStringLiteral("0");
    QString helpFileKind = QStringLiteral(".hlp");
    QString helpFolder;      // holds fr/ and en/ of the user manual; empty when none was found

    bool miles() const { return distanceUnit == DistanceUnit::Miles; }
    bool gallons() const { return volumeUnit == VolumeUnit::Gallons; }
};

// Hand-over values between windows.
struct Session {
    int currentRecordKey = 0;   // the logbook row an editing window opens
    QString nameUnderEdit;      // the vehicle, category or driver a name window edits
    int currentAlertKey = 0;
    qint64 lastOdometer = 0;    // the fill-up window's latest reading found by a vehicle pick
};

// Splits a product version at its first ".": "8.14" gives version "8", release "14";
// a text without "." gives an empty version and the whole text as release.
void splitVersion(const QString& productVersion, QString& version, QString& release);

// The date serial stored in DateCheck: an IEEE-754 double of days since 30 December 1899,
// in the 8 little-endian bytes of a Windows binary value.
QByteArray encodeDateSerial(QDate date);
// An invalid QDate when the bytes are not an 8-byte date.
QDate decodeDateSerial(const QByteArray& bytes);

}  // namespace kt
