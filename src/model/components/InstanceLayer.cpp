// Instance layers: link, registration, override list, drawing and cloning.
#include "model/components/InstanceLayer.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "geometry/DashPool.h"
#include "gfx/SKCanvas.h"
#include "model/DefaultNodeNames.h"
#include "model/IComponentsService.h"
#include "model/IDoc.h"
#include "model/ILayersCollection.h"
#include "model/LayerResizeExtensions.h"
#include "model/Paint.h"
#include "model/Pca.h"
#include "model/RenderContext.h"
#include "model/components/ComponentLayer.h"

namespace Ostrel::Vaz {

namespace {

const std::shared_ptr<const InstanceLayer::OverrideList>& EmptyOverrides() {
    static const auto empty = std::make_shared<const InstanceLayer::OverrideList>();
    return empty;
}

// The overlay's accent colours.
constexpr gfx::SKColor InstanceMissingAccent{0xFFE5007Eu};
constexpr gfx::SKColor InstanceMissingFaint{0x1AE5007Eu};

} // namespace

InstanceLayer::InstanceLayer(std::weak_ptr<IDoc> document)
    : BoxLayer(std::move(document)), m_link(EmptyComponentLink::Instance()), m_overrides(EmptyOverrides()) {}

InstanceLayer::InstanceLayer(std::weak_ptr<IDoc> document, const std::shared_ptr<ComponentLayer>& component)
    : InstanceLayer(std::move(document)) {
    SetSize(component->Size());
    SetName(DefaultNodeNames::ComponentInstance());
    SetComponentLink(component);
    SetName(component->Name());
    SetLayerFlag(LayerFlags::ClipContent, component->HasLayerFlag(LayerFlags::ClipContent));
}

InstanceLayer::~InstanceLayer() = default;

Event<Layer&>& InstanceLayer::SelectedNodeRebuilt() {
    static Event<Layer&> event;
    return event;
}

// ---- Link and registration

void InstanceLayer::RegisterWithLink(const IComponentLink& link) {
    if (auto* overridden = dynamic_cast<const OverriddenComponentLink*>(&link)) {
        if (overridden->Component()) overridden->Component()->AddInstance(*this);
        if (overridden->ReplacedComponent()) overridden->ReplacedComponent()->AddInstance(*this);
    } else if (auto* component = dynamic_cast<const ComponentLayer*>(&link)) {
        const_cast<ComponentLayer*>(component)->AddInstance(*this);
    }
}

void InstanceLayer::UnregisterFromLink(const IComponentLink& link) {
    if (auto* overridden = dynamic_cast<const OverriddenComponentLink*>(&link)) {
        if (overridden->Component()) overridden->Component()->RemoveInstance(*this);
        if (overridden->ReplacedComponent()) overridden->ReplacedComponent()->RemoveInstance(*this);
    } else if (auto* component = dynamic_cast<const ComponentLayer*>(&link)) {
        const_cast<ComponentLayer*>(component)->RemoveInstance(*this);
    }
}

void InstanceLayer::SetComponentLink(std::shared_ptr<IComponentLink> link) {
    if (!link) link = EmptyComponentLink::Instance();
    if (link.get() == m_link.get()) return;
    bool attached = InsideDocument();
    if (attached) UnregisterFromLink(*m_link);
    m_link = std::move(link);
    if (attached) RegisterWithLink(*m_link);
    RaisePropertyChanged(Pca::IsForeignComponent());
}

void InstanceLayer::OnAttachedToTree() {
    RegisterWithLink(*m_link);
    BoxLayer::OnAttachedToTree();
}

void InstanceLayer::OnDetachedFromTree() {
    UnregisterFromLink(*m_link);
    BoxLayer::OnDetachedFromTree();
}

void InstanceLayer::RefreshLink() {
    auto doc = Document();
    IComponentsService* components = doc ? doc->ComponentsService() : nullptr;
    if (components) {
        if (auto* overridden = dynamic_cast<const OverriddenComponentLink*>(m_link.get())) {
            std::optional<Guid> replacedId;
            if (overridden->ReplacedComponent()) replacedId = overridden->ReplacedComponent()->GetComponentId();
            if (auto replaced = components->GetComponent(replacedId)) {
                auto shown = components->GetComponent(overridden->ComponentId());
                SetComponentLink(std::make_shared<OverriddenComponentLink>(replaced, shown));
            }
        } else if (m_link.get() != EmptyComponentLink::Instance().get()) {
            if (auto found = components->GetComponent(m_link->ComponentId())) SetComponentLink(found);
        }
    }
    BoxLayer::RefreshLink();
}

// ---- Overrides

void InstanceLayer::StoreOverrides(OverrideList list) {
    std::erase(list, nullptr);
    if (list.empty()) {
        m_overrides = EmptyOverrides();
        return;
    }
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        if (a->TargetIds().size() != b->TargetIds().size()) return a->TargetIds().size() < b->TargetIds().size();
        return a->Type() < b->Type();
    });
    m_overrides = std::make_shared<const OverrideList>(std::move(list));
}

void InstanceLayer::SetOverrides(std::span<const std::shared_ptr<NodeOverride>> overrides) {
    OverrideList list;
    std::unordered_set<const NodeOverride*> taken;
    for (const auto& entry : overrides) {
        if (!entry) continue;
        // The last override of the same kind and target wins, at the place of the first.
        std::shared_ptr<NodeOverride> last = entry;
        for (const auto& other : overrides) {
            if (other && entry->IsSameTypeAndTarget(*other)) last = other;
        }
        if (taken.insert(last.get()).second) list.push_back(last);
    }
    StoreOverrides(std::move(list));
}

