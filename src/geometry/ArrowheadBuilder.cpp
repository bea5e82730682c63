#include "geometry/ArrowheadBuilder.h"

#include <array>
#include <cmath>
#include <exception>

#include "app/logging/Logger.h"
#include "geometry/MathCore.h"
#include "geometry/VazCurve.h"
#include "geometry/VazPath.h"
#include "geometry/VazPathBasic.h"
#include "geometry/Vertex.h"
#include "gfx/SKPathMeasure.h"

namespace Ostrel::Paths {

namespace {

gfx::SKPoint Map(const Maths::Matrix& m, Vector2 p) { return m.ToSKMatrix().MapPoint(p.X, p.Y); }

// from moved towards to by distance (from itself when the two coincide).
gfx::SKPoint MoveTowards(gfx::SKPoint from, gfx::SKPoint to, float distance) {
    float dx = to.x - from.x;
    float dy = to.y - from.y;
    float length = std::sqrt(dx * dx + dy * dy);
    if (length <= 0) return from;
    return {from.x + dx / length * distance, from.y + dy / length * distance};
}

void LogError(const std::exception& e) {
    Logger::Log("Arrowheads " + Logger::FormatExceptionMessage(e), LogStatus::Fail);
}

} // namespace

float ArrowheadBuilder::CalculateAngle(float x1, float y1, float x2, float y2) { return std::atan2(y2 - y1, x2 - x1); }

float ArrowheadBuilder::GetTrimRadius(Arrowhead kind, float size, gfx::SKStrokeCap lineCap, float thickness) {
    float radius;
    switch (kind) {
        case Arrowhead::Arrow:
        case Arrowhead::ArrowFilled: radius = 2 * size; break;
        case Arrowhead::Circle:
        case Arrowhead::CircleFilled:
        case Arrowhead::Square:
        case Arrowhead::SquareFilled: radius = size; break;
        default: return 0; // None, Line and unknown kinds never trim
    }
    if (lineCap == gfx::SKStrokeCap::Square) radius += thickness / 2;
    return radius;
}

std::vector<CurveValues> ArrowheadBuilder::CreateCircleCurves(float x, float y, float radius) {
    const double k = Maths::MathCore::Kappa;
    const double cx = x, cy = y, r = radius;
    auto p = [&](double ux, double uy) { return Point2D(cx + ux * r, cy + uy * r); };
    return {
        CurveValues(p(-1, 0), p(-1, -k), p(-k, -1), p(0, -1)),
        CurveValues(p(0, -1), p(k, -1), p(1, -k), p(1, 0)),
        CurveValues(p(1, 0), p(1, k), p(k, 1), p(0, 1)),
        CurveValues(p(0, 1), p(-k, 1), p(-1, k), p(-1, 0)),
    };
}

std::optional<gfx::SKPath> ArrowheadBuilder::CreateArrowheadPath(Arrowhead kind, float x, float y, float angle,
                                                                 float size) {
    const float s = size;
    std::vector<gfx::SKPoint> points;
    bool closed = true;
    switch (kind) {
        case Arrowhead::Arrow:
            points = {{2 * s, -s}, {0, 0}, {2 * s, s}};
            closed = false;
            break;
        case Arrowhead::ArrowFilled: points = {{0, 0}, {2 * s, -s}, {2 * s, s}}; break;
        case Arrowhead::Line:
            points = {{0, -s}, {0, s}};
            closed = false;
            break;
        case Arrowhead::Circle:
        case Arrowhead::CircleFilled: {
            gfx::SKPath circle;
            circle.AddCircle(x, y, s, gfx::SKPathDirection::Clockwise);
            return circle;
        }
        case Arrowhead::Square:
        case Arrowhead::SquareFilled: points = {{-s, -s}, {s, -s}, {s, s}, {-s, s}}; break;
        default: return std::nullopt;
    }
    for (gfx::SKPoint& point : points) point = {point.x + x, point.y + y};
    if (std::abs(angle) > 1e-10) {
        gfx::SKMatrix rotation = Maths::Matrix::CreateRotation(angle, x, y).ToSKMatrix();
        for (gfx::SKPoint& point : points) point = rotation.MapPoint(point);
    }
    gfx::SKPath path;
    path.AddPoly(points, closed);
    return path;
}

ArrowheadBuilder::ArrowheadInfo ArrowheadBuilder::GetArrowheadInfo(std::span<const Vertex> vertices,
                                                                   const Maths::Matrix& matrix,
                                                                   const gfx::SKPathMeasure& measure, Arrowhead kind,
                                                                   bool isStart, gfx::SKStrokeCap lineCap,
                                                                   float thickness) {
    const float size = GetSize(thickness);
    if (kind == Arrowhead::None || std::abs(size) <= 1e-10 || vertices.empty()) return {};

    const size_t n = vertices.size();
    const gfx::SKPoint anchor = Map(matrix, (isStart ? vertices.front() : vertices.back()).Point());
    const float length = measure.Length();

    if (kind == Arrowhead::Line) {
        gfx::SKPoint tangent = measure.GetTangent(isStart ? 0 : length);
        return {CreateArrowheadPath(kind, anchor.x, anchor.y, std::atan2(tangent.y, tangent.x), size), 0};
    }

    const float radius = GetTrimRadius(kind, size, lineCap, thickness);
    const std::vector<CurveValues> circle = CreateCircleCurves(anchor.x, anchor.y, radius);
    const bool isCircle = kind == Arrowhead::Circle || kind == Arrowhead::CircleFilled;
    double covered = 0;
    for (size_t i = 0; i + 1 < n; ++i) {
        const CurveValues segment =
            isStart ? VazCurve::GetValues(vertices[i], vertices[i + 1], &matrix)
                    : VazCurve::GetValues(vertices[n - 1 - i], vertices[n - 2 - i], &matrix, false, true);
        const std::vector<CurveValues> segments{segment};
        const std::vector<Point2D> crossings = VazCurve::GetIntersections(segments, &circle);
        // Every segment before this one lies inside the circle, so the body leaves the circle at the
        // earliest crossing walked from the line end.
        std::optional<double> time;
        for (const Point2D& crossing : crossings) {
            std::optional<double> t = VazCurve::GetTimeOf(segment, crossing);
            if (t && (!time || *t < *time)) time = t;
        }
        if (!time) {
            covered += VazCurve::GetLength(segment);
            continue;
        }
        const float trim = static_cast<float>(VazCurve::GetLength(VazCurve::GetPart(segment, 0, *time)) + covered);
        float angle = 0;
        if (!isCircle) {
            gfx::SKPoint end = measure.GetPosition(isStart ? 0 : length);
            gfx::SKPoint inner = measure.GetPosition(isStart ? trim : length - trim);
            angle = CalculateAngle(end.x, end.y, inner.x, inner.y);
        }
        return {CreateArrowheadPath(kind, anchor.x, anchor.y, angle, size), trim};
    }

    // The whole path lies inside the circle: point from this end towards the other one, without trimming.
    const gfx::SKPoint other = Map(matrix, (isStart ? vertices.back() : vertices.front()).Point());
    return {CreateArrowheadPath(kind, anchor.x, anchor.y, CalculateAngle(anchor.x, anchor.y, other.x, other.y), size),
            0};
}

ArrowheadVisuals ArrowheadBuilder::ApplyArrowheads(const VazPath& path, const gfx::SKPath* skPath, Arrowhead start,
                                                   Arrowhead end, gfx::SKStrokeCap lineCap, float thickness) {
    ArrowheadVisuals visuals;
    if (!skPath) return visuals;
    const std::vector<Vertex>& vertices = path.Vertexes();
    if ((start == Arrowhead::None && end == Arrowhead::None) || path.IsClosed() || vertices.size() < 2) {
        visuals.Body = *skPath;
        return visuals;
    }

    gfx::SKPathMeasure measure(*skPath, false, 1);
    ArrowheadInfo head = GetArrowheadInfo(vertices, path.Transform(), measure, start, true, lineCap, thickness);
    ArrowheadInfo tail = GetArrowheadInfo(vertices, path.Transform(), measure, end, false, lineCap, thickness);
    visuals.Start = std::move(head.Shape);
    visuals.End = std::move(tail.Shape);
    if (head.TrimLength <= 0 && tail.TrimLength <= 0) {
        visuals.Body = *skPath;
        return visuals;
    }

    const float length = measure.Length();
    gfx::SKPath body;
    measure.GetSegment(head.TrimLength, length - tail.TrimLength, body, true);
    const float capShift = lineCap == gfx::SKStrokeCap::Square ? thickness / 2 : 0;
    // An open chevron sits on the line: the body runs on to its tip, short of it by a square cap's reach.
    if (start == Arrowhead::Arrow && head.TrimLength > 0) {
        gfx::SKPoint cut = measure.GetPosition(head.TrimLength);
        gfx::SKPoint tip = MoveTowards(measure.GetPosition(0), cut, capShift);
        gfx::SKPath extended;
        extended.MoveTo(tip);
        extended.LineTo(cut);
        extended.AddPath(body, gfx::SKPathAddMode::Extend);
        body = std::move(extended);
    }
    if (end == Arrowhead::Arrow && tail.TrimLength > 0) {
        gfx::SKPoint cut = measure.GetPosition(length - tail.TrimLength);
        gfx::SKPoint tip = MoveTowards(measure.GetPosition(length), cut, capShift);
        if (body.IsEmpty()) body.MoveTo(cut);
        body.LineTo(tip);
    }
    visuals.Body = std::move(body);
    return visuals;
}

std::optional<ArrowheadVisuals> ArrowheadBuilder::GetVisuals(const VazPath& path, const gfx::SKPath* skPath,
                                                             Arrowhead start, Arrowhead end, gfx::SKStrokeCap lineCap,
                                                             float thickness) {
    if (start == Arrowhead::None && end == Arrowhead::None) return std::nullopt;
    try {
        return ApplyArrowheads(path, skPath, start, end, lineCap, thickness);
    } catch (const std::exception& e) {
        LogError(e);
        return std::nullopt;
    }
}

std::optional<std::vector<ArrowheadVisuals>> ArrowheadBuilder::GetVisuals(
    std::span<const std::pair<const VazPath*, Maths::Matrix>> paths, const VazPathBasic* combined, Arrowhead start,
    Arrowhead end, gfx::SKStrokeCap lineCap, float thickness) {
    if ((start == Arrowhead::None && end == Arrowhead::None) || paths.empty()) return std::nullopt;
    try {
        std::vector<ArrowheadVisuals> result;
        result.reserve(paths.size());
        for (const auto& [path, transform] : paths) {
            std::shared_ptr<const gfx::SKPath> skPath = path->SkPath();
            ArrowheadVisuals visuals = ApplyArrowheads(*path, skPath.get(), start, end, lineCap, thickness);
            const gfx::SKMatrix m = transform.ToSKMatrix();
            if (visuals.Start) visuals.Start->Transform(m);
            if (visuals.End) visuals.End->Transform(m);
            if (paths.size() == 1) {
                if (visuals.Body) visuals.Body->Transform(m);
            } else if (combined) {
                visuals.Body = combined->SkPath();
            } else {
                visuals.Body.reset();
            }
            result.push_back(std::move(visuals));
        }
        return result;
    } catch (const std::exception& e) {
        LogError(e);
        return std::nullopt;
    }
}

} // namespace Ostrel::Paths
