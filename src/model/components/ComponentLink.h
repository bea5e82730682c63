#pragma once

#include <memory>
#include <optional>

#include "model/components/OverrideType.h"
#include "platform/base/Guid.h"

namespace Ostrel::Vaz {

class ComponentLayer;

// How an instance reaches its component: the shared empty link, an id not resolved yet, the component
// itself, or a nested instance's component swapped by an override.
class IComponentLink {
public:
    virtual ~IComponentLink() = default;
    // An override chose no component: the instance shows nothing.
    virtual bool IsNoneOverride() const = 0;
    virtual bool IsForeign() const = 0;
    virtual Vaz::ComponentType ComponentType() const = 0;
    virtual std::optional<Guid> ComponentId() const = 0;
    virtual std::shared_ptr<ComponentLayer> Component() const = 0;
};

// The link of an instance that has no component; one shared object.
class EmptyComponentLink final : public IComponentLink {
public:
    static const std::shared_ptr<IComponentLink>& Instance();
    bool IsNoneOverride() const override { return false; }
    bool IsForeign() const override { return false; }
    Vaz::ComponentType ComponentType() const override { return ComponentType::None; }
    std::optional<Guid> ComponentId() const override { return std::nullopt; }
    std::shared_ptr<ComponentLayer> Component() const override { return nullptr; }
};

// A component id that no registered component answered yet (readers, undo).
class UnresolvedComponentLink final : public IComponentLink {
public:
    explicit UnresolvedComponentLink(std::optional<Guid> id) : m_id(id) {}
    bool IsNoneOverride() const override { return false; }
    bool IsForeign() const override { return false; }
    Vaz::ComponentType ComponentType() const override { return ComponentType::None; }
    std::optional<Guid> ComponentId() const override { return m_id; }
    std::shared_ptr<ComponentLayer> Component() const override { return nullptr; }

private:
    std::optional<Guid> m_id;
};

// A nested instance whose component an override swapped: Component is shown (none shows nothing),
// ReplacedComponent is what it had before.
class OverriddenComponentLink final : public IComponentLink {
public:
    OverriddenComponentLink(std::shared_ptr<ComponentLayer> replaced, std::shared_ptr<ComponentLayer> component)
        : m_replaced(std::move(replaced)), m_component(std::move(component)) {}
    bool IsNoneOverride() const override { return m_component == nullptr; }
    bool IsForeign() const override;
    Vaz::ComponentType ComponentType() const override;
    std::optional<Guid> ComponentId() const override;
    std::shared_ptr<ComponentLayer> Component() const override { return m_component; }
    const std::shared_ptr<ComponentLayer>& ReplacedComponent() const { return m_replaced; }

private:
    std::shared_ptr<ComponentLayer> m_replaced;
    std::shared_ptr<ComponentLayer> m_component;
};

} // namespace Ostrel::Vaz
