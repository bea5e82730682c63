#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Ostrel::Vaz {

class Layer;

// One row of an auto layout as its last measure or arrange split the children.
struct WrapRowInfo {
    // The row's children, in child order.
    std::vector<std::shared_ptr<Layer>> Layers;
    float RowHeight = 0;
    // In baseline rows, the distance from the row's top to the shared baseline; 0 otherwise.
    float RowBaseLine = 0;
    // In baseline rows, each child's own baseline (distance from its top), one per entry of Layers;
    // empty otherwise.
    std::vector<float> BaseLines;

    // The same layers in the same order, the floats equal (two NaN values count as equal), the same
    // baselines.
    bool operator==(const WrapRowInfo& other) const;
    // "WrapRowInfo { Layers = ..., RowHeight = ..., RowBaseLine = ..., BaseLines = ... }".
    std::string ToString() const;
};

} // namespace Ostrel::Vaz
