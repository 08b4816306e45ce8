/*
 * Builds each refusal text in English or French, filling its placeholders with QString::arg; the
 * French texts go through fromUtf8 because of their accented letters.
 */
#include "core/error_messages.h"

#include "platform/firebird/firebird.h"

namespace kt {

QString unstorableTextMessage(const QString& text, bool english)
{
    // The refused characters are listed separated by single spaces, in the order
    // fb::unstorableCharacters returns them.
    const QString refused = fb::unstorableCharacters(text).join(QStringLiteral(" "));
    if (english)
        return QStringLiteral("The text \"%1\" contains characters that Kilotrak can not store: %2").arg(text, refused);
    return QString::fromUtf8("Le texte « %1 » contient des caractères que Kilotrak ne peut pas enregistrer : %2")
        .arg(text, refused);
}

QString settingsNotSavedMessage(const QString& file, bool english)
{
    if (english)
        return QStringLiteral("Kilotrak can not save its settings in %1: changes to the settings will be lost "
                              "when Kilotrak ends.").arg(file);
    return QString::fromUtf8("Kilotrak ne peut pas enregistrer ses réglages dans %1 : les modifications des "
                             "réglages seront perdues à la fermeture de Kilotrak.").arg(file);
}

QString saveFailedMessage(const QString& detail, bool english)
{
    // detail is inserted as the engine wrote it, untranslated, in both languages.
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

// The file path is inserted as given; the open code passes it with native separators.
QString logbookInUseMessage(const QString& file, bool english)
{
    if (english)
        return QStringLiteral("The logbook %1 is already open in another program (perhaps another user's "
                              "Kilotrak). Close it there, then start Kilotrak again.")
            .arg(file);
    return QString::fromUtf8("Le carnet %1 est déjà ouvert par un autre programme (peut-être le Kilotrak d'un "
                             "autre utilisateur). Fermez-le, puis relancez Kilotrak.")
        .arg(file);
}

}  // namespace kt
