/*
 * Builds the French or English texts that export and import show to the user: the overwrite
 * question, the import counts and the read and write failures. Each function chooses its language
 * from the english flag alone, mostly through tr2, and fills placeholders with QString::arg.
 * Callers pass only a file name, the counters or a workbook error.
 */
#include "logbook/workbook_messages.h"

namespace kt {

namespace {

using Kind = workbook::WorkbookError::Kind;

// Both texts are built by the caller; only the choice between them depends on english.
QString tr2(bool english, const QString& french, const QString& englishText) { return english ? englishText : french; }

}  // namespace

QString overwriteQuestion(const QString& fileName, bool english)
{
    return tr2(english, QStringLiteral("Voulez vous remplacer "), QStringLiteral("Do you want to erase ")) + fileName
           + QLatin1Char('?');
}

// The counters fill %1 to %4 in this order: fill-ups, maintenance, fill-up errors, maintenance
// errors. The line break puts the error counts on a second line. For example, counts 3, 2, 0, 1
// give "3 pleins importés, 2 entretiens importés", then "0 pleins en erreur, 1 entretiens en
// erreur".
QString importCountsMessage(const ImportCounts& c, bool english)
{
    if (english)
        return QStringLiteral("%1 fills-up imported, %2 expenses imported\n%3 fills-up in error, %4 expenses in error")
            .arg(c.fillUps)
            .arg(c.maintenance)
            .arg(c.fillUpErrors)
            .arg(c.maintenanceErrors);
    return QStringLiteral("%1 pleins importés, %2 entretiens importés\n%3 pleins en erreur, %4 entretiens en erreur")
        .arg(c.fillUps)
        .arg(c.maintenance)
        .arg(c.fillUpErrors)
        .arg(c.maintenanceErrors);
}

QString nothingImportedMessage(bool english)
{
    return tr2(english, QStringLiteral("Aucun plein ou entretien importé"),
               QStringLiteral("No fill-up or expense imported"));
}

QString notAWorkbookNameMessage(const QString& fileName, bool english)
{
    return tr2(english,
               QStringLiteral("Le fichier %1 n'est ni un classeur Excel ni un export d'application : seuls les "
                              "fichiers .xls et .xlsx, les exports de Fuelio et de Fuelly et les fichiers .csv "
                              "peuvent être importés."),
               QStringLiteral("The file %1 is neither an Excel workbook nor an app export: only .xls and .xlsx "
                              "files, Fuelio and Fuelly exports and .csv files can be imported."))
        .arg(fileName);
}

// The error kind selects a short reason. Every kind other than CannotRead, NotAWorkbook and
// Encrypted reads as a damaged workbook, so any kind still yields a message.
QString workbookReadErrorMessage(const workbook::WorkbookError& error, const QString& fileName, bool english)
{
    QString reason;
    switch (error.kind()) {
    case Kind::CannotRead:
        reason = tr2(english, QStringLiteral("le fichier ne peut pas être lu"), QStringLiteral("the file cannot be read"));
        break;
    case Kind::NotAWorkbook:
        reason = tr2(english, QStringLiteral("ce n'est pas un classeur Excel"), QStringLiteral("it is not an Excel workbook"));
        break;
    case Kind::Encrypted:
        reason = tr2(english, QStringLiteral("le classeur est protégé par un mot de passe"),
                     QStringLiteral("the workbook is protected by a password"));
        break;
    default:
        reason = tr2(english, QStringLiteral("le classeur est endommagé"), QStringLiteral("the workbook is damaged"));
        break;
    }
    // %1 is the file name, %2 the reason and %3 the error's own detail. The multi-argument arg
    // fills them in one pass, so a "%" inside the file name is not taken as a placeholder.
    return tr2(english, QStringLiteral("Impossible d'importer %1 : %2 (%3).\nRien n'a été importé."),
               QStringLiteral("Cannot import %1: %2 (%3).\nNothing was imported."))
        .arg(fileName, reason, error.detail());
}

// No reason is chosen from the kind here; only the error's detail is shown.
QString workbookWriteErrorMessage(const workbook::WorkbookError& error, const QString& fileName, bool english)
{
    return tr2(english, QStringLiteral("Impossible d'écrire le classeur %1 (%2).\nAucun fichier n'a été modifié."),
               QStringLiteral("Cannot write the workbook %1 (%2).\nNo file was changed."))
        .arg(fileName, error.detail());
}

}  // namespace kt
