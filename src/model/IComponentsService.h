#pragma once

#include <memory>
#include <optional>

#include "platform/base/Guid.h"

namespace Ostrel::Vaz {

class ComponentLayer;
class Layer;

// The document's component service as layers see it.
class IComponentsService {
public:
    virtual ~IComponentsService() = default;

    // Records the component holding the layer as changed (nothing for a layer outside components).
    virtual void TryPushAsComponentChange(Layer& layer) = 0;

    // The component registry: attached components register by their component id (the first one
    // registered under an id keeps it).
    virtual void RegisterComponent(ComponentLayer&) {}
    virtual void UnregisterComponent(ComponentLayer&) {}
    // The registered component with that id; null for no id or an id nobody registered.
    virtual std::shared_ptr<ComponentLayer> GetComponent(const std::optional<Guid>&) { return nullptr; }
};

} // namespace Ostrel::Vaz
