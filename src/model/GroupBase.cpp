#include "model/GroupBase.h"

#include <cmath>

#include "app/threading/Blocker.h"
#include "model/GroupLayer.h"
#include "model/IDoc.h"
#include "model/IGroupLayout.h"
#include "model/ILayersCollection.h"
#include "model/ILayoutService.h"
#include "model/LayerResizeExtensions.h"
#include "model/MultiPath.h"
#include "model/ShapeLayer.h"
#include "model/layout/GroupLayoutStrategy.h"

namespace Ostrel::Vaz {

namespace {

gfx::SKRect Join(const gfx::SKRect& a, const gfx::SKRect& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

// Size hooks that must not resize the children: restores, set-up, silent updates, cloning and the
// group's own bounds updates.
constexpr ResizeReasons KeepChildren = ResizeReasons::StateRestore | ResizeReasons::Initialization |
                                       ResizeReasons::Silent | ResizeReasons::CloneFill |
                                       ResizeReasons::GroupBoundsUpdate;

} // namespace

GroupBase::GroupBase(std::weak_ptr<IDoc> document) : LayoutLayer(std::move(document), true) {
    SetLayerFlag(LayerFlags::SkipConstraints, true);
    SetLayoutStrategy(std::make_shared<GroupLayoutStrategy>(*this));
}

bool GroupBase::IsVisibleEmpty() const {
    for (const auto& child : Layers())
        if (child && !child->HasLayerFlag(LayerFlags::Hidden)) return false;
    return true;
}

gfx::SKRect GroupBase::GetLocalChildrenBounds() {
    std::optional<gfx::SKRect> bounds;
    for (const auto& child : Layers()) {
        if (!child) continue;
        gfx::SKRect r = child->BoundsLocal();
        bounds = bounds ? Join(*bounds, r) : r;
    }
    return bounds.value_or(gfx::SKRect(0, 0, 0, 0));
}

void GroupBase::UpdateBounds() {
    if (Layers().Count() == 0) return;
    gfx::SKRect b = GetLocalChildrenBounds();
    if (Width() != b.Width() || Height() != b.Height()) {
        ClearRenderCache();
        Resize(ResizeReasons::Silent, b.Width(), b.Height());
    }
    if (b.left != 0 || b.top != 0) {
        gfx::SKMatrix before = RenderTransform().ToSKMatrix();
        SetRenderTransform(
            Maths::Matrix(gfx::SKMatrix::Concat(before, gfx::SKMatrix::CreateTranslation(b.left, b.top))));
        // The translation by (-x, -y) in the group's old space: the children stay where they were.
        gfx::SKMatrix back = gfx::SKMatrix::Concat(RenderTransform().Invert().ToSKMatrix(), before);
        for (const auto& child : Layers())
            if (child) child->SetTransform(Maths::Matrix(gfx::SKMatrix::Concat(back, child->Transform().ToSKMatrix())));
    }
    if (CanLayout()) InvalidateMeasure();
}

void GroupBase::OnSizeChanged(const SizeChange& change) {
    LayoutLayer::OnSizeChanged(change);
    if (HasAny(change.Reason, KeepChildren) || Layers().Count() == 0) return;
    // The children's measure requests are ignored meanwhile: the group is being laid out already.
    Blocker::BlockToken hold;
    if (auto doc = Document(); doc && doc->LayoutService()) hold = doc->LayoutService()->Blocker().Block();
    ResizeChildren(change);
}

// The children follow by their constraints against the group; a group that skips constraints passes that on,
// so its own children scale with it.
void GroupBase::ResizeChildren(const SizeChange& change) {
    LayerResizeExtensions::UpdateChildrenSize(
        Layers(), *this, HasLayerFlag(LayerFlags::SkipConstraints), HasAny(change.Reason, ResizeReasons::Scale),
        change.Reason, change.OldSize.width, change.OldSize.height, change.NewSize.width, change.NewSize.height);
}

Ostrel::Paths::VazPathBasic GroupBase::ComputeCombinedPath() { return ChildrenUnionInParentSpace(); }

gfx::SKRect GroupBase::GetDesiredArrangeRect() {
    return Transform().MapRect(GroupLayoutStrategy::GetChildBounds(*this));
}

void GroupBase::CloneFill(Layer& target, bool keepIds, bool forInstance) {
    if (GroupLayer::IsExactly(target) || target.Kind() == LayerKind::ShapeGroup) {
        auto& group = static_cast<GroupBase&>(target);
        group.m_groupLayout = m_groupLayout ? m_groupLayout->Clone() : nullptr;
        group.SetLayerFlag(LayerFlags::SkipConstraints, HasLayerFlag(LayerFlags::SkipConstraints));
    }
    LayoutLayer::CloneFill(target, keepIds, forInstance);
}

} // namespace Ostrel::Vaz
