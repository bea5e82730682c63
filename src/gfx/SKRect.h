#pragma once

#include <algorithm>

#include "gfx/SKPoint.h"
#include "gfx/SKSize.h"

namespace gfx {

// A rectangle given by its four edges. It may be unsorted (left > right); Standardized() sorts it.
// IsEmpty() means all four edges are zero, not "no area".
struct SKRect {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    constexpr SKRect() = default;
    constexpr SKRect(float l, float t, float r, float b) : left(l), top(t), right(r), bottom(b) {}

    static constexpr SKRect Empty() { return {}; }
    static constexpr SKRect Create(float x, float y, float width, float height) {
        return {x, y, x + width, y + height};
    }
    static constexpr SKRect Create(float width, float height) { return {0, 0, width, height}; }
    static constexpr SKRect Create(SKPoint location, SKSize size) {
        return Create(location.x, location.y, size.width, size.height);
    }

    constexpr float Left() const { return left; }
    constexpr float Top() const { return top; }
    constexpr float Right() const { return right; }
    constexpr float Bottom() const { return bottom; }
    void SetLeft(float v) { left = v; }
    void SetTop(float v) { top = v; }
    void SetRight(float v) { right = v; }
    void SetBottom(float v) { bottom = v; }

    constexpr float Width() const { return right - left; }
    constexpr float Height() const { return bottom - top; }
    constexpr float MidX() const { return left + (right - left) / 2; }
    constexpr float MidY() const { return top + (bottom - top) / 2; }
    constexpr SKPoint Location() const { return {left, top}; }
    constexpr SKSize Size() const { return {Width(), Height()}; }
    constexpr bool IsEmpty() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    // True when the rectangle encloses no area (width or height not positive, or NaN).
    constexpr bool HasNoArea() const { return !(left < right && top < bottom); }

    constexpr SKRect Standardized() const {
        return {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
    }

    // Half-open: the right and bottom edges are outside.
    constexpr bool Contains(float x, float y) const { return x >= left && x < right && y >= top && y < bottom; }
    constexpr bool Contains(SKPoint p) const { return Contains(p.x, p.y); }
    constexpr bool Contains(const SKRect& r) const {
        return left <= r.left && right >= r.right && top <= r.top && bottom >= r.bottom;
    }
    // Overlap with positive area.
    constexpr bool IntersectsWith(const SKRect& r) const {
        return left < r.right && right > r.left && top < r.bottom && bottom > r.top;
    }
    // Overlap, touching edges included.
    constexpr bool IntersectsWithInclusive(const SKRect& r) const {
        return left <= r.right && right >= r.left && top <= r.bottom && bottom >= r.top;
    }

    // The overlap of a and b, or Empty() when they do not touch.
    static constexpr SKRect Intersect(const SKRect& a, const SKRect& b) {
        if (!a.IntersectsWithInclusive(b)) return Empty();
        return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
    }
    // The bounds of both; an Empty() operand is ignored.
    static constexpr SKRect Union(const SKRect& a, const SKRect& b) {
        if (a.IsEmpty()) return b;
        if (b.IsEmpty()) return a;
        return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
    }
    static constexpr SKRect Inflate(const SKRect& r, float dx, float dy) {
        return {r.left - dx, r.top - dy, r.right + dx, r.bottom + dy};
    }

    // In-place forms.
    void Intersect(const SKRect& r) { *this = Intersect(*this, r); }
    void Union(const SKRect& r) { *this = Union(*this, r); }
    void Inflate(float dx, float dy) { *this = Inflate(*this, dx, dy); }
    void Inflate(SKSize s) { Inflate(s.width, s.height); }
    void Offset(float dx, float dy) {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
    void Offset(SKPoint d) { Offset(d.x, d.y); }

    constexpr bool operator==(const SKRect&) const = default;
};

} // namespace gfx
