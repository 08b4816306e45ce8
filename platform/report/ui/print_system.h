#pragma once
// What the print system module offers. The module holds the code that needs Qt's print
// support (printers, the preview window, the page set-up dialog); the program opens it the
// first time one of them is needed, so no start of the program loads it. Tests link the
// module's code into their executable instead (see report_preview.cpp).

#include "platform/report/ui/report_preview.h"

class QWidget;

namespace kt::report {

struct PrintSystem {
    void (*preview)(Report& report, const PreviewTexts& texts, const std::function<void(const QString&)>& saveFailed,
                    QWidget* parent);
    bool (*defaultPrinterExists)();
    bool (*print)(Report& report, QString* printerName);
    void (*pageSetup)(QWidget* parent);
};

}  // namespace kt::report

// The module's one entry point.
extern "C" const kt::report::PrintSystem* kilotrak_print_system();

// The module's file name.
#define KILOTRAK_PRINT_SYSTEM_MODULE "kilotrak_printing.so"
