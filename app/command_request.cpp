/*
 * Turns the argument list into a CommandRequest with one parser that knows every option, then
 * checks per command which options, positional arguments and values it takes. Each check runs only
 * while no error is recorded, so the first refusal is the one reported and parsing stops there.
 * Help and version, once the arguments parse, win over any command. Paths given relative are made
 * absolute against the working folder.
 */
#include "app/command_request.h"

#include "app/command_texts.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QDir>
#include <QList>
#include <QRegularExpression>

namespace kt::cli {

namespace {

QString absolute(const QString& path, const QString& workingFolder)
{
    // A path already absolute stays as given; cleanPath folds "..", so "../b" from "/home/u/a"
    // becomes "/home/u/b".
    return QDir::cleanPath(QDir(workingFolder).absoluteFilePath(path));
}

// Help and version are left out of commandOptions, so no command ever refuses them.
struct Options {
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("?")}};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")}};
    // Giving a value name makes the option take a value, as --to DIR does.
    QCommandLineOption to{QStringLiteral("to"), QString(), QStringLiteral("DIR")};
    QCommandLineOption compress{QStringLiteral("compress")};
    QCommandLineOption noCompress{QStringLiteral("no-compress")};
    QCommandLineOption automatic{QStringLiteral("auto")};
    QCommandLineOption vehicle{QStringLiteral("vehicle"), QString(), QStringLiteral("NAME")};
    QCommandLineOption year{QStringLiteral("year"), QString(), QStringLiteral("YYYY")};
    QCommandLineOption month{QStringLiteral("month"), QString(), QStringLiteral("M")};
    QCommandLineOption pdf{QStringLiteral("pdf"), QString(), QStringLiteral("FILE")};

    QList<const QCommandLineOption*> commandOptions() const
    {
        return {&to, &compress, &noCompress, &automatic, &vehicle, &year, &month, &pdf};
    }
};

