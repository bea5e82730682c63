#include "model/MultiPath.h"

#include <algorithm>

#include "model/Layer.h"
#include "style/VazBorder.h"

namespace Ostrel::Vaz::Paths {

MultiPath::MultiPath(gfx::SKPath path) : m_combined(VazPathBasic(std::move(path), true, true)) {}

MultiPath::MultiPath(std::vector<std::shared_ptr<Layer>> layers, gfx::SKPathFillType fillType,
                     std::shared_ptr<VazStyle> style)
    : m_style(std::move(style)) {
    if (layers.empty()) return;
    m_layers = std::move(layers);
    m_combined = BoolOps::Evaluate(&m_layers, fillType, &m_status);
}

float MultiPath::GetMaxThickness(std::span<const std::shared_ptr<VazBorder>> borders) {
    float thickness = 1;
    for (const auto& border : borders)
        if (border && border->IsVisible()) thickness = std::max(thickness, border->Thickness().Single());
    return thickness;
}

}  // namespace Ostrel::Vaz::Paths
