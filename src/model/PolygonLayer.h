#pragma once

#include "model/PathLayer.h"

namespace Ostrel::Vaz {

// A regular polygon primitive; its side count is the number of vertices.
class PolygonLayer : public PathLayer {
public:
    explicit PolygonLayer(std::weak_ptr<IDoc> document);
    using Layer::Dispose;

    int GetVertexCount() const { return static_cast<int>(Path().Vertexes().size()); }
    // Rebuilds with count sides, keeping a uniform corner radius; invalidates (the caller redraws).
    virtual void SetVertexCount(int count);

    // Five sides, the first vertex at the top centre.
    void UpdatePaths() override;
    std::shared_ptr<Layer> CloneConstruct(const std::shared_ptr<IDoc>& document) override;
};

} // namespace Ostrel::Vaz
