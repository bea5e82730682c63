#pragma once

#include "model/PathLayer.h"

namespace Ostrel::Vaz {

// A star primitive: 2·n vertices alternating between the outer radius 0.5 and the inner radius
// Ratio × 0.5 of the unit box.
class StarLayer : public PathLayer {
public:
    explicit StarLayer(std::weak_ptr<IDoc> document);
    using Layer::Dispose;

    float Ratio() const { return m_ratio; }
    // The number of points: half the vertices.
    int GetVertexCount() const { return static_cast<int>(Path().Vertexes().size()) / 2; }
    // Rebuild keeping a uniform corner radius; they invalidate (the caller redraws). SetRatio rebuilds
    // five points when the points were edited by hand.
    virtual void SetVertexCount(int count);
    virtual void SetRatio(float ratio);

    // Five points with the current ratio.
    void UpdatePaths() override;
    std::shared_ptr<Layer> CloneConstruct(const std::shared_ptr<IDoc>& document) override;
    void CloneFill(Layer& target, bool keepIds, bool forInstance) override;

private:
    float m_ratio = 0.5f;
};

} // namespace Ostrel::Vaz
