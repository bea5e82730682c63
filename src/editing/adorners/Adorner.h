#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "geometry/Matrix.h"
#include "gfx/Forward.h"
#include "gfx/SKRect.h"
#include "model/Forward.h"
#include "model/Node.h"
#include "mvvm/Forward.h"
#include "platform/base/Event.h"
#include "render/Forward.h"

namespace Ostrel::Adorners {

// An overlay node: something the editor draws over the document without being part of it (handles,
// grids, rulers, guides, tips, previews). Overlay nodes form one tree per document under an AdornersRoot
// and share the layer tree's bases, so an adorner has a transform, a size, a parent and cached bounds;
// its children may be adorners or layers, in drawing order.
//
// A hidden adorner is neither drawn nor hit-tested, and neither is anything below it. Every adorner
// starts visible and hit-testable. The tree belongs to the document's render thread.
class Adorner : public Vaz::Node {
public:
    // hasChildren: the adorner gets a list of its own; otherwise it shares the empty list that refuses
    // every change (NotSupportedException), and stays a leaf.
    Adorner(std::weak_ptr<Vaz::IDoc> owner, bool hasChildren);
    ~Adorner() override;
    using Node::Dispose;

    // A plain flag: setting it asks for no redraw (callers do that).
    bool IsVisible() const { return m_isVisible; }
    void SetIsVisible(bool value) { m_isVisible = value; }
    // Stacking level among the root's children.
    std::uint8_t ZLevel() const { return m_zLevel; }
    void SetZLevel(std::uint8_t value) { m_zLevel = value; }
    // The document the adorner belongs to; null once it is gone.
    std::shared_ptr<Vaz::IDoc> Owner() const { return m_owner.lock(); }
    Vaz::INodesCollection& Children() const { return *m_children; }

    // Child indices from the top of the overlay tree: the parent adorner's path plus this node's index;
    // [0] for the root and for an adorner whose parent is not an adorner. Cached.
    const std::vector<int>& TreePosition() const;

    // Draws the adorner in its own space; the canvas already carries ProjectedRenderTransform. Base: nothing.
    virtual void Draw(gfx::SKCanvas& canvas, Vaz::Paint& paint, const Rendering::ViewPort& viewPort);
    // The geometry form: the overlay Draw with the owner's canvas view port (when it has one), then the
    // debug outline.
    void Draw(gfx::SKCanvas& canvas, Vaz::Paint& paint, const Vaz::RenderContext& context) override;

    // A matrix P that maps the adorner's drawing space before its render transform, for adorners that
    // keep a constant size on screen. Base: none.
    virtual std::optional<Maths::Matrix> ProjectionTransformOverride(const Rendering::ViewPort& viewPort) const;
    // RenderTransform, after ProjectionTransformOverride when there is one (R ∘ P). The first form asks
    // with the owner's canvas view port and is RenderTransform alone when there is none.
    Maths::Matrix ProjectedRenderTransform() const;
    Maths::Matrix ProjectedRenderTransform(const Rendering::ViewPort& viewPort) const;

    // Whether the document point lies in the box (0, 0, width, height) grown by tolerance, in the space of
    // ProjectedRenderTransform; left and top edges inside, right and bottom outside. boxOnly is ignored.
    // False when that transform cannot be inverted.
    bool ContainsPoint(bool boxOnly, Vector2 point, float tolerance) override;

    // Drawn on every frame (AlwaysOnScreen), or its bounds meet the area, edges included.
    bool IsOnScreen(const gfx::SKRect& visibleArea) const;

    // Clears the cached values of this adorner and of everything below it.
    void ClearBoundsCache();
    // Asks for a redraw of the canvas (level 2) when the adorner is on screen and the document is not
    // loading. Subclasses call it after every visible change.
    void OnAdornerChanged();

    // The shadow under floating labels: 0x44000000, blur 2 × 2, no offset. Made once, shared.
    static const std::shared_ptr<gfx::SKImageFilter>& LabelShadow();

protected:
    void OnTransformChanged(bool moveOnly) override;
    // Children keep their cached bounds for Initialization, Silent and CloneFill changes.
    void OnSizeChanged(const Vaz::SizeChange& change) override;
    // A new parent changes the render transform: the cached values of the subtree are dropped.
    void OnParentChanged(bool silent) override;
    // Stops listening to the children; when disposing, disposes them in index order and empties the list.
    void Dispose(bool disposing) override;
    bool RemoveChildNode(Vaz::Node& child) override;

    // After a change of the children that was not quiet: cached bounds and every descendant's tree
    // position are dropped, since an insertion shifts the siblings' paths.
    virtual void OnChildrenChanged();

private:
    void OnNodesCollectionChanged(const NotifyCollectionChangedEventArgs& change);
    // Links a child: moves it from its old parent and, when it was moved or asked for it, keeps its world
    // transform.
    void UpdateNewChildLayer(Vaz::Node& child);
    void DetachChild(Vaz::Node& child);
    void UnlinkChildren();
    std::shared_ptr<Rendering::ViewPort> OwnerViewPort() const;

    std::weak_ptr<Vaz::IDoc> m_owner;
    std::unique_ptr<Vaz::NodesObservableCollection> m_ownChildren;
    Vaz::INodesCollection* m_children;
    Subscription m_childrenSubscription;
    mutable std::vector<int> m_treePosition;
    bool m_isVisible = true;
    std::uint8_t m_zLevel = 0;
};

} // namespace Ostrel::Adorners
