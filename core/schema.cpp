/*
 * Produces the statements that create a new logbook database. There are four tables, a generator
 * for each table, and a before-insert trigger for each table. Each trigger fills the key CLE from
 * its table's generator. Helpers turn lists of line fragments into single statements joined by
 * line breaks.
 */
#include "core/schema.h"

namespace kt {

namespace {

// The fragments are ASCII, so converting them as Latin-1 keeps them unchanged.
QString lines(std::initializer_list<const char*> parts)
{
    QStringList list;
    for (const char* part : parts)
        list << QString::fromLatin1(part);
    return list.join(QLatin1Char('\n'));
}

// Builds the trigger for one table. For "PLEINS" it reads "CREATE TRIGGER PLEINS_BI FOR PLEINS"
// and "NEW.CLE = GEN_ID(GEN_PLEINS_ID,1);". An insert whose CLE is NULL or 0 gets the generator's
// next value. A nonzero key given by the caller is kept.
QString keyTrigger(const char* table)
{
    const QString name = QString::fromLatin1(table);
    return QStringList{
        QStringLiteral("CREATE TRIGGER %1_BI FOR %1").arg(name),
        QStringLiteral("ACTIVE BEFORE INSERT POSITION 0"),
        QStringLiteral("AS"),
        QStringLiteral("BEGIN"),
        QStringLiteral("IF ((NEW.CLE IS NULL) OR (NEW.CLE = 0)) THEN"),
        QStringLiteral("NEW.CLE = GEN_ID(GEN_%1_ID,1);").arg(name),
        QStringLiteral("END"),
    }.join(QLatin1Char('\n'));
}

}  // namespace

// The order matters. Tables come first, then generators, then triggers, so each trigger refers to
// a table and a generator that earlier statements have already created.
QStringList creationStatements()
{
    return {
        lines({"CREATE TABLE ALERTES", "(CLE INTEGER PRIMARY KEY,", "NOM VARCHAR(50),", "TYPE INTEGER,",
               "VEHICULE VARCHAR(50),", "FREQ_MOIS INTEGER,", "FREQ_KILO INTEGER,", "NEXT_DATE DATE,",
               "NEXT_KILOMETRAGE INTEGER)"}),
        lines({"CREATE TABLE VEHICULES", "(CLE INTEGER,", "NOM VARCHAR(50),", "IMMATRICULATION VARCHAR(50),",
               "CHAUFFEUR VARCHAR(50),", "COMMENTAIRES BLOB SUB_TYPE 1 SEGMENT SIZE 80,", "ALERTE_MOIS INTEGER,",
               "ALERTE_KILO INTEGER,", "PRIMARY KEY(CLE));"}),
        lines({"CREATE TABLE PLEINS", "(CLE INTEGER,", "VEHICULE VARCHAR(50),", "KILOMETRAGE INTEGER,",
               "TYPE_PLEIN INTEGER,", "DATE1 DATE,", "NB_LITRES FLOAT,", "PRIX_LITRE FLOAT,", "VIDANGE SMALLINT,",
               "TYPE_HUILE INTEGER,", "FILTRE_HUILE SMALLINT,", "FILTRE_AIR SMALLINT,", "FILTRE_GAS SMALLINT,",
               "TYPE_DEPENSE VARCHAR(50),", "MONTANT FLOAT,", "COMMENTAIRES BLOB SUB_TYPE 1 SEGMENT SIZE 80,",
               "IMAGE BLOB SUB_TYPE 0 SEGMENT SIZE 80,", "CHAUFFEUR VARCHAR(50),", "TYPE_PARCOURS VARCHAR(50),",
               "LIEU VARCHAR(50),", "PRIMARY KEY(CLE));"}),
        lines({"CREATE TABLE DEPENSES", "(CLE INTEGER,", "DEPENSE VARCHAR(50),", "PRIMARY KEY(CLE));"}),
        QStringLiteral("CREATE GENERATOR GEN_DEPENSES_ID;"),
        QStringLiteral("CREATE GENERATOR GEN_ALERTES_ID;"),
        QStringLiteral("CREATE GENERATOR GEN_PLEINS_ID;"),
        QStringLiteral("CREATE GENERATOR GEN_VEHICULES_ID;"),
        keyTrigger("ALERTES"),
        keyTrigger("DEPENSES"),
        keyTrigger("PLEINS"),
        keyTrigger("VEHICULES"),
    };
}

}  // namespace kt
