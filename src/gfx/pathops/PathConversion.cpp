#include "gfx/pathops/PathConversion.h"

#include "gfx/SKPath.h"

namespace gfx::pathops {

OpShape PathConversion::ToShape(const SKPath& path) {
    OpShape shape;
    SKPathFillType fill = path.FillType();
    shape.fill = IsEvenOdd(fill) ? OpFill::EvenOdd : OpFill::Winding;
    shape.inverse = IsInverse(fill);
    const auto& verbs = path.Verbs();
    const auto& points = path.Points();
    const auto& weights = path.ConicWeights();
    size_t pi = 0, wi = 0;
    OpPoint last{};
    OpContour* contour = nullptr;
    auto at = [&](size_t i) { return OpPoint{points[i].x, points[i].y}; };
    auto segment = [&](OpVerb verb, int count) {
        if (!contour) {
            shape.contours.emplace_back();
            contour = &shape.contours.back();
        }
        OpSegment s;
        s.verb = verb;
        s.pts[0] = last;
        for (int i = 1; i <= count; ++i) s.pts[i] = at(pi++);
        last = s.pts[count];
        contour->segments.push_back(s);
        return &contour->segments.back();
    };
    for (SKPathVerb v : verbs) {
        switch (v) {
            case SKPathVerb::Move:
                last = at(pi++);
                shape.contours.emplace_back();
                contour = &shape.contours.back();
                break;
            case SKPathVerb::Line: segment(OpVerb::Line, 1); break;
            case SKPathVerb::Quad: segment(OpVerb::Quad, 2); break;
            case SKPathVerb::Conic:
                segment(OpVerb::Conic, 2)->weight = wi < weights.size() ? weights[wi++] : 1.0;
                break;
            case SKPathVerb::Cubic: segment(OpVerb::Cubic, 3); break;
            case SKPathVerb::Close:
            case SKPathVerb::Done: break;
        }
        if (pi > points.size()) break;
    }
    return shape;
}

SKPath PathConversion::ToPath(const OpShape& shape) {
    SKPath path;
    for (const auto& c : shape.contours) {
        if (c.segments.empty()) continue;
        auto f = [](double v) { return static_cast<float>(v); };
        OpPoint start = c.segments.front().Start();
        path.MoveTo(f(start.x), f(start.y));
        size_t n = c.segments.size();
        // The closing line is implied by Close.
        if (n > 1 && c.segments.back().verb == OpVerb::Line && c.segments.back().End() == start) --n;
        for (size_t i = 0; i < n; ++i) {
            const OpSegment& s = c.segments[i];
            const OpPoint* p = s.pts;
            switch (s.verb) {
                case OpVerb::Line: path.LineTo(f(p[1].x), f(p[1].y)); break;
                case OpVerb::Quad: path.QuadTo(f(p[1].x), f(p[1].y), f(p[2].x), f(p[2].y)); break;
                case OpVerb::Conic: path.ConicTo(f(p[1].x), f(p[1].y), f(p[2].x), f(p[2].y), f(s.weight)); break;
                case OpVerb::Cubic:
                    path.CubicTo(f(p[1].x), f(p[1].y), f(p[2].x), f(p[2].y), f(p[3].x), f(p[3].y));
                    break;
            }
        }
        path.Close();
    }
    path.SetFillType(shape.inverse ? SKPathFillType::InverseEvenOdd : SKPathFillType::EvenOdd);
    return path;
}

} // namespace gfx::pathops
