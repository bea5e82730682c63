#include "gfx/SKPath.h"

#include <algorithm>
#include <cmath>

#include "gfx/SKMatrix.h"
#include "gfx/SKPathData.h"
#include "gfx/SKPathIterator.h"
#include "gfx/SKRoundRect.h"
#include "gfx/geom/Curves.h"

namespace gfx {

using geom::kRoot2Over2;

namespace {

// Walks the corners of a rectangle: 0 upper-left, 1 upper-right, 2 lower-right, 3 lower-left.
class PointCycle {
public:
    PointCycle(const SKPoint* pts, unsigned n, SKPathDirection dir, unsigned start)
        : m_pts(pts), m_n(n), m_current(start % n), m_advance(dir == SKPathDirection::Clockwise ? 1 : n - 1) {}
    SKPoint Current() const { return m_pts[m_current]; }
    SKPoint Next() {
        m_current = (m_current + m_advance) % m_n;
        return Current();
    }

private:
    const SKPoint* m_pts;
    unsigned m_n, m_current, m_advance;
};

void RectPoints(const SKRect& r, SKPoint out[4]) {
    out[0] = {r.left, r.top};
    out[1] = {r.right, r.top};
    out[2] = {r.right, r.bottom};
    out[3] = {r.left, r.bottom};
}

void OvalPoints(const SKRect& r, SKPoint out[4]) {
    float cx = r.MidX(), cy = r.MidY();
    out[0] = {cx, r.top};
    out[1] = {r.right, cy};
    out[2] = {cx, r.bottom};
    out[3] = {r.left, cy};
}

float SinSnapToZero(float radians) {
    float v = std::sin(radians);
    return geom::NearlyZero(v) ? 0.0f : v;
}
float CosSnapToZero(float radians) {
    float v = std::cos(radians);
    return geom::NearlyZero(v) ? 0.0f : v;
}
float DegreesToRadians(float d) { return d * static_cast<float>(M_PI / 180.0); }

} // namespace

void SKPath::Data::RecomputeBounds() {
    finite = true;
    bounds = {};
    for (size_t i = 0; i < points.size(); ++i) {
        const SKPoint& p = points[i];
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) finite = false;
        if (i == 0)
            bounds = {p.x, p.y, p.x, p.y};
        else {
            bounds.left = std::min(bounds.left, p.x);
            bounds.top = std::min(bounds.top, p.y);
            bounds.right = std::max(bounds.right, p.x);
            bounds.bottom = std::max(bounds.bottom, p.y);
        }
    }
}

const std::shared_ptr<SKPath::Data>& SKPath::EmptyData() {
    // Shared by every new path; the first edit copies it.
    static const std::shared_ptr<Data> empty = std::make_shared<Data>();
    return empty;
}

SKPath::SKPath() : m_data(EmptyData()) {}
SKPath::SKPath(const SKPath&) = default;
SKPath::SKPath(SKPath&& o) noexcept : m_data(std::move(o.m_data)), m_fillType(o.m_fillType) { o.m_data = EmptyData(); }
SKPath& SKPath::operator=(const SKPath&) = default;
SKPath& SKPath::operator=(SKPath&& o) noexcept {
    if (this != &o) {
        m_data = std::move(o.m_data);
        m_fillType = o.m_fillType;
        o.m_data = EmptyData();
    }
    return *this;
}
SKPath::~SKPath() = default;

SKPath::Data& SKPath::Edit() {
    if (m_data.use_count() > 1 || m_data == EmptyData()) m_data = std::make_shared<Data>(*m_data);
    return *m_data;
}

void SKPath::ToggleInverseFillType() { m_fillType = SKPathFillType(uint8_t(m_fillType) ^ 2); }

