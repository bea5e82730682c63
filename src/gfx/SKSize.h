#pragma once

#include <cmath>
#include <cstdint>

#include "gfx/SKPoint.h"
#include "gfx/SKSizeI.h"

namespace gfx {

// A width and a height in single precision.
struct SKSize {
    float width = 0;
    float height = 0;

    constexpr SKSize() = default;
    constexpr SKSize(float w, float h) : width(w), height(h) {}
    constexpr explicit SKSize(SKPoint p) : width(p.x), height(p.y) {}

    static constexpr SKSize Empty() { return {}; }

    constexpr float Width() const { return width; }
    constexpr float Height() const { return height; }
    void SetWidth(float v) { width = v; }
    void SetHeight(float v) { height = v; }
    constexpr bool IsEmpty() const { return width == 0 && height == 0; }

    // Whole-number size, each side truncated toward zero.
    SKSizeI ToSizeI() const { return {static_cast<int32_t>(width), static_cast<int32_t>(height)}; }
    constexpr SKPoint ToPoint() const { return {width, height}; }

    constexpr SKSize operator+(SKSize o) const { return {width + o.width, height + o.height}; }
    constexpr SKSize operator-(SKSize o) const { return {width - o.width, height - o.height}; }
    constexpr bool operator==(const SKSize&) const = default;
};

} // namespace gfx
