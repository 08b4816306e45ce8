/*
 * Builds the texts of the command line, each in French or English as chosen by a flag: the help,
 * the version line, and one-line refusals. The refusals fill their %1 and %2 placeholders with the
 * command, option, value or file concerned. File paths go through QDir::toNativeSeparators first,
 * so they read as the platform writes them. oneLine flattens a multi-line window message into one
 * line, so it can sit on standard error beside these refusals. The functions keep no state and can
 * be called in any order.
 */
#include "app/command_texts.h"

#include <QDir>
#include <QRegularExpression>
#include <QStringList>

namespace kt::cli {

namespace {

// Returns the English text when english is true, else the French one. Both are decoded as UTF-8,
// which the French literals need for their accents and guillemets.
QString pick(bool english, const char* french, const char* englishText)
{
    return QString::fromUtf8(english ? englishText : french);
}

}  // namespace

// The English help is a QStringLiteral of plain ASCII, while the French help below is decoded from
// UTF-8. Both end in a newline and list the exit statuses 0, 1 and 2.
QString helpText(bool english)
{
    if (english)
        return QStringLiteral(
            "Usage: kilotrak [command] [options]\n"
            "Without a command, Kilotrak opens its window. A command works without a display and opens\n"
            "no window.\n"
            "\n"
            "Commands:\n"
            "  backup [--to DIR] [--compress|--no-compress]\n"
            "      Backs the logbook up into DIR, as the backup window does (default: the folder of the\n"
            "      last backup). A backup already there is replaced.\n"
            "  backup --auto [--compress|--no-compress]\n"
            "      The automatic backup into the folder of the options, keeping its rotation of sets.\n"
            "  export FILE.xlsx\n"
            "      Writes the whole logbook to a workbook.\n"
            "  import FILE\n"
            "      Imports a workbook (.xlsx or .xls), or a Fuelio or Fuelly export, into new vehicles.\n"
            "      (A plain CSV file needs the column dialog of the logbook list.)\n"
            "  print fill-ups|maintenance|summary|alerts [--vehicle NAME] [--year YYYY] [--month M] --pdf FILE\n"
            "      Prints to a PDF file: the fill-ups or the maintenance and expenses of a vehicle\n"
            "      (--vehicle, --year; default: the last vehicle listed), the yearly summary of every\n"
            "      vehicle (--year, --month), the reminders due or soon due.\n"
            "\n"
            "Options:\n"
            "  -h, --help       Shows this help.\n"
            "  -v, --version    Shows the version of Kilotrak.\n"
            "\n"
            "Exit status: 0 when done; 1 when refused or failed (the reason on standard error, nothing\n"
            "written); 2 for a bad command line.\n");
    // The French help follows the English one line for line, so a change to one text needs the
    // same change in the other.
    return QString::fromUtf8(
        "Usage : kilotrak [commande] [options]\n"
        "Sans commande, Kilotrak ouvre sa fenêtre. Une commande fonctionne sans écran et n'ouvre\n"
        "aucune fenêtre.\n"
        "\n"
        "Commandes :\n"
        "  backup [--to DOSSIER] [--compress|--no-compress]\n"
        "      Sauvegarde le carnet dans DOSSIER, comme la fenêtre de sauvegarde (par défaut : le dossier\n"
        "      de la dernière sauvegarde). Une sauvegarde qui s'y trouve déjà est remplacée.\n"
        "  backup --auto [--compress|--no-compress]\n"
        "      La sauvegarde automatique dans le dossier des options, avec sa rotation.\n"
        "  export FICHIER.xlsx\n"
        "      Écrit tout le carnet dans un classeur.\n"
        "  import FICHIER\n"
        "      Importe un classeur (.xlsx ou .xls), ou un export de Fuelio ou de Fuelly, dans de\n"
        "      nouveaux véhicules. (Un fichier CSV simple demande la fenêtre des colonnes du carnet.)\n"
        "  print fill-ups|maintenance|summary|alerts [--vehicle NOM] [--year AAAA] [--month M] --pdf FICHIER\n"
        "      Imprime dans un fichier PDF : les pleins ou les entretiens et dépenses d'un véhicule\n"
        "      (--vehicle, --year ; par défaut : le dernier véhicule affiché), le bilan annuel de tous\n"
        "      les véhicules (--year, --month), les alertes échues ou imminentes.\n"
        "\n"
        "Options :\n"
        "  -h, --help       Affiche cette aide.\n"
        "  -v, --version    Affiche la version de Kilotrak.\n"
        "\n"
        "Code de retour : 0 quand c'est fait ; 1 en cas de refus ou d'échec (la raison sur la sortie\n"
        "d'erreur, rien n'est écrit) ; 2 pour une ligne de commande incorrecte.\n");
}

// KILOTRAK_VERSION is pasted by the preprocessor between two string literals, so the build must
// define it as a quoted string. The result ends in a newline, like the help.
QString versionText() { return QStringLiteral("Kilotrak " KILOTRAK_VERSION "\n"); }

// Example: "Saved.\n\n  Folder:\n  backups  " gives the parts "Saved.", "Folder:" and "backups",
// joined as "Saved. Folder: backups". "Done\nClose" gives "Done. Close".
QString oneLine(const QString& text)
{
    QStringList parts;
    // Splits on any run of CR and LF, so CRLF endings and blank lines yield no empty parts.
    for (const QString& line : text.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts)) {
        // simplified trims both ends and collapses inner whitespace to single spaces. A line of
        // blanks only becomes empty and is dropped.
        const QString part = line.simplified();
        if (!part.isEmpty())
            parts << part;
    }
    QString joined;
    for (const QString& part : parts) {
        // Between two parts, the separator is a plain space when the previous part already ends in
        // . ! ? : or ;, else a full stop and a space. The joined line still reads as separate
        // sentences.
        if (!joined.isEmpty()) {
            const QChar last = joined.back();
            joined += (last == u'.' || last == u'!' || last == u'?' || last == u':' || last == u';')
                          ? QStringLiteral(" ")
                          : QStringLiteral(". ");
        }
        joined += part;
    }
    // An empty or all-blank input yields an empty string, and a single line comes back only
    // simplified.
    return joined;
}

