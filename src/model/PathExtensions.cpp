#include "model/PathExtensions.h"

#include "geometry/SKPathIterator.h"
#include "geometry/VazPath.h"
#include "geometry/VazPathNormalizer.h"
#include "model/Node.h"
#include "model/PathLayer.h"
#include "model/SkRectExtensions.h"

namespace Ostrel::Vaz {

Ostrel::Paths::VazPathBasic PathExtensions::WithTransform(const Ostrel::Paths::VazPathBasic& value, const Node& node) {
    gfx::SKPath path = value.SkPath();
    const auto& override = node.TransformOverride();
    path.Transform((override ? *override : node.Transform()).ToSKMatrix());
    return Ostrel::Paths::VazPathBasic(std::move(path), value.IsClosed(), true);
}

std::vector<std::shared_ptr<PathLayer>> PathExtensions::ToVazPathNodes(const gfx::SKPath* path,
                                                                       const std::shared_ptr<IDoc>& document) {
    std::vector<std::shared_ptr<PathLayer>> layers;
    if (!path) return layers;
    for (auto& [closed, vertices] : Ostrel::Paths::SKPathIterator::IterateVertices(*path)) {
        auto layer = std::make_shared<PathLayer>(document);
        Ostrel::Paths::VazPath& vazPath = layer->Path();
        vazPath.SetIsClosed(closed);
        vazPath.Vertexes() = std::move(vertices);
        gfx::SKRect b = Ostrel::Paths::VazPathNormalizer::GetTightBoundsForNormalize(vazPath);
        if (b.Width() == 0 && b.Height() == 0) continue;
        Ostrel::Paths::VazPathNormalizer::Normalize(vazPath, b);
        gfx::SKSize size = LayerCreationToolBaseExtensions::FixSize(false, b.Width(), b.Height());
        layer->Resize(ResizeReasons::Default, size.width, size.height);
        layer->SetPos(b.left, b.top);
        layers.push_back(std::move(layer));
    }
    return layers;
}

} // namespace Ostrel::Vaz
