#pragma once

#include <string>

#include "model/ILayoutStrategy.h"

namespace Ostrel::Vaz {

// A container's layout settings kept outside a layer, for formats that cannot hold the live strategy.
// Records compare by value, the runtime type included.
class LayoutContainerInfo {
public:
    virtual ~LayoutContainerInfo() = default;

    LayoutStrategyType StrategyType = LayoutStrategyType::None;

    virtual bool Equals(const LayoutContainerInfo& other) const;
    bool operator==(const LayoutContainerInfo& other) const { return Equals(other); }
    // "LayoutContainerInfo { StrategyType = None }".
    virtual std::string ToString() const;
};

} // namespace Ostrel::Vaz
