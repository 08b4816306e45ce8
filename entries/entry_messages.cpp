#include "entries/entry_messages.h"

namespace kt {

QString unstorableTextMessage(const QString& text, bool english)
{
    if (english)
        return QStringLiteral("The text \"%1\" contains characters that Kilotrak can not store").arg(text);
    return QString::fromUtf8("Le texte « %1 » contient des caractères que Kilotrak ne peut pas enregistrer").arg(text);
}

QString unreadablePictureMessage(const QString& fileName, bool english)
{
    if (english)
        return QStringLiteral("The file %1 is not a picture that Kilotrak can read").arg(fileName);
    return QString::fromUtf8("Le fichier %1 n'est pas une image que Kilotrak peut lire").arg(fileName);
}

QString saveFailedMessage(const QString& detail, bool english)
{
    if (english)
        return QStringLiteral("The record could not be saved: %1").arg(detail);
    return QString::fromUtf8("L'enregistrement n'a pas pu être sauvegardé : %1").arg(detail);
}

QString databaseErrorMessage(const QString& detail, bool english)
{
    if (english)
        return QStringLiteral("Database error: %1").arg(detail);
    return QString::fromUtf8("Erreur de la base de données : %1").arg(detail);
}

}  // namespace kt
