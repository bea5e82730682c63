#pragma once

#include <optional>

#include "geometry/Arrowhead.h"
#include "geometry/ArrowheadVisuals.h"
#include "gfx/SKImage.h"
#include "gfx/SKMatrix.h"
#include "model/IDrawingSession.h"

namespace gfx {
class SKPaint;
}

namespace Ostrel {
class ImageFilters;
class VazFill;
class VazBorder;
class VazPattern;
} // namespace Ostrel

namespace Ostrel::Rendering {

class IRenderTarget;

// How one layer's own look reaches a target's canvas: fills, borders and inner shadows, all through the
// target's single Paint. Every operation leaves the paint's shared defaults as it found them (source-over
// blends, stroke style, butt caps, miter joins, no shader, dash or colour filter). Render thread only.
class DrawingSession final : public Vaz::IDrawingSession {
public:
    explicit DrawingSession(IRenderTarget& target);

    // Readies the session for one layer: the canvas concatenates renderTransform until Close (none: the
    // canvas is used as it is); the tint is copied from the target.
    void Open(const gfx::SKMatrix* renderTransform);
    // Puts the canvas back as Open found it.
    void Close();

    // False while a layer is drawn into its own effects cache: drop shadows and blur are left out.
    bool DrawEffects() const { return m_drawEffects; }
    void SetDrawEffects(bool value) { m_drawEffects = value; }

    bool IsExport() const override;
    std::optional<gfx::SKColor> TintColor() const override { return m_tint; }

    void DrawRectFills(const VazStyle& style, const gfx::SKRect& rect, float width, float height,
                       float opacity) override;
    void DrawRectFills(const gfx::SKRoundRect& roundRect, const VazStyle& style, float width, float height,
                       float opacity) override;
    void DrawPathFills(const gfx::SKPath& path, const VazStyle& style, float width, float height,
                       float opacity) override;
    // One fill over one rectangle at opacity 1 (previews of a single fill).
    void FillRectWithVazFill(const VazFill& fill, float x, float y, float width, float height);

    void DrawRectBorders(const VazStyle& style, const gfx::SKRect& rect, float width, float height,
                         float opacity) override;
    void DrawRectBorders(const gfx::SKRoundRect& roundRect, const VazStyle& style, float width, float height,
                         float opacity) override;
    void DrawPathBorders(const gfx::SKPath& path, const VazStyle& style, float opacity, float width,
                         float height) override;
    void DrawVazPathBorders(const Ostrel::Paths::VazPath& path, const VazStyle& style, float opacity, float width,
                            float height) override;
    void DrawMultiPathBorders(Vaz::Paths::MultiPath& multiPath, const VazStyle& style, bool plainBorders, float width,
                              float height) override;

    void DrawInnerShadows(Vaz::Layer& layer, gfx::SKCanvas& canvas, Vaz::Paint& paint,
                          const Vaz::RenderContext& context) override;

    // The colour a solid fill or border paints: tinted, then its alpha multiplied by opacity.
    static gfx::SKColor PaintColor(gfx::SKColor color, std::optional<gfx::SKColor> tint, float opacity);

    // The decoded picture of an image fill; null until the image cache has it.
    static gfx::SKImage::Ptr PictureOf(const VazPattern& pattern);
    // An image fill drawn as one placed picture (every type but Tile).
    static bool IsPicture(const VazFill& fill);
    // The local matrix of a tiled picture of width x height pixels: turned by angle so that its bounding
    // box starts at the tiling's origin, then scaled by tileScale.
    static gfx::SKMatrix TileMatrix(int width, int height, float angle, float tileScale);

    // The fill sampling for a picture drawn at destinationWidth: high on high-quality targets, nearest
    // pixel when enlarged more than twice on screen, the configured bitmap quality otherwise.
    void UpdateFilterQualityForImage(const gfx::SKImage* image, float destinationWidth, float destinationHeight);

private:
    // The shape drawn by the fill and border loops: exactly one of the three is set.
    struct Shape {
        const gfx::SKRect* rect = nullptr;
        const gfx::SKRoundRect* roundRect = nullptr;
        const gfx::SKPath* path = nullptr;
    };

    void DrawFills(const Shape& shape, const VazStyle& style, float width, float height, float opacity);
    // clipForPosition: inside and outside borders are doubled and clipped by the outline (closed shapes).
    void DrawBorders(const Shape& shape, const VazStyle& style, float width, float height, float opacity,
                     bool clipForPosition);
    void DrawBorder(const Shape& shape, const VazBorder& border, const VazStyle& style, float width, float height,
                    float opacity, bool clipForPosition);
    // Colour or gradient, cap, join, miter and (when dashed) the style's dash on the stroke paint.
    void PrepareBorder(gfx::SKPaint& paint, const VazBorder& border, const VazStyle& style, float width, float height,
                       float opacity, bool dashed);
    // The arrowheads of one open path (solid, filled where their kind asks), then its trimmed line.
    void DrawBorderVisuals(const Paths::ArrowheadVisuals& visuals, const VazStyle& style, bool clipForPosition,
                           float width, float height);
    static bool IsFilledArrowhead(Paths::Arrowhead arrowhead);
    void DrawSidedBorder(const gfx::SKRect& box, const VazBorder& border, const gfx::SKPaint& paint);
    void DrawShape(const Shape& shape, const gfx::SKPaint& paint);
    void ClipShape(const Shape& shape, bool difference);
    void UpdateFill(gfx::SKPaint& paint, const VazFill& fill, float width, float height, float opacity);
    void ApplyPatternTileShader(gfx::SKPaint& paint, const VazPattern& pattern, float width, float height);
    // The style's colour adjustments as the fill paint's colour filter.
    void ApplyImageFilters(const ImageFilters& filters);
    void DrawPatternFill(const VazFill& fill, const gfx::SKImage::Ptr& picture, float width, float height,
                         float opacity);

    IRenderTarget& m_target;
    std::optional<gfx::SKColor> m_tint;
    int m_saveCount = -1;
    bool m_drawEffects = true;
};

} // namespace Ostrel::Rendering
