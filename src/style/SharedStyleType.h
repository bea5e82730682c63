#pragma once

#include <cstdint>

namespace Ostrel {

// A shared style is a text style exactly when it carries a TextStyle.
enum class SharedStyleType : std::int32_t { Layer = 0, Text = 1 };

} // namespace Ostrel
