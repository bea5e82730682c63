#pragma once

#include <string>

#include "geometry/Vertex.h"

namespace Ostrel::Paths {

// The older vertex form of file readers and old undo histories: it keeps the presence of each control
// point in its own flag. Mutable; converted with ToVertex.
class LegacyVertex {
public:
    float CornerRadius() const { return cornerRadius_; }
    // Infinities are stored as 999999, other negative values as 0; NaN is kept.
    void SetCornerRadius(float value);
    Paths::CurveMode CurveMode() const { return curveMode_; }
    void SetCurveMode(Paths::CurveMode mode) { curveMode_ = mode; }
    bool HasFrom() const { return hasFrom_; }
    void SetHasFrom(bool value) { hasFrom_ = value; }
    bool HasTo() const { return hasTo_; }
    void SetHasTo(bool value) { hasTo_ = value; }
    Vector2 Point() const { return point_; }
    void SetPoint(Vector2 p) { point_ = p; }
    Vector2 From() const { return from_; }
    void SetFrom(Vector2 p) { from_ = p; }
    Vector2 To() const { return to_; }
    void SetTo(Vector2 p) { to_ = p; }

    // Disconnected without both flags becomes OnlyFrom or OnlyTo; Straight stays Straight.
    Vertex ToVertex() const;
    std::string ToString() const;

private:
    float cornerRadius_ = 0;
    Paths::CurveMode curveMode_ = Paths::CurveMode::Straight;
    bool hasFrom_ = false;
    bool hasTo_ = false;
    Vector2 point_;
    Vector2 from_;
    Vector2 to_;
};

} // namespace Ostrel::Paths