int SKPath::PointCount() const { return static_cast<int>(m_data->points.size()); }
int SKPath::VerbCount() const { return static_cast<int>(m_data->verbs.size()); }
SKPoint SKPath::GetPoint(int index) const {
    return index >= 0 && index < PointCount() ? m_data->points[size_t(index)] : SKPoint();
}
const std::vector<SKPoint>& SKPath::Points() const { return m_data->points; }
const std::vector<SKPathVerb>& SKPath::Verbs() const { return m_data->verbs; }
const std::vector<float>& SKPath::ConicWeights() const { return m_data->weights; }
SKPoint SKPath::LastPoint() const { return m_data->points.empty() ? SKPoint() : m_data->points.back(); }
SKPoint SKPath::FirstPoint() const { return m_data->points.empty() ? SKPoint() : m_data->points.front(); }
bool SKPath::IsEmpty() const { return m_data->verbs.empty(); }
bool SKPath::IsFinite() const { return m_data->finite; }
SKRect SKPath::Bounds() const { return m_data->finite ? m_data->bounds : SKRect(); }
SKPathSegmentMask SKPath::SegmentMasks() const { return SKPathSegmentMask(m_data->segmentMask); }

bool SKPath::IsLine(SKPoint* line) const {
    const auto& v = m_data->verbs;
    if (v.size() == 2 && v[0] == SKPathVerb::Move && v[1] == SKPathVerb::Line) {
        if (line) {
            line[0] = m_data->points[0];
            line[1] = m_data->points[1];
        }
        return true;
    }
    return false;
}

bool SKPath::IsOval(SKRect* oval) const {
    if (m_data->shape != Data::Shape::Oval) return false;
    if (oval) *oval = m_data->shapeRect;
    return true;
}

bool SKPath::IsRoundRect(SKRoundRect* rrect) const {
    if (m_data->shape != Data::Shape::RoundRect) return false;
    if (rrect) rrect->SetRectRadii(m_data->shapeRect, m_data->shapeRadii);
    return true;
}

bool SKPath::IsLastContourClosed() const { return !m_data->verbs.empty() && m_data->verbs.back() == SKPathVerb::Close; }

int SKPath::ContourCount() const {
    int n = 0;
    for (auto v : m_data->verbs)
        if (v == SKPathVerb::Move) ++n;
    return n;
}

bool SKPath::HasOnlyMoveTos() const {
    for (auto v : m_data->verbs)
        if (v != SKPathVerb::Move) return false;
    return true;
}

// ---- Building

void SKPath::AddVerb(SKPathVerb verb) {
    Data& d = Edit();
    d.verbs.push_back(verb);
    d.shape = Data::Shape::None;
    switch (verb) {
        case SKPathVerb::Line: d.segmentMask |= uint8_t(SKPathSegmentMask::Line); break;
        case SKPathVerb::Quad: d.segmentMask |= uint8_t(SKPathSegmentMask::Quad); break;
        case SKPathVerb::Conic: d.segmentMask |= uint8_t(SKPathSegmentMask::Conic); break;
        case SKPathVerb::Cubic: d.segmentMask |= uint8_t(SKPathSegmentMask::Cubic); break;
        default: break;
    }
}

void SKPath::AddPoint(SKPoint p) {
    Data& d = Edit();
    d.points.push_back(p);
    d.IncludeInBounds(p);
}

void SKPath::InjectMoveToIfNeeded() {
    if (m_data->lastMoveIndex < 0) {
        SKPoint p;
        if (!m_data->verbs.empty()) p = m_data->points[size_t(~m_data->lastMoveIndex)];
        MoveTo(p.x, p.y);
    }
}

void SKPath::MoveTo(float x, float y) {
    Data& d = Edit();
    d.lastMoveIndex = static_cast<int>(d.points.size());
    AddVerb(SKPathVerb::Move);
    AddPoint({x, y});
}

void SKPath::LineTo(float x, float y) {
    InjectMoveToIfNeeded();
    AddVerb(SKPathVerb::Line);
    AddPoint({x, y});
}

void SKPath::QuadTo(float x1, float y1, float x2, float y2) {
    InjectMoveToIfNeeded();
    AddVerb(SKPathVerb::Quad);
    AddPoint({x1, y1});
    AddPoint({x2, y2});
}

void SKPath::ConicTo(float x1, float y1, float x2, float y2, float w) {
    // A weight of 1 is a quad; a non-positive or non-finite weight degenerates to lines.
    if (!(w > 0)) {
        LineTo(x2, y2);
        return;
    }
    if (!std::isfinite(w)) {
        LineTo(x1, y1);
        LineTo(x2, y2);
        return;
    }
    if (w == 1) {
        QuadTo(x1, y1, x2, y2);
        return;
    }
    InjectMoveToIfNeeded();
    AddVerb(SKPathVerb::Conic);
    Edit().weights.push_back(w);
    AddPoint({x1, y1});
    AddPoint({x2, y2});
}

