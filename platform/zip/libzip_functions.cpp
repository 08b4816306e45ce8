#include "platform/zip/libzip_functions.h"

namespace kt {

const LibZip& libzip()
{
    static const LibZip loaded = [] {
        LibZip table;
        OnDemandLibrary library("libzip.so.4");
        const bool bound = KT_LIBZIP_FUNCTIONS(KT_BIND_FUNCTION) true;
        if (!bound) {
            table = LibZip{};
            table.error = QStringLiteral("libzip: ") + library.error();
        }
        return table;
    }();
    return loaded;
}

}  // namespace kt
