#include "platform/spreadsheet/libxlsxwriter_functions.h"

namespace kt {

const LibXlsxWriter& libxlsxwriter()
{
    static const LibXlsxWriter loaded = [] {
        LibXlsxWriter table;
        OnDemandLibrary library("libxlsxwriter.so.4");
        const bool bound = KT_LIBXLSXWRITER_FUNCTIONS(KT_BIND_FUNCTION) true;
        if (!bound) {
            table = LibXlsxWriter{};
            table.error = QStringLiteral("libxlsxwriter: ") + library.error();
        }
        return table;
    }();
    return loaded;
}

}  // namespace kt