void InstanceLayer::AddOverride(std::shared_ptr<NodeOverride> item) {
    OverrideList list;
    list.reserve(m_overrides->size() + 1);
    for (const auto& held : *m_overrides) {
        if (!item || !held->IsSameTypeAndTarget(*item)) list.push_back(held);
    }
    list.push_back(std::move(item));
    StoreOverrides(std::move(list));
}

void InstanceLayer::RemoveOverride(const NodeOverride& item) {
    OverrideList list;
    for (const auto& held : *m_overrides) {
        if (held.get() != &item) list.push_back(held);
    }
    StoreOverrides(std::move(list));
}

bool InstanceLayer::HasSizeOverride() const {
    if (m_overrides->empty()) return false;
    const auto& first = m_overrides->front();
    return first->TargetIds().empty() && first->Type() == OverrideType::Size;
}

bool InstanceLayer::HasSizeOverrideOrScale() const { return HasSizeOverride() || std::abs(m_scale - 1) > 0.0001f; }

namespace {
// One step of a path: the first node below `layer` (depth first, not entering nested instances) whose
// master node has the id.
std::shared_ptr<Layer> FindStep(Layer& layer, const Guid& id) {
    for (const auto& child : layer.Layers()) {
        auto master = child->ClonedFrom();
        if (master && master->Id() == id) return child;
        if (child->Kind() != LayerKind::Instance) {
            if (auto found = FindStep(*child, id)) return found;
        }
    }
    return nullptr;
}
} // namespace

std::shared_ptr<Layer> InstanceLayer::FindOverrideTarget(Layer& root, std::span<const Guid> path) {
    auto current = std::static_pointer_cast<Layer>(root.shared_from_this());
    for (const Guid& id : path) {
        current = FindStep(*current, id);
        if (!current) return nullptr;
    }
    return current;
}

// ---- Drawing

void InstanceLayer::Draw(gfx::SKCanvas& canvas, Paint& paint, IDrawingSession& session, const RenderContext& context) {
    if (m_link->IsNoneOverride()) return;
    if (!IsBuilt()) {
        DrawMissingComponentOverlay(canvas, paint, context.ViewScale);
        return;
    }
    if (auto component = m_link->Component(); component && component->HasBackground() &&
                                              component->IncludeBackgroundColorInInstance() &&
                                              component->BackgroundColor().value != 0) {
        paint.SetFillColor(component->BackgroundColor());
        canvas.DrawPath(BoxPath(), paint.Fill());
    }
    BoxLayer::Draw(canvas, paint, session, context);
}

void InstanceLayer::DrawMissingComponentOverlay(gfx::SKCanvas& canvas, Paint& paint, float viewScale) {
    float strokeWidth = viewScale > 0 ? 1 / viewScale : 1;
    gfx::SKRect box{0, 0, Width(), Height()};
    paint.SetFillColor(InstanceMissingFaint);
    canvas.DrawRect(box, paint.Fill());
    paint.SetStrokeColor(InstanceMissingAccent);
    paint.SetStrokeWidth(strokeWidth);
    // The canvas's shared dash, made for one device pixel; the paint is shared, so the effect goes again.
    paint.Stroke().SetPathEffect(Dash::Default().GetEffect(strokeWidth));
    canvas.DrawRect(box, paint.Stroke());
    paint.Stroke().SetPathEffect(nullptr);
}

// ---- Size, cloning, disposal

void InstanceLayer::OnSizeChanged(const SizeChange& change) {
    BoxLayer::OnSizeChanged(change);
    if (HasAny(change.Reason, ResizeReasons::StateRestore | ResizeReasons::Initialization | ResizeReasons::Silent |
                                  ResizeReasons::CloneFill))
        return;
    // The generated content follows the box as a frame's content does; a scale (the rebuild of a scaled
    // instance among them) scales it instead.
    LayerResizeExtensions::UpdateChildrenSize(Layers(), *this, false, HasAny(change.Reason, ResizeReasons::Scale),
                                              change.Reason, change.OldSize.width, change.OldSize.height,
                                              change.NewSize.width, change.NewSize.height);
}

std::shared_ptr<Layer> InstanceLayer::CloneConstruct(const std::shared_ptr<IDoc>& document) {
    return std::make_shared<InstanceLayer>(document);
}

void InstanceLayer::CloneFill(Layer& target, bool keepIds, bool forInstance) {
    BoxLayer::CloneFill(target, keepIds, forInstance);
    auto* instance = dynamic_cast<InstanceLayer*>(&target);
    if (!instance) return;
    instance->SetIsBuilt(forInstance ? false : IsBuilt());
    instance->m_scale = m_scale;
    instance->m_horizontalSpacing = m_horizontalSpacing;
    instance->m_verticalSpacing = m_verticalSpacing;
    instance->SetComponentLink(m_link);
    if (m_overrides->empty()) {
        instance->m_overrides = EmptyOverrides();
        return;
    }
    auto clones = std::make_shared<OverrideList>();
    clones->reserve(m_overrides->size());
    for (const auto& item : *m_overrides) clones->push_back(item->Clone());
    instance->m_overrides = std::move(clones);
}

void InstanceLayer::Dispose(bool disposing) {
    if (InsideDocument()) UnregisterFromLink(*m_link);
    BoxLayer::Dispose(disposing);
}

} // namespace Ostrel::Vaz
