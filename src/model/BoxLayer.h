#pragma once

#include <array>
#include <memory>
#include <optional>
#include <span>

#include "geometry/SKRoundRectCache.h"
#include "gfx/SKPath.h"
#include "model/LayoutLayer.h"

namespace Ostrel::Vaz {

class PrototypeViewport;

// The abstract base of the rectangular containers that lay out children (frames, and through them
// components and instances): four corner radii, optional smooth corners, the box outline built from them,
// the device viewport the box is previewed in with its scroll position, and its own drawing of fills and
// borders, which puts the borders above the children when the content is clipped. Render thread only.
class BoxLayer : public LayoutLayer {
public:
    static constexpr float Smoothing = 0.6f;

    ~BoxLayer() override;
    using Layer::Dispose;
    using Layer::Draw;

    // Radii of the corners top-left, top-right, bottom-right, bottom-left, in layer units.
    const std::array<float, 4>& CornerRadius() const { return m_cornerRadius; }
    // Ignored unless there are exactly 4 values; then rebuilds the outline and redraws. Raises nothing.
    void SetCornerRadius(std::span<const float> radii);
    void SetSingleValueCornerRadius(float radius);
    // Some radius is above 0.
    bool HasCornerRadius() const;

    bool SmoothCorners() const { return HasLayerFlag(LayerFlags::SmoothCorners); }
    // Nothing when unchanged; otherwise rebuilds the outline and redraws.
    void SetSmoothCorners(bool value);

    gfx::SKPathFillType ResultPathFillType() const { return gfx::SKPathFillType::Winding; }
    // The outline (0, 0, width, height) with the corner radii; valid after Invalidate and after every size
    // change except those for initialisation, silent ones and cloning.
    const gfx::SKPath& BoxPath() const { return m_boxPath; }
    // Rebuilds the outline and drops the bounds caches. Whoever sets the size with reason Initialization
    // calls it afterwards.
    void Invalidate();

    // The device the box is previewed in, or none.
    const std::shared_ptr<Vaz::PrototypeViewport>& PrototypeViewport() const { return m_prototypeViewport; }
    void SetPrototypeViewport(std::shared_ptr<Vaz::PrototypeViewport> value) { m_prototypeViewport = std::move(value); }
    // The part of the box the viewport shows, in document space: the box itself without a viewport.
    gfx::SKRect BoundsViewport() const;
    // Scrolls the viewport's window over the box, keeping it inside; returns the distance actually
    // scrolled, negated. (0, 0) and nothing changed without a viewport or with one of size (0, 0).
    gfx::SKPoint TryScroll(float dx, float dy);

    // Fills (at opacity 1 when the box has children: the renderer fades the whole group), then the borders
    // unless the content is clipped.
    void Draw(gfx::SKCanvas& canvas, Paint& paint, IDrawingSession& session, const RenderContext& context) override;
    // Inner shadows above the children; a clipped box's borders last, above its content.
    void PostDraw(gfx::SKCanvas& canvas, Paint& paint, IDrawingSession& session, const RenderContext& context) override;

    // By the rounded outline with corner radii; a mask without radii by its outline; else by the box.
    void Clip(gfx::SKCanvas& canvas, gfx::SKClipOperation operation) override;
    void ClipBounds(gfx::SKCanvas& canvas, gfx::SKClipOperation operation) override;
    // By the box, then by the outline (any point in the box for an outline of more than 100 points).
    bool ContainsPoint(bool boxOnly, Vector2 point, float tolerance) override;
    // The outline in the parent's space; the union of the children inside boolean groups and masks, and
    // for a mask without radii.
    Ostrel::Paths::VazPathBasic ComputeCombinedPath() override;
    // The layout layer's copy, then the outline, radii and smooth corners onto a box.
    void CloneFill(Layer& target, bool keepIds, bool forInstance) override;

protected:
    explicit BoxLayer(std::weak_ptr<IDoc> document);

    void OnSizeChanged(const SizeChange& change) override;
    void Dispose(bool disposing) override;

    // Opacity of the box's own painting: the style's without children, 1 with them.
    float OwnPaintOpacity() const;

    // The box (0, 0, width, height) with the four radii, limited to fit, leased from the shared pool.
    Maths::SKRoundRectCache::Lease RoundedBox() const;

private:
    // Builds the outline from the size, radii and smooth-corner switch.
    void RebuildBoxPath();
    // The viewport window's size over this box; none without a viewport or with one of size (0, 0).
    std::optional<gfx::SKSize> ViewportWindow() const;
    // Per-side borders through a rounded rectangle of the radii, others along the outline (or, when
    // plainRect allows it and there are no radii, as a rectangle).
    void DrawBorders(IDrawingSession& session, float opacity, bool plainRect);

    std::array<float, 4> m_cornerRadius{};
    gfx::SKPath m_boxPath;
    std::shared_ptr<Vaz::PrototypeViewport> m_prototypeViewport;
};

} // namespace Ostrel::Vaz
