/*
 * A function-local static loads libzip and binds every listed function once, on the first call,
 * with thread-safe initialisation.
 */
#include "platform/zip/libzip_functions.h"

namespace kt {

const LibZip& libzip()
{
    static const LibZip loaded = loadFunctionTable<LibZip>(
        "libzip.so.4", QStringLiteral("libzip"),
        [](OnDemandLibrary& library, LibZip& table) { return KT_LIBZIP_FUNCTIONS(KT_BIND_FUNCTION) true; });
    return loaded;
}

}  // namespace kt
