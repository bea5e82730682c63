#pragma once

#include "model/PathLayer.h"

namespace Ostrel::Vaz {

// The crop editor's rectangle; it is named and cloned as a plain path layer.
class CropLayer : public PathLayer {
public:
    explicit CropLayer(std::weak_ptr<IDoc> document);
    using Layer::Dispose;

    void UpdatePaths() override;
    std::shared_ptr<Layer> CloneConstruct(const std::shared_ptr<IDoc>& document) override;
};

} // namespace Ostrel::Vaz
