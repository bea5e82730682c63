#pragma once

#include "model/PathLayer.h"

namespace Ostrel::Vaz {

// An ellipse primitive, optionally an arc, pie or ring: ArcAngle is the signed angle of the gap left open
// (radians), ArcRatio the inner radius as a share of the outer one, ArcStartAngle where the arc starts.
class OvalLayer : public PathLayer {
public:
    explicit OvalLayer(std::weak_ptr<IDoc> document);
    using Layer::Dispose;

    float ArcAngle() const { return m_arcAngle; }
    float ArcRatio() const { return m_arcRatio; }
    float ArcStartAngle() const { return m_arcStartAngle; }
    // Each rebuilds the outline with the new value, keeps a corner radius other than 0 on every new
    // vertex, invalidates and redraws.
    void SetArcAngle(float angle);
    void SetArcRatio(float ratio);
    void SetArcStartAngle(float angle);

    // The four-vertex ellipse without arc parameters, else the arc builder's arc or ring.
    void UpdatePaths() override;
    std::shared_ptr<Layer> CloneConstruct(const std::shared_ptr<IDoc>& document) override;
    void CloneFill(Layer& target, bool keepIds, bool forInstance) override;

private:
    void RebuildArc(float angle, float ratio, float startAngle);

    float m_arcAngle = 0;
    float m_arcRatio = 0;
    float m_arcStartAngle = 0;
};

} // namespace Ostrel::Vaz
