#pragma once
// The kilotrak program run as a command, to its end, in a folder of its own (see program_run.h),
// from the working folder "work" there; and the small logbook the commands work on.

#include "core/database.h"
#include "tests/app/program_run.h"

#include <QDate>
#include <QDir>
#include <QProcess>
#include <QStringList>

namespace kt::test {

struct CommandOutcome {
    int status = -1;        // the exit status; -1 when it did not end normally
    QString out;            // standard output
    QStringList errLines;   // standard error, line by line
};

class CommandRun : public ProgramRun {
public:
    CommandRun() { QDir().mkpath(workFolder()); }

    QString root() const { return QFileInfo(workFolder()).absolutePath(); }
    QString workFolder() const { return path("work"); }
    QString inWork(const QString& name) const { return workFolder() + QLatin1Char('/') + name; }

    CommandOutcome run(const QStringList& arguments) const
    {
        QProcess child;
        QProcessEnvironment env = process.processEnvironment();
        // The engine's locks where the test's own engine keeps them, as one user's programs share theirs.
        if (qEnvironmentVariableIsSet("FIREBIRD_LOCK"))
            env.insert("FIREBIRD_LOCK", qEnvironmentVariable("FIREBIRD_LOCK"));
        child.setProcessEnvironment(env);
        child.setWorkingDirectory(workFolder());
        child.start(KILOTRAK_BINARY, arguments);
        CommandOutcome outcome;
        if (!child.waitForStarted(10000) || !child.waitForFinished(100000)) {
            child.kill();
            child.waitForFinished(5000);
            return outcome;
        }
        outcome.status = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
        outcome.out = QString::fromUtf8(child.readAllStandardOutput());
        outcome.errLines = QString::fromUtf8(child.readAllStandardError()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        return outcome;
    }

    // The logbook in the data folder: Clio with two full tanks around a partial one (6.00 l/100
    // km over 500 km) and an overdue reminder, Kangoo with a fill-up, an oil change and an
    // expense.
    void makeLogbook(bool withRecords = true) const
    {
        QDir().mkpath(dataFolder());
        TDataModule1 db(dataFolder());
        RecordingPrompts prompts;
        if (!db.openOrCreate(prompts, false))
            qFatal("cannot create the logbook: %s", qPrintable(prompts.messages.join(' ')));
        if (!withRecords)
            return;
        const QString insert = QStringLiteral(
            "INSERT INTO PLEINS (VEHICULE, KILOMETRAGE, TYPE_PLEIN, DATE1, NB_LITRES, PRIX_LITRE, VIDANGE, MONTANT, "
            "TYPE_DEPENSE, COMMENTAIRES) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        const QVariant none;
        for (const char* name : {"Clio", "Kangoo"})
            db.execute("INSERT INTO VEHICULES (NOM, ALERTE_MOIS, ALERTE_KILO) VALUES (?, 2, 1500)", {QString(name)});
        db.execute(insert, {"Clio", 1000, 1, QDate(2025, 12, 10), 40.0, 1.5, 1, 60.0, none, none});
        db.execute(insert, {"Clio", 1200, 1, QDate(2026, 1, 2), 10.0, 1.5, 0, 15.0, none, none});
        db.execute(insert, {"Clio", 1500, 1, QDate(2026, 1, 5), 20.0, 1.6, 1, 32.0, none, none});
        db.execute(insert, {"Kangoo", 5000, 1, QDate(2026, 2, 1), 30.0, 1.7, 1, 51.0, none, none});
        db.execute(insert, {"Kangoo", 5100, 2, QDate(2026, 2, 3), none, none, 1, 120.0, none, "Garage Dupont"});
        db.execute(insert, {"Kangoo", 5200, 3, QDate(2026, 2, 9), none, none, 0, 8.0, "Parking", "Gare"});
        // A reminder long overdue: the reminder list shows it whatever today is.
        db.execute("INSERT INTO ALERTES (NOM, TYPE, VEHICULE, FREQ_MOIS, NEXT_DATE) VALUES (?, 21, ?, 24, ?)",
                   {"Technical inspection", "Clio", QDate(2020, 1, 1)});
    }

    // Every name in folder (files and folders, hidden ones too), sorted.
    static QStringList entries(const QString& folder)
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }
};

}  // namespace kt::test
