// A page drawn on a raster target, and pixel comparisons, for the drawing tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

#include "RenderTestSupport.h"
#include "gfx/SKCanvas.h"
#include "render/ViewPort.h"
#include "render/renderer/RenderTarget.h"
#include "render/renderer/Renderer.h"

namespace Ostrel::Rendering::Testing {

// A page drawn on a raster target of width × height at zoom 1.
struct Scene {
    Scene(int width = 200, int height = 150) : target(0, float(width), float(height), 1.0f) {}

    void Draw(gfx::SKColor background = gfx::SKColor(0xFFFFFFFFu)) {
        target.Canvas()->SetMatrix(target.ViewPort().Matrix());
        renderer.RenderScene(target, *page, background, false);
    }
    std::uint32_t At(int x, int y) { return PixelAt(*target.Surface(), x, y); }
    template <class L>
    std::shared_ptr<L> Add(std::shared_ptr<L> layer) {
        page->Layers().Add(layer);
        return layer;
    }

    CacheRenderTarget target;
    Renderer renderer;
    std::shared_ptr<TestPage> page = std::make_shared<TestPage>();
};

inline int Channel(std::uint32_t argb, int shift) { return int((argb >> shift) & 0xFF); }

// Channels within `tolerance` of each other.
inline ::testing::AssertionResult Near(std::uint32_t actual, std::uint32_t expected, int tolerance = 3) {
    for (int shift : {24, 16, 8, 0})
        if (std::abs(Channel(actual, shift) - Channel(expected, shift)) > tolerance)
            return ::testing::AssertionFailure() << std::hex << actual << " is not near " << expected;
    return ::testing::AssertionSuccess();
}

} // namespace Ostrel::Rendering::Testing
