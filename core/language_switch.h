#pragma once
// The parts of a language switch that need no window: the stored names the program wrote in
// one language, and the choice recorded in the settings store.

namespace kt {

class SettingsStore;
class TDataModule1;

// Rewrites every DEPENSES.DEPENSE and ALERTES.NOM with its translation towards the target
// language, in one transaction (nothing changes when it fails). Names outside the table of
// pairs come out trimmed; PLEINS keeps the category texts it holds.
void translateStoredNames(TDataModule1& db, bool toEnglish);

// Writes Language ("English" or "Francais") and deletes the Grid key, so every list window
// falls back to its built-in columns, captioned in the new language.
void recordLanguageChoice(SettingsStore& store, bool english);

}  // namespace kt
