#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "geometry/Arrowhead.h"
#include "geometry/ArrowheadVisuals.h"
#include "geometry/VazPathBasic.h"
#include "gfx/SKPath.h"
#include "model/BoolOps.h"
#include "style/Forward.h"

namespace Ostrel::Vaz {
class Layer;
}

namespace Ostrel::Vaz::Paths {

// A combined outline with the layers and style it came from. Immutable: owners build a new one when
// their children, style or geometry change.
class MultiPath {
public:
    // One path (a text outline): no layers, closed.
    explicit MultiPath(gfx::SKPath path);
    // The layers combined by BoolOps with fillType; without layers, Combined is absent.
    MultiPath(std::vector<std::shared_ptr<Layer>> layers, gfx::SKPathFillType fillType,
              std::shared_ptr<VazStyle> style);

    const std::shared_ptr<VazStyle>& Style() const { return m_style; }
    const std::vector<std::shared_ptr<Layer>>& Layers() const { return m_layers; }
    const std::optional<VazPathBasic>& Combined() const { return m_combined; }
    // The line-end visuals of the visible path layers among Layers, one entry per path layer, in the
    // group's space: none without a style, without layers or when neither end has an arrowhead. Cached;
    // rebuilt only when the arrowhead kinds or the thickness they are sized for change, since owners
    // build a new multi-path when the geometry changes. Render thread only.
    const std::optional<std::vector<Ostrel::Paths::ArrowheadVisuals>>& NozzlesVisuals() const;
    // The stroke thickness arrowheads are sized for: the largest visible border (a border of per-side
    // thickness counts as 1), never below 1.
    static float GetMaxThickness(std::span<const std::shared_ptr<VazBorder>> borders);

    // Whether Combined may be stored in place of the layers (nothing failed or was refused).
    const BoolOpsStatus& Status() const { return m_status; }

private:
    std::shared_ptr<VazStyle> m_style;
    std::vector<std::shared_ptr<Layer>> m_layers;
    std::optional<VazPathBasic> m_combined;
    BoolOpsStatus m_status;

    mutable std::optional<std::vector<Ostrel::Paths::ArrowheadVisuals>> m_visuals;
    mutable Ostrel::Paths::Arrowhead m_visualsStart = Ostrel::Paths::Arrowhead::None;
    mutable Ostrel::Paths::Arrowhead m_visualsEnd = Ostrel::Paths::Arrowhead::None;
    mutable float m_visualsThickness = 0;
};

} // namespace Ostrel::Vaz::Paths
