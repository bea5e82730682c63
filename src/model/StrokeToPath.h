#pragma once

#include <array>
#include <concepts>
#include <optional>

#include "geometry/Matrix.h"
#include "geometry/StrokeToPathCore.h"
#include "geometry/VazPathBasic.h"
#include "gfx/SKPath.h"
#include "gfx/SKRoundRect.h"
#include "style/Forward.h"

namespace Ostrel::Paths {
class VazPath;
}

namespace Ostrel::Vaz {
class StyledLayer;
}

namespace Ostrel::Vaz::Paths {

using Ostrel::Paths::VazPathBasic;

// What outlining a border needs to know of its layer, taken from the layer by its kind.
struct StrokeLayerInfo {
    enum class LayerKind : std::uint8_t {
        Other,
        Path,      // a path layer: its own vector path may carry arrowheads
        Rectangle, // a rectangle primitive (a path layer)
        Box,       // a box layer (frames among them)
    };

    LayerKind Kind = LayerKind::Other;
    // The layer's own space to its parent's.
    Maths::Matrix Transform = Maths::Matrix::Identity();
    float Width = 0;
    float Height = 0;
    // Path and Rectangle: the layer's vector path.
    const Ostrel::Paths::VazPath* Path = nullptr;
    // Rectangle: its points were edited by hand, so it is outlined as any path.
    bool IsEdited = false;
    // Box: top-left, top-right, bottom-right and bottom-left corner radii.
    std::array<float, 4> CornerRadius{};
};

// Turns one border of a styled layer into the filled outline its stroke covers, in the layer's parent
// space: position (centre, inside, outside), one or per-side thickness, cap, join, dash and arrowheads.
// Reentrant: every call strokes with a paint of its own.
class StrokeToPath {
public:
    // path: the layer's outline in its parent's space. None when the drawing library cannot outline the
    // border or cut it to its position.
    static std::optional<gfx::SKPath> DrawStroke(const VazPathBasic& path, const VazBorder& border,
                                                 const VazStyle& style, const StrokeLayerInfo& layer);
    // The same for a layer of the tree, through LayerInfo. A template so that a braced plain value still
    // picks the overload above.
    template <std::derived_from<StyledLayer> L>
    static std::optional<gfx::SKPath> DrawStroke(const VazPathBasic& path, const VazBorder& border,
                                                 const VazStyle& style, const L& layer) {
        return DrawStroke(path, border, style, LayerInfo(layer));
    }
    // What outlining needs of a layer by its kind: path layers (shape primitives among them) give their
    // vector path, unedited rectangles their per-side corners; every other kind is outlined as a plain
    // outline.
    static StrokeLayerInfo LayerInfo(const StyledLayer& layer);
    // The stroke settings of a style: Stroke when it has a visible border and no visible fill (else
    // StrokeAndFill), the widest visible border, its cap, join and dash.
    static Ostrel::Paths::StrokeToPathCore::Stroke ApplyStrokeToPaint(const VazStyle& style);
    // A border of per-side thickness cut from a stroke of its widest side, between two rounded rectangles
    // derived from the layer's rounded rectangle by the border's position.
    static std::optional<gfx::SKPath> DrawIndependentBorder(const VazBorder& border, const StrokeLayerInfo& layer,
                                                            const gfx::SKRoundRect& roundRect,
                                                            const gfx::SKPath& outline);
};

} // namespace Ostrel::Vaz::Paths
