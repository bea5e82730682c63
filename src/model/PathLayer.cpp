#include "model/PathLayer.h"

#include <cmath>

#include "geometry/MathCore.h"
#include "gfx/SKCanvas.h"
#include "gfx/SKRectI.h"
#include "model/DefaultNodeNames.h"
#include "model/IDrawingSession.h"
#include "model/ILayerInfo.h"
#include "model/ILayersCollection.h"
#include "model/Pca.h"
#include "model/RenderConfig.h"
#include "style/VazStyle.h"

namespace Ostrel::Vaz {

namespace {
bool IsIdentity(const Maths::Matrix& m) {
    const Maths::Matrix& i = Maths::Matrix::Identity();
    return m.ScaleX() == i.ScaleX() && m.SkewX() == i.SkewX() && m.TransX() == i.TransX() && m.SkewY() == i.SkewY() &&
           m.ScaleY() == i.ScaleY() && m.TransY() == i.TransY();
}
} // namespace

PathLayer::PathLayer(std::weak_ptr<IDoc> document) : StyledLayer(std::move(document), false) {
    SetName(DefaultNodeNames::Path());
    m_path.SetStyle(&Style());
}

std::vector<float> PathLayer::CornerRadius() const {
    std::vector<float> radii;
    radii.reserve(m_path.Vertexes().size());
    for (const auto& v : m_path.Vertexes()) radii.push_back(v.CornerRadius());
    return radii;
}

void PathLayer::SetCornerRadius(std::span<const float> radii) {
    m_path.SetCornerRadius(radii);
    Invalidate();
    SetDirty();
    if (!InsideInstance()) OnLayerChanged(6);
    RaisePropertyChanged(Pca::CornerRadius());
}

bool PathLayer::IsCanGetSingleValueCornerRadius() const {
    const auto& vertices = m_path.Vertexes();
    if (vertices.size() < 3 || !m_path.IsClosed()) return false;
    float first = vertices[0].CornerRadius();
    for (const auto& v : vertices) {
        if (std::fabs(static_cast<double>(v.CornerRadius()) - first) >= 1e-10) return false;
    }
    return true;
}

float PathLayer::GetSingleValueCornerRadius() const {
    return m_path.Vertexes().empty() ? 0.0f : m_path.Vertexes()[0].CornerRadius();
}

void PathLayer::SetSingleValueCornerRadius(float radius) {
    for (auto& v : m_path.Vertexes()) v = v.WithCornerRadius(radius);
    Invalidate();
    SetDirty();
    OnLayerChanged(6);
}

std::optional<gfx::SKPathFillType> PathLayer::ResultPathFillType() const { return m_path.SkPath()->FillType(); }

void PathLayer::Invalidate() {
    ClearBoundsCache();
    m_path.ClearCache();
}

void PathLayer::RescalePath() {
    m_path.SetTransform(Maths::Matrix(Width(), 0, 0, 0, Height(), 0));
    m_path.ClearCache();
}

void PathLayer::TryRefreshOverlayingText() {
    Layer* parent = ParentLayer();
    if (!parent) return;
    int next = Index() + 1;
    if (next >= parent->Layers().Count()) return;
    if (auto* styled = dynamic_cast<StyledLayer*>(parent->Layers().At(next).get())) styled->OnPathBelowChanged();
}

void PathLayer::UpdateCornerRadius(float oldWidth, float oldHeight, float newWidth, float newHeight) {
    std::vector<float> radii = CornerRadius();
    if (radii.empty()) return;
    float first = radii[0];
    for (float r : radii) {
        if (std::fabs(static_cast<double>(r) - first) >= 1e-10) return;
    }
    float oldHalf = Maths::MathCore::IeeeMin(oldWidth * 0.5f, oldHeight * 0.5f);
    float newHalf = Maths::MathCore::IeeeMin(newWidth * 0.5f, newHeight * 0.5f);
    float r = Maths::MathCore::IeeeMin(oldHalf, first);
    float radius = r / oldHalf * newHalf;
    const float four[4] = {radius, radius, radius, radius};
    SetCornerRadius(four);
}

void PathLayer::OnTransformChanged(bool moveOnly) {
    StyledLayer::OnTransformChanged(moveOnly);
    TryRefreshOverlayingText();
}

void PathLayer::OnParentChanged(bool silent) {
    StyledLayer::OnParentChanged(silent);
    TryRefreshOverlayingText();
}

void PathLayer::OnSizeChanged(const SizeChange& change) {
    StyledLayer::OnSizeChanged(change);
    TryRefreshOverlayingText();
    if (HasAny(change.Reason, ResizeReasons::Initialization | ResizeReasons::Silent | ResizeReasons::CloneFill)) return;
    RescalePath();
    Invalidate();
    if (Info() && Info()->IsAvatarInfo() && !HasAny(change.Reason, ResizeReasons::Scale))
        UpdateCornerRadius(change.OldSize.width, change.OldSize.height, change.NewSize.width, change.NewSize.height);
}

bool PathLayer::ContainsPoint(bool boxOnly, Vector2 point, float tolerance) {
    if (!StyledLayer::ContainsPoint(boxOnly, point, tolerance)) return false;
    Layer* parent = ParentLayer();
    if (!parent) return false;
    Ostrel::Paths::VazPathBasic combined = CombinedPath();
    int n = combined.PointCount();
    if (n > 100) return true; // large paths are hit by their box
    if (MissesImageHitMask(point)) return false;
    gfx::SKPoint local = parent->RenderTransform().Invert().ToSKMatrix().MapPoint(point.X, point.Y);
    if (n > 10 && combined.IsClosed()) return combined.SkPath().Contains(local.x, local.y);
    return OutlineWithBordersNear(local, tolerance);
}

Ostrel::Paths::VazPathBasic PathLayer::ComputeCombinedPath() {
    gfx::SKPath path = *m_path.SkPath();
    Maths::Matrix own = OwnTransform();
    if (!IsIdentity(own) || IsFlippedHorizontal() || IsFlippedVertical()) path.Transform(own.ToSKMatrix());
    Ostrel::Paths::VazPathBasic copy(m_path, false);
    return Ostrel::Paths::VazPathBasic(std::move(path), copy.IsClosed(), true);
}

void PathLayer::Clip(gfx::SKCanvas& canvas, gfx::SKClipOperation operation) {
    canvas.ClipPath(*m_path.SkPath(), operation, RenderConfig::IsClipAntialiasEnabled());
}

void PathLayer::Draw(gfx::SKCanvas& canvas, Paint& paint, IDrawingSession& session, const RenderContext& context) {
    const VazStyle& style = Style();
    session.DrawPathFills(*m_path.SkPath(), style, Width(), Height(), style.Opacity());
    session.DrawInnerShadows(*this, canvas, paint, context);
    session.DrawVazPathBorders(m_path, style, style.Opacity(), Width(), Height());
    DrawImageHitMaskView(canvas, paint);
    Layer::Draw(canvas, paint, context);
}

std::shared_ptr<Layer> PathLayer::CloneConstruct(const std::shared_ptr<IDoc>& document) {
    return std::make_shared<PathLayer>(document);
}

void PathLayer::CloneFill(Layer& target, bool keepIds, bool forInstance) {
    StyledLayer::CloneFill(target, keepIds, forInstance);
    auto* path = dynamic_cast<PathLayer*>(&target);
    if (!path) return;
    path->Path().ApplyPropertiesFrom(m_path);
    path->SetLayerFlag(LayerFlags::IsEdited, HasLayerFlag(LayerFlags::IsEdited));
}

} // namespace Ostrel::Vaz
