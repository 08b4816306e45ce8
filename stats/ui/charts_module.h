#pragma once
// What the charts module offers: the charts window, whose Qt Charts (and the OpenGL libraries
// it brings) no start of the program should load. The program opens the module the first time
// the window is asked for (charts_window.h); tests link the module's code instead.

class QWidget;

namespace kt {

struct AppContext;

struct ChartsModule {
    // Shows the charts window, modal, until the user closes it.
    void (*showChartsWindow)(AppContext& ctx, QWidget* parent);
};

}  // namespace kt

// The module's one entry point.
extern "C" const kt::ChartsModule* kilotrak_charts();

// The module's file name.
#define KILOTRAK_CHARTS_MODULE "kilotrak_charts.so"
