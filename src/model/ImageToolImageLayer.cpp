#include "model/ImageToolImageLayer.h"

namespace Ostrel::Vaz {

ImageToolImageLayer::ImageToolImageLayer(std::weak_ptr<IDoc> document, gfx::SKSize size,
                                         std::shared_ptr<ICachedImage> image)
    : RectangleLayer(std::move(document), size, std::move(image)) {
    SetFlag(NodeFlags::AlwaysOnScreen, true);
}

} // namespace Ostrel::Vaz
