#pragma once
// FreeXL's functions, opened the first time an old-format workbook is read rather than at
// every start of the program.

#include "platform/system/on_demand_library.h"

#include <freexl.h>

#include <QString>

namespace kt {

#define KT_LIBFREEXL_FUNCTIONS(X) \
    X(freexl_close) X(freexl_get_cell_value) X(freexl_get_info) X(freexl_get_worksheet_name) \
    X(freexl_open) X(freexl_select_active_worksheet) X(freexl_worksheet_dimensions)

struct LibFreeXl {
    KT_LIBFREEXL_FUNCTIONS(KT_FUNCTION_POINTER)
    // Empty when every function was found; otherwise why the library cannot be used.
    QString error;
};

// Loaded once for the rest of the process.
const LibFreeXl& libfreexl();

}  // namespace kt
