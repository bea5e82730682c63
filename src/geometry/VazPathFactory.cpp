#include "geometry/VazPathFactory.h"

#include <cmath>

#include "geometry/ArcBuilder.h"
#include "geometry/MathCore.h"
#include "geometry/Matrix.h"
#include "geometry/VazPath.h"
#include "geometry/Vector2Extensions.h"

namespace Ostrel::Paths {

using Maths::MathCore;

namespace {

// 0.5 ∓ 0.5·Kappa: the quarter-circle handles of the unit-square ellipse.
constexpr float NearHandle = 0.22385761f;
constexpr float FarHandle = 0.77614236f;

Vertex StraightVertex(Vector2 p) { return Vertex(p, p, p, 0, CurveMode::Straight, false, false); }

Vector2 Rotate(float angle, Vector2 v) {
    Maths::Matrix m = Maths::Matrix::CreateRotation(angle);
    return {m.ScaleX() * v.X + m.SkewX() * v.Y + m.TransX(), m.SkewY() * v.X + m.ScaleY() * v.Y + m.TransY()};
}

void Fill(VazPath& path, std::initializer_list<Vector2> points) {
    path.SetIsClosed(true);
    auto& list = path.Vertexes();
    list.clear();
    list.reserve(points.size());
    for (Vector2 p : points) list.push_back(StraightVertex(p));
}

} // namespace

void VazPathFactory::CreateCircle(VazPath& path, float arcAngle, float arcRatio, float arcStartAngle) {
    path.SetIsClosed(true);
    path.Vertexes().clear();
    if (std::abs(arcAngle) < 1e-4f && arcRatio < 1e-10f) {
        CreateEllipse(path);
        return;
    }
    path.SetIsClosed(ArcBuilder(arcAngle, arcRatio, arcStartAngle).Build(path.Vertexes()));
}

void VazPathFactory::CreateEllipse(VazPath& path) {
    auto add = [&path](Vector2 p, Vector2 from, Vector2 to) {
        path.Vertexes().push_back(Vertex(p, from, to, 0, CurveMode::Mirrored, true, true));
    };
    add({0, 0.5f}, {0, NearHandle}, {0, FarHandle});
    add({0.5f, 0}, {FarHandle, 0}, {NearHandle, 0});
    add({1, 0.5f}, {1, FarHandle}, {1, NearHandle});
    add({0.5f, 1}, {NearHandle, 1}, {FarHandle, 1});
}

void VazPathFactory::CreateRectangle(VazPath& path) { Fill(path, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}); }

void VazPathFactory::CreateTriangle(VazPath& path) { Fill(path, {{0.5f, 0}, {1, 1}, {0, 1}}); }

void VazPathFactory::CreateRegularPolygon(VazPath& path, int count, float radius) {
    path.SetIsClosed(true);
    auto& list = path.Vertexes();
    list.clear();
    Vector2 centre(0.5f, 0.5f);
    for (int i = 0; i < count; ++i) {
        float angle = MathCore::TwoPi / static_cast<float>(count) * static_cast<float>(i);
        list.push_back(StraightVertex(centre + Rotate(angle, Vector2(0, -radius))));
    }
}

void VazPathFactory::CreateStar(VazPath& path, int count, float innerRadius) {
    path.SetIsClosed(true);
    auto& list = path.Vertexes();
    list.clear();
    Vector2 centre(0.5f, 0.5f);
    int points = count * 2;
    for (int i = 0; i < points; ++i) {
        float angle = MathCore::TwoPi / static_cast<float>(points) * static_cast<float>(i);
        float scale = i % 2 == 0 ? 0.5f : innerRadius;
        list.push_back(StraightVertex(centre + Rotate(angle, Maths::Vector2Extensions::UpDirection) * scale));
    }
}

} // namespace Ostrel::Paths
