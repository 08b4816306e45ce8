/*
 * Turns update states and outcomes into the texts the update window shows, in French or English
 * according to a flag. Each function returns one message: pick chooses between two literals, and
 * messages naming a host or an archive entry fill it in with arg.
 */
#include "update/update_texts.h"

namespace kt {

namespace {

// Returns the English literal when the flag is set and the French one otherwise; both are decoded
// as UTF-8 because the French texts carry accented letters.
QString pick(bool english, const char* french, const char* englishText)
{
    return english ? QString::fromUtf8(englishText) : QString::fromUtf8(french);
}

}  // namespace

QString updateStatusText(UpdateStatus status, bool english, const QString& host)
{
    switch (status) {
    case UpdateStatus::NoServer:
        return pick(english, "Aucun serveur de mise à jour n'est configuré", "No update server is configured");
    case UpdateStatus::NoConnection:
        return pick(english, "Pas de connexion Internet", "No connection to internet found");
    case UpdateStatus::Connecting:
        // The host is appended as given; with the default empty host the text ends on the space
        // after "à" or "to".
        return pick(english, "Connexion à ", "Connection to ") + host;
    case UpdateStatus::HttpBlocked:
        return pick(english, "Le port http est bloqué", "Http port is blocked");
    case UpdateStatus::CertificateRefused:
        return pick(english, "Certificat du serveur refusé", "Server certificate refused");
    case UpdateStatus::EmptyAnswer:
        return pick(english, "Impossible de vérifier la dernière version disponible",
                    "Checking of last version number failure");
    // Shares its French text with EmptyAnswer; only the English wording tells the two cases apart.
    case UpdateStatus::AnswerWithoutDot:
        return pick(english, "Impossible de vérifier la dernière version disponible", "Checking last version failure");
    case UpdateStatus::DownloadFailure:
        return pick(english, "Impossible de télécharger le fichier", "Download failure");
    case UpdateStatus::InternetFailure:
        return pick(english, "Impossible de se connecter à Internet", "Internet connection failure");
    case UpdateStatus::FileDownloaded:
        return pick(english, "Fin du téléchargement", "File downloaded");
    case UpdateStatus::DownloadReportedFailure:
        return pick(english, "une nouvelle version est disponible mais le téléchargement a échoué",
                    "A new version is available, but the downloading has failed");
    case UpdateStatus::DownloadFailed:
        return pick(english, "une nouvelle version est disponible mais le téléchargement a échoué",
                    "A new version is available, but downloading has failed");
    }
    // Reached only for a value outside the enumerators, such as one made by a cast; the caller
    // then gets an empty text.
    return {};
}

QString progressStatus(qint64 received, qint64 total)
{
    // Integer division truncates: 1023 of 1024 bytes gives 99, and 512 of 1024 gives 50. An
    // unknown or zero total gives 0 instead of dividing by zero.
    const qint64 percent = total > 0 ? received * 100 / total : 0;
    return QString::number(percent) + QStringLiteral(" %");
}

QString noConnectionQuestion(bool english)
{
    return pick(english, "Vous n'êtes pas connecté à internet. Voulez vous lancer la connexion ?",
                "You are not connected to internet. do you want to launch the connection ?");
}

QString certificateRefusedMessage(const QString& host, bool english)
{
    // The host fills %1 in both languages, so the message names the server whose certificate
    // failed.
    return english ? QStringLiteral("The certificate of %1 could not be verified: the connection was refused.").arg(host)
                   : QStringLiteral("Le certificat de %1 n'a pas pu être vérifié : la connexion a été refusée.").arg(host);
}

QString packageNotVerifiedMessage(bool english)
{
    return pick(english,
                "La mise à jour téléchargée n'a pas pu être vérifiée (somme de contrôle introuvable sur le serveur "
                "sécurisé) : elle n'a été ni installée ni lancée.",
                "The downloaded update could not be verified (no checksum found on the secure server): it was "
                "neither installed nor run.");
}

QString packageMismatchMessage(bool english)
{
    return pick(english,
                "La mise à jour téléchargée ne correspond pas à sa somme de contrôle : elle n'a été ni installée ni "
                "lancée.",
                "The downloaded update does not match its checksum: it was neither installed nor run.");
}

// The archive entry that would land outside the folder is quoted as %1.
QString packageUnsafeMessage(const QString& entry, bool english)
{
    return english ? QStringLiteral("The update holds a file that would be written outside the database folder "
                                    "(%1): nothing was installed.")
                         .arg(entry)
                   : QStringLiteral("La mise à jour contient un fichier qui serait écrit hors du dossier des bases "
                                    "(%1) : rien n'a été installé.")
                         .arg(entry);
}

}  // namespace kt
