/*
 * Holds the numbered message catalogue as a constant table sorted by id and finds texts in it by
 * binary search. A full id above 1000 selects the English text of the entry numbered id minus
 * 1000; any other id selects the French text of its own entry. messageText builds that full id
 * from a plain id and the language, and falls back to the caller's text for id 0 or for an id
 * missing from the table. The file-missing text is built separately, outside the catalogue.
 */
#include "core/messages.h"

#include <QStringView>

#include <algorithm>
#include <array>
#include <iterator>

namespace kt {

namespace {

// QStringView members over u-literals keep the table constexpr; the views point at static storage,
// so each stays valid for the whole run and is copied into a QString only when returned.
struct CatalogueEntry {
    int id;             // 1..73; the English twin lives at id + 1000
    QStringView french;
    QStringView english;
};

// Ids up to 1000 read as French and ids above it as English, so an entry numbered above 1000 could
// never be reached in French.
constexpr int kEnglishOffset = 1000;

// Texts kept word for word as users have always seen them, typos included.
constexpr CatalogueEntry kCatalogue[] = {
    {1, u"Impossible d'accéder à un navigateur internet",
     u"Internet browser not found"},
    {2, u"Impossible d'accéder à la messagerie",
     u"Mail function not found"},
    {3, u"Impossible de lire la base de registre",
     u"Failure to acces registry"},
    {5, u"Aucun véhicule n'a encore été créé",
     u"No car has been created in the database"},
    {6, u"Aucune alerte n'est sélectionnée",
     u"No reminder is selected"},
    {7, u"Le Presse-papier ne contient aucune image",
     u"Clipboard does not contain any image"},
    {8, u"Le montant du plein n'a pas été renseigné",
     u"Total cost is null"},
    {9, u"La valeur du compteur n'a pas été renseignée",
     u"Odometer value is null"},
    {10, u"Le montant n'a pas été renseigné",
     u"Total cost is null"},
    {11, u"L'odomètre n'a pas été renseigné",
     u"Odometer value is null"},
    {12, u"Impossible de trouver cet enregistrement",
     u"Record not found"},
    {13, u"Aucun élément n'est sélectionné",
     u"You did not select any record"},
    {14, u"Aucun véhicule n'est sélectionné",
     u"You did not select any vehicle"},
    {19, u"Mise à jour correcte : relancez Kilotrak",
     u"Upgrade completed with success, please run Kilotrak"},
    {20, u"Impossible de télécharger la derniere version, consultez le site https://kilotrak.org",
     u"Download failed, please consult https://kilotrak.org"},
    {21, u"Impossible de récupération le numéro de la derniere version, consultez le site https://kilotrak.org",
     u"Failure in checking last version number, consult https://kilotrak.org"},
    {22, u"Nom de véhicule invalide (caractère . et ' interdit)",
     u"Invalid vehicle name (character . and ' not authorized)"},
    {23, u"Le nom du véhicule n'est pas renseigné",
     u"Vehicle name is null"},
    {24, u"Vous n'avez pas indiqué de répertoire",
     u"You did not fill the directory"},
    {25, u"La sauvegarde ne peut pas être copiée au même endroit que les bases",
     u"The backup and the databases can not be located in the same directory"},
    {26, u"La restauration ne peut pas être située au même endroit que les bases",
     u"The restoration and the databases can not be located in the same directory"},
    {27, u"Le répertoire indiqué ne contient aucune sauvegarde pour Kilotrak",
     u"This directory does not contain any backup of Kilotrak"},
    {28, u"Le répertoire de destination n'existe pas",
     u"The target directory does not exist"},
    {29, u"Le lecteur n'est pas prêt",
     u"The drive is not ready"},
    {30, u"Impossible de créer le répertoire",
     u"Can not create directory"},
    {31, u"Ce répertoire existe déjà",
     u"This directory already exists"},
    {32, u"La valeur du compteur de début n'est pas renseignée",
     u"The starting odomeder value is empty"},
    {33, u"La période n'est pas renseignée",
     u"The starting period is empty"},
    {34, u"Vous ne pouvez pas donner ce nom à l'alerte",
     u"This reminder name is reserved"},
    {35, u"Nom de l'alerte déjà présent",
     u"This reminder name already exists"},
    {36, u"Le nom de l'alerte n'est pas renseigné",
     u"the reminder name is empty"},
    {37, u"Problème lors l'installation de bde. merci de contacter le support",
     u"Error! during bde installation. please contact Helpdesk."},
    {38, u"le fichier bdeinst.dll est absent du répertoire kilotrak",
     u"Can not find bdeinst.dll into kilotrak directory"},
    {39, u"Impossible de télécharger la dll pour compresser les sauvegardes",
     u"Fail to download new dll for compressed backup"},
    {40, u"le fichier delzip190.dll est introuvable dans le répertoire kilotrak",
     u"Can not find delzip190.dll in kilotrak directory"},
    {41, u"Le fichier de sauvegarde compressé n'existe pas",
     u"The compressed backup file does not exist"},
    {42, u"Problème pendant le transfert. Veuillez ré-essayer",
     u"Problem during transfer. please retry"},
    {45, u"Le port ftp est bloqué : vérifiez votre configuration parefeu et antivirus",
     u"ftp port is blocked : check your firewall or antivirus configuration"},
    {46, u"Le port http est bloqué : vérifiez votre configuration parefeu et antivirus",
     u"Http port is blocked : check your firewall or antivirus configuration"},
    {47, u"Indiquer un nom différent si vous voulez renommer le véhicule",
     u"Please give a different name if you want to rename this vehicle"},
    {48, u"Le fichier sauve.id est introuvable dans la l'archive compressée",
     u"Sauve.id file can not be found in the backup archive"},
    {49, u"Erreur pendant le renommage de l'application : vérifiez que vous êtes bien administrateur",
     u"Error during rename file operation : check if you have administrator access rights"},
    {50, u"Problème lors de la création à la base",
     u"Database creation failure"},
    {51, u"La fréquence des kilomètres n'est pas renseignée",
     u"Odometer frequency is empty"},
    {52, u"Le véhicule n'est pas renseigné",
     u"The vehicule is not selected"},
    {53, u"La fréquence des kilomètres est nulle",
     u"Odometer frequency is null"},
    {54, u"La valeur du compteur de début est nulle",
     u"The starting odomeder value is null"},
    {55, u"La valeur du compteur est nulle",
     u"The odomeder value is null"},
    {56, u"La valeur du compteur n'est pas renseignée",
     u"The odomeder value is empty"},
    {57, u"Le nombre de mois n'est pas renseignée",
     u"period frequency is empty"},
    {58, u"Le nombre de mois est nul",
     u"period frequency is empty"},
    {59, u"Ce véhicule existe déjà",
     u"This vehicle already exists"},
    {60, u"Cette dépense existe déjà",
     u"This expense already exists"},
    {61, u"La dépense n'est pas renseignée",
     u"The expense name is null"},
    {62, u"Aucune dépense n'est sélectionnée",
     u"You did not select any expense"},
    {63, u"Le nombre de mois avant l'alerte n'est pas correct",
     u"The number of month before reminder is not correct"},
    {64, u"Le nombre de km avant l'alerte n'est pas renseigné",
     u"The number of km/miles before reminder is empty"},
    {65, u"Le nombre de km avant l'alerte est incorrect",
     u"The number of km/miles before reminder is not correct"},
    {66, u"La fréquence (km) des vidanges n'est pas renseignée",
     u"Odometer frequency of change oil maintenance is empty"},
    {67, u"la fréquence (mois) avant les vidanges est incorrecte",
     u"Date frequency of change oil maintenance is not correct"},
    {68, u"La fréquence (km) des vidanges n'est pas correcte",
     u"Odometer frequency of change oil maintenance is not correct"},
    {69, u"Le nom du chauffeur n'est pas renseigné",
     u"Driver name is empty"},
    {70, u"Le nom du chauffeur n'est pas sélectionné",
     u"Driver name is not selected"},
    {71, u"Ce chauffeur existe déjà",
     u"This driver already exists"},
    {72, u"Le nom du chauffeur n'est pas renseigné",
     u"Driver name is null"},
    {73, u"Indiquer un nom différent si vous voulez renommer le chauffeur",
     u"Please give a different name if you want to rename this driver"},
};

// findEntry's lower_bound relies on this order; the check stops the build if an entry is inserted
// out of place.
static_assert(std::is_sorted(std::begin(kCatalogue), std::end(kCatalogue),
                             [](const CatalogueEntry& a, const CatalogueEntry& b) {
                                 return a.id < b.id;
                             }),
              "catalogue must stay sorted by id");

const CatalogueEntry* findEntry(int id)
{
    // Binary search for the first entry whose id is not below the key; ids absent from the table,
    // such as 4, 15 to 18, 43 and 44, land on a neighbour, fail the equality test and give
    // nullptr.
    const auto it = std::lower_bound(std::begin(kCatalogue), std::end(kCatalogue), id,
                                     [](const CatalogueEntry& e, int key) { return e.id < key; });
    if (it == std::end(kCatalogue) || it->id != id)
        return nullptr;
    return it;
}

}  // namespace

QString catalogueText(int fullId)
{
    // Example: 1050 is above 1000, so entry 50 gives its English text; 50 gives the French one;
    // 1000 itself reads as French and finds nothing.
    const bool english = fullId > kEnglishOffset;
    const CatalogueEntry* entry = findEntry(english ? fullId - kEnglishOffset : fullId);
    // Unknown ids, negative ones included, give an empty text.
    if (!entry)
        return QString();
    return (english ? entry->english : entry->french).toString();
}

QString messageText(int id, bool english, const QString& fallback)
{
    // Id 0 means the caller supplies the text itself, as OpenFailure does for a logbook in use.
    if (id == 0)
        return fallback;
    // Example: id 50 in English asks catalogueText for 1050 and gets "Database creation failure";
    // in French it asks for 50.
    const QString text = catalogueText(id + (english ? kEnglishOffset : 0));
    // An empty result, from a missing entry, is replaced by the fallback, which may itself be
    // empty.
    return text.isEmpty() ? fallback : text;
}

// The name is joined by concatenation rather than arg, so percent signs in it stay as written.
QString fileMissingText(const QString& fileName, bool english)
{
    if (english)
        return QStringLiteral("The file ") + fileName + QStringLiteral(" can not be found in Kilotrak directory");
    return QStringLiteral("Le fichier ") + fileName + QStringLiteral(" est introuvable dans le répertoire Kilotrak");
}

}  // namespace kt
