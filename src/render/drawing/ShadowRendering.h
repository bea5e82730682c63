#pragma once

#include <optional>

#include "geometry/Vector2.h"
#include "gfx/SKColor.h"
#include "gfx/SKImage.h"
#include "gfx/SKMatrix.h"
#include "gfx/SKRect.h"

namespace gfx {
class SKCanvas;
class SKPaint;
} // namespace gfx

namespace Ostrel::Text {
class TextDrawing;
}

namespace Ostrel {
class VazShadowEffect;
}

namespace Ostrel::Vaz {
class Layer;
class Paint;
class TextLayer;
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

    // Where an image rectangle or frame (one placed picture as its only fill, square corners) draws its
    // picture: its shadows follow the picture's alpha instead of the layer's outline.
    struct PictureShape {
        gfx::SKImage::Ptr picture;
        gfx::SKRect rect;
        gfx::SKMatrix matrix;
    };
    static std::optional<PictureShape> PictureShapeOf(const Vaz::Layer& layer);

private:
    static void DrawTextShadow(gfx::SKCanvas& canvas, gfx::SKPaint& stroke, Vaz::TextLayer& text,
                               const Text::TextDrawing& drawing, gfx::SKColor c, Vector2 offset, bool clipOut);
};

// Inner shadows, drawn by the layers between their fills and their borders.
class InnerShadowRendering {
public:
    InnerShadowRendering() = delete;

    static void Draw(Vaz::Layer& layer, gfx::SKCanvas& canvas, Vaz::Paint& paint, float zoom);

private:
    static void DrawTextInnerShadow(gfx::SKCanvas& canvas, gfx::SKPaint& stroke, Vaz::TextLayer& text,
                                    const Text::TextDrawing& drawing, const VazShadowEffect& shadow, gfx::SKColor c);
    static void DrawPictureInnerShadow(gfx::SKCanvas& canvas, gfx::SKPaint& stroke,
                                       const ShadowRendering::PictureShape& shape, const VazShadowEffect& shadow,
                                       gfx::SKColor c, float sigma, float s, float sx, float sy);
};

} // namespace Ostrel::Rendering
