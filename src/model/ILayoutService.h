#pragma once

namespace Ostrel {
class Blocker;
}

namespace Ostrel::Vaz {

class Layer;

// The document's layout scheduler as layers see it.
class ILayoutService {
public:
    virtual ~ILayoutService() = default;

    // Sets the layer's measure invalid and queues it for the next layout run (ignored while layout is
    // suspended).
    virtual void InvalidateMeasure(Layer& layer) = 0;
    // While held, layout is suspended and measure requests are ignored.
    virtual Ostrel::Blocker& Blocker() = 0;
};

} // namespace Ostrel::Vaz
