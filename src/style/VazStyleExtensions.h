#pragma once

#include <memory>
#include <span>

namespace Ostrel {

class VazFill;
class VazBorder;
class VazShadowEffect;

// Tests over lists of style items; none items are skipped.
class VazStyleExtensions {
public:
    VazStyleExtensions() = delete;

    // Some fill is enabled (visible or not).
    static bool HasEnabled(std::span<const std::shared_ptr<VazFill>> fills);
    // Some item's cached (fills, borders) or computed (shadows) visibility is set.
    static bool HasVisible(std::span<const std::shared_ptr<VazFill>> fills);
    static bool HasVisible(std::span<const std::shared_ptr<VazBorder>> borders);
    static bool HasVisible(std::span<const std::shared_ptr<VazShadowEffect>> shadows);
};

} // namespace Ostrel
