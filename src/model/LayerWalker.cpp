#include "model/LayerWalker.h"

#include "model/ILayersCollection.h"
#include "model/Layer.h"

namespace Ostrel::Vaz {

void LayerChildren::ForEach(Layer& layer, const std::function<void(const std::shared_ptr<Layer>&)>& push) {
    const ILayersCollection& children = layer.Layers();
    for (int i = 0; i < children.Count(); ++i) push(children.At(i));
}

} // namespace Ostrel::Vaz
