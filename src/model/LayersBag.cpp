#include "model/LayersBag.h"

#include "model/ILayersCollection.h"
#include "model/Layer.h"

namespace Ostrel::Vaz {

void LayersBag::Add(Layer& layer) {
    m_layers[layer.Id()] = std::static_pointer_cast<Layer>(layer.shared_from_this());
    layer.OnAttachedToTree();
    for (const auto& child : layer.Layers()) Add(*child);
}

void LayersBag::Drop(Layer& layer) {
    layer.OnDetachedFromTree();
    m_layers.erase(layer.Id());
    for (const auto& child : layer.Layers()) Drop(*child);
}

std::shared_ptr<Layer> LayersBag::Get(const Guid& id) const {
    auto it = m_layers.find(id);
    return it == m_layers.end() ? nullptr : it->second.lock();
}

} // namespace Ostrel::Vaz