void SKPath::CubicTo(float x1, float y1, float x2, float y2, float x3, float y3) {
    InjectMoveToIfNeeded();
    AddVerb(SKPathVerb::Cubic);
    AddPoint({x1, y1});
    AddPoint({x2, y2});
    AddPoint({x3, y3});
}

void SKPath::RMoveTo(float dx, float dy) {
    SKPoint p = LastPoint();
    MoveTo(p.x + dx, p.y + dy);
}

void SKPath::RLineTo(float dx, float dy) {
    InjectMoveToIfNeeded();
    SKPoint p = LastPoint();
    LineTo(p.x + dx, p.y + dy);
}

void SKPath::RQuadTo(float dx1, float dy1, float dx2, float dy2) {
    InjectMoveToIfNeeded();
    SKPoint p = LastPoint();
    QuadTo(p.x + dx1, p.y + dy1, p.x + dx2, p.y + dy2);
}

void SKPath::RConicTo(float dx1, float dy1, float dx2, float dy2, float w) {
    InjectMoveToIfNeeded();
    SKPoint p = LastPoint();
    ConicTo(p.x + dx1, p.y + dy1, p.x + dx2, p.y + dy2, w);
}

void SKPath::RCubicTo(float dx1, float dy1, float dx2, float dy2, float dx3, float dy3) {
    InjectMoveToIfNeeded();
    SKPoint p = LastPoint();
    CubicTo(p.x + dx1, p.y + dy1, p.x + dx2, p.y + dy2, p.x + dx3, p.y + dy3);
}

void SKPath::Close() {
    Data& d = Edit();
    if (!d.verbs.empty() && d.verbs.back() != SKPathVerb::Close) AddVerb(SKPathVerb::Close);
    if (d.lastMoveIndex >= 0) d.lastMoveIndex = ~d.lastMoveIndex;
}

void SKPath::SetLastPoint(float x, float y) {
    if (m_data->points.empty()) {
        MoveTo(x, y);
        return;
    }
    Data& d = Edit();
    d.points.back() = {x, y};
    d.shape = Data::Shape::None;
    d.RecomputeBounds();
}

void SKPath::ArcTo(float x1, float y1, float x2, float y2, float radius) {
    if (radius == 0) {
        LineTo(x1, y1);
        return;
    }
    InjectMoveToIfNeeded();
    SKPoint start = LastPoint();
    auto normalize = [](double x, double y, double& ox, double& oy) {
        double len = std::sqrt(x * x + y * y);
        ox = x / len;
        oy = y / len;
    };
    double bx, by, ax, ay;
    normalize(double(x1) - start.x, double(y1) - start.y, bx, by);
    normalize(double(x2) - x1, double(y2) - y1, ax, ay);
    double cosh = bx * ax + by * ay;
    double sinh = bx * ay - by * ax;
    if (!std::isfinite(bx) || !std::isfinite(by) || !std::isfinite(ax) || !std::isfinite(ay) ||
        geom::NearlyZero(static_cast<float>(sinh))) {
        LineTo(x1, y1);
        return;
    }
    float dist = std::fabs(static_cast<float>(radius * (1 - cosh) / sinh));
    float xx = x1 - dist * static_cast<float>(bx);
    float yy = y1 - dist * static_cast<float>(by);
    SKPoint after = SKPoint::Normalize({static_cast<float>(ax), static_cast<float>(ay)}) * dist;
    LineTo(xx, yy);
    float weight = std::sqrt(static_cast<float>(0.5 + cosh * 0.5));
    ConicTo(x1, y1, x1 + after.x, y1 + after.y, weight);
}

