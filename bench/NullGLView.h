#pragma once
// A window for benchmarks that measure the frame loop or input without drawing anything.

#include "engine/platform/GLView.h"

#include <cstdint>

namespace benchsupport {

/// A 1280 x 960 frame that is always ready, presents nothing and ignores raw touches.
class NullGLView : public engine::GLView {
public:
    NullGLView() { setFrameSize(1280, 960); }
    void end() override { release(); }
    bool isOpenGLReady() override { return true; }
    void swapBuffers() override {}
    void setViewPortInPoints(float, float, float, float) override {}
    void handleTouchesBegin(int, std::intptr_t[], float[], float[]) override {}
    void handleTouchesMove(int, std::intptr_t[], float[], float[]) override {}
    void handleTouchesEnd(int, std::intptr_t[], float[], float[]) override {}
};

} // namespace benchsupport
