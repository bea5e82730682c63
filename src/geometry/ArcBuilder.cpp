#include "geometry/ArcBuilder.h"

#include <cmath>

#include "geometry/MathCore.h"

namespace Ostrel::Paths {

using Maths::MathCore;

namespace {

Vertex Curved(Vector2 point, Vector2 from, Vector2 to) {
    return Vertex(point, from, to, 0, CurveMode::Disconnected, true, true);
}

} // namespace

ArcBuilder::ArcBuilder(float arcAngle, float arcRatio, float arcStartAngle)
    : m_rotation(arcAngle + arcStartAngle),
      m_ratio(arcRatio >= 1 ? arcRatio - 1e-4f : arcRatio),
      m_sign(arcAngle < 0 ? -1.0f : 1.0f) {
    float sweep = MathCore::TwoPi - std::abs(arcAngle);
    m_pointsCount = arcAngle == 0 && arcRatio != 0 ? 5 : GetPointsCount(sweep);
    m_step = sweep / static_cast<float>(m_pointsCount - 1);
    m_handleLength = static_cast<float>(std::tan(static_cast<double>(m_step / 4))) * 0.6666667f * m_sign;
    m_startMatrix = Maths::Matrix::CreateRotation(m_rotation, 0.5f, 0.5f);
    m_endMatrix = Maths::Matrix::CreateRotation(arcStartAngle, 0.5f, 0.5f);
}

int ArcBuilder::GetPointsCount(float sweep) {
    if (sweep < 0.7853982f) return 2;
    if (sweep < 1.5707964f) return 3;
    if (sweep < 3.1415927f) return 5;
    return 9;
}

bool ArcBuilder::Build(std::vector<Vertex>& vertices) const {
    AddOuterCircle(vertices);
    if (m_ratio >= 1) return false;
    if (m_ratio != 0) AddInnerCircle(vertices);
    return true;
}

void ArcBuilder::AddOuterCircle(std::vector<Vertex>& vertices) const {
    vertices.push_back(MakeStartPoint());
    vertices.push_back(MakeStraightToArcTransitionPoint());
    AddOuterPoints(vertices);
    vertices.push_back(MakeArcToStraightTransitionPoint());
}

void ArcBuilder::AddInnerCircle(std::vector<Vertex>& vertices) const {
    float x = -m_handleLength * m_ratio; // the inner arc runs backwards
    vertices.push_back(MakeStraightToInnerArcTransitionPoint(x));
    AddInnerPoints(vertices, x);
}

void ArcBuilder::AddOuterPoints(std::vector<Vertex>& vertices) const {
    Vertex base = Curved({1, 0.5f}, {1, 0.5f + m_handleLength}, {1, 0.5f - m_handleLength});
    for (int i = 1; i <= m_pointsCount - 2; ++i)
        vertices.push_back(
            base.WithTransform(Maths::Matrix::CreateRotation(m_rotation + m_step * i * m_sign, 0.5f, 0.5f)));
}

void ArcBuilder::AddInnerPoints(std::vector<Vertex>& vertices, float x) const {
    float l = InnerStart();
    Vertex base = Curved({l, 0.5f}, {l, 0.5f + x}, {l, 0.5f - x});
    for (int j = m_pointsCount - 2; j >= 1; --j)
        vertices.push_back(
            base.WithTransform(Maths::Matrix::CreateRotation(m_rotation + m_step * j * m_sign, 0.5f, 0.5f)));
}

Vertex ArcBuilder::MakeStartPoint() const {
    if (m_ratio == 0) {
        Vector2 centre(0.5f, 0.5f);
        return Vertex(centre, centre, centre, 0, CurveMode::Straight, false, false);
    }
    float l = InnerStart();
    Vector2 point = m_startMatrix.MapPoint(l, 0.5f);
    return Curved(point, point, m_startMatrix.MapPoint(l, 0.5f + m_handleLength * m_ratio));
}

Vertex ArcBuilder::MakeStraightToArcTransitionPoint() const {
    Vector2 point = m_startMatrix.MapPoint(1, 0.5f);
    return Curved(point, m_startMatrix.MapPoint(1, 0.5f + m_handleLength), point);
}

Vertex ArcBuilder::MakeArcToStraightTransitionPoint() const {
    Vector2 point = m_endMatrix.MapPoint(1, 0.5f);
    return Curved(point, point, m_endMatrix.MapPoint(1, 0.5f - m_handleLength));
}

Vertex ArcBuilder::MakeStraightToInnerArcTransitionPoint(float x) const {
    float l = InnerStart();
    Vector2 point = m_endMatrix.MapPoint(l, 0.5f);
    return Curved(point, m_endMatrix.MapPoint(l, 0.5f + x), point);
}

} // namespace Ostrel::Paths
