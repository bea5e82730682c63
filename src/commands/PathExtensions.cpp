#include "commands/PathExtensions.h"

#include <algorithm>

#include "geometry/SKPathIterator.h"
#include "gfx/SKPath.h"
#include "model/BoolOp.h"
#include "model/IDoc.h"
#include "model/PathLayer.h"
#include "model/PathNodeExtensions.h"

namespace Ostrel::OpCommands {

namespace {

using Ostrel::Paths::Vertex;

struct PathContour {
    bool closed;
    std::vector<Vertex> vertices;
    gfx::SKPath outline;
    int depth = 0;
};

// A closed contour that ends on its start point repeats that point: the end's incoming handle moves to the
// first vertex instead.
void DropClosingVertex(PathContour& c) {
    auto& v = c.vertices;
    if (!c.closed || v.size() < 2 || v.back().Point() != v.front().Point()) return;
    if (v.back().HasTo()) v.front() = v.front().WithTo(v.back().To());
    v.pop_back();
}

gfx::SKPath ContourOutline(const std::vector<Vertex>& vertices) {
    gfx::SKPath path;
    path.MoveTo(vertices.front().Point().X, vertices.front().Point().Y);
    for (std::size_t i = 1; i <= vertices.size(); ++i) {
        const Vertex& a = vertices[i - 1];
        const Vertex& b = vertices[i % vertices.size()];
        if (a.HasFrom() || b.HasTo())
            path.CubicTo(a.FromOrPoint().X, a.FromOrPoint().Y, b.ToOrPoint().X, b.ToOrPoint().Y, b.Point().X,
                         b.Point().Y);
        else
            path.LineTo(b.Point().X, b.Point().Y);
    }
    path.Close();
    return path;
}

} // namespace

std::vector<std::shared_ptr<Vaz::PathLayer>> PathExtensions::ToVazPathNodes(
    const gfx::SKPath& path, const std::shared_ptr<Vaz::IDoc>& document) {
    std::vector<PathContour> contours;
    for (auto& [closed, vertices] : Ostrel::Paths::SKPathIterator::IterateVertices(path)) {
        if (vertices.empty()) continue;
        PathContour c{closed, std::move(vertices), {}};
        DropClosingVertex(c);
        if (c.vertices.size() < 2) continue;
        if (c.closed) c.outline = ContourOutline(c.vertices);
        contours.push_back(std::move(c));
    }
    // Nesting: how many other closed contours hold this contour's first point.
    for (auto& c : contours) {
        auto p = c.vertices.front().Point();
        for (const auto& other : contours)
            if (&other != &c && other.closed && other.outline.Contains(p.X, p.Y)) ++c.depth;
    }
    std::stable_sort(contours.begin(), contours.end(), [](const auto& a, const auto& b) { return a.depth < b.depth; });

    std::vector<std::shared_ptr<Vaz::PathLayer>> layers;
    for (const auto& c : contours) {
        auto layer = std::make_shared<Vaz::PathLayer>(document);
        layer->Path().SetIsClosed(c.closed);
        layer->Path().SetVertexes(c.vertices);
        Vaz::PathNodeExtensions::InvalidatePathNodeOnVertexChange(*layer);
        layer->SetBooleanOperation(c.depth % 2 ? Vaz::BoolOp::Difference : Vaz::BoolOp::Union);
        layers.push_back(std::move(layer));
    }
    return layers;
}

} // namespace Ostrel::OpCommands
