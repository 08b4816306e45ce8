#pragma once
// Sends printouts where the print preview setting says: the preview window, or the default
// printer without a set-up dialog. With no printer installed the preview opens instead, after
// a message, so a printout is never silently dropped; nor is it when the print system itself
// cannot be opened.

namespace kt::report {
class Report;
}

class QWidget;

namespace kt {

struct AppContext;

// Whether the print system can be used; when it cannot be opened, false after a message
// saying why.
bool printSystemReady(AppContext& ctx);

class ReportOutput {
public:
    ReportOutput(AppContext& ctx, QWidget* parent) : m_ctx(ctx), m_parent(parent) {}

    void show(report::Report& report);

private:
    void preview(report::Report& report);

    AppContext& m_ctx;
    QWidget* m_parent;
    bool m_toldNoPrinter = false;  // one message for the reports of one command
};

}  // namespace kt
