/*
 * Opens libfreexl.so.1 on the first call, binds each listed FreeXL function, and keeps that table,
 * with any load error, for the process.
 */
#include "platform/spreadsheet/libfreexl_functions.h"

namespace kt {

const LibFreeXl& libfreexl()
{
    static const LibFreeXl loaded = loadFunctionTable<LibFreeXl>(
        "libfreexl.so.1", QStringLiteral("FreeXL"),
        [](OnDemandLibrary& library, LibFreeXl& table) { return KT_LIBFREEXL_FUNCTIONS(KT_BIND_FUNCTION) true; });
    return loaded;
}

}  // namespace kt
