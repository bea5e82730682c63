#pragma once

#include <cstdint>

namespace Ostrel::Vaz {

// How a layer joins the layers below it in a boolean combination (stored per layer).
enum class BoolOp : std::int8_t {
    None = -1, // added unchanged
    Union = 0,
    Difference = 1, // subtracted from what lies below
    Intersect = 2,
    Xor = 3,
    Flatten = 99, // no operation of its own
};

} // namespace Ostrel::Vaz
