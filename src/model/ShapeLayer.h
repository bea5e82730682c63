#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "model/GroupBase.h"

namespace Ostrel::Vaz::Paths {
class MultiPath;
}

namespace Ostrel::Vaz {

// The boolean shape group: its children are combined into one outline by their boolean operations and
// painted with the group's own style. The combination is cached and rebuilt lazily after any change of
// the children (Invalidate). Render thread only.
class ShapeLayer : public GroupBase {
public:
    static constexpr std::string_view DefaultName = "Shape";

    explicit ShapeLayer(std::weak_ptr<IDoc> document);
    ~ShapeLayer() override;
    using Layer::Dispose;

    LayerKind Kind() const override { return LayerKind::ShapeGroup; }

    // The children combined under the style's winding rule; made on first read after an invalidation.
    const std::shared_ptr<Paths::MultiPath>& MultiPath();
    // Drops the bounds caches, the path children's caches and the combination.
    void Invalidate();
    // The fill type of the combined path; none without one.
    std::optional<gfx::SKPathFillType> ResultPathFillType();
    // Every path child's radii, in child order.
    std::vector<float> CornerRadius() const;
    // The same values for every path child (vertex i takes value i); then invalidates, redraws and raises
    // "CornerRadius".
    void SetCornerRadius(std::span<const float> radii);

    void UpdateBounds() override;
    // Without a combination yet and with only simple children (visible, None or Union, not frames), the
    // union of their boxes; otherwise the combined outline's tight bounds, or (0, 0, 1, 1) without one.
    gfx::SKRect GetLocalChildrenBounds() override;

    using Layer::Draw;
    // The combined outline's fills, inner shadows and borders (or its line-end visuals), then the debug
    // views; nothing but those views without a combined outline.
    void Draw(gfx::SKCanvas& canvas, Paint& paint, IDrawingSession& session, const RenderContext& context) override;
    // By the box, then by the combined outline (any point inside a large outline of over 1000 points); a
    // transparent part of the image fill's picture misses.
    bool ContainsPoint(bool boxOnly, Vector2 point, float tolerance) override;
    Ostrel::Paths::VazPathBasic ComputeCombinedPath() override;
    void Clip(gfx::SKCanvas& canvas, gfx::SKClipOperation operation) override;
    void ReleaseUnmanagedResources() override;
    std::shared_ptr<Layer> CloneConstruct(const std::shared_ptr<IDoc>& document) override;

private:
    std::shared_ptr<Paths::MultiPath> m_multiPath;
};

} // namespace Ostrel::Vaz
