#include "model/GroupLayer.h"

#include <typeinfo>

#include "gfx/SKCanvas.h"
#include "model/DefaultNodeNames.h"
#include "model/IDrawingSession.h"
#include "model/ILayersCollection.h"
#include "model/RenderConfig.h"

namespace Ostrel::Vaz {

GroupLayer::GroupLayer(std::weak_ptr<IDoc> document) : GroupBase(std::move(document)) {
    SetName(DefaultNodeNames::Group());
}

void GroupLayer::PostDraw(gfx::SKCanvas& canvas, Paint& paint, IDrawingSession& session, const RenderContext& context) {
    session.DrawInnerShadows(*this, canvas, paint, context);
}

bool GroupLayer::IsExactly(const Layer& layer) { return typeid(layer) == typeid(GroupLayer); }

bool GroupLayer::ContainsPoint(bool boxOnly, Vector2 point, float tolerance) {
    if (boxOnly || NodesCount() > 100) return GroupBase::ContainsPoint(boxOnly, point, tolerance);
    for (int i = 0; i < Layers().Count(); ++i) {
        const std::shared_ptr<Layer> child = Layers().At(i);
        if (!child) continue;
        if (child->ContainsPoint(boxOnly, point, tolerance)) return true;
        if (child->IsMask()) return false;
    }
    return false;
}

void GroupLayer::Clip(gfx::SKCanvas& canvas, gfx::SKClipOperation operation) {
    canvas.Concat(Transform().Invert().ToSKMatrix());
    canvas.ClipPath(CombinedPath().SkPath(), operation, RenderConfig::IsClipAntialiasEnabled());
    canvas.Concat(Transform().ToSKMatrix());
}

std::shared_ptr<Layer> GroupLayer::CloneConstruct(const std::shared_ptr<IDoc>& document) {
    return std::make_shared<GroupLayer>(document);
}

void GroupLayer::CloneFill(Layer& target, bool keepIds, bool forInstance) {
    if (IsExactly(target)) target.SetLayerFlag(LayerFlags::SkipSelect, HasLayerFlag(LayerFlags::SkipSelect));
    GroupBase::CloneFill(target, keepIds, forInstance);
}

} // namespace Ostrel::Vaz
