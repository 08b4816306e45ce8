#pragma once
// Sends printouts where the print preview setting says: the preview window, or the default
// printer without a set-up dialog. With no printer installed the preview opens instead, after
// a message, so a printout is never silently dropped.

namespace kt::report {
class Report;
}

class QWidget;

namespace kt {

struct AppContext;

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