void SKPath::ArcTo(const SKRect& oval, float startAngle, float sweepAngle, bool forceMoveTo) {
    if (oval.Width() < 0 || oval.Height() < 0) return;
    if (m_data->verbs.empty()) forceMoveTo = true;

    auto addPoint = [&](SKPoint p) {
        if (forceMoveTo) {
            MoveTo(p);
        } else if (m_data->points.empty() || !geom::NearlyEqual(LastPoint().x, p.x) ||
                   !geom::NearlyEqual(LastPoint().y, p.y)) {
            LineTo(p);
        }
    };

    // A zero sweep at 0° or 360°, or a zero-size oval, is a single point.
    if (sweepAngle == 0 && (startAngle == 0 || startAngle == 360)) {
        SKPoint p(oval.right, oval.MidY());
        forceMoveTo ? MoveTo(p) : LineTo(p);
        return;
    }
    if (oval.Width() == 0 && oval.Height() == 0) {
        SKPoint p(oval.right, oval.top);
        forceMoveTo ? MoveTo(p) : LineTo(p);
        return;
    }

    float startRad = DegreesToRadians(startAngle);
    float stopRad = DegreesToRadians(startAngle + sweepAngle);
    SKPoint startV(CosSnapToZero(startRad), SinSnapToZero(startRad));
    SKPoint stopV(CosSnapToZero(stopRad), SinSnapToZero(stopRad));
    // A sweep just under a full turn can round to coincident vectors; nudge the end back.
    if (startV == stopV) {
        float sw = std::fabs(sweepAngle);
        if (sw < 360 && sw > 359) {
            float delta = std::copysign(1.0f / 512, sweepAngle);
            do {
                stopRad -= delta;
                stopV = {CosSnapToZero(stopRad), SinSnapToZero(stopRad)};
            } while (startV == stopV);
        }
    }
    bool clockwise = sweepAngle > 0;
    float rx = oval.Width() / 2, ry = oval.Height() / 2;
    SKPoint centre(oval.MidX(), oval.MidY());
    if (startV == stopV) {
        float endAngle = DegreesToRadians(startAngle + sweepAngle);
        addPoint({centre.x + rx * std::cos(endAngle), centre.y + ry * std::sin(endAngle)});
        return;
    }
    geom::Conic conics[5];
    int count = geom::BuildUnitArc(startV, stopV, clockwise, rx, ry, centre, conics);
    if (count == 0) {
        addPoint({centre.x + stopV.x * rx, centre.y + stopV.y * ry});
        return;
    }
    addPoint(conics[0].pts[0]);
    for (int i = 0; i < count; ++i) ConicTo(conics[i].pts[1], conics[i].pts[2], conics[i].w);
}

