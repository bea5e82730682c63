// Stroke options of a style, each stored in 8 bits. The arrowheads of line ends are geometry's
// Paths::Arrowhead.
#pragma once

#include <cstdint>

namespace Ostrel {

enum class LineCap : std::uint8_t { Butt = 0, Round = 1, Square = 2 };

enum class LineJoin : std::uint8_t { Miter = 0, Round = 1, Bevel = 2 };

} // namespace Ostrel
