#include "geometry/SKPathIterator.h"

#include "gfx/SKPathIterator.h"

namespace Ostrel::Paths {

namespace {

constexpr float TwoThirds = 0.6666667f;

Vertex NewVertex(Vector2 p) { return Vertex(p, p, p, 0, CurveMode::Straight, false, false); }

} // namespace

Vector2 SKPathIterator::ExecuteQuad(std::vector<Vertex>& list, Vector2 control, Vector2 end) {
    Vertex& last = list.back();
    last = last.WithFrom(last.Point() + (control - last.Point()) * TwoThirds);
    list.push_back(NewVertex(end).WithTo(end + (control - end) * TwoThirds));
    return end;
}

std::vector<std::pair<bool, std::vector<Vertex>>> SKPathIterator::IterateVertices(const gfx::SKPath& path) {
    std::vector<std::pair<bool, std::vector<Vertex>>> contours;
    std::vector<Vertex> list;
    bool started = false;
    Vector2 last;
    auto begin = [&](Vector2 p) {
        list.clear();
        list.push_back(NewVertex(p));
        started = true;
    };
    auto beginIfNeeded = [&] {
        if (!started) begin(last);
    };

    gfx::SKPath::RawIterator it = path.CreateRawIterator();
    gfx::SKPoint pts[4];
    for (;;) {
        gfx::SKPathVerb verb = it.Next(pts);
        switch (verb) {
            case gfx::SKPathVerb::Move:
                if (started) contours.emplace_back(false, list);
                begin(Vector2(pts[0]));
                last = Vector2(pts[0]);
                break;
            case gfx::SKPathVerb::Line:
                beginIfNeeded();
                list.push_back(NewVertex(Vector2(pts[1])));
                last = Vector2(pts[1]);
                break;
            case gfx::SKPathVerb::Quad:
                beginIfNeeded();
                last = ExecuteQuad(list, Vector2(pts[1]), Vector2(pts[2]));
                break;
            case gfx::SKPathVerb::Conic: {
                beginIfNeeded();
                auto quads = gfx::SKPath::ConvertConicToQuads(pts[0], pts[1], pts[2], it.ConicWeight(), 1);
                ExecuteQuad(list, Vector2(quads[1]), Vector2(quads[2]));
                last = ExecuteQuad(list, Vector2(quads[3]), Vector2(quads[4]));
                break;
            }
            case gfx::SKPathVerb::Cubic:
                beginIfNeeded();
                list.back() = list.back().WithFrom(Vector2(pts[1]));
                list.push_back(NewVertex(Vector2(pts[3])).WithTo(Vector2(pts[2])));
                last = Vector2(pts[3]);
                break;
            case gfx::SKPathVerb::Close:
                contours.emplace_back(true, list);
                started = false;
                break;
            case gfx::SKPathVerb::Done:
                if (started) contours.emplace_back(false, list);
                return contours;
        }
    }
}

} // namespace Ostrel::Paths
