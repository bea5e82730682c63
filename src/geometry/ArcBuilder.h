#pragma once

#include <vector>

#include "geometry/Matrix.h"
#include "geometry/Vertex.h"

namespace Ostrel::Paths {

// The vertices of an oval that is not a full ellipse, in the unit square (centre (0.5, 0.5), outer radius
// 0.5): a pie closed through the centre when the inner ratio is 0, else a ring segment. The arc runs from
// angle arcAngle + arcStartAngle to arcStartAngle over 2π − |arcAngle|, in the direction of arcAngle's sign.
class ArcBuilder {
public:
    ArcBuilder(float arcAngle, float arcRatio, float arcStartAngle);

    // Appends the vertices; false (an open outline) only when the ratio is 1 or more.
    bool Build(std::vector<Vertex>& vertices) const;

    float Rotation() const { return m_rotation; }
    float Ratio() const { return m_ratio; }
    float HandleLength() const { return m_handleLength; }
    float Sign() const { return m_sign; }
    int PointsCount() const { return m_pointsCount; }
    float Step() const { return m_step; }
    const Maths::Matrix& StartMatrix() const { return m_startMatrix; }
    const Maths::Matrix& EndMatrix() const { return m_endMatrix; }

    void AddOuterCircle(std::vector<Vertex>& vertices) const;
    void AddInnerCircle(std::vector<Vertex>& vertices) const;
    void AddOuterPoints(std::vector<Vertex>& vertices) const;
    void AddInnerPoints(std::vector<Vertex>& vertices, float x) const;
    Vertex MakeStartPoint() const;
    Vertex MakeStraightToArcTransitionPoint() const;
    Vertex MakeArcToStraightTransitionPoint() const;
    Vertex MakeStraightToInnerArcTransitionPoint(float x) const;
    // Arc points (ends included) for a sweep: 2 below π/4, 3 below π/2, 5 below π, else 9.
    static int GetPointsCount(float sweep);

private:
    float InnerStart() const { return m_ratio * 0.5f + 0.5f; }

    float m_rotation;
    float m_ratio;
    float m_handleLength;
    float m_sign;
    int m_pointsCount;
    float m_step;
    Maths::Matrix m_startMatrix;
    Maths::Matrix m_endMatrix;
};

} // namespace Ostrel::Paths
