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
    : rotation_(arcAngle + arcStartAngle),
      ratio_(arcRatio >= 1 ? arcRatio - 1e-4f : arcRatio),
      sign_(arcAngle < 0 ? -1.0f : 1.0f) {
    float sweep = MathCore::TwoPi - std::abs(arcAngle);
    pointsCount_ = arcAngle == 0 && arcRatio != 0 ? 5 : GetPointsCount(sweep);
    step_ = sweep / static_cast<float>(pointsCount_ - 1);
    handleLength_ = static_cast<float>(std::tan(static_cast<double>(step_ / 4))) * 0.6666667f * sign_;
    startMatrix_ = Maths::Matrix::CreateRotation(rotation_, 0.5f, 0.5f);
    endMatrix_ = Maths::Matrix::CreateRotation(arcStartAngle, 0.5f, 0.5f);
}

int ArcBuilder::GetPointsCount(float sweep) {
    if (sweep < 0.7853982f) return 2;
    if (sweep < 1.5707964f) return 3;
    if (sweep < 3.1415927f) return 5;
    return 9;
}

bool ArcBuilder::Build(std::vector<Vertex>& vertices) const {
    AddOuterCircle(vertices);
    if (ratio_ >= 1) return false;
    if (ratio_ != 0) AddInnerCircle(vertices);
    return true;
}

void ArcBuilder::AddOuterCircle(std::vector<Vertex>& vertices) const {
    vertices.push_back(MakeStartPoint());
    vertices.push_back(MakeStraightToArcTransitionPoint());
    AddOuterPoints(vertices);
    vertices.push_back(MakeArcToStraightTransitionPoint());
}

void ArcBuilder::AddInnerCircle(std::vector<Vertex>& vertices) const {
    float x = -handleLength_ * ratio_; // the inner arc runs backwards
    vertices.push_back(MakeStraightToInnerArcTransitionPoint(x));
    AddInnerPoints(vertices, x);
}

void ArcBuilder::AddOuterPoints(std::vector<Vertex>& vertices) const {
    Vertex base = Curved({1, 0.5f}, {1, 0.5f + handleLength_}, {1, 0.5f - handleLength_});
    for (int i = 1; i <= pointsCount_ - 2; ++i)
        vertices.push_back(
            base.WithTransform(Maths::Matrix::CreateRotation(rotation_ + step_ * i * sign_, 0.5f, 0.5f)));
}

void ArcBuilder::AddInnerPoints(std::vector<Vertex>& vertices, float x) const {
    float l = InnerStart();
    Vertex base = Curved({l, 0.5f}, {l, 0.5f + x}, {l, 0.5f - x});
    for (int j = pointsCount_ - 2; j >= 1; --j)
        vertices.push_back(
            base.WithTransform(Maths::Matrix::CreateRotation(rotation_ + step_ * j * sign_, 0.5f, 0.5f)));
}

Vertex ArcBuilder::MakeStartPoint() const {
    if (ratio_ == 0) {
        Vector2 centre(0.5f, 0.5f);
        return Vertex(centre, centre, centre, 0, CurveMode::Straight, false, false);
    }
    float l = InnerStart();
    Vector2 point = startMatrix_.MapPoint(l, 0.5f);
    return Curved(point, point, startMatrix_.MapPoint(l, 0.5f + handleLength_ * ratio_));
}

Vertex ArcBuilder::MakeStraightToArcTransitionPoint() const {
    Vector2 point = startMatrix_.MapPoint(1, 0.5f);
    return Curved(point, startMatrix_.MapPoint(1, 0.5f + handleLength_), point);
}

Vertex ArcBuilder::MakeArcToStraightTransitionPoint() const {
    Vector2 point = endMatrix_.MapPoint(1, 0.5f);
    return Curved(point, point, endMatrix_.MapPoint(1, 0.5f - handleLength_));
}

Vertex ArcBuilder::MakeStraightToInnerArcTransitionPoint(float x) const {
    float l = InnerStart();
    Vector2 point = endMatrix_.MapPoint(l, 0.5f);
    return Curved(point, endMatrix_.MapPoint(l, 0.5f + x), point);
}

} // namespace Ostrel::Paths
