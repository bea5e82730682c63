#pragma once

#include <string>

#include "geometry/Vertex.h"

namespace Ostrel::Paths {

// The older vertex form of file readers and old undo histories: it keeps the presence of each control
// point in its own flag. Mutable; converted with ToVertex.
class LegacyVertex {
public:
    float CornerRadius() const { return m_cornerRadius; }
    // Infinities are stored as 999999, other negative values as 0; NaN is kept.
    void SetCornerRadius(float value);
    Paths::CurveMode CurveMode() const { return m_curveMode; }
    void SetCurveMode(Paths::CurveMode mode) { m_curveMode = mode; }
    bool HasFrom() const { return m_hasFrom; }
    void SetHasFrom(bool value) { m_hasFrom = value; }
    bool HasTo() const { return m_hasTo; }
    void SetHasTo(bool value) { m_hasTo = value; }
    Vector2 Point() const { return m_point; }
    void SetPoint(Vector2 p) { m_point = p; }
    Vector2 From() const { return m_from; }
    void SetFrom(Vector2 p) { m_from = p; }
    Vector2 To() const { return m_to; }
    void SetTo(Vector2 p) { m_to = p; }

    // Disconnected without both flags becomes OnlyFrom or OnlyTo; Straight stays Straight.
    Vertex ToVertex() const;
    std::string ToString() const;

private:
    float m_cornerRadius = 0;
    Paths::CurveMode m_curveMode = Paths::CurveMode::Straight;
    bool m_hasFrom = false;
    bool m_hasTo = false;
    Vector2 m_point;
    Vector2 m_from;
    Vector2 m_to;
};

} // namespace Ostrel::Paths
