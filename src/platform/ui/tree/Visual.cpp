#include "platform/ui/tree/Visual.h"

#include "platform/base/Exceptions.h"
#include "platform/ui/media/DrawingContext.h"
#include "platform/ui/media/Transform.h"
#include "platform/ui/rendering/CompositionVisual.h"
#include "platform/ui/rendering/DisplayList.h"
#include "platform/ui/rendering/SceneRenderer.h"

#include <algorithm>
#include <unordered_map>

namespace Ostrel::UI {

constinit const DirectProperty<Visual, Rect> Visual::BoundsProperty{"Bounds", Owner<Visual>,
                                                                    [](const Visual& v) { return v.Bounds(); }};
constinit const StyledProperty<bool> Visual::ClipToBoundsProperty{"ClipToBounds", Owner<Visual>, false};
constinit const StyledProperty<bool> Visual::IsVisibleProperty{"IsVisible", Owner<Visual>, true};
constinit const StyledProperty<double> Visual::OpacityProperty{"Opacity", Owner<Visual>, 1.0};
constinit const StyledProperty<std::shared_ptr<Transform>> Visual::RenderTransformProperty{"RenderTransform",
                                                                                           Owner<Visual>};
constinit const StyledProperty<RelativePoint> Visual::RenderTransformOriginProperty{
    "RenderTransformOrigin", Owner<Visual>, RelativePoint::Center()};
constinit const StyledProperty<std::int32_t> Visual::ZIndexProperty{"ZIndex", Owner<Visual>, 0};
constinit const StyledProperty<FlowDirection> Visual::FlowDirectionProperty{
    "FlowDirection", Owner<Visual>, FlowDirection::LeftToRight, {.Inherits = true}};
constinit const DirectProperty<Visual, bool> Visual::HasMirrorTransformProperty{
    "HasMirrorTransform", Owner<Visual>, [](const Visual& v) { return v.HasMirrorTransform(); }};

OSTREL_UI_OBJECT_IMPL(Visual) {
    PropertyRegistry::Register(BoundsProperty, ClipToBoundsProperty, IsVisibleProperty, OpacityProperty,
                               RenderTransformProperty, RenderTransformOriginProperty, ZIndexProperty,
                               FlowDirectionProperty, HasMirrorTransformProperty);
}

Visual::Visual() = default;

Visual::~Visual() {
    for (auto& child : m_visualChildren) {
        if (child->m_visualParent == this) child->m_visualParent = nullptr;
    }
}

Detail::VisualComposition& Visual::Composition() {
    if (!m_composition) m_composition = std::make_unique<Detail::VisualComposition>();
    return *m_composition;
}

std::vector<Visual*> Visual::VisualChildrenInZOrder() const {
    std::vector<Visual*> result;
    result.reserve(m_visualChildren.size());
    bool anyZ = false;
    for (auto& child : m_visualChildren) {
        result.push_back(child.get());
        anyZ = anyZ || child->ZIndex() != 0;
    }
    if (anyZ)
        std::stable_sort(result.begin(), result.end(), [](Visual* a, Visual* b) { return a->ZIndex() < b->ZIndex(); });
    return result;
}

bool Visual::IsVisualAncestorOf(const Visual& other) const {
    for (const Visual* v = other.m_visualParent; v; v = v->m_visualParent) {
        if (v == this) return true;
    }
    return false;
}

// ---- Tree

void Visual::AddVisualChild(std::shared_ptr<Visual> child) {
    InsertVisualChild(m_visualChildren.size(), std::move(child));
}

void Visual::InsertVisualChild(std::size_t index, std::shared_ptr<Visual> child) {
    if (!child) throw ArgumentNullException("child");
    if (child->m_visualParent)
        throw InvalidOperationException("The control already has a visual parent: remove it from its parent first.");
    index = std::min(index, m_visualChildren.size());
    auto* raw = child.get();
    m_visualChildren.insert(m_visualChildren.begin() + std::ptrdiff_t(index), std::move(child));
    raw->SetVisualParent(this);
    if (m_root) m_root->InvalidateRender(*this, RenderInvalidation::Children);
}

void Visual::RemoveVisualChild(Visual& child) {
    auto it = std::find_if(m_visualChildren.begin(), m_visualChildren.end(),
                           [&](const auto& c) { return c.get() == &child; });
    if (it == m_visualChildren.end()) return;
    auto keep = *it;
    m_visualChildren.erase(it);
    keep->SetVisualParent(nullptr);
    if (m_root) m_root->InvalidateRender(*this, RenderInvalidation::Children);
}

void Visual::ClearVisualChildren() {
    auto children = std::move(m_visualChildren);
    m_visualChildren.clear();
    for (auto& child : children) child->SetVisualParent(nullptr);
    if (m_root) m_root->InvalidateRender(*this, RenderInvalidation::Children);
}

void Visual::MoveVisualChild(std::size_t from, std::size_t to) {
    if (from >= m_visualChildren.size() || to >= m_visualChildren.size()) throw ArgumentOutOfRangeException("index");
    auto child = m_visualChildren[from];
    m_visualChildren.erase(m_visualChildren.begin() + std::ptrdiff_t(from));
    m_visualChildren.insert(m_visualChildren.begin() + std::ptrdiff_t(to), std::move(child));
    if (m_root) m_root->InvalidateRender(*this, RenderInvalidation::Children);
}

void Visual::SetVisualParent(Visual* parent) {
    Visual* old = m_visualParent;
    m_visualParent = parent;
    UpdateInheritanceParent();
    UpdateEffectiveVisibility(parent ? parent->m_effectivelyVisible : true);
    UpdateMirrorTransform();
    IRenderRoot* newRoot = parent ? parent->m_root : nullptr;
    if (m_root && m_root != newRoot && !m_isRoot) NotifyDetached({old, m_root});
    if (newRoot && m_root != newRoot) NotifyAttached({parent, newRoot});
}

void Visual::SetAsVisualRoot(IRenderRoot* root) {
    m_isRoot = true;
    NotifyAttached({nullptr, root});
}

void Visual::UpdateInheritanceParent() {
    if (Parent())
        StyledElement::UpdateInheritanceParent();
    else
        SetInheritanceParent(m_visualParent);
}

void Visual::NotifyAttached(const VisualTreeAttachmentEventArgs& e) {
    m_root = e.Root;
    Composition().pending = RenderInvalidation::All;
    m_renderValid = false;
    m_root->InvalidateRender(*this, RenderInvalidation::All);
    WatchAllRenderResources();
    OnAttachedToVisualTree(e);
    m_attached.Raise(e);
    auto children = m_visualChildren;
    for (auto& child : children) {
        if (child->m_root != e.Root) child->NotifyAttached({this, e.Root});
    }
}

void Visual::NotifyDetached(const VisualTreeAttachmentEventArgs& e) {
    OnDetachedFromVisualTree(e);
    m_detached.Raise(e);
    auto children = m_visualChildren;
    for (auto& child : children) {
        if (child->m_root) child->NotifyDetached({this, e.Root});
    }
    m_root = nullptr;
}

void Visual::OnAttachedToVisualTree(const VisualTreeAttachmentEventArgs&) {}
void Visual::OnDetachedFromVisualTree(const VisualTreeAttachmentEventArgs&) {}

// ---- Properties

void Visual::SetBounds(const Rect& bounds) {
    if (bounds == m_bounds) return;
    Rect old = m_bounds;
    m_bounds = bounds;
    InvalidateComposition();
    // What the visual draws is laid out for its size: a new size draws (and hit-tests) anew.
    if (bounds.GetSize() != old.GetSize()) InvalidateVisual();
    RaisePropertyChanged(BoundsProperty, Value(old), Value(bounds), BindingPriority::LocalValue);
}

void Visual::InvalidateComposition() {
    if (m_root) m_root->InvalidateRender(*this, RenderInvalidation::Properties);
}

void Visual::InvalidateVisual() {
    m_renderValid = false;
    if (m_root) m_root->InvalidateRender(*this, RenderInvalidation::Content);
}

const std::shared_ptr<const DisplayList>& Visual::EnsureRenderData() {
    if (!m_renderValid) {
        DrawingContext context;
        Render(context);
        m_renderData = context.Finish();
        m_renderValid = true;
    }
    return m_renderData;
}

void Visual::Render(DrawingContext&) {}

void Visual::SetChildCompositionVisual(std::shared_ptr<CompositionVisual> visual) {
    if (visual == m_childVisual) return;
    m_childVisual = std::move(visual);
    if (m_root) m_root->InvalidateRender(*this, RenderInvalidation::CompositionVisual);
}

void Visual::UpdateEffectiveVisibility(bool parentVisible) {
    bool visible = parentVisible && IsVisible();
    if (visible == m_effectivelyVisible) return;
    m_effectivelyVisible = visible;
    for (auto& child : m_visualChildren) child->UpdateEffectiveVisibility(visible);
}

void Visual::UpdateMirrorTransform() {
    UI::FlowDirection parentDirection =
        m_visualParent ? m_visualParent->FlowDirection() : UI::FlowDirection::LeftToRight;
    bool mirror = !BypassFlowDirectionPolicies() && FlowDirection() != parentDirection;
    if (mirror == m_hasMirrorTransform) return;
    m_hasMirrorTransform = mirror;
    InvalidateComposition();
    RaisePropertyChanged(HasMirrorTransformProperty, Value(!mirror), Value(mirror), BindingPriority::LocalValue);
}

namespace {

// The object-valued properties that a visual type draws with (its own, and inherited ones it draws).
const std::vector<const Property*>& RenderResourceProperties(const Type& type) {
    static std::unordered_map<const Type*, std::vector<const Property*>> cache;
    auto it = cache.find(&type);
    if (it != cache.end()) return it->second;
    std::vector<const Property*> list;
    auto add = [&](const Property* p) {
        if (p->PropertyType().IsObject() && p->AffectsRenderOf(type) &&
            std::find(list.begin(), list.end(), p) == list.end())
            list.push_back(p);
    };
    for (const Property* p : PropertyRegistry::GetRegistered(type)) add(p);
    for (const Property* p : PropertyRegistry::GetInherited()) add(p);
    return cache.emplace(&type, std::move(list)).first->second;
}

} // namespace

void Visual::WatchAffectsRender(const UIPropertyChangedEventArgs& change) {
    // Not yet owned (set in a constructor): registered when it joins a window.
    auto self = weak_from_this().lock();
    if (!self) return;
    auto object = change.NewValue.GetObject<UIObject>();
    if (auto* affects = dynamic_cast<IAffectsRender*>(object.get())) affects->AddDependent(self);
}

void Visual::WatchAllRenderResources() {
    auto self = weak_from_this().lock();
    if (!self) return;
    auto watch = [&](const Value& value) {
        auto object = value.GetObject<UIObject>();
        if (auto* affects = dynamic_cast<IAffectsRender*>(object.get())) affects->AddDependent(self);
    };
    watch(GetValue(RenderTransformProperty));
    for (const Property* p : RenderResourceProperties(GetType())) watch(GetValue(*p));
}

bool Visual::OnAffectsRenderInvalidated(const IAffectsRender& source) {
    const auto* object = dynamic_cast<const UIObject*>(&source);
    bool composition = false;
    if (!object || !UsesForRendering(object, composition)) return false;
    if (composition)
        InvalidateComposition();
    else
        InvalidateVisual();
    return true;
}

bool Visual::UsesForRendering(const UIObject* object, bool& composition) const {
    bool used = false;
    if (GetValue(RenderTransformProperty).get() == object) {
        composition = true;
        used = true;
    }
    for (const Property* p : RenderResourceProperties(GetType())) {
        if (GetValue(*p).GetObject<UIObject>().get() == object) used = true;
    }
    return used;
}

void Visual::OnPropertyChanged(const UIPropertyChangedEventArgs& change) {
    StyledElement::OnPropertyChanged(change);
    const Property& p = change.Property;
    if (&p == &IsVisibleProperty) {
        UpdateEffectiveVisibility(m_visualParent ? m_visualParent->m_effectivelyVisible : true);
        InvalidateComposition();
    } else if (&p == &OpacityProperty || &p == &ClipToBoundsProperty || &p == &RenderTransformOriginProperty) {
        InvalidateComposition();
    } else if (&p == &RenderTransformProperty) {
        WatchAffectsRender(change);
        InvalidateComposition();
    } else if (&p == &ZIndexProperty) {
        if (m_visualParent && m_root) m_root->InvalidateRender(*m_visualParent, RenderInvalidation::Children);
    } else if (&p == &FlowDirectionProperty) {
        UpdateMirrorTransform();
        for (auto& child : m_visualChildren) child->UpdateMirrorTransform();
    } else if (p.AffectsRenderOf(GetType())) {
        WatchAffectsRender(change);
        InvalidateVisual();
    }
}

// ---- Coordinates

Matrix Visual::TransformToParent() const {
    Matrix m;
    if (m_hasMirrorTransform) m = Matrix(-1, 0, 0, 1, m_bounds.Width, 0);
    if (auto transform = GetValue(RenderTransformProperty)) {
        Point origin = GetValue(RenderTransformOriginProperty).ToPixels(m_bounds.GetSize());
        m = m * Matrix::CreateTranslation(-origin.X, -origin.Y) * transform->Value() *
            Matrix::CreateTranslation(origin.X, origin.Y);
    }
    return m * Matrix::CreateTranslation(m_bounds.X, m_bounds.Y);
}

namespace {

// This visual's coordinates to its tree's top visual's, and that top visual.
std::pair<Matrix, const Visual*> TransformToTop(const Visual& visual) {
    Matrix m;
    const Visual* v = &visual;
    for (; v->VisualParent(); v = v->VisualParent()) m = m * v->TransformToParent();
    return {m * v->TransformToParent(), v};
}

} // namespace

std::optional<Matrix> Visual::TransformToVisual(const Visual& to) const {
    auto [fromTop, fromRoot] = TransformToTop(*this);
    auto [toTop, toRoot] = TransformToTop(to);
    if (fromRoot != toRoot) return std::nullopt;
    auto inverse = toTop.TryInvert();
    if (!inverse) return std::nullopt;
    return fromTop * *inverse;
}

std::optional<Point> Visual::TranslatePoint(Point point, const Visual& to) const {
    auto m = TransformToVisual(to);
    if (!m) return std::nullopt;
    return m->Transform(point);
}

bool Visual::HitTestCore(Point local) const {
    const auto& data = const_cast<Visual*>(this)->EnsureRenderData();
    return data && data->HitTest(local);
}

// ---- Accessors

bool Visual::ClipToBounds() const { return GetValue(ClipToBoundsProperty); }
bool Visual::IsVisible() const { return GetValue(IsVisibleProperty); }
void Visual::SetIsVisible(bool visible) { SetValue(IsVisibleProperty, visible); }
double Visual::Opacity() const { return GetValue(OpacityProperty); }
std::int32_t Visual::ZIndex() const { return GetValue(ZIndexProperty); }
UI::FlowDirection Visual::FlowDirection() const { return GetValue(FlowDirectionProperty); }

} // namespace Ostrel::UI
