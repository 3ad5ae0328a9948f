#pragma once

#include "zarvo/client/graphics.h"

namespace support {

/// An editor that has no window and no size.
struct StubEditor : zarvo::IGraphics {
    void* openUI(void*, void*, zarvo::IClient*, zarvo::GraphicsBackend) override { return nullptr; }
    void closeUI() override {}
    // Writes to neither argument, so a caller reads back whatever it put there beforehand.
    void getGUISize(int&, int&) override {}
    void getDesiredGUISize(int&, int&) override {}
    bool isResizeable() override { return false; }
    bool isResizeableHorizontally() override { return false; }
    bool isResizeableVertically() override { return false; }
    void getMaxSmallerValidSize(int&, int&) override {}
    void getNearestValidSize(int&, int&) override {}
    bool nativeWindowResize(int, int) override { return false; }
    bool isAspectRatioPreserved() override { return false; }
    std::array<int, 2> getPreservedAspectRatio() override { return {}; }
};

} // namespace support
