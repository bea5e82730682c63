#pragma once

#include "gfx/SKSize.h"

namespace Ostrel::Vaz {

class Node;

class LayoutHelper {
public:
    LayoutHelper() = delete;

    // The node's size clamped by its layout limits: for a layer, the limits apply (unless forced) only
    // when the layer or its parent lays out with a strategy and the layer has limits; any other node keeps
    // the given size.
    static gfx::SKSize ApplyMinMax(const Node& node, bool force, float width, float height);
    // Each dimension limited to its bound.
    static gfx::SKSize Constrain(float width, float height, float boundWidth, float boundHeight);
};

} // namespace Ostrel::Vaz
