#pragma once

#include <optional>

#include "gfx/Forward.h"
#include "gfx/SKColor.h"
#include "gfx/SKRect.h"
#include "style/Forward.h"

namespace Ostrel::Paths {
class VazPath;
}

namespace Ostrel::Vaz::Paths {
class MultiPath;
}

namespace Ostrel::Vaz {

class Layer;
class Paint;
struct RenderContext;

// One drawing pass of the renderer as a layer's Draw sees it: the fills, borders and inner shadows of a
// styled outline, painted on the target's canvas with the target's shared Paint. The renderer implements
// it; W and H are the layer's width and height, opacity the layer opacity that multiplies everything.
// Render thread only.
class IDrawingSession {
public:
    virtual ~IDrawingSession() = default;

    // An export pass (frames may leave their background out of exports).
    virtual bool IsExport() const = 0;
    // When present, every colour drawn keeps its alpha but takes this colour's red, green and blue.
    virtual std::optional<gfx::SKColor> TintColor() const = 0;

    virtual void DrawRectFills(const VazStyle& style, const gfx::SKRect& rect, float width, float height,
                               float opacity) = 0;
    virtual void DrawRectFills(const gfx::SKRoundRect& roundRect, const VazStyle& style, float width, float height,
                               float opacity) = 0;
    virtual void DrawPathFills(const gfx::SKPath& path, const VazStyle& style, float width, float height,
                               float opacity) = 0;

    virtual void DrawRectBorders(const VazStyle& style, const gfx::SKRect& rect, float width, float height,
                                 float opacity) = 0;
    virtual void DrawRectBorders(const gfx::SKRoundRect& roundRect, const VazStyle& style, float width, float height,
                                 float opacity) = 0;
    virtual void DrawPathBorders(const gfx::SKPath& path, const VazStyle& style, float opacity, float width,
                                 float height) = 0;
    virtual void DrawVazPathBorders(const Ostrel::Paths::VazPath& path, const VazStyle& style, float opacity,
                                    float width, float height) = 0;
    // Each visible border along the combined path; with plainBorders false and line-end visuals on the
    // multi-path, those visuals instead.
    virtual void DrawMultiPathBorders(Paths::MultiPath& multiPath, const VazStyle& style, bool plainBorders,
                                      float width, float height) = 0;

    // The layer's inner shadows, painted between its fills and its borders (above the children of a
    // group or box).
    virtual void DrawInnerShadows(Layer& layer, gfx::SKCanvas& canvas, Paint& paint, const RenderContext& context) = 0;
};

} // namespace Ostrel::Vaz
