#include "model/StyleService.h"

#include <algorithm>

#include "model/IComponentsService.h"
#include "model/IDoc.h"
#include "model/PathLayer.h"
#include "model/StyledLayer.h"
#include "style/EmptyStyleLink.h"
#include "style/OverriddenStyleLink.h"
#include "style/SharedStyle.h"
#include "style/VazStyle.h"

namespace Ostrel::Vaz {

namespace {

// The layer reports a style change with this refresh kind.
constexpr int StyleChangeReason = 6;

} // namespace

StyleService::~StyleService() {
    m_layerStylesTree.Dispose();
    m_textStylesTree.Dispose();
}

bool StyleService::RegisterSharedStyle(const std::shared_ptr<SharedStyle>& style) {
    if (!style || m_styles.contains(style->Id())) return false;
    SharedStylesTree* tree = nullptr;
    if (!style->IsForeign()) tree = style->TextStyle() ? &m_textStylesTree : &m_layerStylesTree;
    m_styles.emplace(style->Id(), Registered{style, tree});
    if (tree) tree->Add(style, false);
    return true;
}

bool StyleService::UnregisterSharedStyle(const SharedStyle& style) {
    auto it = m_styles.find(style.Id());
    if (it == m_styles.end() || it->second.style.get() != &style) return false;
    Registered registered = std::move(it->second);
    m_styles.erase(it);
    if (registered.tree) registered.tree->Remove(registered.style);
    return true;
}

std::shared_ptr<SharedStyle> StyleService::GetSharedStyleById(const std::optional<Guid>& id) {
    if (!id) return nullptr;
    auto it = m_styles.find(*id);
    return it != m_styles.end() ? it->second.style : nullptr;
}

void StyleService::RegisterAttachedNode(Layer& layer) {
    auto* styled = dynamic_cast<StyledLayer*>(&layer);
    if (!styled) return;
    const IStyleLink& link = *styled->StyleLink();
    if (auto style = link.GetSharedStyle()) Attach(style->Id(), layer);
    if (link.Kind() == IStyleLink::LinkKind::Overridden) {
        if (const auto& replaced = static_cast<const OverriddenStyleLink&>(link).ReplacedStyle())
            Attach(replaced->Id(), layer);
    }
}

void StyleService::UnregisterAttachedNode(Layer& layer) {
    auto* styled = dynamic_cast<StyledLayer*>(&layer);
    if (!styled) return;
    const IStyleLink& link = *styled->StyleLink();
    Detach(link.SharedStyleId(), layer);
    if (link.Kind() == IStyleLink::LinkKind::Overridden) {
        if (const auto& replaced = static_cast<const OverriddenStyleLink&>(link).ReplacedStyle())
            Detach(replaced->Id(), layer);
    }
}

void StyleService::Attach(const Guid& id, Layer& layer) {
    auto& set = m_attached[id];
    // Layers destroyed without leaving the tree leave expired entries; a new layer may reuse an address.
    std::erase_if(set, [&](const Attached& entry) { return entry.key == &layer || entry.layer.expired(); });
    set.push_back(Attached{&layer, layer.weak_from_this()});
}

void StyleService::Detach(const std::optional<Guid>& id, const Layer& layer) {
    if (!id) return;
    auto it = m_attached.find(*id);
    if (it == m_attached.end()) return;
    auto& set = it->second;
    std::erase_if(set, [&](const Attached& entry) { return entry.key == &layer || entry.layer.expired(); });
    if (set.empty()) m_attached.erase(it);
}

std::vector<std::shared_ptr<StyledLayer>> StyleService::GetAttachedNodes(const SharedStyle& style) const {
    std::vector<std::shared_ptr<StyledLayer>> layers;
    auto it = m_attached.find(style.Id());
    if (it == m_attached.end()) return layers;
    for (const auto& entry : it->second) {
        if (auto node = entry.layer.lock())
            layers.push_back(std::static_pointer_cast<StyledLayer>(std::static_pointer_cast<Layer>(node)));
    }
    return layers;
}

bool StyleService::ApplySharedStyle(StyledLayer& layer) {
    auto style = layer.StyleLink()->GetSharedStyle();
    if (!style) return false;
    layer.Style().ApplyPropertiesFrom(style->Style());
    if (auto* path = dynamic_cast<PathLayer*>(&layer)) path->Path().SetFillType(style->Style().WindingRule());
    layer.SetDirty();
    layer.OnLayerChanged(StyleChangeReason);
    return true;
}

int StyleService::ApplySharedStyle(const std::vector<std::shared_ptr<StyledLayer>>& layers) {
    int applied = 0;
    for (const auto& layer : layers) {
        if (layer && ApplySharedStyle(*layer)) ++applied;
    }
    return applied;
}

int StyleService::UpdateSharedStyle(SharedStyle& style, const std::function<void(SharedStyle&)>& change) {
    if (change) change(style);
    style.SetVersion(style.Version() + 1);
    style.RaiseUpdated();
    auto layers = GetAttachedNodes(style);
    int applied = ApplySharedStyle(layers);
    for (const auto& layer : layers) {
        auto doc = layer->Document();
        if (doc && doc->ComponentsService()) doc->ComponentsService()->TryPushAsComponentChange(*layer);
    }
    return applied;
}

bool StyleService::OverrideSharedStyle(StyledLayer& layer, const std::optional<Guid>& styleId) {
    auto style = GetSharedStyleById(styleId);
    if (!style) return false;
    layer.SetStyleLink(OverriddenStyleLink::Override(*layer.StyleLink(), std::move(style)));
    return ApplySharedStyle(layer);
}

bool StyleService::DeleteSharedStyle(const SharedStyle& style) {
    auto registered = GetSharedStyleById(style.Id());
    if (registered.get() != &style) return false;
    for (const auto& layer : GetAttachedNodes(style)) {
        if (!layer->IsComponentGenerated() && layer->StyleLink()->GetSharedStyle() == registered)
            layer->SetStyleLink(EmptyStyleLink::Instance());
    }
    return UnregisterSharedStyle(style);
}

} // namespace Ostrel::Vaz
