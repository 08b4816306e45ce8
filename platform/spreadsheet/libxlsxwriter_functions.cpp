/*
 * Opens libxlsxwriter.so.4 on the first call, binds each listed function into the table, and keeps
 * it with any load error for the rest of the process.
 */
#include "platform/spreadsheet/libxlsxwriter_functions.h"

namespace kt {

const LibXlsxWriter& libxlsxwriter()
{
    static const LibXlsxWriter loaded = loadFunctionTable<LibXlsxWriter>(
        "libxlsxwriter.so.4", QStringLiteral("libxlsxwriter"),
        [](OnDemandLibrary& library, LibXlsxWriter& table) { return KT_LIBXLSXWRITER_FUNCTIONS(KT_BIND_FUNCTION) true; });
    return loaded;
}

}  // namespace kt
