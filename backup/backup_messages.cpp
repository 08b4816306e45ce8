/*
 * Builds the failure texts for backup, restore and migration in French or English. Each function
 * takes a headline from the error's kind and adds a line saying what was left unchanged. When the
 * error has a detail, it is appended after a blank line. For a migration failure the text also
 * names the file and row, and some kinds carry the detail inside the reason instead.
 */
#include "backup/backup_messages.h"

#include "backup/backup_operation.h"
#include "backup/migration.h"
#include "backup/restore_operation.h"
#include "core/error_messages.h"

namespace kt {

namespace {

// Both literals are UTF-8 because the French texts carry accented letters.
QString pick(bool english, const char* french, const char* englishText)
{
    return english ? QString::fromUtf8(englishText) : QString::fromUtf8(french);
}

}  // namespace

QString backupFailedMessage(const BackupError& error, bool english, bool automatic)
{
    QString text;
    switch (error.kind()) {
    case BackupError::Kind::Database:
        // Only the database kind depends on automatic. The two wordings differ only in English.
        text = automatic ? pick(english, "Impossible de sauvegarder la base de données", "Database backup failed")
                         : pick(english, "Impossible de sauvegarder la base de données", "Backup failed for database");
        break;
    case BackupError::Kind::Archive:
        text = pick(english, "Impossible d'écrire la sauvegarde compressée", "The compressed backup could not be written");
        break;
    case BackupError::Kind::Files:
        text = pick(english, "Impossible d'écrire les fichiers de la sauvegarde",
                    "The backup files could not be written");
        break;
    }
    // Each backup failure ends with the line about the kept backup, then the detail if there is
    // one. For example, an English Files error with detail "D" reads "The backup files could not
    // be written", a new line, "The previous backup is kept.", a blank line, then "D".
    text += QLatin1Char('\n')
            + pick(english, "La sauvegarde précédente est conservée.", "The previous backup is kept.");
    if (!error.detail().isEmpty())
        text += QStringLiteral("\n\n") + error.detail();
    return text;
}

QString restoreFailedMessage(const RestoreError& error, bool english)
{
    QString text;
    switch (error.kind()) {
    case RestoreError::Kind::Archive:
        text = pick(english, "L'archive de sauvegarde est illisible ou incomplète",
                    "The backup archive is unreadable or incomplete");
        break;
    case RestoreError::Kind::NoDatabase:
        text = pick(english, "La sauvegarde ne contient pas de base de données Kilotrak.fdb",
                    "The backup does not contain the database Kilotrak.fdb");
        break;
    case RestoreError::Kind::Service:
        text = pick(english, "Impossible de restaurer la base de données", "Restore failed for database");
        break;
    case RestoreError::Kind::NotALogbook:
        text = pick(english, "La base de données de cette sauvegarde n'est pas un carnet Kilotrak lisible",
                    "The database of this backup is not a readable Kilotrak logbook");
        break;
    case RestoreError::Kind::Files:
        text = pick(english, "Impossible de mettre la base restaurée en place",
                    "The restored database could not be put in place");
        break;
    }
    // Same layout as a backup failure, with the line saying the logbook in use is unchanged.
    text += QLatin1Char('\n')
            + pick(english, "La base actuelle n'a pas été modifiée.", "The current database was not changed.");
    if (!error.detail().isEmpty())
        text += QStringLiteral("\n\n") + error.detail();
    return text;
}

QString migrationFailedMessage(const MigrationError& error, bool english)
{
    QString place = error.file();
    // A row of zero or below adds nothing, so only the file is named. File "T.db" with row 12 in
    // English gives "T.db, row 12".
    if (error.row() > 0)
        place += pick(english, ", ligne ", ", row ") + QString::number(error.row());
    QString reason;
    switch (error.kind()) {
    case MigrationError::Kind::Archive:
        reason = pick(english, "l'archive est illisible ou incomplète", "the archive is unreadable or incomplete");
        break;
    case MigrationError::Kind::Unreadable:
        reason = pick(english, "le fichier ne peut pas être lu", "the file cannot be read");
        break;
    case MigrationError::Kind::NotATable:
        reason = pick(english, "ce n'est pas une table Paradox", "it is not a Paradox table");
        break;
    case MigrationError::Kind::Truncated:
        reason = pick(english, "la table est tronquée", "the table is truncated");
        break;
    case MigrationError::Kind::Protected:
        reason = pick(english, "la table est protégée par un mot de passe", "the table is protected by a password");
        break;
    case MigrationError::Kind::Damaged:
        reason = pick(english, "la table est endommagée", "the table is damaged");
        break;
    case MigrationError::Kind::Setting:
        // For the setting and value kinds, the detail is placed inside the quotes of the reason.
        reason = pick(english, "la ligne de réglage « %1 » n'est pas un nombre entier",
                      "the settings line \"%1\" is not an integer")
                     .arg(error.detail());
        break;
    case MigrationError::Kind::Value:
        reason = pick(english, "la valeur du champ « %1 » ne convient pas", "the value of the field \"%1\" does not fit")
                     .arg(error.detail());
        break;
    case MigrationError::Kind::Text:
        // The detail is turned into the whole reason by the shared wording for text that cannot be
        // stored.
        reason = unstorableTextMessage(error.detail(), english);
        break;
    case MigrationError::Kind::Database:
        // For a database failure, the detail itself is the reason.
        reason = error.detail();
        break;
    }
    QString text = pick(english, "Impossible de migrer l'ancienne sauvegarde", "The old backup could not be migrated")
                   + QStringLiteral("\n") + place + pick(english, " : ", ": ") + reason + QLatin1Char('\n')
                   + pick(english, "La base actuelle n'a pas été modifiée.", "The current database was not changed.");
    // These four kinds already show the detail inside the reason, so it is not appended a second
    // time.
    const bool detailShown = error.kind() == MigrationError::Kind::Setting
                             || error.kind() == MigrationError::Kind::Value
                             || error.kind() == MigrationError::Kind::Text
                             || error.kind() == MigrationError::Kind::Database;
    if (!detailShown && !error.detail().isEmpty())
        text += QStringLiteral("\n\n") + error.detail();
    return text;
}

}  // namespace kt
