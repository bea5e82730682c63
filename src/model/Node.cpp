#include "model/Node.h"

#include "geometry/SkiaRectExtensions.h"
#include "gfx/PathOps.h"
#include "model/Pca.h"

namespace Ostrel::Vaz {

namespace {
// a × b: b applied first.
Maths::Matrix Multiply(const Maths::Matrix& a, const Maths::Matrix& b) {
    return Maths::Matrix(gfx::SKMatrix::Concat(a.ToSKMatrix(), b.ToSKMatrix()));
}

constexpr int MaxPointsForBorderOutline = 1000;
} // namespace

void Node::SetFlag(NodeFlags flag, bool value) { m_flags = value ? (m_flags | flag) : (m_flags & ~flag); }

bool Node::IsHitTestable() const { return HasFlag(NodeFlags::HitTestable); }

void Node::SetIsHitTestable(bool value) { SetFlag(NodeFlags::HitTestable, value); }

bool Node::ContainsPoint(bool, Vector2 point, float tolerance) {
    gfx::SKPoint local = RenderTransform().Invert().ToSKMatrix().MapPoint(point.X, point.Y);
    gfx::SKRect box = Maths::SkiaRectExtensions::Expand(gfx::SKRect(0, 0, Width(), Height()), tolerance);
    return box.left <= local.x && local.x < box.right && box.top <= local.y && local.y < box.bottom;
}

Paths::VazPathBasic Node::ComputeCombinedPath() {
    gfx::SKPath path;
    path.AddRect(gfx::SKRect(0, 0, Width(), Height()), gfx::SKPathDirection::Clockwise);
    path.Transform(OwnTransform().ToSKMatrix());
    return Ostrel::Paths::VazPathBasic(std::move(path), true, true);
}

Maths::Matrix Node::RenderTransform() const {
    if (!CacheBit(NodeFlags::RenderTransformValid)) {
        m_renderTransform = GetRenderTransform();
        SetCacheBit(NodeFlags::RenderTransformValid);
    }
    return m_renderTransform;
}

Maths::Matrix Node::GetRenderTransform() const {
    Maths::Matrix own = OwnTransform();
    if (m_parent && !HasFlag(NodeFlags::IgnoreParentTransform)) return Multiply(m_parent->RenderTransform(), own);
    return own;
}

Maths::Matrix Node::GetRenderTransformBy(const Node* ancestor) const {
    if (m_parent && m_parent != ancestor) return Multiply(m_parent->GetRenderTransformBy(ancestor), Transform());
    return Transform();
}

void Node::SetRenderTransform(const Maths::Matrix& m) {
    Maths::Matrix local = m_parent ? Multiply(m_parent->RenderTransform().Invert(), m) : m;
    if (!m_transformOverride) {
        SetTransform(local);
        return;
    }
    Maths::Matrix old = *m_transformOverride;
    m_transformOverride = local;
    SetTransform(Multiply(Multiply(local, old.Invert()), Transform()));
}

void Node::SetRenderTransformBy(const Node* ancestor, const Maths::Matrix& m) {
    if (m_parent && m_parent != ancestor)
        SetTransform(Multiply(m_parent->GetRenderTransformBy(ancestor).Invert(), m));
    else
        SetTransform(m);
}

gfx::SKRect Node::Bounds() const {
    if (!CacheBit(NodeFlags::BoundsValid)) {
        m_bounds = GetBounds();
        SetCacheBit(NodeFlags::BoundsValid);
    }
    return m_bounds;
}

gfx::SKRect Node::GetBounds() const { return RenderTransform().MapSize(Size()); }

gfx::SKRect Node::BoundsLocal() const {
    if (!CacheBit(NodeFlags::BoundsLocalValid)) {
        m_boundsLocal = GetBoundsLocal();
        SetCacheBit(NodeFlags::BoundsLocalValid);
    }
    return m_boundsLocal;
}

gfx::SKRect Node::GetBoundsLocal() const { return Transform().MapSize(Size()); }

gfx::SKRect Node::GetBoundsLocalMinMax() const { return Transform().MapSize(ApplyMinMax(false, Width(), Height())); }

gfx::SKSize Node::ApplyMinMax(bool, float width, float height) const { return {width, height}; }

Paths::VazPathBasic Node::CombinedPath() {
    if (!CacheBit(NodeFlags::CombinedPathValid) || !m_combinedPath) {
        m_combinedPath = ComputeCombinedPath();
        SetCacheBit(NodeFlags::CombinedPathValid);
    }
    return *m_combinedPath;
}

Paths::VazPathBasic Node::CombinedWithBorders() {
    if (!HasBorderOutline()) return CombinedPath();
    Ostrel::Paths::VazPathBasic combined = CombinedPath();
    if (combined.PointCount() > MaxPointsForBorderOutline) return combined;
    if (!CacheBit(NodeFlags::CombinedWithBordersValid) || !m_combinedWithBorders) {
        m_combinedWithBorders = ComputeCombinedWithBorders();
        SetCacheBit(NodeFlags::CombinedWithBordersValid);
    }
    return *m_combinedWithBorders;
}

gfx::SKPath Node::UniteOutlines(const gfx::SKPath& outline, std::span<const gfx::SKPath> borderOutlines) {
    gfx::SKPath result = outline;
    for (const gfx::SKPath& border : borderOutlines) {
        gfx::SKPath united;
        if (!gfx::Op(result, border, gfx::SKPathOp::Union, united))
            break; // keep what is built so far rather than dropping the whole outline
        result = std::move(united);
    }
    return result;
}

void Node::Dispose() {
    if (IsDisposed()) return;
    Dispose(true);
    SetFlag(NodeFlags::Disposed, true);
    m_skipRender = true;
}

void Node::OnSizeChanged(const SizeChange& change) {
    ClearNodeCaches();
    GeometryObject::OnSizeChanged(change);
}

void Node::OnParentChanged(bool) {}

bool Node::RemoveChildNode(Node&) { return false; }

Ostrel::Paths::VazPathBasic Node::InParentSpace(gfx::SKPath path, bool isClosed) const {
    path.Transform(OwnTransform().ToSKMatrix());
    return Ostrel::Paths::VazPathBasic(std::move(path), isClosed, true);
}

} // namespace Ostrel::Vaz
