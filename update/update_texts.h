#pragma once
// What the update window says: its status texts and its own messages, in both languages.

#include <QString>

namespace kt {

enum class UpdateStatus {
    NoServer,            // no web server configured
    NoConnection,        // the connection question answered no
    Connecting,          // "Connexion à " + host
    HttpBlocked,         // the check's request failed
    CertificateRefused,  // the server's certificate was not trusted
    EmptyAnswer,
    AnswerWithoutDot,
    DownloadFailure,     // no length for the package
    InternetFailure,     // the transfer failed
    FileDownloaded,
    DownloadReportedFailure,  // after a failed download
    DownloadFailed,           // no complete package, or no updater in it
};

QString updateStatusText(UpdateStatus status, bool english, const QString& host = QString());

// The progress status: the whole percentage of received over total, then " %".
QString progressStatus(qint64 received, qint64 total);

QString noConnectionQuestion(bool english);
QString certificateRefusedMessage(const QString& host, bool english);
// A package over plain HTTP or FTP without a checksum to compare with, or a differing one.
QString packageNotVerifiedMessage(bool english);
QString packageMismatchMessage(bool english);
QString packageUnsafeMessage(const QString& entry, bool english);

}  // namespace kt
