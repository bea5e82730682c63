#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "gfx/SKPoint.h"
#include "gfx/SKRect.h"

namespace gfx {

enum class SKRoundRectType : uint8_t { Empty, Rect, Oval, Simple, NinePatch, Complex };
enum class SKRoundRectCorner : uint8_t { UpperLeft, UpperRight, LowerRight, LowerLeft };

// A rectangle with an x and a y radius per corner (upper-left, upper-right, lower-right, lower-left).
// Every setter normalises: the rectangle is sorted; a corner with a non-positive or non-finite radius
// becomes square (both radii 0); radii too large for a side are all scaled down by the smallest factor
// that makes them fit. A rectangle with no area gives the Empty type with zero radii.
class SKRoundRect {
public:
    SKRoundRect() = default;
    explicit SKRoundRect(const SKRect& rect) { SetRect(rect); }
    SKRoundRect(const SKRect& rect, float xRadius, float yRadius) { SetRect(rect, xRadius, yRadius); }

    const SKRect& Rect() const { return m_rect; }
    const std::array<SKPoint, 4>& Radii() const { return m_radii; }
    SKPoint GetRadii(SKRoundRectCorner corner) const { return m_radii[static_cast<int>(corner)]; }
    SKRoundRectType Type() const { return m_type; }
    float Width() const { return m_rect.Width(); }
    float Height() const { return m_rect.Height(); }
    bool IsEmpty() const { return m_type == SKRoundRectType::Empty; }
    // Every corner has equal x and y radii (square corners count).
    bool AllCornersCircular(float tolerance = 1.0f / 4096) const;

    void SetEmpty();
    void SetRect(const SKRect& rect);
    // The same radii on every corner; radii larger than half a side are scaled down together.
    void SetRect(const SKRect& rect, float xRadius, float yRadius);
    void SetOval(const SKRect& rect);
    // Radii in corner order (upper-left, upper-right, lower-right, lower-left).
    void SetRectRadii(const SKRect& rect, const std::array<SKPoint, 4>& radii);
    // The same from the first four of radii; throws std::invalid_argument when there are fewer.
    void SetRectRadii(const SKRect& rect, std::span<const SKPoint> radii);
    // Left and right x radii, top and bottom y radii.
    void SetNinePatch(const SKRect& rect, float leftRadius, float topRadius, float rightRadius, float bottomRadius);

    // Grows (Inflate) or shrinks (Deflate) the rectangle by dx, dy on every side; non-zero radii grow or
    // shrink by the same amounts. Shrinking past nothing gives an Empty round rectangle.
    void Inflate(float dx, float dy) { Deflate(-dx, -dy); }
    void Deflate(float dx, float dy);
    void Offset(float dx, float dy) { m_rect.Offset(dx, dy); }

    // True when the rectangle r lies inside the rounded outline.
    bool Contains(const SKRect& r) const;
    // True when the point lies inside the rounded outline (edges included).
    bool Contains(float x, float y) const;

    bool operator==(const SKRoundRect&) const = default;

private:
    bool InitializeRect(const SKRect& rect);
    void ScaleRadii();
    void ComputeType();
    bool CheckCornerContainment(float x, float y) const;

    SKRect m_rect;
    std::array<SKPoint, 4> m_radii{};
    SKRoundRectType m_type = SKRoundRectType::Empty;
};

} // namespace gfx
