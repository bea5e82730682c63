#include "model/BoxLayer.h"

#include <algorithm>
#include <cmath>

#include "geometry/RoundedRectangleBuilder.h"
#include "geometry/SKRoundRectCache.h"
#include "geometry/SmoothRoundedRectangleBuilder.h"
#include "gfx/SKCanvas.h"
#include "model/IDrawingSession.h"
#include "model/ILayersCollection.h"
#include "model/MultiPath.h"
#include "model/PrototypeViewport.h"
#include "model/RenderConfig.h"
#include "style/VazStyle.h"

namespace Ostrel::Vaz {

BoxLayer::BoxLayer(std::weak_ptr<IDoc> document) : LayoutLayer(std::move(document), true) {}

BoxLayer::~BoxLayer() = default;

void BoxLayer::SetCornerRadius(std::span<const float> radii) {
    if (radii.size() != m_cornerRadius.size()) return;
    std::copy(radii.begin(), radii.end(), m_cornerRadius.begin());
    Invalidate();
    SetDirty();
    if (!InsideInstance()) OnLayerChanged(6);
}

void BoxLayer::SetSingleValueCornerRadius(float radius) {
    m_cornerRadius.fill(radius);
    Invalidate();
    SetDirty();
    OnLayerChanged(6);
}

bool BoxLayer::HasCornerRadius() const {
    return std::any_of(m_cornerRadius.begin(), m_cornerRadius.end(), [](float r) { return r > 0; });
}

void BoxLayer::SetSmoothCorners(bool value) {
    if (value == SmoothCorners()) return;
    SetLayerFlag(LayerFlags::SmoothCorners, value);
    Invalidate();
    SetDirty();
    OnLayerChanged(6);
}

void BoxLayer::Invalidate() {
    RebuildBoxPath();
    ClearBoundsCache();
}

void BoxLayer::RebuildBoxPath() {
    if (SmoothCorners())
        Ostrel::Paths::SmoothRoundedRectangleBuilder::Build(m_boxPath, m_cornerRadius, Width(), Height(), Smoothing);
    else
        Ostrel::Paths::RoundedRectangleBuilder::Build(m_boxPath, m_cornerRadius, Width(), Height());
}

std::optional<gfx::SKSize> BoxLayer::ViewportWindow() const {
    if (!m_prototypeViewport || m_prototypeViewport->Size.IsEmpty()) return std::nullopt;
    gfx::SKSize size = m_prototypeViewport->Size;
    // A box as wide as the device is tall is the device turned on its side.
    if (std::fabs(Width() - size.height) < 0.1f) return gfx::SKSize(size.height, size.width);
    return size;
}

gfx::SKRect BoxLayer::BoundsViewport() const {
    gfx::SKRect b = Bounds();
    gfx::SKPoint offset = m_prototypeViewport ? m_prototypeViewport->ScrollOffset : gfx::SKPoint();
    gfx::SKRect result = gfx::SKRect::Create(b.left + offset.x, b.top + offset.y, b.Width(), b.Height());
    if (std::optional<gfx::SKSize> window = ViewportWindow()) {
        result.right = result.left + window->width;
        result.bottom = result.top + window->height;
    }
    return result;
}

gfx::SKPoint BoxLayer::TryScroll(float dx, float dy) {
    std::optional<gfx::SKSize> window = ViewportWindow();
    if (!window) return {0, 0};
    gfx::SKPoint old = m_prototypeViewport->ScrollOffset;
    gfx::SKPoint o{old.x + dx, old.y + dy};
    if (o.x < 0) o.x = 0;
    if (o.y < 0) o.y = 0;
    gfx::SKRect b = Bounds();
    float mx = b.Width() - window->width;
    float my = b.Height() - window->height;
    if (o.x > mx && mx >= 0) o.x = mx;
    if (o.y > my && my >= 0) o.y = my;
    // A box smaller than the window does not scroll along that axis.
    if (my < 0) o.y = 0;
    if (mx < 0) o.x = 0;
    m_prototypeViewport->ScrollOffset = o;
    return {old.x - o.x, old.y - o.y};
}

float BoxLayer::OwnPaintOpacity() const { return Layers().Count() == 0 ? Style().Opacity() : 1.0f; }

Maths::SKRoundRectCache::Lease BoxLayer::RoundedBox() const {
    return Maths::SKRoundRectCache::Rent(gfx::SKRect(0, 0, Width(), Height()), m_cornerRadius[0], m_cornerRadius[1],
                                         m_cornerRadius[2], m_cornerRadius[3]);
}

void BoxLayer::Draw(gfx::SKCanvas& canvas, Paint& paint, IDrawingSession& session, const RenderContext& context) {
    const VazStyle& style = Style();
    float opacity = OwnPaintOpacity();
    float w = Width();
    float h = Height();
    if (!HasCornerRadius()) {
        session.DrawRectFills(style, gfx::SKRect(0, 0, w, h), w, h, opacity);
    } else if (SmoothCorners()) {
        session.DrawPathFills(m_boxPath, style, w, h, opacity);
    } else {
        const auto roundRect = RoundedBox();
        session.DrawRectFills(*roundRect, style, w, h, opacity);
    }
    if (!HasLayerFlag(LayerFlags::ClipContent) && !style.Borders().empty()) DrawBorders(session, opacity, true);
    Layer::Draw(canvas, paint, session, context);
}

void BoxLayer::PostDraw(gfx::SKCanvas& canvas, Paint& paint, IDrawingSession& session, const RenderContext& context) {
    session.DrawInnerShadows(*this, canvas, paint, context);
    if (HasLayerFlag(LayerFlags::ClipContent) && !Style().Borders().empty())
        DrawBorders(session, OwnPaintOpacity(), false);
}

void BoxLayer::DrawBorders(IDrawingSession& session, float opacity, bool plainRect) {
    const VazStyle& style = Style();
    float w = Width();
    float h = Height();
    if (style.HasIndividualThickness()) {
        // Per-side borders are drawn on a rounded rectangle even when every radius is 0.
        const auto roundRect = RoundedBox();
        session.DrawRectBorders(*roundRect, style, w, h, opacity);
    } else if (plainRect && !HasCornerRadius()) {
        session.DrawRectBorders(style, gfx::SKRect(0, 0, w, h), w, h, opacity);
    } else {
        session.DrawPathBorders(m_boxPath, style, opacity, w, h);
    }
}

void BoxLayer::Clip(gfx::SKCanvas& canvas, gfx::SKClipOperation operation) {
    if (HasCornerRadius()) {
        canvas.ClipPath(m_boxPath, operation, RenderConfig::IsClipAntialiasEnabled());
    } else if (IsMask()) {
        // The combined outline lies in the parent's space.
        canvas.Concat(Transform().Invert().ToSKMatrix());
        canvas.ClipPath(CombinedPath().SkPath(), operation, RenderConfig::IsClipAntialiasEnabled());
        canvas.Concat(Transform().ToSKMatrix());
    } else {
        Layer::Clip(canvas, operation);
    }
}

void BoxLayer::ClipBounds(gfx::SKCanvas& canvas, gfx::SKClipOperation operation) { BoxLayer::Clip(canvas, operation); }

bool BoxLayer::ContainsPoint(bool boxOnly, Vector2 point, float tolerance) {
    if (!LayoutLayer::ContainsPoint(boxOnly, point, tolerance)) return false;
    Layer* parent = ParentLayer();
    if (!parent) return false;
    Ostrel::Paths::VazPathBasic combined = CombinedPath();
    int n = combined.PointCount();
    if (n >= 101 || n == 0) return true; // large or missing outlines are hit by the box
    gfx::SKPoint local = parent->RenderTransform().Invert().ToSKMatrix().MapPoint(point.X, point.Y);
    return combined.SkPath().Contains(local.x, local.y);
}

Ostrel::Paths::VazPathBasic BoxLayer::ComputeCombinedPath() {
    if (InsideShapeGroup() || InsideMask() || (IsMask() && !HasCornerRadius())) return ChildrenUnionInParentSpace();
    if (Transform().IsIdentity() && !IsFlippedHorizontal() && !IsFlippedVertical() && !TransformOverride())
        return Ostrel::Paths::VazPathBasic(m_boxPath, true, false);
    return InParentSpace(m_boxPath, true);
}

void BoxLayer::CloneFill(Layer& target, bool keepIds, bool forInstance) {
    LayoutLayer::CloneFill(target, keepIds, forInstance);
    auto* box = dynamic_cast<BoxLayer*>(&target);
    if (!box) return;
    box->m_boxPath.Reset();
    box->m_boxPath.AddPath(m_boxPath);
    box->m_cornerRadius = m_cornerRadius;
    box->SetSmoothCorners(SmoothCorners());
}

void BoxLayer::OnSizeChanged(const SizeChange& change) {
    LayoutLayer::OnSizeChanged(change);
    if (HasAny(change.Reason, ResizeReasons::Initialization | ResizeReasons::Silent | ResizeReasons::CloneFill)) return;
    // Only the box's own caches depend on its size: the children's boxes follow its transform, not its
    // size, so a resize (every auto-layout pass resizes the frames on the changed chain) leaves the
    // subtree's caches alone.
    RebuildBoxPath();
    ClearNodeCaches();
}

void BoxLayer::Dispose(bool disposing) {
    m_boxPath.Reset();
    LayoutLayer::Dispose(disposing);
}

} // namespace Ostrel::Vaz