// The last name is used, so help shows as "-?" and a one-letter name gets one dash, a longer one
// two.
QString displayName(const QCommandLineOption& option)
{
    const QString name = option.names().constLast();
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

QString displayName(const QString& name)
{
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

// The refusal of the first option given that the command does not take; empty when none.
QString optionOutside(const QCommandLineParser& parser, const Options& options,
                      const QList<const QCommandLineOption*>& allowed, const QString& command, bool english)
{
    // The order of commandOptions decides which option is named when several are refused, e.g.
    // export with --to and --pdf names --to.
    for (const QCommandLineOption* option : options.commandOptions()) {
        if (parser.isSet(*option) && !allowed.contains(option))
            return optionNotForCommandText(displayName(*option), command, english);
    }
    return QString();
}

void parseBackup(const QCommandLineParser& parser, const Options& o, const QString& workingFolder, bool english,
                 CommandRequest& r)
{
    // These conflicts are checked only after every option given is known to belong to backup.
    if (parser.isSet(o.compress) && parser.isSet(o.noCompress)) {
        r.error = conflictingOptionsText(QStringLiteral("--compress"), QStringLiteral("--no-compress"), english);
        return;
    }
    if (parser.isSet(o.automatic) && parser.isSet(o.to)) {
        r.error = conflictingOptionsText(QStringLiteral("--auto"), QStringLiteral("--to"), english);
        return;
    }
    r.automatic = parser.isSet(o.automatic);
    if (parser.isSet(o.to)) {
        const QString folder = parser.value(o.to);
        // A folder of only spaces is refused like a missing value.
        if (folder.trimmed().isEmpty()) {
            r.error = badCommandLineText(QStringLiteral("--to"), english);
            return;
        }
        r.folder = absolute(folder, workingFolder);
    }
    // Neither flag leaves compress unset, so the setting decides.
    if (parser.isSet(o.compress))
        r.compress = true;
    else if (parser.isSet(o.noCompress))
        r.compress = false;
}

void parsePrint(const QCommandLineParser& parser, const Options& o, const QString& workingFolder, bool english,
                CommandRequest& r)
{
    const QStringList positional = parser.positionalArguments();
    // A missing name reads as empty and is refused as an unknown report.
    r.printoutName = positional.value(1);
    if (r.printoutName == u"fill-ups")
        r.printout = Printout::FillUps;
    else if (r.printoutName == u"maintenance")
        r.printout = Printout::Maintenance;
    else if (r.printoutName == u"summary")
        r.printout = Printout::Summary;
    else if (r.printoutName == u"alerts")
        r.printout = Printout::Alerts;
    else {
        r.error = unknownReportText(r.printoutName, english);
        return;
    }
    // Only "print" and the report name may stand as positional arguments.
    if (positional.size() > 2) {
        r.error = extraArgumentText(positional.at(2), english);
        return;
    }
    // What each printout can be narrowed by: a vehicle's lists by vehicle and year, the
    // summary (every vehicle) by year and month; the reminder list prints what its window
    // shows when it opens.
    QList<const QCommandLineOption*> allowed{&o.pdf};
    switch (r.printout) {
    case Printout::FillUps:
    case Printout::Maintenance:
        allowed << &o.vehicle << &o.year;
        break;
    case Printout::Summary:
        allowed << &o.year << &o.month;
        break;
    case Printout::Alerts:
        break;
    }
    // The refusal names the command as typed, e.g. "print summary".
    r.error = optionOutside(parser, o, allowed, QStringLiteral("print ") + r.printoutName, english);
    if (!r.ok())
        return;
    // Every printout needs a non-blank --pdf, whatever else is given.
    if (!parser.isSet(o.pdf) || parser.value(o.pdf).trimmed().isEmpty()) {
        r.error = missingPdfText(english);
        return;
    }
    r.pdf = absolute(parser.value(o.pdf), workingFolder);
    if (parser.isSet(o.vehicle))
        r.vehicle = parser.value(o.vehicle).trimmed();
    if (parser.isSet(o.year)) {
        const QString year = parser.value(o.year).trimmed();
        // Exactly four digits and not zero, since 0 stands for every year: "0000" and "23" are
        // refused, "2023" is taken.
        if (!QRegularExpression(QStringLiteral("^[0-9]{4}$")).match(year).hasMatch() || year.toInt() == 0) {
            r.error = badYearText(year, english);
            return;
        }
        r.year = year.toInt();
    }
    if (parser.isSet(o.month)) {
        const QString month = parser.value(o.month).trimmed();
        bool number = false;
        const int m = month.toInt(&number);
        // toInt reads "+3" as 3, so the sign is refused explicitly; "03" is taken as 3.
        if (!number || m < 1 || m > 12 || month.startsWith(u'+')) {
            r.error = badMonthText(month, english);
            return;
        }
        r.month = m;
    }
}

}  // namespace

CommandRequest parseCommandLine(const QStringList& arguments, const QString& workingFolder, bool english)
{
    CommandRequest r;
    Options o;
    QCommandLineParser parser;
    parser.addOption(o.help);
    parser.addOption(o.version);
    for (const QCommandLineOption* option : o.commandOptions())
        parser.addOption(*option);
    // The parser treats the first element as the program's name, so one is put before the
    // arguments.
    if (!parser.parse(QStringList{QStringLiteral("kilotrak")} + arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        // An unknown option is named with its dashes; other failures, such as --to without a
        // value, use the parser's own text.
        r.error = unknown.isEmpty() ? badCommandLineText(parser.errorText(), english)
                                    : unknownOptionText(displayName(unknown.first()), english);
        return r;
    }
    // Tested before any command, so "kilotrak backup --help" prints the help.
    if (parser.isSet(o.help)) {
        r.command = Command::Help;
        return r;
    }
    if (parser.isSet(o.version)) {
        r.command = Command::Version;
        return r;
    }

    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty()) {
        r.error = missingCommandText(english);
        return r;
    }
    const QString command = positional.first();
    if (command == u"backup") {
        r.command = Command::Backup;
        // Backup takes only its four options and no positional argument after the command.
        r.error = optionOutside(parser, o, {&o.to, &o.compress, &o.noCompress, &o.automatic}, command, english);
        if (r.ok() && positional.size() > 1)
            r.error = extraArgumentText(positional.at(1), english);
        if (r.ok())
            parseBackup(parser, o, workingFolder, english, r);
    } else if (command == u"export" || command == u"import") {
        r.command = command == u"export" ? Command::Export : Command::Import;
        // Export and import take no option and exactly one non-blank file name.
        r.error = optionOutside(parser, o, {}, command, english);
        if (r.ok() && (positional.size() < 2 || positional.at(1).trimmed().isEmpty()))
            r.error = missingFileText(command, english);
        if (r.ok() && positional.size() > 2)
            r.error = extraArgumentText(positional.at(2), english);
        if (r.ok())
            r.file = absolute(positional.at(1), workingFolder);
    } else if (command == u"print") {
        r.command = Command::Print;
        // parsePrint records its own first refusal in r.error.
        parsePrint(parser, o, workingFolder, english, r);
    } else {
        r.error = unknownCommandText(command, english);
    }
    return r;
}

}  // namespace kt::cli
