#include "model/TraverseExtensions.h"

#include "geometry/SkiaRectExtensions.h"
#include "model/LayerKinds.h"

namespace Ostrel::Vaz {

namespace {

using Maths::SkiaRectExtensions;

bool IsFrameOnPage(const Layer& layer) {
    const Layer* parent = layer.ParentLayer();
    return parent && LayerKinds::IsFrame(layer) && LayerKinds::IsExactPage(*parent);
}

LayerWalker::Visit VisitByRect(Layer& layer, bool framesWhole, bool deep, const gfx::SKRect& rect) {
    constexpr LayerWalker::Visit skip{false, false};
    if (layer.HasLayerFlag(LayerFlags::Hidden) || layer.HasLayerFlag(LayerFlags::Locked)) return skip;
    bool enterThrough = (deep && (LayerKinds::IsExactGroup(layer) || LayerKinds::IsExactShapeGroup(layer) ||
                                  LayerKinds::IsExactInstance(layer) || LayerKinds::IsFrame(layer))) ||
                        (LayerKinds::IsGroup(layer) && layer.HasLayerFlag(LayerFlags::SkipSelect));
    gfx::SKRect bounds = layer.BoundsOutlined();
    bool overlaps = SkiaRectExtensions::IsOverlaps(bounds, rect);
    if (framesWhole && overlaps && IsFrameOnPage(layer)) return {true, false};
    if (!overlaps && !SkiaRectExtensions::IsInside(rect, bounds)) return skip;
    if (enterThrough || IsFrameOnPage(layer)) return {false, true};
    if (!LayerKinds::IsLine(layer) || overlaps) return {true, false};
    return {LayerKinds::LineCrossesRectEdges(layer, rect), false};
}

} // namespace

LayerSequence<Layer> TraverseExtensions::TraverseNodesByRect(std::vector<std::shared_ptr<Layer>> roots,
                                                             bool framesWhole, bool deep, const gfx::SKRect& rect) {
    return LayerSequence<Layer>([roots = std::move(roots), framesWhole, deep, rect] {
        return LayerWalker(
            roots, {}, [framesWhole, deep, rect](Layer& layer) { return VisitByRect(layer, framesWhole, deep, rect); });
    });
}

} // namespace Ostrel::Vaz
