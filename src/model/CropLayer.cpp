#include "model/CropLayer.h"

#include "geometry/VazPathFactory.h"

namespace Ostrel::Vaz {

// Named as a plain path layer ("Path").
CropLayer::CropLayer(std::weak_ptr<IDoc> document) : PathLayer(std::move(document)) {}

void CropLayer::UpdatePaths() {
    Ostrel::Paths::VazPathFactory::CreateRectangle(Path());
    RescalePath();
    Invalidate();
}

std::shared_ptr<Layer> CropLayer::CloneConstruct(const std::shared_ptr<IDoc>& document) {
    return std::make_shared<CropLayer>(document);
}

} // namespace Ostrel::Vaz
