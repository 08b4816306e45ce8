/*
 * Holds the main window's command table and ribbon captions as static data built on first call,
 * plus two small text helpers. Each lookup returns a reference to a function-local static vector,
 * so callers may keep it for the life of the program. The entries come back in the order they are
 * declared here.
 */
#include "app/menu_commands.h"

namespace kt {

namespace {

// Converts each UTF-8 literal to a QString. The arguments follow MenuCommand's field order (name,
// category, shortcut, French caption, English caption, French hint, English hint), so swapping two
// arguments swaps those fields. An empty shortcut literal gives an empty string, which stands for
// no shortcut.
MenuCommand command(const char* name, const char* category, const char* shortcut, const char* captionFr,
                    const char* captionEn, const char* hintFr, const char* hintEn)
{
    return {QString::fromUtf8(name),      QString::fromUtf8(category),  QString::fromUtf8(shortcut),
            QString::fromUtf8(captionFr), QString::fromUtf8(captionEn), QString::fromUtf8(hintFr),
            QString::fromUtf8(hintEn)};
}

}  // namespace

const std::vector<MenuCommand>& menuCommands()
{
    // Initialised once, at the first call. The names are also the keys of the pictogram table, so
    // a command whose name is missing there gets an empty icon from commandIcon. helpabout and
    // ActionPropos share every text and differ only in name.
    static const std::vector<MenuCommand> commands{
        command("CarnetOuvrir", "Carnet d'entretien", "Ctrl+C", "Carnet d'entretien", "Maintenance notebook",
                "Ouvre le carnet d'entretien", "Open maintenance notebook"),
        command("CarnetPlein", "Carnet d'entretien", "Ctrl+P", "Pleins", "Fuel", "Nouveau plein", "Nouveau plein"),
        command("CarnetEntretien", "Carnet d'entretien", "", "Entretien", "Maintenance", "Nouvel entretien",
                "New maintenance"),
        command("CarnetDepense", "Carnet d'entretien", "", "Dépense", "Expense", "Nouvelle dépense", "New expense"),
        command("StatRapport", "Statistiques", "", "Rapport", "Fuel usage", "Rapport de consommation",
                "Fuel usage reports"),
        command("StatCourbes", "Statistiques", "", "Courbes", "Graphics", "Courbes de consommation",
                "Fuel usage graphics"),
        command("StatBilan", "Statistiques", "", "Bilan", "Reports", "Bilan annuel", "Annual and monthly reports"),
        command("BaseVehicules", "Base de données", "", "Véhicules", "Vehicles", "Base des véhicules",
                "Vehicles database"),
        command("ActionAlertes", "Base de données", "", "Alertes", "Alerts", "Alertes", "Alerts"),
        command("ActionChauffeur", "Base de données", "", "Chauffeurs", "Drivers", "Liste des chauffeurs",
                "List of drivers"),
        command("ActionDepense", "Base de données", "", "Dépenses", "Expenses", "Gestion des catégories de dépenses",
                "Expenses category management"),
        command("outilscalculatrice", "Outils", "", "Calculatrice", "Calculator", "Calculatrice", "Calculator"),
        command("outilsoptions", "Outils", "", "Options", "Options", "Options de Kilotrak", "Kilotrak options"),
        command("outilssauvegarde", "Outils", "Ctrl+B", "Sauvegarde", "Backup", "Sauvegarde des base de données",
                "Database backup"),
        command("outilsrestauration", "Outils", "", "Restauration", "Restore", "Restauration des bases de données",
                "Database restoration"),
        command("outilsmiseajour", "Outils", "", "Mise à jour", "Upgrade", "Mise à jour nouvelle version",
                "Check new version"),
        command("outilslangues", "Outils", "", "Anglais/English", "French/Français", "Version Anglaise/English Version",
                "French Version/Version Française"),
        command("helpabout", "Aide", "Ctrl+A", "A propos...", "About...",
                "A propos|Afficher des informations sur le programme, le numéro de version et le copyright",
                "About Kilotrak..."),
        command("ActionPropos", "Aide", "", "A propos...", "About...",
                "A propos|Afficher des informations sur le programme, le numéro de version et le copyright",
                "About Kilotrak..."),
        command("helpindex", "Aide", "F1", "Index de l'aide", "Help index", "Accès à l'aide de Kilotrak",
                "Help index of Kilotrak"),
        command("helprecherche", "Aide", "Ctrl+F1", "Recherche dans l'aide", "Help search",
                "Recherche un mot clé dans l'aide", "Search a keyword in helpfile"),
        command("ActionQuitte", "Quitter", "", "Quitter", "Exit", "Quitte Kilotrak", "Exit Kilotrak"),
    };
    return commands;
}

const std::vector<MenuCaption>& ribbonCaptions()
{
    // Entries are matched to pages and groups by objectName. The two quit groups carry null
    // captions in both languages, so they show no caption in either.
    static const std::vector<MenuCaption> captions{
        {QStringLiteral("RibbonPageCarnet"), QStringLiteral("Carnet d'entretien"),
         QStringLiteral("Maintenance Notebook")},
        {QStringLiteral("RibbonGroupCarnet"), QStringLiteral("Carnet"), QStringLiteral("Notebook")},
        {QStringLiteral("RibbonGroupStats"), QStringLiteral("Statistiques"), QStringLiteral("Statistics")},
        {QStringLiteral("RibbonGroupDatabase"), QString::fromUtf8("Véhicules"), QString::fromUtf8("Véhicules")},
        {QStringLiteral("RibbonGroupLangue"), QStringLiteral("Langue"), QStringLiteral("Language")},
        {QStringLiteral("RibbonGroupQuitte"), QString(), QString()},
        {QStringLiteral("RibbonPageOutils"), QStringLiteral("Outils"), QStringLiteral("Tools")},
        {QStringLiteral("RibbonGroupOutils"), QStringLiteral("Outils"), QStringLiteral("Tools")},
        {QStringLiteral("RibbonGroupQuitte2"), QString(), QString()},
    };
    return captions;
}

QString screenTipFooter(bool english)
{
    return english ? QStringLiteral("Press F1 for help.") : QStringLiteral("Appuyez sur F1 pour obtenir de l'aide.");
}

QString longHint(const QString& hint)
{
    // indexOf gives -1 when there is no bar, and the hint comes back whole. Otherwise the text
    // after the first bar is returned: "A propos|Afficher des informations..." gives "Afficher des
    // informations...", and a hint ending in "|" gives an empty string.
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    return bar < 0 ? hint : hint.mid(bar + 1);
}

}  // namespace kt
