#include "model/MultiPath.h"

#include <algorithm>

#include "geometry/ArrowheadBuilder.h"
#include "geometry/VazPath.h"
#include "model/PathLayer.h"
#include "style/VazBorder.h"
#include "style/VazStyle.h"

namespace Ostrel::Vaz::Paths {

MultiPath::MultiPath(gfx::SKPath path) : m_combined(VazPathBasic(std::move(path), true, true)) {}

MultiPath::MultiPath(std::vector<std::shared_ptr<Layer>> layers, gfx::SKPathFillType fillType,
                     std::shared_ptr<VazStyle> style)
    : m_style(std::move(style)) {
    if (layers.empty()) return;
    m_layers = std::move(layers);
    m_combined = BoolOps::Evaluate(&m_layers, fillType, &m_status);
}

const std::optional<std::vector<Ostrel::Paths::ArrowheadVisuals>>& MultiPath::NozzlesVisuals() const {
    using Ostrel::Paths::Arrowhead;
    static const std::optional<std::vector<Ostrel::Paths::ArrowheadVisuals>> none;
    if (!m_style || m_layers.empty()) return none;
    const Arrowhead start = m_style->StartArrowhead();
    const Arrowhead end = m_style->EndArrowhead();
    if (start == Arrowhead::None && end == Arrowhead::None) return none;

    const float thickness = GetMaxThickness(m_style->Borders());
    if (start == m_visualsStart && end == m_visualsEnd && thickness == m_visualsThickness) return m_visuals;
    m_visualsStart = start;
    m_visualsEnd = end;
    m_visualsThickness = thickness;

    std::vector<std::pair<const Ostrel::Paths::VazPath*, Maths::Matrix>> paths;
    for (const auto& layer : m_layers) {
        const auto* pathLayer = dynamic_cast<const PathLayer*>(layer.get());
        if (pathLayer && pathLayer->IsVisible()) paths.emplace_back(&pathLayer->Path(), pathLayer->Transform());
    }
    m_visuals = Ostrel::Paths::ArrowheadBuilder::GetVisuals(paths, m_combined ? &*m_combined : nullptr, start, end,
                                                            m_style->StrokeCap(), thickness);
    return m_visuals;
}

float MultiPath::GetMaxThickness(std::span<const std::shared_ptr<VazBorder>> borders) {
    float thickness = 1;
    for (const auto& border : borders)
        if (border && border->IsVisible()) thickness = std::max(thickness, border->Thickness().Single());
    return thickness;
}

} // namespace Ostrel::Vaz::Paths
