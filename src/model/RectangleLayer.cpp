#include "model/RectangleLayer.h"

#include "geometry/VazPathFactory.h"
#include "platform/base/Exceptions.h"
#include "style/VazFill.h"
#include "style/VazPattern.h"
#include "style/VazStyle.h"

namespace Ostrel::Vaz {

RectangleLayer::RectangleLayer(std::weak_ptr<IDoc> document) : PathLayer(std::move(document)) { SetName("Rectangle"); }

RectangleLayer::RectangleLayer(std::weak_ptr<IDoc> document, gfx::SKSize size, std::shared_ptr<ICachedImage> image)
    : PathLayer(std::move(document)) {
    SetName("Image");
    SetSize(size);
    auto fill = std::make_shared<VazFill>();
    fill->SetFillType(FillType::Pattern);
    fill->Pattern().SetImage(std::move(image));
    Style().AddFill(std::move(fill));
    UpdatePaths();
}

void RectangleLayer::SetRectangleCornerRadius(std::span<const float> radii) {
    if (radii.size() > Path().Vertexes().size())
        throw ArgumentOutOfRangeException("value");
    Path().SetCornerRadius(radii);
}

RectangleLayer::Drawing RectangleLayer::ChooseDrawing() const {
    const auto& vertices = Path().Vertexes();
    if (HasLayerFlag(LayerFlags::IsEdited) || vertices.size() != 4)
        return Drawing::Path;
    if (Style().HasIndividualThickness())
        return Drawing::RoundRect;
    float sum = 0;
    for (const auto& v : vertices)
        sum += v.CornerRadius();
    if (sum == 0)
        return Drawing::PlainRect;
    return SmoothCorners() ? Drawing::Path : Drawing::RoundRect;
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
