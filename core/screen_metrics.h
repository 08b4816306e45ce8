#pragma once
// The primary screen's size, read once by the program and fixed in tests.

namespace kt {

struct ScreenMetrics {
    int width = 1280;
    int height = 1024;
    double logicalDpi = 96.0;
};

}  // namespace kt
