#pragma once

#include <cstdint>

namespace Ostrel::Vaz {

// Placement of an auto layout's children along x. Distribute spreads the free space over the gaps on the
// main axis and centres on the cross axis.
enum class HorizontalAlignment : std::uint8_t { Left = 0, Center = 1, Right = 2, Distribute = 3 };
// Placement along y; Distribute as above.
enum class VerticalAlignment : std::uint8_t { Top = 0, Center = 1, Bottom = 2, Distribute = 3 };

} // namespace Ostrel::Vaz
