#pragma once
// A part of the program kept in a module file of its own and opened the first time it is
// needed. The code that uses a heavy library (Qt Charts, Qt's print support) lives in such a
// module, so that no start of the program loads that library and what it brings (OpenGL...).
// The installed modules are in the program's module folder; in the build tree they sit
// beside the program.

#include <QString>

namespace kt {

struct ProgramModule {
    void* entry = nullptr;  // the module's entry point; null when it could not be opened
    QString error;          // why, then
};

// Opens the module of that file name (it stays loaded for the rest of the process) and finds
// its entry point by name.
ProgramModule openProgramModule(const QString& fileName, const char* entryName);

}  // namespace kt