void SKPath::ArcTo(float rx, float ry, float angle, SKPathArcSize largeArc, SKPathDirection sweep, float x, float y) {
    InjectMoveToIfNeeded();
    SKPoint src0 = LastPoint();
    // Zero radii, and values whose arithmetic leaves the float range, make a straight line.
    if (rx == 0 || ry == 0 || !std::isfinite(rx) || !std::isfinite(ry) || !std::isfinite(angle) || !std::isfinite(x) ||
        !std::isfinite(y) || !std::isfinite(src0.x) || !std::isfinite(src0.y)) {
        LineTo(x, y);
        return;
    }
    SKPoint src1(x, y);
    if (src0 == src1) {
        LineTo(x, y);
        return;
    }
    rx = std::fabs(rx);
    ry = std::fabs(ry);
    SKPoint mid = (src0 - src1) * 0.5f;
    SKMatrix rot = SKMatrix::CreateRotationDegrees(-angle);
    SKPoint tmid = rot.MapPoint(mid);
    float squareRx = rx * rx, squareRy = ry * ry;
    float squareX = tmid.x * tmid.x, squareY = tmid.y * tmid.y;
    // Radii too small to reach the end point are scaled up.
    float radiiScale = squareX / squareRx + squareY / squareRy;
    if (radiiScale > 1) {
        radiiScale = std::sqrt(radiiScale);
        rx *= radiiScale;
        ry *= radiiScale;
    }
    SKMatrix toUnit = SKMatrix::CreateScale(1 / rx, 1 / ry).PreConcat(SKMatrix::CreateRotationDegrees(-angle));
    SKPoint unit0 = toUnit.MapPoint(src0), unit1 = toUnit.MapPoint(src1);
    SKPoint delta = unit1 - unit0;
    float d = delta.x * delta.x + delta.y * delta.y;
    float scaleFactor = std::sqrt(std::max(1 / d - 0.25f, 0.0f));
    if ((sweep == SKPathDirection::CounterClockwise) != (largeArc == SKPathArcSize::Large)) scaleFactor = -scaleFactor;
    delta = delta * scaleFactor;
    SKPoint centre = (unit0 + unit1) * 0.5f;
    centre.Offset(-delta.y, delta.x);
    unit0 -= centre;
    unit1 -= centre;
    float theta1 = std::atan2(unit0.y, unit0.x);
    float theta2 = std::atan2(unit1.y, unit1.x);
    float thetaArc = theta2 - theta1;
    const float pi = static_cast<float>(M_PI);
    if (thetaArc < 0 && sweep == SKPathDirection::Clockwise)
        thetaArc += pi * 2;
    else if (thetaArc > 0 && sweep != SKPathDirection::Clockwise)
        thetaArc -= pi * 2;
    if (!std::isfinite(rx) || !std::isfinite(ry) || !std::isfinite(centre.x) || !std::isfinite(centre.y) ||
        !std::isfinite(thetaArc) || std::fabs(thetaArc) < pi / (1000 * 1000)) {
        LineTo(x, y);
        return;
    }
    SKMatrix fromUnit = SKMatrix::CreateRotationDegrees(angle).PreConcat(SKMatrix::CreateScale(rx, ry));
    // Each conic covers at most a third of a turn.
    int segments = static_cast<int>(std::ceil(std::fabs(thetaArc / (2 * pi / 3))));
    float thetaWidth = thetaArc / segments;
    float t = std::tan(0.5f * thetaWidth);
    if (!std::isfinite(t)) {
        LineTo(x, y);
        return;
    }
    float startTheta = theta1;
    float w = std::sqrt(0.5f + std::cos(thetaWidth) * 0.5f);
    auto isInteger = [](float v) { return v == std::floor(v); };
    bool expectIntegers = geom::NearlyZero(pi / 2 - std::fabs(thetaWidth)) && isInteger(rx) && isInteger(ry) &&
                          isInteger(x) && isInteger(y);
    // At most a full turn: four conics leave room for rounding.
    SKPoint conicPoints[8];
    segments = std::min(segments, 4);
    for (int i = 0; i < segments; ++i) {
        float endTheta = startTheta + thetaWidth;
        float sinEnd = SinSnapToZero(endTheta), cosEnd = CosSnapToZero(endTheta);
        SKPoint p1 = SKPoint(cosEnd, sinEnd) + centre;
        SKPoint p0 = p1;
        p0.Offset(t * sinEnd, -t * cosEnd);
        SKPoint m0 = fromUnit.MapPoint(p0), m1 = fromUnit.MapPoint(p1);
        if (expectIntegers) {
            m0 = {std::round(m0.x), std::round(m0.y)};
            m1 = {std::round(m1.x), std::round(m1.y)};
        }
        if (!std::isfinite(m0.x) || !std::isfinite(m0.y) || !std::isfinite(m1.x) || !std::isfinite(m1.y)) {
            LineTo(x, y);
            return;
        }
        conicPoints[2 * i] = m0;
        conicPoints[2 * i + 1] = m1;
        startTheta = endTheta;
    }
    for (int i = 0; i < segments; ++i) ConicTo(conicPoints[2 * i], conicPoints[2 * i + 1], w);
    SetLastPoint(x, y);
}

void SKPath::RArcTo(float rx, float ry, float angle, SKPathArcSize largeArc, SKPathDirection sweep, float dx,
                    float dy) {
    SKPoint p = LastPoint();
    ArcTo(rx, ry, angle, largeArc, sweep, p.x + dx, p.y + dy);
}

// ---- Shapes

void SKPath::AddRect(const SKRect& rect, SKPathDirection dir, unsigned startIndex) {
    SKPoint corners[4];
    RectPoints(rect, corners);
    PointCycle it(corners, 4, dir, startIndex);
    MoveTo(it.Current());
    LineTo(it.Next());
    LineTo(it.Next());
    LineTo(it.Next());
    Close();
}

void SKPath::AddOval(const SKRect& oval, SKPathDirection dir) { AddOval(oval, dir, 1); }

