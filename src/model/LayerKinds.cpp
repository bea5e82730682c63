#include "model/LayerKinds.h"

#include "geometry/Vector2Extensions.h"
#include "model/FrameLayer.h"
#include "model/GroupLayer.h"
#include "model/Layer.h"
#include "model/PathLayer.h"

namespace Ostrel::Vaz {

bool LayerKinds::IsExactGroup(const Layer& layer) { return GroupLayer::IsExactly(layer); }
bool LayerKinds::IsExactShapeGroup(const Layer& layer) { return layer.Kind() == LayerKind::ShapeGroup; }
bool LayerKinds::IsExactInstance(const Layer& layer) { return layer.Kind() == LayerKind::Instance; }
bool LayerKinds::IsExactPage(const Layer& layer) { return layer.Kind() == LayerKind::Page; }
bool LayerKinds::IsGroup(const Layer& layer) { return dynamic_cast<const GroupLayer*>(&layer) != nullptr; }

bool LayerKinds::IsFrame(const Layer& layer) { return dynamic_cast<const FrameLayer*>(&layer) != nullptr; }

bool LayerKinds::IsLine(const Layer& layer) {
    auto* path = dynamic_cast<const PathLayer*>(&layer);
    if (!path) return false;
    const auto& vertexes = path->Path().Vertexes();
    if (vertexes.size() != 2) return false;
    for (const auto& v : vertexes)
        if (v.CurveMode() != Ostrel::Paths::CurveMode::Straight) return false;
    return true;
}

bool LayerKinds::LineCrossesRectEdges(const Layer& line, const gfx::SKRect& rect) {
    auto* path = dynamic_cast<const PathLayer*>(&line);
    if (!path || path->Path().Vertexes().size() < 2) return false;
    gfx::SKMatrix m = gfx::SKMatrix::Concat(line.RenderTransform().ToSKMatrix(), path->Path().Transform().ToSKMatrix());
    auto map = [&m](Vector2 p) {
        gfx::SKPoint q = m.MapPoint(p.X, p.Y);
        return Vector2{q.x, q.y};
    };
    Vector2 a = map(path->Path().Vertexes()[0].Point());
    Vector2 b = map(path->Path().Vertexes()[1].Point());
    const Vector2 tl{rect.left, rect.top}, tr{rect.right, rect.top}, br{rect.right, rect.bottom},
        bl{rect.left, rect.bottom};
    const Vector2 edges[4][2] = {{tl, tr}, {tr, br}, {br, bl}, {bl, tl}};
    for (const auto& edge : edges)
        if (Maths::Vector2Extensions::LineIntersect(a, b, edge[0], edge[1])) return true;
    return false;
}

} // namespace Ostrel::Vaz
