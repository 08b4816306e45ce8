#pragma once
// libzip's functions, opened the first time an archive is read or written: with the
// compression and cryptography libraries it brings, linking it would load them at every
// start of the program.

#include "platform/system/on_demand_library.h"

#include <zip.h>

#include <QString>

namespace kt {

#define KT_LIBZIP_FUNCTIONS(X)                                                                                         \
    X(zip_close) X(zip_discard) X(zip_error_clear) X(zip_error_code_zip) X(zip_error_fini)                             \
    X(zip_error_init_with_code) X(zip_error_strerror) X(zip_fclose) X(zip_file_add) X(zip_file_get_error)             \
    X(zip_file_get_external_attributes) X(zip_file_strerror) X(zip_fopen) X(zip_fopen_index) X(zip_fread)             \
    X(zip_get_error) X(zip_get_name) X(zip_get_num_entries) X(zip_name_locate) X(zip_open)                            \
    X(zip_register_cancel_callback_with_state) X(zip_register_progress_callback_with_state)                           \
    X(zip_set_file_compression) X(zip_source_buffer) X(zip_source_file) X(zip_source_free) X(zip_stat_index)          \
    X(zip_stat_init) X(zip_strerror)

struct LibZip {
    KT_LIBZIP_FUNCTIONS(KT_FUNCTION_POINTER)
    // Empty when every function was found; otherwise why libzip cannot be used.
    QString error;
};

// Loaded once for the rest of the process.
const LibZip& libzip();

}  // namespace kt
