/*
 * Keeps one table of French and English pairs, with the oil-change label at index 0 and the
 * sixteen categories after it; the functions read it by index or by matching text, converting the
 * UTF-16 literals to QString on each call.
 */
#include "core/default_names.h"

#include <array>
#include <utility>

namespace kt {

namespace {

// The oil-change label first, then the default categories in seeding order.
const std::array<std::pair<const char16_t*, const char16_t*>, 17> kPairs{{
    {u"Vidange à effectuer", u"Change oil"},
    {u"Assurance", u"Insurance"},
    {u"Vignette", u"Tax disc"},
    {u"Carte grise", u"Registration"},
    {u"Péage", u"Toll"},
    {u"Parking", u"Parking ticket"},
    {u"Contravention", u"Fine"},
    {u"Batterie", u"Batteries"},
    {u"Pneumatiques", u"Tyres"},
    {u"Freins", u"Brakes"},
    {u"Direction", u"Streering"},
    {u"Carrosserie", u"Coachbuilding"},
    {u"Réparation", u"General repair"},
    {u"Contrat Entretien", u"Maintenance contract"},
    {u"Achat", u"Purchase"},
    {u"Contrôle Technique", u"Technical check up"},
    {u"Divers", u"General expense"},
}};

}  // namespace

QString oilChangeLabel(bool english)
{
    return QString::fromUtf16(english ? kPairs[0].second : kPairs[0].first);
}

QStringList defaultCategories(bool english)
{
    QStringList names;
    // Starting at 1 skips the oil-change label, so the list holds the 16 categories only.
    for (std::size_t i = 1; i < kPairs.size(); ++i)
        names << QString::fromUtf16(english ? kPairs[i].second : kPairs[i].first);
    return names;
}

// All 17 pairs are searched, the oil-change label included, by exact match on the trimmed text.
// Example: toEnglish with "  Péage " gives "Toll"; "Essence" matches nothing and comes back as is.
QString translateName(const QString& name, bool toEnglish)
{
    const QString trimmed = name.trimmed();
    for (const auto& [french, english] : kPairs) {
        const QString from = QString::fromUtf16(toEnglish ? french : english);
        if (trimmed == from)
            return QString::fromUtf16(toEnglish ? english : french);
    }
    return trimmed;
}

}  // namespace kt
