#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "geometry/CurveMode.h"
#include "geometry/Vector2.h"

namespace Ostrel::Maths {
class Matrix;
}

namespace Ostrel::Paths {

// One point of a path with its optional control points, corner radius and curve mode. Immutable: every
// operation returns a new vertex. A control point that is not present (by the mode) is ignored by
// builders and measurements, which use Point in its place. The corner radius is kept in half precision.
class Vertex {
public:
    constexpr Vertex() = default;
    // The flags only normalise the mode: Straight with a flag becomes Disconnected, and Disconnected
    // without both flags becomes OnlyFrom (from-flag set) or OnlyTo. Points and radius are stored as given.
    Vertex(Vector2 point, Vector2 from, Vector2 to, float cornerRadius, Paths::CurveMode curveMode, bool hasFrom,
           bool hasTo);

    Vector2 Point() const { return m_point; }
    Vector2 From() const { return m_from; }
    Vector2 To() const { return m_to; }
    float CornerRadius() const;
    uint16_t CornerRadiusBits() const { return m_radius; }
    Paths::CurveMode CurveMode() const { return m_mode; }
    bool HasFrom() const { return CurveModeHasFrom(m_mode); }
    bool HasTo() const { return CurveModeHasTo(m_mode); }
    // From when present, else Point.
    Vector2 FromOrPoint() const { return HasFrom() ? m_from : m_point; }
    // To when present, else Point.
    Vector2 ToOrPoint() const { return HasTo() ? m_to : m_point; }

    Vertex WithTransform(const Maths::Matrix& m) const;
    Vertex WithDelta(float dx, float dy) const;
    Vertex WithScale(float sx, float sy) const;
    // Sets From, adding it to the mode when missing (OnlyTo becomes Disconnected, others OnlyFrom).
    Vertex WithFrom(float x, float y) const;
    Vertex WithFrom(Vector2 p) const { return WithFrom(p.X, p.Y); }
    // Sets To, adding it to the mode when missing (OnlyFrom becomes Disconnected, others OnlyTo).
    Vertex WithTo(float x, float y) const;
    Vertex WithTo(Vector2 p) const { return WithTo(p.X, p.Y); }
    // From = Point; OnlyFrom becomes Straight, every other mode OnlyTo.
    Vertex WithoutFrom() const;
    // To = Point; OnlyTo becomes Straight, every other mode OnlyFrom.
    Vertex WithoutTo() const;
    Vertex WithCornerRadius(float radius) const;
    // Copies with only the stored handle changed; the mode (and so whether the handle counts) is kept.
    Vertex WithStoredFrom(Vector2 from) const;
    Vertex WithStoredTo(Vector2 to) const;

    // Same mode, exactly equal coordinates and equal half-precision radii (NaN never equal).
    bool operator==(const Vertex& other) const;
    std::size_t GetHashCode() const;
    // "<x, y> Mode, From <x, y>, To <x, y>, r=radius" (the handles only when present).
    std::string ToString() const;

private:
    Vector2 m_point;
    Vector2 m_from;
    Vector2 m_to;
    uint16_t m_radius = 0;
    Paths::CurveMode m_mode = Paths::CurveMode::Straight;
};

// "<x, y>" in the current culture: the point text of vertex diagnostics.
std::string PointText(Vector2 p);

} // namespace Ostrel::Paths
