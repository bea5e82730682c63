#pragma once

#include <cstdint>

namespace gfx {

// A point in whole numbers.
struct SKPointI {
    int32_t x = 0;
    int32_t y = 0;

    constexpr SKPointI() = default;
    constexpr SKPointI(int32_t px, int32_t py) : x(px), y(py) {}

    constexpr int32_t X() const { return x; }
    constexpr int32_t Y() const { return y; }
    void SetX(int32_t v) { x = v; }
    void SetY(int32_t v) { y = v; }
    constexpr bool IsEmpty() const { return x == 0 && y == 0; }

    constexpr SKPointI operator+(SKPointI o) const { return {x + o.x, y + o.y}; }
    constexpr SKPointI operator-(SKPointI o) const { return {x - o.x, y - o.y}; }
    constexpr bool operator==(const SKPointI&) const = default;
};

} // namespace gfx
