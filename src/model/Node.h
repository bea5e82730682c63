#pragma once

#include <memory>
#include <optional>
#include <span>

#include "geometry/Matrix.h"
#include "geometry/VazPathBasic.h"
#include "geometry/Vector2.h"
#include "gfx/SKPath.h"
#include "gfx/SKRect.h"
#include "model/GeometryObject.h"
#include "model/NodeFlags.h"

namespace Ostrel::Vaz {

// The common base of document layers and canvas overlay nodes: the link to a parent, the flag word
// with its cache-validity bits, the cached geometry (render transform, bounds, outlines), hit testing
// and the start of disposal.
//
// Nodes live in std::shared_ptr; the parent link is non-owning (the parent's children list owns the
// node). Everything here belongs to the render thread and takes no locks.
//
// A class that overrides Dispose(bool) writes `using Node::Dispose;` to keep Dispose() visible.
class Node : public GeometryObject, public std::enable_shared_from_this<Node> {
public:
    ~Node() override = default;

    Node* Parent() const { return m_parent; }

    NodeFlags Flags() const { return m_flags; }
    bool HasFlag(NodeFlags flag) const { return (m_flags & flag) != NodeFlags::None; }
    // Sets or clears switch bits; cache bits are kept by the caches themselves.
    void SetFlag(NodeFlags flag, bool value);
    // Clears bits 7 to 15 (every cached value), keeping the switches.
    void ClearNodeCaches() { m_flags = m_flags & static_cast<NodeFlags>(0x7F); }

    // True while the node is hidden and from disposal on: the renderer skips it and its subtree.
    bool SkipRender() const { return m_skipRender; }
    void SetSkipRender(bool value) { m_skipRender = value; }

    // Stands in for Transform in the render transform, the outline and the mirroring tests of layers.
    // Plain field: whoever sets it clears the caches that depend on it.
    const std::optional<Maths::Matrix>& TransformOverride() const { return m_transformOverride; }
    void SetTransformOverride(std::optional<Maths::Matrix> value) { m_transformOverride = value; }

    virtual bool IsHitTestable() const;
    virtual void SetIsHitTestable(bool value);

    // Whether a document-space point hits the node, with a tolerance. Base: the box (0, 0, width,
    // height) grown by the tolerance, left and top edges inside, right and bottom edges outside.
    // boxOnly asks outline-testing kinds to answer by their box; the base ignores it.
    virtual bool ContainsPoint(bool boxOnly, Vector2 point, float tolerance);
    // The node's outline in its parent's space. Base: its box as one clockwise contour.
    virtual Ostrel::Paths::VazPathBasic ComputeCombinedPath();

    // Object space to the tree root's space (document space for layers). Cached.
    Maths::Matrix RenderTransform() const;
    Maths::Matrix GetRenderTransform() const;
    // Object space to the space of `ancestor`, a node on the parent chain. Ignores TransformOverride.
    Maths::Matrix GetRenderTransformBy(const Node* ancestor) const;
    // Sets Transform so that RenderTransform becomes m (moving an override along with it).
    void SetRenderTransform(const Maths::Matrix& m);
    // Sets Transform so that GetRenderTransformBy(ancestor) becomes m.
    void SetRenderTransformBy(const Node* ancestor, const Maths::Matrix& m);

    // The box of (0, 0, width, height) in document space. Cached.
    gfx::SKRect Bounds() const;
    gfx::SKRect GetBounds() const;
    // The same in the parent's space. Cached.
    gfx::SKRect BoundsLocal() const;
    gfx::SKRect GetBoundsLocal() const;
    // As GetBoundsLocal, with the size first clamped by the layer's layout limits.
    gfx::SKRect GetBoundsLocalMinMax() const;

    // ComputeCombinedPath, cached.
    Ostrel::Paths::VazPathBasic CombinedPath();
    // The outline including visible borders (styled layers); CombinedPath for every other node and for
    // outlines of more than 1000 points. Cached.
    Ostrel::Paths::VazPathBasic CombinedWithBorders();

    // Unites `outline` with each of `borderOutlines` in order. When a union fails the outline built so far
    // is kept and the remaining borders are not added.
    static gfx::SKPath UniteOutlines(const gfx::SKPath& outline, std::span<const gfx::SKPath> borderOutlines);

    bool IsDisposed() const { return HasFlag(NodeFlags::Disposed); }
    // Runs Dispose(true) once, then marks the node disposed and skipped by the renderer. Harmless twice.
    void Dispose();

    // The node's size clamped by its layout limits (its own size for a node that is not a layer).
    virtual gfx::SKSize ApplyMinMax(bool force, float width, float height) const;

protected:
    Node() = default;

    void OnSizeChanged(const SizeChange& change) override;

    // After the parent changed; silent is the node's AddSilently bit at the time.
    virtual void OnParentChanged(bool silent);
    // Releases what the node holds.
    virtual void Dispose(bool disposing) = 0;

    // Whether CombinedWithBorders differs from CombinedPath for this node (styled layers with borders).
    virtual bool HasBorderOutline() const { return false; }
    // The outline with borders of a node for which HasBorderOutline holds.
    virtual Ostrel::Paths::VazPathBasic ComputeCombinedWithBorders() { return CombinedPath(); }

    // Takes `child` out of this node's children list; false when it holds no such child or has no list.
    virtual bool RemoveChildNode(Node& child);

    void SetParentLink(Node* parent) { m_parent = parent; }
    // For containers whose children may be nodes of another kind (overlay nodes also hold layers).
    static void LinkParent(Node& child, Node* parent) { child.SetParentLink(parent); }
    static void NotifyParentChanged(Node& child, bool silent) { child.OnParentChanged(silent); }
    static bool RemoveChildOf(Node& parent, Node& child) { return parent.RemoveChildNode(child); }
    // Cache validity bits of the caches kept by this class and its subclasses.
    void SetCacheBit(NodeFlags bit) const { m_flags = m_flags | bit; }
    bool CacheBit(NodeFlags bit) const { return (m_flags & bit) != NodeFlags::None; }
    void ClearCacheBit(NodeFlags bit) const { m_flags = m_flags & ~bit; }

    Maths::Matrix OwnTransform() const { return m_transformOverride ? *m_transformOverride : Transform(); }
    // An outline in this node's space moved into its parent's space by OwnTransform.
    Ostrel::Paths::VazPathBasic InParentSpace(gfx::SKPath path, bool isClosed) const;

private:
    friend class Layer;

    Node* m_parent = nullptr;
    mutable NodeFlags m_flags = NodeFlags::None;
    bool m_skipRender = false;
    mutable gfx::SKRect m_bounds;
    mutable gfx::SKRect m_boundsLocal;
    mutable Maths::Matrix m_renderTransform;
    std::optional<Ostrel::Paths::VazPathBasic> m_combinedPath;
    std::optional<Ostrel::Paths::VazPathBasic> m_combinedWithBorders;
    std::optional<Maths::Matrix> m_transformOverride;
};

} // namespace Ostrel::Vaz
