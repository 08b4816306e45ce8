#pragma once
// The statements that create a new logbook database, in the order they are sent.

#include <QStringList>

namespace kt {

// Each statement is its lines joined by line breaks, exactly as the engine receives it.
QStringList creationStatements();

inline constexpr const char* kDatabaseUser = "KILOTRAK";
inline constexpr const char* kDatabasePassword = "TQAVEMBOLIX";

}  // namespace kt
