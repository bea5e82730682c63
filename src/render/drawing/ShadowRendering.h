#pragma once

namespace gfx {
class SKCanvas;
}

namespace Ostrel {
class VazShadowEffect;
}

namespace Ostrel::Vaz {
class Layer;
class Paint;
} // namespace Ostrel::Vaz

namespace Ostrel::Rendering {

// Drop shadows, drawn by the render context just before a styled layer's own drawing, on a canvas that
// already carries the layer's render transform. Each shadow is the layer's outline (borders included) in
// the shadow colour, grown or shrunk by its spread, moved by its offset and blurred.
class ShadowRendering {
public:
    ShadowRendering() = delete;

    // clipOut: the layer's visible fills hide the part of the shadow under the layer, so it is not drawn.
    static void Draw(gfx::SKCanvas& canvas, Vaz::Paint& paint, bool drawEffects, Vaz::Layer& layer, float zoom);
    // A styled layer none of whose fills is visible.
    static bool WithoutFills(const Vaz::Layer& layer);
    // A shadow whose reach at this zoom stays below half a device pixel: nothing to draw.
    static bool IsSkipped(const VazShadowEffect& shadow, float zoom);
};

// Inner shadows, drawn by the layers between their fills and their borders.
class InnerShadowRendering {
public:
    InnerShadowRendering() = delete;

    static void Draw(Vaz::Layer& layer, gfx::SKCanvas& canvas, Vaz::Paint& paint, float zoom);
};

} // namespace Ostrel::Rendering
