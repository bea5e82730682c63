#pragma once

#include <memory>
#include <string>

#include "platform/base/Guid.h"
#include "undo/base/IState.h"

namespace Ostrel::Vaz {
class ComponentLayer;
class ForeignComponent;
} // namespace Ostrel::Vaz

namespace Ostrel::Undo {

// Older stored records of a component's type (as its display name) and of its name; no operation makes
// them any more.
struct ComponentTypeState : UndoBase::StateRecord<ComponentTypeState> {
    ComponentTypeState(Guid nodeId, std::string type) : NodeId(nodeId), ComponentType(std::move(type)) {}
    Guid NodeId;
    std::string ComponentType;
    bool operator==(const ComponentTypeState&) const = default;
};
struct ComponentNameState : UndoBase::StateRecord<ComponentNameState> {
    ComponentNameState(Guid id, std::string name) : Id(id), Name(std::move(name)) {}
    Guid Id;
    std::string Name;
    bool operator==(const ComponentNameState&) const = default;
};

// Older stored record: a component to add to the document's components page. Holds the component, which
// the handler copies with its ids.
struct ImportComponentState : UndoBase::StateRecord<ImportComponentState> {
    explicit ImportComponentState(std::shared_ptr<Vaz::ComponentLayer> component) : Component(std::move(component)) {}
    std::shared_ptr<Vaz::ComponentLayer> Component;
    bool operator==(const ImportComponentState&) const = default;
};

// A newer version of a registered library component: its content replaces the registered copy's.
struct SyncComponentState : UndoBase::StateRecord<SyncComponentState> {
    explicit SyncComponentState(std::shared_ptr<const Vaz::ForeignComponent> component)
        : ForeignComponent(std::move(component)) {}
    std::shared_ptr<const Vaz::ForeignComponent> ForeignComponent;
    bool operator==(const SyncComponentState&) const = default;
};

} // namespace Ostrel::Undo
