#pragma once

#include "model/PathLayer.h"

namespace Ostrel::Vaz {

// A triangle primitive: (0.5, 0), (1, 1), (0, 1), closed.
class TriangleLayer : public PathLayer {
public:
    explicit TriangleLayer(std::weak_ptr<IDoc> document);
    using Layer::Dispose;

    void UpdatePaths() override;
    std::shared_ptr<Layer> CloneConstruct(const std::shared_ptr<IDoc>& document) override;
};

} // namespace Ostrel::Vaz
