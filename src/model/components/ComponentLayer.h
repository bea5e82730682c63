#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/FrameLayer.h"
#include "model/components/ComponentLink.h"
#include "model/components/OverrideType.h"
#include "style/NameChangedEventArgs.h"

namespace Ostrel::Vaz {

class InstanceLayer;

// Whether an override of one kind may change one target (read from imported files and kept).
class OverrideProperty {
public:
    OverrideProperty() = default;
    OverrideProperty(bool canOverride, OverrideType type, std::vector<Guid> targetIds)
        : TargetIds(std::move(targetIds)), CanOverride(canOverride), Type(type) {}
    std::shared_ptr<OverrideProperty> Clone() const { return std::make_shared<OverrideProperty>(*this); }
    // The ids in the hyphenated form joined by "/", "_", the kind's name.
    std::string ToString() const;

    std::vector<Guid> TargetIds;
    bool CanOverride = false;
    OverrideType Type = OverrideType::Unknown;
};

// A frame whose content is the master of its instances. It is its own link (IComponentLink) and is
// registered by ComponentId with the document's component service while attached. Render thread only.
class ComponentLayer : public FrameLayer, public IComponentLink {
public:
    static constexpr std::string_view DefaultName = "Component";
    using OverridePropertyList = std::vector<std::shared_ptr<OverrideProperty>>;

    explicit ComponentLayer(std::weak_ptr<IDoc> document);
    ~ComponentLayer() override;
    using Layer::Dispose;

    const Guid& GetComponentId() const { return m_componentId; }
    void SetComponentId(const Guid& id) { m_componentId = id; }
    Vaz::ComponentType ComponentType() const override { return m_componentType; }
    void SetComponentType(Vaz::ComponentType type) { m_componentType = type; }
    std::int32_t Version() const { return m_version; }
    void SetVersion(std::int32_t version) { m_version = version; }
    // From another library (the frame's foreign flag).
    bool IsForeignComponent() const { return HasFrameFlag(FrameFlags::ForeignComponent); }
    void SetIsForeignComponent(bool value) { SetFrameFlag(FrameFlags::ForeignComponent, value); }

    const std::shared_ptr<OverridePropertyList>& OverrideProperties() const { return m_overrideProperties; }
    void SetOverrideProperties(std::shared_ptr<OverridePropertyList> list) { m_overrideProperties = std::move(list); }

    // The instances linked to this component and attached to a document (in no particular order).
    std::vector<std::shared_ptr<InstanceLayer>> Instances() const;
    std::size_t InstanceCount() const { return m_instances.size(); }
    void AddInstance(InstanceLayer& instance);
    void RemoveInstance(InstanceLayer& instance);

    Event<ComponentLayer&, const NameChangedEventArgs&>& ComponentNameChanged() { return m_nameChanged; }
    Event<ComponentLayer&>& ComponentChanged() { return m_componentChanged; }
    void NotifyComponentChanged() { m_componentChanged.Raise(*this); }

    // IComponentLink: the component itself.
    bool IsNoneOverride() const override { return false; }
    bool IsForeign() const override { return IsForeignComponent(); }
    std::optional<Guid> ComponentId() const override { return m_componentId; }
    std::shared_ptr<ComponentLayer> Component() const override;
    // This component as an instance's link.
    std::shared_ptr<IComponentLink> AsLink();

    // A plain frame with the component's content, look and layout (the caller puts it in place).
    std::shared_ptr<FrameLayer> ConvertToFrame();

    void OnAttachedToTree() override;
    void OnDetachedFromTree() override;
    std::shared_ptr<Layer> CloneConstruct(const std::shared_ptr<IDoc>& document) override;
    void CloneFill(Layer& target, bool keepIds, bool forInstance) override;

protected:
    void OnNameChanged(const std::string& newName, const std::string& oldName) override;

private:
    std::unordered_map<const InstanceLayer*, std::weak_ptr<InstanceLayer>> m_instances;
    std::shared_ptr<OverridePropertyList> m_overrideProperties = std::make_shared<OverridePropertyList>();
    Event<ComponentLayer&, const NameChangedEventArgs&> m_nameChanged;
    Event<ComponentLayer&> m_componentChanged;
    std::int32_t m_version = 0;
    Vaz::ComponentType m_componentType = ComponentType::None;
    Guid m_componentId;
};

} // namespace Ostrel::Vaz
