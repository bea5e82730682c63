#pragma once

#include <functional>
#include <memory>

#include "model/TreeWalker.h"

namespace Ostrel::Vaz {

class Layer;

// A layer's children, read from its children list.
struct LayerChildren {
    static void ForEach(Layer& layer, const std::function<void(const std::shared_ptr<Layer>&)>& push);
};

// The walk of a layer tree.
using LayerWalker = TreeWalker<Layer, LayerChildren>;

} // namespace Ostrel::Vaz
