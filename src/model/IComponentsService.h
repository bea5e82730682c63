#pragma once

namespace Ostrel::Vaz {

class Layer;

// The document's component service as layers see it.
class IComponentsService {
public:
    virtual ~IComponentsService() = default;

    // Records the component holding the layer as changed (nothing for a layer outside components).
    virtual void TryPushAsComponentChange(Layer& layer) = 0;
};

} // namespace Ostrel::Vaz
