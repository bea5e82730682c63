#pragma once

#include <memory>

#include "model/LayoutLayer.h"

namespace Ostrel::Vaz {

class IGroupLayout;

// A layer that holds layers without a box of its own: its position and size follow its children. The base
// of the plain group and of the boolean shape group. It lays out with the group strategy, scales its
// children with itself (SkipConstraints) and, after its children change, UpdateBounds moves its own
// origin to their top-left corner without moving anything on the page. Render thread only.
class GroupBase : public LayoutLayer {
public:
    using Layer::Dispose;

    // The group layout record of imported files; kept, cloned and written back, not applied.
    const std::shared_ptr<IGroupLayout>& GroupLayout() const { return m_groupLayout; }
    void SetGroupLayout(std::shared_ptr<IGroupLayout> value) { m_groupLayout = std::move(value); }

    bool IsGroupKind() const override { return true; }
    // Every child hidden, or no child at all.
    bool IsVisibleEmpty() const;

    // Sizes the group to its children's extent and moves its origin to their top-left corner, moving the
    // children back so nothing moves on the page; then asks for layout when the group takes part in one.
    // Nothing for a group without children. Called after any change of the children or their geometry.
    virtual void UpdateBounds();
    // The children's boxes in the group's own space (their union).
    virtual gfx::SKRect GetLocalChildrenBounds();

    // The union of the children's outlines, in the parent's space.
    Ostrel::Paths::VazPathBasic ComputeCombinedPath() override;
    // The children's extent mapped into the parent's space.
    gfx::SKRect GetDesiredArrangeRect() override;
    // The group layout record and SkipConstraints (onto a group or boolean shape group), then the layout
    // layer's copy.
    void CloneFill(Layer& target, bool keepIds, bool forInstance) override;

protected:
    explicit GroupBase(std::weak_ptr<IDoc> document);

    // A resize of the group (except for restores, initialisation, silent, cloning and bounds updates)
    // resizes its children.
    void OnSizeChanged(const SizeChange& change) override;
    bool IsVisibleEmptyGroup() const override { return IsVisibleEmpty(); }

private:
    void ResizeChildren(const SizeChange& change);

    std::shared_ptr<IGroupLayout> m_groupLayout;
};

} // namespace Ostrel::Vaz
