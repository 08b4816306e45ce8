/*
 * Forwards each print operation to the print system's function table, which is found once. The
 * table comes from the executable itself when the code is linked in, and otherwise from opening
 * the module. When no table can be had, the load error is kept: the previews and the page set-up
 * then do nothing, and the printer queries return false.
 */
#include "platform/report/ui/report_preview.h"

#include "platform/report/ui/print_system.h"
#include "platform/system/program_module.h"

// Defined when the print system's code is linked into the executable (the tests); otherwise
// the module is opened.
extern "C" __attribute__((weak)) const kt::report::PrintSystem* kilotrak_print_system();

namespace kt::report {

namespace {

struct Loaded {
    const PrintSystem* system = nullptr;
    QString error;
};

const Loaded& printSystem()
{
    // A function-local static is initialised only once, even with concurrent first callers. The
    // module is therefore opened at most once per process, and a failure is not retried.
    static const Loaded loaded = []() -> Loaded {
        // The weak declaration leaves this address null unless the executable defines the entry
        // point, so the test chooses between linked code and the module.
        if (kilotrak_print_system)
            return {kilotrak_print_system(), {}};
        const ProgramModule module =
            openProgramModule(QStringLiteral(KILOTRAK_PRINT_SYSTEM_MODULE), "kilotrak_print_system");
        if (!module.entry)
            return {nullptr, module.error};
        // The module's entry is called as a function with the declared entry point's type.
        return {reinterpret_cast<decltype(&kilotrak_print_system)>(module.entry)(), {}};
    }();
    return loaded;
}

}  // namespace

bool printSystemAvailable(QString* why)
{
    // When the system loaded, why gets the empty error string.
    if (why)
        *why = printSystem().error;
    return printSystem().system != nullptr;
}

void previewReport(Report& report, const PreviewTexts& texts, const std::function<void(const QString&)>& saveFailed,
                   QWidget* parent)
{
    if (const PrintSystem* system = printSystem().system)
        system->preview(report, texts, saveFailed, parent);
}

bool defaultPrinterExists()
{
    const PrintSystem* system = printSystem().system;
    return system && system->defaultPrinterExists();
}

bool printReport(Report& report, QString* printerName)
{
    const PrintSystem* system = printSystem().system;
    return system && system->print(report, printerName);
}

void printerPageSetup(QWidget* parent)
{
    if (const PrintSystem* system = printSystem().system)
        system->pageSetup(parent);
}

}  // namespace kt::report
