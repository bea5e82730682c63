#pragma once

#include "model/PathLayer.h"

namespace Ostrel::Vaz {

// A triangle primitive: (0.5, 0), (1, 1), (0, 1), closed.
class TriangleLayer : public PathLayer {
public:
    explicit TriangleLayer(std::weak_ptr<IDoc> document);
    using Layer::Dispose;

    void UpdatePaths() override;
    std::shared_ptr<Layer> CloneConstruct(const std::shared_ptr<IDoc>& document) override;
    void CloneFill(Layer& target, bool keepIds, bool forInstance) override;

    // Whether the triangle was drawn equilateral. Stored with the layer; setting it does not rebuild the
    // vertices.
    bool IsEquilateral() const { return m_equilateral; }
    void SetIsEquilateral(bool equilateral) { m_equilateral = equilateral; }

private:
    bool m_equilateral = false;
};

} // namespace Ostrel::Vaz
