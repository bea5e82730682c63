#pragma once

#include <span>

#include "geometry/Matrix.h"
#include "geometry/Vector2.h"
#include "gfx/SKRect.h"
#include "gfx/SKSize.h"

namespace Ostrel::Maths {

// A rectangle given by its top-left corner, size and rotation (radians) about that corner. The rotated
// corners are in canvas (parent) coordinates; the base corners are in the rectangle's own frame, which
// shares LeftTop with the canvas and is turned by Angle about it.
struct VazRect {
    // Position and size: what FillToRect and ApplyScale return.
    struct Placement {
        float X = 0;
        float Y = 0;
        float Width = 0;
        float Height = 0;
        bool operator==(const Placement&) const = default;
    };

    Vector2 LeftTop;
    Vector2 LeftBottom;
    Vector2 RightTop;
    Vector2 RightBottom;
    Vector2 BaseLeftBottom;
    Vector2 BaseRightTop;
    Vector2 BaseRightBottom;
    Matrix RotationMatrix;
    Matrix InverseRotationMatrix;
    float Width = 0;
    float Height = 0;
    float Angle = 0;

    VazRect() = default;
    VazRect(float x, float y, float width, float height, float angle);

    // The point lies inside (edges included), judged in the rectangle's own frame with coordinates
    // rounded to five decimals.
    bool Contains(Vector2 point) const;
    // The point held inside the rectangle.
    Vector2 GetLimitedPos(Vector2 point) const;
    // The point held so that a box of the given size placed at it stays inside (the far bound wins when the
    // box is larger than the rectangle).
    Vector2 GetLeftTopLimitWithSize(Vector2 point, const gfx::SKSize& size) const;
    // Stretches the rotated rectangle along its own axes to the target's edges, keeping LeftTop; updates
    // RightTop and LeftBottom.
    Placement FillToRect(const gfx::SKRect& target);
    // Scales the rotated corners about the centre of their bounds; the base corners, matrices, size and
    // angle are left as they were.
    Placement ApplyScale(float scaleX, float scaleY);
    // Bounds of LeftTop, RightTop, RightBottom, LeftBottom.
    gfx::SKRect GetBounds() const;
    // Bounds of any points; none gives the inverted rectangle (+max, +max, −max, −max).
    static gfx::SKRect GetBounds(std::span<const Vector2> points);
};

} // namespace Ostrel::Maths
