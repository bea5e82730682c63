// Building and rebuilding instances from their components.
#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/logging/Logger.h"
#include "model/DefaultNodeNames.h"
#include "model/IComponentsService.h"
#include "model/IDoc.h"
#include "model/ILayersCollection.h"
#include "model/LayerResizeExtensions.h"
#include "model/Pca.h"
#include "model/RectangleLayer.h"
#include "model/StyledLayer.h"
#include "model/components/ComponentLayer.h"
#include "model/components/ComponentScaling.h"
#include "model/components/InstanceLayer.h"
#include "model/layout/AutoLayoutStrategy.h"
#include "model/layout/LayoutHelper.h"
#include "platform/base/Exceptions.h"
#include "style/VazBorder.h"
#include "style/VazFill.h"
#include "style/VazStyle.h"

namespace Ostrel::Vaz {

namespace detail {

// The components whose build is under way on this thread, outermost first: a component met again is one
// that contains itself.
thread_local std::vector<const ComponentLayer*> t_componentsBuilding;

class ComponentBuildScope {
public:
    explicit ComponentBuildScope(const ComponentLayer& component) { t_componentsBuilding.push_back(&component); }
    ~ComponentBuildScope() { t_componentsBuilding.pop_back(); }
    ComponentBuildScope(const ComponentBuildScope&) = delete;
    ComponentBuildScope& operator=(const ComponentBuildScope&) = delete;
    static bool IsBuilding(const ComponentLayer& component) {
        return std::find(t_componentsBuilding.begin(), t_componentsBuilding.end(), &component) !=
               t_componentsBuilding.end();
    }
};

} // namespace detail

bool InstanceLayer::IsBuildRunning() { return !detail::t_componentsBuilding.empty(); }

namespace {

// What the scaled resize of generated content changes as if a user had resized a layer by hand: the sizing of
// auto layouts (a hugging one becomes fixed) and the stretch flags of the layers. Taken before, put back after.
struct LayoutState {
    Layer* Node;
    std::optional<std::pair<SizingMode, SizingMode>> Sizing;
    bool Stretch;
    bool GrowStretch;
};

std::vector<LayoutState> CaptureLayoutState(Layer& root) {
    std::vector<LayoutState> states;
    std::vector<Layer*> pending;
    for (const auto& child : root.Layers()) pending.push_back(child.get());
    while (!pending.empty()) {
        Layer* layer = pending.back();
        pending.pop_back();
        LayoutState state{layer, std::nullopt, layer->HasLayerFlag(LayerFlags::LayoutStretch),
                          layer->HasLayerFlag(LayerFlags::LayoutGrowStretch)};
        if (auto* own = dynamic_cast<AutoLayoutStrategy*>(layer->LayoutStrategy()))
            state.Sizing = std::pair{own->HorizontalSizing(), own->VerticalSizing()};
        states.push_back(state);
        for (const auto& child : layer->Layers()) pending.push_back(child.get());
    }
    return states;
}

void RestoreLayoutState(const std::vector<LayoutState>& states) {
    for (const auto& state : states) {
        auto* own = state.Sizing ? dynamic_cast<AutoLayoutStrategy*>(state.Node->LayoutStrategy()) : nullptr;
        if (!own) continue;
        if (own->HorizontalSizing() != state.Sizing->first) own->SetHorizontalSizing(state.Sizing->first);
        if (own->VerticalSizing() != state.Sizing->second) own->SetVerticalSizing(state.Sizing->second);
    }
    for (const auto& state : states) {
        state.Node->SetLayerFlag(LayerFlags::LayoutStretch, state.Stretch);
        state.Node->SetLayerFlag(LayerFlags::LayoutGrowStretch, state.GrowStretch);
    }
}

} // namespace

void InstanceLayer::Rebuild(const std::shared_ptr<IDoc>& document, std::optional<float> parentScale) {
    if (dynamic_cast<const UnresolvedComponentLink*>(m_link.get()) && m_link->ComponentId()) {
        auto doc = document ? document : Document();
        IComponentsService* components = doc ? doc->ComponentsService() : nullptr;
        if (components) {
            if (auto found = components->GetComponent(m_link->ComponentId())) SetComponentLink(found);
        }
    }
    if (m_link->IsNoneOverride()) {
        Destroy();
        SetIsBuilt(true);
        return;
    }
    auto component = m_link->Component();
    if (!component || IsDisposed()) {
        Destroy();
        SetIsBuilt(false);
        return;
    }
    if (detail::ComponentBuildScope::IsBuilding(*component)) {
        Logger::Log("Component \"" + component->Name() + "\" contains an instance of itself; the instance \"" + Name() +
                        "\" is left empty.",
                    LogStatus::Fail, "Components ");
        Destroy();
        SetIsBuilt(false);
        return;
    }
    float scale = parentScale ? *parentScale * m_scale : m_scale;
    Build(*component, scale);
}

void InstanceLayer::FillLayoutProperties(ComponentLayer& component) {
    auto* source = dynamic_cast<AutoLayoutStrategy*>(component.LayoutStrategy());
    if (!source) {
        if (LayoutStrategy()) LayoutHelper::ChangeLayoutStrategy(*this, LayoutStrategyType::None);
        return;
    }
    if (!dynamic_cast<AutoLayoutStrategy*>(LayoutStrategy()))
        LayoutHelper::ChangeLayoutStrategy(*this, LayoutStrategyType::AutoLayout);
    if (auto* own = dynamic_cast<AutoLayoutStrategy*>(LayoutStrategy())) own->ApplyPropertiesFrom(*source);
}

void InstanceLayer::Build(ComponentLayer& component, float scale) {
    detail::ComponentBuildScope scope(component);
    if (!HasLayerFlag(LayerFlags::IsNameFixed) && Name() != component.Name()) SetName(component.Name());
    bool sameSize = Width() == component.Width() && Height() == component.Height();
    bool scaled = std::abs(scale - 1) > 0.0001f;
    Resize(ResizeReasons::Rebuild | ResizeReasons::Silent, component.Width(), component.Height());

    SetCornerRadius(component.CornerRadius());
    SetSmoothCorners(component.SmoothCorners());
    for (LayerFlags bit :
         {LayerFlags::ClipContent, LayerFlags::LockAspect, LayerFlags::LayoutStretch, LayerFlags::LayoutGrowStretch})
        SetLayerFlag(bit, component.HasLayerFlag(bit));
    SetPrototypeViewport(component.PrototypeViewport());
    if (component.HasLayoutProperties() || HasLayoutProperties()) {
        auto& own = LayoutProperties();
        auto& source = component.LayoutProperties();
        own.MinWidth = source.MinWidth;
        own.MinHeight = source.MinHeight;
        own.MaxWidth = source.MaxWidth;
        own.MaxHeight = source.MaxHeight;
    }
    Style().ApplyPropertiesFromSkipTint(component.Style());
    SetStyleLink(component.StyleLink());
    FillLayoutProperties(component);

    BuildRecursive(*this, component, scaled, scale);
    SetIsBuilt(true);

    if (scaled) {
        LayerResizeExtensions::ApplyScale(Style(), scale);
        std::array<float, 4> radii = component.CornerRadius();
        for (float& r : radii) r = std::nearbyint(r * scale);
        SetCornerRadius(radii);
        if (auto* autoLayout = dynamic_cast<AutoLayoutStrategy*>(LayoutStrategy())) autoLayout->ApplyScale(scale);
        // The size change reaches the generated content as a scaling of its sizes and positions.
        auto layouts = CaptureLayoutState(*this);
        Resize(ResizeReasons::Rebuild | ResizeReasons::Scale,
               LayerResizeExtensions::RoundSizeLikeInSketch(true, component.Width() * m_scale),
               LayerResizeExtensions::RoundSizeLikeInSketch(true, component.Height() * m_scale));
        RestoreLayoutState(layouts);
    }
    if (HasSizeOverride()) {
        const auto& size = static_cast<const SizeOverride&>(*m_overrides->front()).Size;
        Resize(ResizeReasons::Rebuild, size.width, size.height);
    } else if (!sameSize) {
        RaisePropertyChanged(Pca::Size());
    }
    SetDirty();
    InvalidateMeasure();
    OnLayerChanged(6);
}

namespace {
std::shared_ptr<IDoc> LinkedDocument(const InstanceLayer& instance) {
    auto component = instance.ComponentLink()->Component();
    return component ? component->Document() : nullptr;
}
} // namespace

void InstanceLayer::BuildRecursive(Layer& node, Layer& master, bool scaled, float scale) {
    auto applied = ApplyOverridesToNode(*this, node, master.Document());
    if (master.Kind() == LayerKind::Instance && node.Kind() == LayerKind::Instance &&
        typeid(master) == typeid(InstanceLayer) && typeid(node) == typeid(InstanceLayer)) {
        auto& nested = static_cast<InstanceLayer&>(node);
        nested.Rebuild(LinkedDocument(nested), scale);
        return;
    }
    ILayersCollection& children = node.Layers();
    const ILayersCollection& masters = master.Layers();
    auto document = node.Document();
    bool rebuilding = children.Count() > 0;
    // Few children are matched by their master object, many by their master's id.
    bool byId = rebuilding && children.Count() >= 10;
    std::unordered_map<Guid, std::shared_ptr<Layer>> byMaster;
    if (byId) {
        for (const auto& child : children) {
            if (auto m = child->ClonedFrom()) byMaster[m->Id()] = child;
        }
    }
    for (int i = 0; i < masters.Count(); ++i) {
        const auto& m = masters.At(i);
        std::shared_ptr<Layer> existing;
        if (rebuilding) {
            if (byId) {
                auto it = byMaster.find(m->Id());
                if (it != byMaster.end()) existing = it->second;
            } else {
                for (const auto& child : children) {
                    if (child->ClonedFrom() == m) {
                        existing = child;
                        break;
                    }
                }
            }
        }
        if (existing && !existing->IsDisposed() && existing->Parent() == &node) {
            m->CloneFill(*existing, false, true);
            int index = children.IndexOf(*existing);
            if (index != i) {
                existing->SetFlag(NodeFlags::AddSilently, true);
                children.Move(index, i);
                existing->SetFlag(NodeFlags::AddSilently, false);
            }
            if (existing->IsSelected()) SelectedNodeRebuilt().Raise(*existing);
        } else {
            existing = m->Clone(document, false, true);
            children.InsertSilent(i, existing);
        }
        if (scaled) ComponentScaling::ScaleProperties(*existing, scale);
        BuildRecursive(*existing, *m, scaled, scale);
    }
    while (children.Count() > masters.Count()) {
        auto surplus = children.At(masters.Count());
        surplus->SetFlag(NodeFlags::AddSilently, true);
        children.RemoveAt(masters.Count());
        surplus->Dispose();
    }
    if (applied.contains(OverrideType::LayoutIncludeBorders) && node.LayoutStrategy()) {
        for (const auto& child : children) {
            auto* styled = dynamic_cast<StyledLayer*>(child.get());
            if (!styled) continue;
            for (const auto& border : styled->Style().Borders()) {
                if (border->IsVisible()) {
                    styled->SetDirty();
                    break;
                }
            }
        }
    }
    node.AnnounceChildrenChanged();
}

void InstanceLayer::Destroy() {
    std::vector<std::shared_ptr<Layer>> children;
    for (const auto& child : Layers()) children.push_back(child);
    for (const auto& child : children) child->Dispose();
    Layers().Clear();
}

std::shared_ptr<FrameLayer> InstanceLayer::ConvertToFrame() {
    if (!IsBuilt()) throw InvalidOperationException("Instance should be Initialized!");
    auto frame = std::make_shared<FrameLayer>(Document());
    frame->SetName(Name());
    frame->SetLayerFlag(LayerFlags::IsNameFixed, true);
    frame->SetTransform(Transform());
    frame->SetSize(Size());
    frame->SetResizingConstraint(ResizingConstraint());
    frame->SetIsVisible(IsVisible());
    frame->SetIsLocked(IsLocked());
    frame->SetExpanded(true);
    frame->SetAnimationType(AnimationType());
    for (LayerFlags bit : {LayerFlags::KeepScroll, LayerFlags::LockAspect, LayerFlags::ClipContent,
                           LayerFlags::LayoutStretch, LayerFlags::LayoutGrowStretch, LayerFlags::LayoutFixPos})
        frame->SetLayerFlag(bit, HasLayerFlag(bit));
    frame->SetCornerRadius(CornerRadius());
    if (HasLayoutProperties()) {
        auto& own = frame->LayoutProperties();
        own.MinWidth = LayoutProperties().MinWidth;
        own.MinHeight = LayoutProperties().MinHeight;
        own.MaxWidth = LayoutProperties().MaxWidth;
        own.MaxHeight = LayoutProperties().MaxHeight;
    }
    frame->Style().ApplyPropertiesFrom(Style());
    frame->ApplyExportOptions(*ExportOptions());
    if (auto* autoLayout = dynamic_cast<AutoLayoutStrategy*>(LayoutStrategy())) {
        LayoutHelper::ChangeLayoutStrategy(*frame, LayoutStrategyType::AutoLayout);
        if (auto* target = dynamic_cast<AutoLayoutStrategy*>(frame->LayoutStrategy()))
            target->ApplyPropertiesFrom(*autoLayout);
    }
    std::vector<std::shared_ptr<Layer>> children;
    for (const auto& child : Layers()) children.push_back(child);
    for (const auto& child : children) {
        Layers().Remove(*child);
        frame->Layers().Add(child);
    }
    if (auto component = m_link->Component();
        component && component->HasBackground() && component->IncludeBackgroundColorInInstance()) {
        auto background = std::make_shared<RectangleLayer>(Document());
        background->SetName(DefaultNodeNames::Background());
        background->SetSize(Size());
        auto fill = std::make_shared<VazFill>(component->BackgroundColor());
        background->Style().ApplyFills(std::vector<std::shared_ptr<VazFill>>{fill});
        frame->Layers().Insert(0, background);
    }
    std::vector<Layer*> pending{frame.get()};
    while (!pending.empty()) {
        Layer* layer = pending.back();
        pending.pop_back();
        if (auto* styled = dynamic_cast<StyledLayer*>(layer)) styled->RefreshLink();
        for (const auto& child : layer->Layers()) pending.push_back(child.get());
    }
    return frame;
}

} // namespace Ostrel::Vaz
