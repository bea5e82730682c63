#include "editing/adorners/Adorner.h"

#include <any>

#include "app/threading/Blocker.h"
#include "gfx/SKImageFilter.h"
#include "model/EmptyNodesCollection.h"
#include "model/IDoc.h"
#include "model/Layer.h"
#include "model/NodesObservableCollection.h"
#include "platform/ui/contracts/NotifyCollectionChangedEventArgs.h"
#include "platform/base/Exceptions.h"
#include "render/IRenderService.h"
#include "render/ViewPort.h"

namespace Ostrel::Adorners {

namespace {

constexpr int RedrawLevel = 2;

std::shared_ptr<Vaz::Node> ItemNode(const std::any& item) {
    if (const auto* node = std::any_cast<std::shared_ptr<Vaz::Node>>(&item)) return *node;
    return nullptr;
}

bool HasNodes(const std::vector<std::any>& items) {
    for (const auto& item : items)
        if (ItemNode(item)) return true;
    return false;
}

// Whether every node of the change carries the quiet flag.
bool AllQuiet(const std::vector<std::any>& items) {
    for (const auto& item : items) {
        auto node = ItemNode(item);
        if (node && !node->HasFlag(Vaz::NodeFlags::AddSilently)) return false;
    }
    return true;
}

} // namespace

Adorner::Adorner(std::weak_ptr<Vaz::IDoc> owner, bool hasChildren) : m_owner(std::move(owner)) {
    SetFlag(Vaz::NodeFlags::HitTestable, true);
    if (hasChildren) {
        m_ownChildren = std::make_unique<Vaz::NodesObservableCollection>(this);
        m_children = m_ownChildren.get();
        m_childrenSubscription = m_ownChildren->CollectionChanged().Subscribe(
            [this](INotifyCollectionChanged&, const NotifyCollectionChangedEventArgs& change) {
                OnNodesCollectionChanged(change);
            });
    } else {
        m_children = &Vaz::EmptyNodesCollection::Instance();
    }
}

Adorner::~Adorner() {
    m_childrenSubscription.Reset();
    // Children that outlive this adorner (held elsewhere) must not point at it.
    UnlinkChildren();
}

// ---- Tree position

const std::vector<int>& Adorner::TreePosition() const {
    if (CacheBit(Vaz::NodeFlags::TreePositionValid)) return m_treePosition;
    if (const auto* parent = dynamic_cast<const Adorner*>(Parent())) {
        std::vector<int> position = parent->TreePosition();
        position.push_back(parent->Children().IndexOf(*this));
        m_treePosition = std::move(position);
    } else {
        m_treePosition = {0};
    }
    SetCacheBit(Vaz::NodeFlags::TreePositionValid);
    return m_treePosition;
}

// ---- Drawing and hit testing

void Adorner::Draw(gfx::SKCanvas&, Vaz::Paint&, const Rendering::ViewPort&) {}

void Adorner::Draw(gfx::SKCanvas& canvas, Vaz::Paint& paint, const Vaz::RenderContext& context) {
    if (auto viewPort = OwnerViewPort()) Draw(canvas, paint, *viewPort);
    GeometryObject::Draw(canvas, paint, context);
}

std::optional<Maths::Matrix> Adorner::ProjectionTransformOverride(const Rendering::ViewPort&) const {
    return std::nullopt;
}

Maths::Matrix Adorner::ProjectedRenderTransform() const {
    if (auto viewPort = OwnerViewPort()) return ProjectedRenderTransform(*viewPort);
    return RenderTransform();
}

Maths::Matrix Adorner::ProjectedRenderTransform(const Rendering::ViewPort& viewPort) const {
    Maths::Matrix render = RenderTransform();
    std::optional<Maths::Matrix> projection = ProjectionTransformOverride(viewPort);
    if (!projection) return render;
    // The projection is applied first, then the render transform.
    return Maths::Matrix(gfx::SKMatrix::Concat(render.ToSKMatrix(), projection->ToSKMatrix()));
}

bool Adorner::ContainsPoint(bool, Vector2 point, float tolerance) {
    gfx::SKMatrix inverse;
    if (!ProjectedRenderTransform().ToSKMatrix().TryInvert(inverse)) return false;
    gfx::SKPoint local = inverse.MapPoint(point.X, point.Y);
    return -tolerance <= local.x && local.x < Width() + tolerance && -tolerance <= local.y &&
           local.y < Height() + tolerance;
}

bool Adorner::IsOnScreen(const gfx::SKRect& visibleArea) const {
    return HasFlag(Vaz::NodeFlags::AlwaysOnScreen) || Bounds().IntersectsWithInclusive(visibleArea);
}

std::shared_ptr<Rendering::ViewPort> Adorner::OwnerViewPort() const {
    auto owner = Owner();
    if (!owner) return nullptr;
    auto* render = dynamic_cast<Rendering::IRenderService*>(owner->RenderService());
    return render ? render->ViewPort() : nullptr;
}

const std::shared_ptr<gfx::SKImageFilter>& Adorner::LabelShadow() {
    static const std::shared_ptr<gfx::SKImageFilter> shadow =
        gfx::SKImageFilter::CreateDropShadow(0, 0, 2, 2, gfx::SKColor(0x44000000u));
    return shadow;
}

// ---- Invalidation

void Adorner::ClearBoundsCache() {
    ClearNodeCaches();
    for (const auto& child : Children()) {
        if (auto* adorner = dynamic_cast<Adorner*>(child.get()))
            adorner->ClearBoundsCache();
        else if (auto* layer = dynamic_cast<Vaz::Layer*>(child.get()))
            layer->ClearBoundsCache();
        else if (child)
            child->ClearNodeCaches();
    }
}

void Adorner::OnAdornerChanged() {
    auto owner = Owner();
    if (!owner || owner->Loading().IsBlocked()) return;
    Vaz::IRenderServiceBase* render = owner->RenderService();
    if (render && IsOnScreen(render->VisibleArea())) render->Refresh(RedrawLevel);
}

void Adorner::OnTransformChanged(bool moveOnly) {
    ClearBoundsCache();
    Node::OnTransformChanged(moveOnly);
}

void Adorner::OnSizeChanged(const Vaz::SizeChange& change) {
    Node::OnSizeChanged(change);
    using Vaz::ResizeReasons;
    if (!HasAny(change.Reason, ResizeReasons::Initialization | ResizeReasons::Silent | ResizeReasons::CloneFill))
        ClearBoundsCache();
}

void Adorner::OnParentChanged(bool) { ClearBoundsCache(); }

void Adorner::OnChildrenChanged() {
    // Clearing the subtree's caches drops every descendant's tree position with them.
    ClearBoundsCache();
}

// ---- Children

void Adorner::OnNodesCollectionChanged(const NotifyCollectionChangedEventArgs& change) {
    using Action = NotifyCollectionChangedAction;
    switch (change.Action) {
        case Action::Add:
        case Action::Remove:
        case Action::Replace:
        case Action::Move: break;
        case Action::Reset: OnChildrenChanged(); return;
        default: throw ArgumentOutOfRangeException("Action");
    }
    const std::vector<std::any>& concerned = change.Action == Action::Remove ? change.OldItems : change.NewItems;
    if (!HasNodes(concerned)) return;
    // Read before attaching, which clears the flag.
    bool quiet = AllQuiet(concerned);
    // A replaced node leaves and the new one joins, so that neither is left half attached.
    if (change.Action == Action::Remove || change.Action == Action::Replace) {
        for (const auto& item : change.OldItems)
            if (auto node = ItemNode(item)) DetachChild(*node);
    }
    if (change.Action == Action::Add || change.Action == Action::Replace) {
        for (const auto& item : change.NewItems) {
            if (auto node = ItemNode(item)) {
                node->SetFlag(Vaz::NodeFlags::TreePositionValid, false);
                UpdateNewChildLayer(*node);
            }
        }
    }
    if (!quiet) OnChildrenChanged();
}

void Adorner::DetachChild(Vaz::Node& child) {
    LinkParent(child, nullptr);
    child.SetFlag(Vaz::NodeFlags::TreePositionValid, false);
    NotifyParentChanged(child, true);
}

void Adorner::UpdateNewChildLayer(Vaz::Node& child) {
    if (&child == this) return;
    bool quiet = child.HasFlag(Vaz::NodeFlags::AddSilently);
    bool keepWorld = child.HasFlag(Vaz::NodeFlags::KeepTransformOnAdd);
    child.SetFlag(Vaz::NodeFlags::AddSilently, false);
    child.SetFlag(Vaz::NodeFlags::KeepTransformOnAdd, false);
    std::optional<Maths::Matrix> world;
    if (child.Parent() || keepWorld) world = child.RenderTransform();
    if (child.Parent() != this) {
        // Whatever kind the old parent is, the child leaves its list: one node, one parent.
        if (Vaz::Node* old = child.Parent()) RemoveChildOf(*old, child);
        LinkParent(child, this);
        NotifyParentChanged(child, quiet);
    }
    if (world) child.SetRenderTransform(*world);
}

bool Adorner::RemoveChildNode(Vaz::Node& child) { return !m_children->IsReadOnly() && m_children->Remove(child); }

void Adorner::UnlinkChildren() {
    if (!m_ownChildren) return;
    for (const auto& child : *m_ownChildren)
        if (child && child->Parent() == this) LinkParent(*child, nullptr);
}

void Adorner::Dispose(bool disposing) {
    m_childrenSubscription.Reset();
    if (!disposing) return;
    std::vector<std::shared_ptr<Vaz::Node>> children;
    for (const auto& child : Children()) children.push_back(child);
    for (const auto& child : children) child->Dispose();
    // Nobody listens any more, so the children's links are cut here.
    UnlinkChildren();
    m_children->Clear();
    SetParentLink(nullptr);
}

} // namespace Ostrel::Adorners
