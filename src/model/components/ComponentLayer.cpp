// Component layers, their links and the records kept with them.
#include "model/components/ComponentLayer.h"

#include "model/DefaultNodeNames.h"
#include "model/IComponentsService.h"
#include "model/IDoc.h"
#include "model/ILayersCollection.h"
#include "model/components/InstanceLayer.h"

namespace Ostrel::Vaz {

const std::shared_ptr<IComponentLink>& EmptyComponentLink::Instance() {
    static const std::shared_ptr<IComponentLink> link = std::make_shared<EmptyComponentLink>();
    return link;
}

bool OverriddenComponentLink::IsForeign() const { return m_component && m_component->IsForeignComponent(); }

ComponentType OverriddenComponentLink::ComponentType() const {
    return m_component ? m_component->ComponentType() : ComponentType::None;
}

std::optional<Guid> OverriddenComponentLink::ComponentId() const {
    if (!m_component) return std::nullopt;
    return m_component->GetComponentId();
}

std::string OverrideProperty::ToString() const {
    std::string text;
    for (std::size_t i = 0; i < TargetIds.size(); ++i) {
        if (i > 0) text += '/';
        text += TargetIds[i].ToString('D');
    }
    return text + "_" + std::string(Vaz::ToString(Type));
}

ComponentLayer::ComponentLayer(std::weak_ptr<IDoc> document) : FrameLayer(std::move(document)) {
    SetName(DefaultNodeNames::Component());
    SetLayerFlag(LayerFlags::IsNameFixed, true);
    SetLayerFlag(LayerFlags::ClipContent, false);
}

ComponentLayer::~ComponentLayer() = default;

std::shared_ptr<ComponentLayer> ComponentLayer::Component() const {
    return std::const_pointer_cast<ComponentLayer>(
        std::static_pointer_cast<const ComponentLayer>(std::static_pointer_cast<const Layer>(shared_from_this())));
}

std::shared_ptr<IComponentLink> ComponentLayer::AsLink() { return Component(); }

std::vector<std::shared_ptr<InstanceLayer>> ComponentLayer::Instances() const {
    std::vector<std::shared_ptr<InstanceLayer>> result;
    result.reserve(m_instances.size());
    for (const auto& [key, weak] : m_instances) {
        if (auto instance = weak.lock()) result.push_back(std::move(instance));
    }
    return result;
}

void ComponentLayer::AddInstance(InstanceLayer& instance) {
    m_instances[&instance] =
        std::static_pointer_cast<InstanceLayer>(std::static_pointer_cast<Layer>(instance.shared_from_this()));
}

void ComponentLayer::RemoveInstance(InstanceLayer& instance) { m_instances.erase(&instance); }

void ComponentLayer::OnAttachedToTree() {
    if (auto doc = Document(); doc && doc->ComponentsService()) doc->ComponentsService()->RegisterComponent(*this);
    FrameLayer::OnAttachedToTree();
}

void ComponentLayer::OnDetachedFromTree() {
    if (auto doc = Document(); doc && doc->ComponentsService()) doc->ComponentsService()->UnregisterComponent(*this);
    FrameLayer::OnDetachedFromTree();
}

void ComponentLayer::OnNameChanged(const std::string& newName, const std::string& oldName) {
    FrameLayer::OnNameChanged(newName, oldName);
    if (m_nameChanged.HandlerCount() > 0) m_nameChanged.Raise(*this, NameChangedEventArgs{newName, oldName});
}

std::shared_ptr<Layer> ComponentLayer::CloneConstruct(const std::shared_ptr<IDoc>& document) {
    return std::make_shared<ComponentLayer>(document);
}

void ComponentLayer::CloneFill(Layer& target, bool keepIds, bool forInstance) {
    FrameLayer::CloneFill(target, keepIds, forInstance);
    auto* component = dynamic_cast<ComponentLayer*>(&target);
    if (!component) return;
    component->m_componentType = m_componentType;
    component->SetIncludeBackgroundColorInInstance(IncludeBackgroundColorInInstance());
    component->SetIsForeignComponent(IsForeignComponent());
    component->m_version = m_version;
    component->m_overrideProperties = m_overrideProperties;
    component->m_componentId = keepIds ? m_componentId : Guid::NewGuid();
}

std::shared_ptr<FrameLayer> ComponentLayer::ConvertToFrame() {
    auto frame = std::make_shared<FrameLayer>(Document());
    // The frame copy without children and with the component's own master link, then its content.
    FrameLayer::CloneFill(*frame, false, true);
    frame->SetClonedFrom(ClonedFrom());
    frame->SetExpanded(Expanded());
    frame->SetLayerFlag(LayerFlags::IsNameFixed, true);
    frame->SetIncludeBackgroundColorInInstance(false);
    frame->SetFrameFlag(FrameFlags::ForeignComponent, false);
    std::vector<std::shared_ptr<Layer>> children;
    for (const auto& child : Layers()) children.push_back(child);
    for (const auto& child : children) {
        Layers().Remove(*child);
        frame->Layers().Add(child);
    }
    return frame;
}

} // namespace Ostrel::Vaz
