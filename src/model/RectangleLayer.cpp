#include "model/RectangleLayer.h"

#include "geometry/SKRoundRectCache.h"
#include "geometry/VazPathFactory.h"
#include "model/DefaultNodeNames.h"
#include "model/IDrawingSession.h"
#include "platform/base/Exceptions.h"
#include "style/VazFill.h"
#include "style/VazPattern.h"
#include "style/VazStyle.h"

namespace Ostrel::Vaz {

RectangleLayer::RectangleLayer(std::weak_ptr<IDoc> document) : PathLayer(std::move(document)) {
    SetName(DefaultNodeNames::Rectangle());
}

RectangleLayer::RectangleLayer(std::weak_ptr<IDoc> document, gfx::SKSize size, std::shared_ptr<ICachedImage> image)
    : PathLayer(std::move(document)) {
    SetName(DefaultNodeNames::Image());
    SetSize(size);
    auto fill = std::make_shared<VazFill>();
    fill->SetFillType(FillType::Pattern);
    fill->Pattern().SetImage(std::move(image));
    Style().AddFill(std::move(fill));
    UpdatePaths();
}

void RectangleLayer::SetRectangleCornerRadius(std::span<const float> radii) {
    if (radii.size() > Path().Vertexes().size()) throw ArgumentOutOfRangeException("value");
    Path().SetCornerRadius(radii);
}

RectangleLayer::Drawing RectangleLayer::ChooseDrawing() const {
    const auto& vertices = Path().Vertexes();
    if (HasLayerFlag(LayerFlags::IsEdited) || vertices.size() != 4) return Drawing::Path;
    if (Style().HasIndividualThickness()) return Drawing::RoundRect;
    float sum = 0;
    for (const auto& v : vertices) sum += v.CornerRadius();
    if (sum == 0) return Drawing::PlainRect;
    return SmoothCorners() ? Drawing::Path : Drawing::RoundRect;
}

void RectangleLayer::Draw(gfx::SKCanvas& canvas, Paint& paint, IDrawingSession& session, const RenderContext& context) {
    const Drawing drawing = ChooseDrawing();
    if (drawing == Drawing::Path) {
        PathLayer::Draw(canvas, paint, session, context);
        return;
    }
    const VazStyle& style = Style();
    const float width = Width(), height = Height(), opacity = style.Opacity();
    const gfx::SKRect rect(0, 0, width, height);
    if (drawing == Drawing::PlainRect) {
        session.DrawRectFills(style, rect, width, height, opacity);
        session.DrawInnerShadows(*this, canvas, paint, context);
        session.DrawRectBorders(style, rect, width, height, opacity);
    } else {
        const auto& vertices = Path().Vertexes();
        const auto roundRect =
            Maths::SKRoundRectCache::Rent(rect, vertices[0].CornerRadius(), vertices[1].CornerRadius(),
                                          vertices[2].CornerRadius(), vertices[3].CornerRadius());
        session.DrawRectFills(*roundRect, style, width, height, opacity);
        session.DrawInnerShadows(*this, canvas, paint, context);
        session.DrawRectBorders(*roundRect, style, width, height, opacity);
    }
    DrawImageHitMaskView(canvas, paint);
}

void RectangleLayer::UpdatePaths() {
    Ostrel::Paths::VazPathFactory::CreateRectangle(Path());
    RescalePath();
    Invalidate();
}

std::shared_ptr<Layer> RectangleLayer::CloneConstruct(const std::shared_ptr<IDoc>& document) {
    return std::make_shared<RectangleLayer>(document);
}

} // namespace Ostrel::Vaz
