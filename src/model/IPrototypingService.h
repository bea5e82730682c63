#pragma once

namespace Ostrel::Vaz {

class Layer;

// The document's prototype connections as layers see them.
class IPrototypingService {
public:
    virtual ~IPrototypingService() = default;

    // Registers the layer's flows as prototype connections of its page (nothing without flows).
    virtual void TryRegisterConnection(Layer& layer) = 0;
    // Removes the layer from every page's connections.
    virtual void UnregisterConnection(Layer& layer) = 0;
};

} // namespace Ostrel::Vaz
