#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "gfx/SKRect.h"
#include "gfx/SKSizeI.h"

namespace gfx {

// A rectangle in whole numbers.
struct SKRectI {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    constexpr SKRectI() = default;
    constexpr SKRectI(int32_t l, int32_t t, int32_t r, int32_t b) : left(l), top(t), right(r), bottom(b) {}

    static constexpr SKRectI Empty() { return {}; }
    static constexpr SKRectI Create(int32_t x, int32_t y, int32_t w, int32_t h) { return {x, y, x + w, y + h}; }
    static constexpr SKRectI Create(int32_t w, int32_t h) { return {0, 0, w, h}; }
    // The smallest whole rectangle that contains r.
    static SKRectI Ceiling(const SKRect& r) {
        return {static_cast<int32_t>(std::floor(r.left)), static_cast<int32_t>(std::floor(r.top)),
                static_cast<int32_t>(std::ceil(r.right)), static_cast<int32_t>(std::ceil(r.bottom))};
    }
    static SKRectI Round(const SKRect& r) {
        return {static_cast<int32_t>(std::lround(r.left)), static_cast<int32_t>(std::lround(r.top)),
                static_cast<int32_t>(std::lround(r.right)), static_cast<int32_t>(std::lround(r.bottom))};
    }

    constexpr int32_t Left() const { return left; }
    constexpr int32_t Top() const { return top; }
    constexpr int32_t Right() const { return right; }
    constexpr int32_t Bottom() const { return bottom; }
    constexpr int32_t Width() const { return right - left; }
    constexpr int32_t Height() const { return bottom - top; }
    constexpr SKSizeI Size() const { return {Width(), Height()}; }
    constexpr bool IsEmpty() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    constexpr bool Contains(int32_t x, int32_t y) const { return x >= left && x < right && y >= top && y < bottom; }
    constexpr bool IntersectsWith(const SKRectI& r) const {
        return left < r.right && right > r.left && top < r.bottom && bottom > r.top;
    }
    constexpr SKRect ToRect() const {
        return {static_cast<float>(left), static_cast<float>(top), static_cast<float>(right),
                static_cast<float>(bottom)};
    }
    void Offset(int32_t dx, int32_t dy) {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
    constexpr bool operator==(const SKRectI&) const = default;
};

} // namespace gfx
