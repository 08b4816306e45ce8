#include "backup/backup_messages.h"

#include "backup/backup_operation.h"
#include "backup/restore_operation.h"

namespace kt {

namespace {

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
    text += QLatin1Char('\n')
            + pick(english, "La base actuelle n'a pas été modifiée.", "The current database was not changed.");
    if (!error.detail().isEmpty())
        text += QStringLiteral("\n\n") + error.detail();
    return text;
}

QString olderGenerationMessage(bool english)
{
    return pick(english,
                "Cette sauvegarde a été faite par une ancienne version de Kilotrak (6 ou 7) : elle ne peut pas "
                "encore être restaurée par cette version. La base actuelle n'a pas été modifiée.",
                "This backup was made by an older version of Kilotrak (6 or 7): this version cannot restore it "
                "yet. The current database was not changed.");
}

}  // namespace kt
