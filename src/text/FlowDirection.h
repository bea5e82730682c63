#pragma once

#include <cstdint>

namespace Ostrel::Text {

enum class FlowDirection : std::int32_t {
    LeftToRight = 0,
    RightToLeft = 1,
};

} // namespace Ostrel::Text
