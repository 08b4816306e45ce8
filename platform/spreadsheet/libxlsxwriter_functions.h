#pragma once
// libxlsxwriter's functions, opened the first time a workbook is written: linking it would load
// it, its zip library and OpenSSL's cryptography at every start of the program.

#include "platform/system/on_demand_library.h"

#include <xlsxwriter.h>

#include <QString>

namespace kt {

#define KT_LIBXLSXWRITER_FUNCTIONS(X) \
    X(workbook_new_opt) X(workbook_add_format) X(format_set_num_format_index) X(lxw_workbook_free) \
    X(workbook_add_worksheet) X(worksheet_write_string) X(worksheet_write_number) X(workbook_close) \
    X(lxw_strerror)

struct LibXlsxWriter {
    KT_LIBXLSXWRITER_FUNCTIONS(KT_FUNCTION_POINTER)
    // Empty when every function was found; otherwise why the library cannot be used.
    QString error;
};

// Loaded once for the rest of the process.
const LibXlsxWriter& libxlsxwriter();

}  // namespace kt
