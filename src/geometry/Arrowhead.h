#pragma once

#include <cstdint>

namespace Ostrel::Paths {

// The shape drawn at a line end. The filled kinds (ArrowFilled, CircleFilled, SquareFilled) are filled as
// well as stroked; the others are only stroked.
enum class Arrowhead : uint8_t {
    None = 0,
    Arrow = 1,
    ArrowFilled = 2,
    Line = 3,
    Circle = 4,
    CircleFilled = 5,
    Square = 6,
    SquareFilled = 7,
};

constexpr bool IsFilled(Arrowhead kind) {
    return kind == Arrowhead::ArrowFilled || kind == Arrowhead::CircleFilled || kind == Arrowhead::SquareFilled;
}

} // namespace Ostrel::Paths
