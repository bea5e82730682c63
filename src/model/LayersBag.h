#pragma once

#include <memory>
#include <unordered_map>

#include "platform/base/Guid.h"

namespace Ostrel::Vaz {

class Layer;

// The registry of a document's attached layers by id. It holds them weakly: the tree owns its layers.
// Render thread only.
class LayersBag {
public:
    // Registers the layer and every layer below it, depth first, calling OnAttachedToTree on each.
    void Add(Layer& layer);
    // Calls OnDetachedFromTree on the layer and every layer below it and unregisters each.
    void Drop(Layer& layer);

    // The registered layer with that id, or null.
    std::shared_ptr<Layer> Get(const Guid& id) const;
    // The registered layer with that id taken as the requested kind, or null.
    template <class T>
    std::shared_ptr<T> Get(const Guid& id) const {
        return std::dynamic_pointer_cast<T>(Get(id));
    }

    int Count() const { return static_cast<int>(m_layers.size()); }

private:
    std::unordered_map<Guid, std::weak_ptr<Layer>> m_layers;
};

} // namespace Ostrel::Vaz
