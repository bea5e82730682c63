#pragma once

#include "model/PathLayer.h"

namespace Ostrel::Vaz {

// A line primitive: an open path from the top-left to the bottom-right corner of its box.
class LineLayer : public PathLayer {
public:
    explicit LineLayer(std::weak_ptr<IDoc> document);
    using Layer::Dispose;

    void UpdatePaths() override;
    std::shared_ptr<Layer> CloneConstruct(const std::shared_ptr<IDoc>& document) override;
};

} // namespace Ostrel::Vaz