// The command is quoted with guillemets in French and with double quotes in English, and inserted
// as typed.
QString unknownCommandText(const QString& command, bool english)
{
    return pick(english, "commande inconnue « %1 » (kilotrak --help donne la liste)",
                "unknown command \"%1\" (kilotrak --help lists them)")
        .arg(command);
}

QString missingCommandText(bool english)
{
    return pick(english, "aucune commande (kilotrak --help donne la liste)", "no command given (kilotrak --help lists them)");
}

QString unknownOptionText(const QString& option, bool english)
{
    return pick(english, "option inconnue %1", "unknown option %1").arg(option);
}

// The detail is appended after the colon as given, so it should itself be a lower-case fragment
// like the other refusals.
QString badCommandLineText(const QString& detail, bool english)
{
    return pick(english, "ligne de commande incorrecte : %1", "bad command line: %1").arg(detail);
}

QString optionNotForCommandText(const QString& option, const QString& command, bool english)
{
    // The two-argument arg fills %1 and %2 in one pass, so a "%2" inside the option text is not
    // substituted again.
    return pick(english, "l'option %1 ne s'applique pas à « %2 »", "the option %1 does not apply to \"%2\"")
        .arg(option, command);
}

QString conflictingOptionsText(const QString& first, const QString& second, bool english)
{
    return pick(english, "les options %1 et %2 s'excluent", "the options %1 and %2 exclude each other")
        .arg(first, second);
}

QString missingFileText(const QString& command, bool english)
{
    return pick(english, "« %1 » demande un nom de fichier", "\"%1\" needs a file name").arg(command);
}

QString extraArgumentText(const QString& argument, bool english)
{
    return pick(english, "argument en trop « %1 »", "unexpected argument \"%1\"").arg(argument);
}

QString unknownReportText(const QString& report, bool english)
{
    return pick(english, "impression inconnue « %1 » : fill-ups, maintenance, summary ou alerts",
                "unknown printout \"%1\": fill-ups, maintenance, summary or alerts")
        .arg(report);
}

QString missingPdfText(bool english)
{
    return pick(english, "« print » demande le fichier à écrire : --pdf FICHIER",
                "\"print\" needs the file to write: --pdf FILE");
}

QString badYearText(const QString& value, bool english)
{
    return pick(english, "année incorrecte « %1 » (quatre chiffres attendus)", "bad year \"%1\" (four digits expected)")
        .arg(value);
}

QString badMonthText(const QString& value, bool english)
{
    return pick(english, "mois incorrect « %1 » (de 1 à 12)", "bad month \"%1\" (1 to 12)").arg(value);
}

QString openInProgramText(bool english)
{
    return pick(english, "le carnet est ouvert dans Kilotrak : fermez Kilotrak, puis relancez la commande",
                "the logbook is open in Kilotrak: close Kilotrak, then run the command again");
}

