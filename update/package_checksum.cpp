/*
 * Hashes a downloaded file with SHA-256 and extracts the expected hash from a published checksum
 * text. Both come out as lower-case hex, so the two can be compared directly.
 */
#include "update/package_checksum.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>

namespace kt {

QString fileSha256(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return {};
    return QString::fromLatin1(hash.result().toHex());
}

QString parseChecksumFile(const QByteArray& text)
{
    // Splitting on any run of whitespace and skipping empty parts gives the first word even when
    // the text starts with blanks or newlines.
    const QString first = QString::fromLatin1(text).section(QRegularExpression(QStringLiteral("\\s+")), 0, 0,
                                                             QString::SectionSkipEmpty);
    static const QRegularExpression hex(QStringLiteral("^[0-9a-fA-F]{64}$"));
    // Lower-casing an upper-case published hash lets it equal the lower-case output of fileSha256.
    return hex.match(first).hasMatch() ? first.toLower() : QString();
}

}  // namespace kt