void SKPath::AddOval(const SKRect& oval, SKPathDirection dir, unsigned startIndex) {
    bool isOval = HasOnlyMoveTos();
    SKPoint ovalPts[4], rectPts[4];
    OvalPoints(oval, ovalPts);
    RectPoints(oval, rectPts);
    PointCycle ovalIt(ovalPts, 4, dir, startIndex);
    PointCycle rectIt(rectPts, 4, dir, startIndex + (dir == SKPathDirection::Clockwise ? 0 : 1));
    MoveTo(ovalIt.Current());
    for (int i = 0; i < 4; ++i) ConicTo(rectIt.Next(), ovalIt.Next(), kRoot2Over2);
    Close();
    if (isOval) {
        Data& d = Edit();
        d.shape = Data::Shape::Oval;
        d.shapeRect = oval.Standardized();
    }
}

void SKPath::AddCircle(float x, float y, float radius, SKPathDirection dir) {
    if (radius > 0) AddOval(SKRect(x - radius, y - radius, x + radius, y + radius), dir);
}

void SKPath::AddRoundRect(const SKRoundRect& rrect, SKPathDirection dir) {
    AddRoundRect(rrect, dir, dir == SKPathDirection::Clockwise ? 6 : 7);
}

void SKPath::AddRoundRect(const SKRoundRect& rrect, SKPathDirection dir, unsigned startIndex) {
    bool isRRect = HasOnlyMoveTos();
    const SKRect& b = rrect.Rect();
    if (rrect.Type() == SKRoundRectType::Rect || rrect.Type() == SKRoundRectType::Empty) {
        AddRect(b, dir, (startIndex + 1) / 2);
        return;
    }
    if (rrect.Type() == SKRoundRectType::Oval) {
        AddOval(b, dir, startIndex / 2);
        return;
    }
    const auto& R = rrect.Radii();
    SKPoint rr[8] = {{b.left + R[0].x, b.top},     {b.right - R[1].x, b.top},    {b.right, b.top + R[1].y},
                     {b.right, b.bottom - R[2].y}, {b.right - R[2].x, b.bottom}, {b.left + R[3].x, b.bottom},
                     {b.left, b.bottom - R[3].y},  {b.left, b.top + R[0].y}};
    SKPoint corners[4];
    RectPoints(b, corners);
    PointCycle rrIt(rr, 8, dir, startIndex);
    PointCycle rectIt(corners, 4, dir, startIndex / 2 + (dir == SKPathDirection::Clockwise ? 0 : 1));
    bool startsWithConic = ((startIndex & 1) == 1) == (dir == SKPathDirection::Clockwise);
    MoveTo(rrIt.Current());
    if (startsWithConic) {
        for (int i = 0; i < 3; ++i) {
            ConicTo(rectIt.Next(), rrIt.Next(), kRoot2Over2);
            LineTo(rrIt.Next());
        }
        ConicTo(rectIt.Next(), rrIt.Next(), kRoot2Over2);
    } else {
        for (int i = 0; i < 4; ++i) {
            LineTo(rrIt.Next());
            ConicTo(rectIt.Next(), rrIt.Next(), kRoot2Over2);
        }
    }
    Close();
    if (isRRect) {
        Data& d = Edit();
        d.shape = Data::Shape::RoundRect;
        d.shapeRect = b;
        d.shapeRadii = R;
    }
}

void SKPath::AddRoundRect(const SKRect& rect, float rx, float ry, SKPathDirection dir) {
    AddRoundRect(SKRoundRect(rect, rx, ry), dir);
}

void SKPath::AddArc(const SKRect& oval, float startAngle, float sweepAngle) {
    if (oval.HasNoArea() || sweepAngle == 0) return;
    if (sweepAngle >= 360 || sweepAngle <= -360) {
        // A whole turn from one of the oval's start points is the oval itself.
        float startOver90 = startAngle / 90.f;
        float startOver90I = std::round(startOver90);
        if (geom::NearlyZero(startOver90I - startOver90)) {
            float startIndex = std::fmod(startOver90I + 1.f, 4.f);
            if (startIndex < 0) startIndex += 4.f;
            AddOval(oval, sweepAngle > 0 ? SKPathDirection::Clockwise : SKPathDirection::CounterClockwise,
                    static_cast<unsigned>(startIndex));
            return;
        }
    }
    ArcTo(oval, startAngle, sweepAngle, true);
}