QString otherCommandRunningText(bool english)
{
    return pick(english, "une autre commande kilotrak travaille sur ce carnet : relancez celle-ci quand elle aura fini",
                "another kilotrak command is working on this logbook: run this one again when it has finished");
}

QString busyWithCommandText(bool english)
{
    return pick(english,
                "Kilotrak travaille sur le carnet depuis la ligne de commande (une sauvegarde programmée, par "
                "exemple). Relancez Kilotrak dans un moment.",
                "Kilotrak is working on the logbook from the command line (a scheduled backup, for example). Start "
                "Kilotrak again in a moment.");
}

// The logbook path is shown with native separators, as the user would type it.
QString noDatabaseText(const QString& file, bool english)
{
    return pick(english, "aucun carnet %1 : lancez Kilotrak une première fois pour le créer",
                "no logbook %1: start Kilotrak once to create it")
        .arg(QDir::toNativeSeparators(file));
}

QString noBackupFolderText(bool english)
{
    return pick(english,
                "aucun dossier de sauvegarde : indiquez-le avec --to DOSSIER (aucune sauvegarde n'a encore été faite "
                "depuis la fenêtre de sauvegarde)",
                "no backup folder: give one with --to DIR (no backup has been made from the backup window yet)");
}

QString noAutoBackupFolderText(bool english)
{
    return pick(english,
                "aucun dossier de sauvegarde automatique : choisissez-le dans la fenêtre des options",
                "no automatic backup folder: choose one in the options window");
}

// The folder is shown with native separators. notAFileFolderText below instead names the file
// whose folder is missing.
QString missingFolderText(const QString& folder, bool english)
{
    return pick(english, "le dossier %1 n'existe pas", "the folder %1 does not exist").arg(QDir::toNativeSeparators(folder));
}

QString notAFileFolderText(const QString& file, bool english)
{
    return pick(english, "le dossier où écrire %1 n'existe pas", "the folder to write %1 in does not exist")
        .arg(QDir::toNativeSeparators(file));
}

QString emptyLogbookText(bool english)
{
    return pick(english, "le carnet ne contient aucun enregistrement : aucun classeur n'a été écrit",
                "the logbook holds no record: no workbook was written");
}

QString fileNotFoundText(const QString& file, bool english)
{
    return pick(english, "le fichier %1 n'existe pas", "the file %1 does not exist").arg(QDir::toNativeSeparators(file));
}

QString plainCsvText(const QString& file, bool english)
{
    return pick(english,
                "%1 : un fichier CSV simple demande d'associer ses colonnes dans la fenêtre d'import du carnet ; la "
                "ligne de commande ne peut pas l'importer",
                "%1: a plain CSV file needs its columns matched in the import window of the logbook list; the "
                "command line cannot import it")
        .arg(QDir::toNativeSeparators(file));
}

QString unknownVehicleText(const QString& name, bool english)
{
    return pick(english, "aucun véhicule ne s'appelle « %1 »", "no vehicle is named \"%1\"").arg(name);
}

// The vehicle name goes into the base sentence first. The year suffix is then appended with its
// own placeholder.
QString nothingToPrintText(const QString& vehicle, int year, bool english)
{
    const QString text = pick(english, "rien à imprimer pour le véhicule « %1 »", "nothing to print for the vehicle \"%1\"")
                             .arg(vehicle);
    // A year of 0 means no year filter: the text ends ": no file was written" without the " in
    // <year>" part.
    if (year == 0)
        return text + pick(english, " : aucun fichier n'a été écrit", ": no file was written");
    // For any other year, the number is inserted as given, then ": no file was written" follows.
    return text + pick(english, " en %1 : aucun fichier n'a été écrit", " in %1: no file was written").arg(year);
}

QString noReminderToPrintText(bool english)
{
    return pick(english, "aucune alerte à imprimer : aucun fichier n'a été écrit",
                "no reminder to print: no file was written");
}

// The reason is placed in parentheses after the native-form path, both filled in one arg call.
QString pdfWriteErrorText(const QString& file, const QString& reason, bool english)
{
    return pick(english, "impossible d'écrire %1 (%2) : aucun fichier n'a été écrit",
                "cannot write %1 (%2): no file was written")
        .arg(QDir::toNativeSeparators(file), reason);
}

QString interruptedText(bool english)
{
    return pick(english, "interrompu : la sauvegarde précédente est conservée",
                "interrupted: the previous backup is kept");
}

}  // namespace kt::cli
