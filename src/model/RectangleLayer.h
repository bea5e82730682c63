#pragma once

#include <memory>
#include <span>
#include <vector>

#include "model/PathLayer.h"
#include "style/Forward.h"

namespace Ostrel::Vaz {

// A rectangle primitive: four vertices in the corners of the box, each with its own corner radius,
// optionally with smooth corners. Also the layer of an inserted image (a pattern fill of the image).
class RectangleLayer : public PathLayer {
public:
    // How the rectangle is drawn: the general path, a plain rectangle or a rounded rectangle.
    enum class Drawing : std::uint8_t { Path, PlainRect, RoundRect };

    explicit RectangleLayer(std::weak_ptr<IDoc> document);
    // An image rectangle of the given size: named "Image", with one visible pattern fill showing image.
    RectangleLayer(std::weak_ptr<IDoc> document, gfx::SKSize size, std::shared_ptr<ICachedImage> image);
    using Layer::Dispose;

    bool SmoothCorners() const { return Path().SmoothCorners(); }
    // Stores only; the caller invalidates.
    void SetSmoothCorners(bool value) { Path().SetSmoothCorners(value); }

    // The corner-radius editors' access: the radius of every vertex, and a write of radius i to vertex i
    // that neither invalidates nor notifies. ArgumentOutOfRangeException when there are more values than
    // vertices (nothing changed).
    std::vector<float> RectangleCornerRadius() const { return CornerRadius(); }
    void SetRectangleCornerRadius(std::span<const float> radii);

    // Unedited four-vertex rectangles draw through rectangle primitives: plain without radii, rounded
    // with radii (or per-side borders) unless smooth corners need the path.
    Drawing ChooseDrawing() const;
    using PathLayer::Draw;
    // Through the chosen drawing; the rectangle primitives skip the base debug outlines.
    void Draw(gfx::SKCanvas& canvas, Paint& paint, IDrawingSession& session, const RenderContext& context) override;

    // (0,0), (1,0), (1,1), (0,1), closed, radii 0.
    void UpdatePaths() override;
    std::shared_ptr<Layer> CloneConstruct(const std::shared_ptr<IDoc>& document) override;
};

} // namespace Ostrel::Vaz
