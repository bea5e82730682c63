#pragma once

#include <memory>

namespace Ostrel::Vaz {

class Layer;

// What the too-many-layers notice's button needs of the editor: select a layer and move the canvas to it
// (its bounds with the extra margin, zoom at most 8). The editor registers it in each document's container.
class IBoolOpsRevealService {
public:
    virtual ~IBoolOpsRevealService() = default;
    virtual void SelectAndReveal(const std::shared_ptr<Layer>& layer) = 0;
};

} // namespace Ostrel::Vaz