void SKPath::AddPoly(std::span<const SKPoint> points, bool close) {
    if (points.empty()) return;
    MoveTo(points[0]);
    for (size_t i = 1; i < points.size(); ++i) LineTo(points[i]);
    if (close) Close();
}

void SKPath::AddPath(const SKPath& other, SKPathAddMode mode) { AddPath(other, SKMatrix(), mode); }

void SKPath::AddPath(const SKPath& other, float dx, float dy, SKPathAddMode mode) {
    AddPath(other, SKMatrix::CreateTranslation(dx, dy), mode);
}

void SKPath::AddPath(const SKPath& otherIn, const SKMatrix& matrix, SKPathAddMode mode) {
    if (otherIn.IsEmpty()) return;
    const SKPath other = otherIn; // shares storage; safe when adding a path to itself
    const Data& src = *other.m_data;
    if (mode == SKPathAddMode::Append) {
        Data& d = Edit();
        int base = static_cast<int>(d.points.size());
        for (auto v : src.verbs) AddVerb(v);
        for (const auto& p : src.points) AddPoint(matrix.MapPoint(p));
        d.weights.insert(d.weights.end(), src.weights.begin(), src.weights.end());
        if (src.lastMoveIndex >= 0)
            d.lastMoveIndex = base + src.lastMoveIndex;
        else if (src.lastMoveIndex != -1 || !src.verbs.empty())
            d.lastMoveIndex = ~(base + ~src.lastMoveIndex);
        return;
    }
    size_t pi = 0, wi = 0;
    bool first = true;
    for (auto v : src.verbs) {
        switch (v) {
            case SKPathVerb::Move: {
                SKPoint p = matrix.MapPoint(src.points[pi++]);
                if (first && !IsEmpty()) {
                    InjectMoveToIfNeeded();
                    if (m_data->lastMoveIndex < 0 || m_data->points.empty() || LastPoint() != p) LineTo(p);
                } else {
                    MoveTo(p);
                }
                break;
            }
            case SKPathVerb::Line:
                LineTo(matrix.MapPoint(src.points[pi]));
                pi += 1;
                break;
            case SKPathVerb::Quad:
                QuadTo(matrix.MapPoint(src.points[pi]), matrix.MapPoint(src.points[pi + 1]));
                pi += 2;
                break;
            case SKPathVerb::Conic:
                ConicTo(matrix.MapPoint(src.points[pi]), matrix.MapPoint(src.points[pi + 1]), src.weights[wi++]);
                pi += 2;
                break;
            case SKPathVerb::Cubic:
                CubicTo(matrix.MapPoint(src.points[pi]), matrix.MapPoint(src.points[pi + 1]),
                        matrix.MapPoint(src.points[pi + 2]));
                pi += 3;
                break;
            case SKPathVerb::Close: Close(); break;
            default: break;
        }
        first = false;
    }
}

void SKPath::ReversePathTo(const SKPath& otherIn) {
    const SKPath other = otherIn;
    const Data& src = *other.m_data;
    if (src.verbs.empty()) return;
    int pi = static_cast<int>(src.points.size()) - 1;
    int wi = static_cast<int>(src.weights.size());
    for (int vi = static_cast<int>(src.verbs.size()) - 1; vi >= 0; --vi) {
        SKPathVerb v = src.verbs[size_t(vi)];
        pi -= PointsInVerb(v);
        const SKPoint* p = src.points.data() + pi;
        switch (v) {
            case SKPathVerb::Move: return; // only the last contour
            case SKPathVerb::Line: LineTo(p[0]); break;
            case SKPathVerb::Quad: QuadTo(p[1], p[0]); break;
            case SKPathVerb::Conic: ConicTo(p[1], p[0], src.weights[size_t(--wi)]); break;
            case SKPathVerb::Cubic: CubicTo(p[2], p[1], p[0]); break;
            default: break;
        }
    }
}

