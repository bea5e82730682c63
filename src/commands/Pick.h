#pragma once

#include <memory>
#include <vector>

#include "model/Selection.h"

namespace Ostrel::OpCommands {

// What the current selection holds; every can-execute test is written over it.
using Pick = Vaz::Pick;

constexpr bool HasAny(Pick pick, Pick flags) { return (pick & flags) != Pick::None; }
constexpr bool HasAll(Pick pick, Pick flags) { return (pick & flags) == flags; }

class PickExtensions {
public:
    PickExtensions() = delete;
    // The flags of the layers in selection order, with the document's view-only and export-only states.
    static Pick Compute(const std::vector<std::shared_ptr<Vaz::Layer>>& layers, bool viewOnly, bool exportOnly);
};

} // namespace Ostrel::OpCommands
