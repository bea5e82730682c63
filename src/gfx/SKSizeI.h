#pragma once

#include <cstdint>

namespace gfx {

// A width and a height in whole numbers.
struct SKSizeI {
    int32_t width = 0;
    int32_t height = 0;

    constexpr SKSizeI() = default;
    constexpr SKSizeI(int32_t w, int32_t h) : width(w), height(h) {}

    constexpr int32_t Width() const { return width; }
    constexpr int32_t Height() const { return height; }
    void SetWidth(int32_t v) { width = v; }
    void SetHeight(int32_t v) { height = v; }
    constexpr bool IsEmpty() const { return width == 0 && height == 0; }
    constexpr bool operator==(const SKSizeI&) const = default;
};

} // namespace gfx
