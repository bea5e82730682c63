#include "model/LayerExtensions.h"

#include "app/base/EnumerableExt.h"
#include "app/base/TreePositionComparer.h"
#include "geometry/SkiaRectExtensions.h"
#include "model/LayerKinds.h"
#include "model/NodeRenderingExtensions.h"

namespace Ostrel::Vaz {

AncestorSequence<Layer> LayerExtensions::GetParentGroups(const Layer& layer) {
    return AncestorSequence<Layer>(const_cast<Layer*>(&layer), [](Layer& ancestor) {
        return !LayerKinds::IsExactGroup(ancestor) && !LayerKinds::IsExactShapeGroup(ancestor);
    });
}

AncestorSequence<Layer> LayerExtensions::GetParentsUpToPage(const Layer& layer) {
    return AncestorSequence<Layer>(const_cast<Layer*>(&layer),
                                   [](Layer& ancestor) { return LayerKinds::IsExactPage(ancestor); });
}

AncestorSequence<Layer> LayerExtensions::GetParentsWithCondition(const Layer& layer,
                                                                 std::function<bool(Layer&)> predicate) {
    Layer& self = const_cast<Layer&>(layer);
    if (!predicate || !predicate(self)) return AncestorSequence<Layer>(nullptr, {});
    return AncestorSequence<Layer>(
        &self, [predicate = std::move(predicate)](Layer& ancestor) { return !predicate(ancestor); });
}

std::function<bool(Layer&)> LayerExtensions::PointCondition(const gfx::SKRect& visibleArea, float x, float y) {
    return [visibleArea, x, y](Layer& layer) {
        return !layer.HasLayerFlag(LayerFlags::Hidden) && !layer.InsideShapeGroup() &&
               NodeRenderingExtensions::IsOnScreen(layer, visibleArea) &&
               layer.ContainsPoint(false, Vector2{x, y}, PointTolerance);
    };
}

bool LayerExtensions::BoundsMeet(const Layer& layer, const gfx::SKRect& rect) {
    gfx::SKRect bounds = layer.BoundsOutlined();
    return Maths::SkiaRectExtensions::IsOverlaps(bounds, rect) || Maths::SkiaRectExtensions::IsInside(rect, bounds);
}

int LayerExtensions::CompareIndex(const std::vector<int>& a, const std::vector<int>& b) {
    return EnumerableComparer<int>::Instance().Compare(a, b);
}

int LayerExtensions::ComparePosition(const std::vector<int>& a, const std::vector<int>& b) {
    return TreePositionComparer::Instance().Compare(a, b);
}

} // namespace Ostrel::Vaz
