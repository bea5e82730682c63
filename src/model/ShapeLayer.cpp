#include "model/ShapeLayer.h"

#include <optional>

#include "gfx/SKCanvas.h"
#include "model/DefaultNodeNames.h"
#include "model/IDrawingSession.h"
#include "model/ILayersCollection.h"
#include "model/LayerKinds.h"
#include "model/MultiPath.h"
#include "model/PathLayer.h"
#include "model/RenderConfig.h"
#include "style/VazStyle.h"

namespace Ostrel::Vaz {

ShapeLayer::ShapeLayer(std::weak_ptr<IDoc> document) : GroupBase(std::move(document)) {
    SetName(DefaultNodeNames::Shape());
}

ShapeLayer::~ShapeLayer() = default;

const std::shared_ptr<Paths::MultiPath>& ShapeLayer::MultiPath() {
    if (!m_multiPath) {
        std::vector<std::shared_ptr<Layer>> children;
        for (const auto& child : Layers()) children.push_back(child);
        m_multiPath = std::make_shared<Paths::MultiPath>(std::move(children), Style().WindingRule(), StylePtr());
    }
    return m_multiPath;
}

void ShapeLayer::Invalidate() {
    ClearBoundsCache();
    for (const auto& child : Layers())
        if (auto* path = dynamic_cast<PathLayer*>(child.get())) path->Invalidate();
    m_multiPath.reset();
}

std::optional<gfx::SKPathFillType> ShapeLayer::ResultPathFillType() {
    const auto& combined = MultiPath()->Combined();
    if (!combined) return std::nullopt;
    return combined->SkPath().FillType();
}

std::vector<float> ShapeLayer::CornerRadius() const {
    std::vector<float> radii;
    for (const auto& child : Layers())
        if (auto* path = dynamic_cast<PathLayer*>(child.get()))
            for (float r : path->CornerRadius()) radii.push_back(r);
    return radii;
}

void ShapeLayer::SetCornerRadius(std::span<const float> radii) {
    for (const auto& child : Layers())
        if (auto* path = dynamic_cast<PathLayer*>(child.get())) path->Path().SetCornerRadius(radii);
    Invalidate();
    SetDirty();
    OnLayerChanged(6);
    RaisePropertyChanged(PropertyChangedEventArgs("CornerRadius"));
}

void ShapeLayer::UpdateBounds() {
    GroupBase::UpdateBounds();
    Invalidate();
}

gfx::SKRect ShapeLayer::GetLocalChildrenBounds() {
    if (!m_multiPath && Layers().Count() > 0) {
        bool simple = true;
        for (const auto& child : Layers()) {
            BoolOp op = child ? child->BooleanOperation() : BoolOp::None;
            if (!child || child->HasLayerFlag(LayerFlags::Hidden) || (op != BoolOp::None && op != BoolOp::Union) ||
                LayerKinds::IsFrame(*child)) {
                simple = false;
                break;
            }
        }
        if (simple) return GroupBase::GetLocalChildrenBounds();
    }
    const auto& combined = MultiPath()->Combined();
    if (!combined) return gfx::SKRect(0, 0, 1, 1);
    return combined->TightBounds();
}

bool ShapeLayer::ContainsPoint(bool boxOnly, Vector2 point, float tolerance) {
    if (!GroupBase::ContainsPoint(boxOnly, point, tolerance)) return false;
    Ostrel::Paths::VazPathBasic combined = CombinedPath();
    int n = combined.PointCount();
    if (n > 1000) return true;
    if (MissesImageHitMask(point)) return false;
    gfx::SKPoint local{point.X, point.Y};
    if (Layer* parent = ParentLayer())
        local = parent->RenderTransform().Invert().ToSKMatrix().MapPoint(point.X, point.Y);
    if (n > 100 && combined.IsClosed()) return combined.SkPath().Contains(local.x, local.y);
    return OutlineWithBordersNear(local, tolerance);
}

void ShapeLayer::Draw(gfx::SKCanvas& canvas, Paint& paint, IDrawingSession& session, const RenderContext& context) {
    const std::shared_ptr<Paths::MultiPath> multiPath = MultiPath();
    if (const auto& combined = multiPath->Combined()) {
        const VazStyle& style = Style();
        session.DrawPathFills(combined->SkPath(), style, Width(), Height(), style.Opacity());
        session.DrawInnerShadows(*this, canvas, paint, context);
        session.DrawMultiPathBorders(*multiPath, style, false, Width(), Height());
        DrawImageHitMaskView(canvas, paint);
    }
    Layer::Draw(canvas, paint, context);
}

Ostrel::Paths::VazPathBasic ShapeLayer::ComputeCombinedPath() {
    const auto& combined = MultiPath()->Combined();
    if (!combined) return Ostrel::Paths::VazPathBasic::Empty();
    return InParentSpace(combined->SkPath(), combined->IsClosed());
}

void ShapeLayer::Clip(gfx::SKCanvas& canvas, gfx::SKClipOperation operation) {
    const auto& combined = MultiPath()->Combined();
    if (combined) canvas.ClipPath(combined->SkPath(), operation, RenderConfig::IsClipAntialiasEnabled());
}

void ShapeLayer::ReleaseUnmanagedResources() {
    m_multiPath.reset();
    GroupBase::ReleaseUnmanagedResources();
}

std::shared_ptr<Layer> ShapeLayer::CloneConstruct(const std::shared_ptr<IDoc>& document) {
    return std::make_shared<ShapeLayer>(document);
}

} // namespace Ostrel::Vaz
