#pragma once
// The package's SHA-256, and the checksum file the web server publishes beside it.

#include <QByteArray>
#include <QString>

namespace kt {

// The lower-case hex SHA-256 of a file; empty when it cannot be read.
QString fileSha256(const QString& path);

// The checksum of a "kilotrak8_new.zip.sha256" text: its first word when that is 64 hex
// digits (lower case), as sha256sum writes it ("<hash>  <name>"); empty otherwise.
QString parseChecksumFile(const QByteArray& text);

}  // namespace kt
