#pragma once

#include "model/RectangleLayer.h"

namespace Ostrel::Vaz {

// The image tool's preview while an image is placed: never culled by the renderer and, since its own
// hit-test switch starts off, never hit by the pointer. It clones as an ordinary rectangle.
class ImageToolImageLayer : public RectangleLayer {
public:
    ImageToolImageLayer(std::weak_ptr<IDoc> document, gfx::SKSize size, std::shared_ptr<ICachedImage> image);
    using Layer::Dispose;

    bool IsHitTestable() const override { return m_isHitTestable; }
    void SetIsHitTestable(bool value) override { m_isHitTestable = value; }

private:
    bool m_isHitTestable = false;
};

} // namespace Ostrel::Vaz
