#pragma once
// The numbered message catalogue: id N holds the French text, N + 1000 the English one.

#include <QString>

namespace kt {

// The catalogue's text for a full id (1..73 French, 1001..1073 English); empty when none.
QString catalogueText(int fullId);

// The text the message helper shows: message id + 1000 in English mode; the fallback
// when id is 0 or the catalogue has no (or an empty) text for the computed id.
QString messageText(int id, bool english, const QString& fallback = QString());

// "Le fichier <name> est introuvable dans le répertoire Kilotrak" and its English twin.
QString fileMissingText(const QString& fileName, bool english);

}  // namespace kt
