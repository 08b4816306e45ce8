#include "platform/spreadsheet/libfreexl_functions.h"

namespace kt {

const LibFreeXl& libfreexl()
{
    static const LibFreeXl loaded = [] {
        LibFreeXl table;
        OnDemandLibrary library("libfreexl.so.1");
        const bool bound = KT_LIBFREEXL_FUNCTIONS(KT_BIND_FUNCTION) true;
        if (!bound) {
            table = LibFreeXl{};
            table.error = QStringLiteral("FreeXL: ") + library.error();
        }
        return table;
    }();
    return loaded;
}

}  // namespace kt