void SKPath::AddPathReverse(const SKPath& otherIn) {
    const SKPath other = otherIn;
    const Data& src = *other.m_data;
    // Walk contours from the last to the first, each reversed.
    std::vector<size_t> moveVerbs, movePoints, moveWeights;
    size_t pi = 0, wi = 0;
    for (size_t vi = 0; vi < src.verbs.size(); ++vi) {
        if (src.verbs[vi] == SKPathVerb::Move) {
            moveVerbs.push_back(vi);
            movePoints.push_back(pi);
            moveWeights.push_back(wi);
        }
        pi += size_t(PointsInVerb(src.verbs[vi]));
        if (src.verbs[vi] == SKPathVerb::Conic) ++wi;
    }
    for (size_t c = 0; c < moveVerbs.size(); ++c) {
        size_t vBegin = moveVerbs[c];
        size_t vEnd = c + 1 < moveVerbs.size() ? moveVerbs[c + 1] : src.verbs.size();
        size_t pEnd = c + 1 < moveVerbs.size() ? movePoints[c + 1] : src.points.size();
        size_t wEnd = c + 1 < moveVerbs.size() ? moveWeights[c + 1] : src.weights.size();
        bool closed = false;
        for (size_t vi = vBegin; vi < vEnd; ++vi)
            if (src.verbs[vi] == SKPathVerb::Close) closed = true;
        int p = static_cast<int>(pEnd) - 1;
        int w = static_cast<int>(wEnd);
        MoveTo(src.points[size_t(p)]);
        for (size_t vi = vEnd; vi-- > vBegin + 1;) {
            SKPathVerb v = src.verbs[vi];
            if (v == SKPathVerb::Close || v == SKPathVerb::Move) continue;
            p -= PointsInVerb(v);
            const SKPoint* q = src.points.data() + p;
            switch (v) {
                case SKPathVerb::Line: LineTo(q[0]); break;
                case SKPathVerb::Quad: QuadTo(q[1], q[0]); break;
                case SKPathVerb::Conic: ConicTo(q[1], q[0], src.weights[size_t(--w)]); break;
                case SKPathVerb::Cubic: CubicTo(q[2], q[1], q[0]); break;
                default: break;
            }
        }
        if (closed) Close();
    }
}

void SKPath::Reset() {
    m_data = EmptyData();
    m_fillType = SKPathFillType::Winding;
}

void SKPath::Rewind() {
    if (m_data.use_count() > 1 || m_data == EmptyData()) {
        m_data = EmptyData();
        return;
    }
    Data& d = *m_data;
    d.points.clear();
    d.verbs.clear();
    d.weights.clear();
    d.bounds = {};
    d.finite = true;
    d.segmentMask = 0;
    d.lastMoveIndex = -1;
    d.shape = Data::Shape::None;
}

void SKPath::Transform(const SKMatrix& matrix) {
    if (matrix.IsIdentity() || m_data->points.empty()) return;
    Data& d = Edit();
    for (auto& p : d.points) p = matrix.MapPoint(p);
    d.RecomputeBounds();
    if (d.shape == Data::Shape::Oval && matrix.RectStaysRect()) {
        d.shapeRect = matrix.MapRect(d.shapeRect);
    } else if (d.shape == Data::Shape::RoundRect && matrix.IsScaleTranslate() && matrix.scaleX == 1 &&
               matrix.scaleY == 1) {
        d.shapeRect.Offset(matrix.transX, matrix.transY);
    } else {
        d.shape = Data::Shape::None;
    }
}

void SKPath::Transform(const SKMatrix& matrix, SKPath& destination) const {
    destination = *this;
    destination.Transform(matrix);
}

void SKPath::Offset(float dx, float dy) { Transform(SKMatrix::CreateTranslation(dx, dy)); }

std::vector<SKPoint> SKPath::ConvertConicToQuads(SKPoint p0, SKPoint p1, SKPoint p2, float w, int pow2) {
    pow2 = std::clamp(pow2, 0, 5);
    std::vector<SKPoint> out(size_t(1 + 2 * (1 << pow2)));
    geom::Conic(p0, p1, p2, w).ChopIntoQuadsPow2(out.data(), pow2);
    return out;
}

SKPath::Iterator SKPath::CreateIterator(bool forceClose) const { return Iterator(*this, forceClose); }
SKPath::RawIterator SKPath::CreateRawIterator() const { return RawIterator(*this); }

bool SKPath::operator==(const SKPath& o) const {
    return m_fillType == o.m_fillType && m_data->verbs == o.m_data->verbs && m_data->points == o.m_data->points &&
           m_data->weights == o.m_data->weights;
}

} // namespace gfx
