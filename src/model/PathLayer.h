#pragma once

#include <optional>
#include <vector>

#include "geometry/VazPath.h"
#include "model/StyledLayer.h"

namespace Ostrel::Vaz {

// A styled layer whose outline is a vector path of vertices. The vertices lie in the unit square of the
// layer's box and Path().Transform() is the scale of the layer's size; every change of the vertices or the
// size sets that scale again and drops the path's caches ("rescaling"). The shape primitives derive from
// it and rebuild their vertices in UpdatePaths. Render thread only.
class PathLayer : public StyledLayer {
public:
    explicit PathLayer(std::weak_ptr<IDoc> document);
    using Layer::Dispose;

    Ostrel::Paths::VazPath& Path() { return m_path; }
    const Ostrel::Paths::VazPath& Path() const { return m_path; }

    // The radius of every vertex, in vertex order.
    std::vector<float> CornerRadius() const;
    // Vertex i takes value i for every i below both lengths; then invalidates, redraws and raises
    // "CornerRadius".
    void SetCornerRadius(std::span<const float> radii);
    // At least 3 vertices, closed, and every radius equal to the first within 1e-10.
    bool IsCanGetSingleValueCornerRadius() const;
    // The first vertex's radius; 0 without vertices.
    float GetSingleValueCornerRadius() const;
    // Every vertex gets the radius (rounded to half precision); then invalidates and redraws.
    void SetSingleValueCornerRadius(float radius);
    // The fill type of the built drawable path.
    std::optional<gfx::SKPathFillType> ResultPathFillType() const;

    // Clears the bounds caches and drops the path's drawable path and line-end visuals.
    void Invalidate();
    // Path().Transform() = the scale of the size, caches dropped.
    void RescalePath();
    // Tells a text laid along this path (the sibling directly above it) to refresh.
    void TryRefreshOverlayingText();
    // Adapts a uniform corner radius to a new size (generated avatars keep their look).
    void UpdateCornerRadius(float oldWidth, float oldHeight, float newWidth, float newHeight);
    // Rebuilds the vertices from the kind's parameters; nothing for a plain path layer.
    virtual void UpdatePaths() {}

    // Hits by the outline: large outlines (over 100 points) by the box, a transparent part of the image
    // fill's picture misses, closed outlines hit by their fill, others (lines, few points) by the outline
    // with borders within the tolerance.
    bool ContainsPoint(bool boxOnly, Vector2 point, float tolerance) override;
    // A copy of the drawable path in the parent's space.
    Ostrel::Paths::VazPathBasic ComputeCombinedPath() override;
    void Clip(gfx::SKCanvas& canvas, gfx::SKClipOperation operation) override;
    using Layer::Draw;
    // Fills along the built path, inner shadows, the borders along the vector path, then the debug views.
    void Draw(gfx::SKCanvas& canvas, Paint& paint, IDrawingSession& session, const RenderContext& context) override;
    std::shared_ptr<Layer> CloneConstruct(const std::shared_ptr<IDoc>& document) override;
    // The styled-layer copy, then the path's properties and the IsEdited bit.
    void CloneFill(Layer& target, bool keepIds, bool forInstance) override;

protected:
    void OnTransformChanged(bool moveOnly) override;
    void OnSizeChanged(const SizeChange& change) override;
    void OnParentChanged(bool silent) override;

private:
    Ostrel::Paths::VazPath m_path;
};

} // namespace Ostrel::Vaz
