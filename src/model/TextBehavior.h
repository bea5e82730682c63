#pragma once

#include <cstdint>

namespace Ostrel {

// How a text layer's box follows its text: Flexible grows both ways, AutoHeight keeps its width and grows
// down, Fixed keeps both.
enum class TextBehavior : std::uint8_t { Flexible = 0, AutoHeight = 1, Fixed = 2 };

} // namespace Ostrel
