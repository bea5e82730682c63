#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "gfx/SKRect.h"
#include "gfx/SKSize.h"
#include "model/ResizeReasons.h"
#include "platform/base/EnumFlags.h"

namespace Ostrel {
class TextStyle;
class VazShadowEffect;
class VazStyle;
} // namespace Ostrel
namespace Ostrel::Maths {
class Matrix;
}
namespace Ostrel::Vaz {

class AutoLayoutStrategy;
class ILayersCollection;
class Layer;

// How a layer follows its container's resizing (held in a byte on each layer).
enum class ResizingConstraintType : std::uint8_t {
    None = 0,
    Right = 1,
    FixWidth = 2,
    Left = 4,
    Bottom = 8,
    FixHeight = 16,
    Top = 32,
    Default = 54,
};
OSTREL_ENUM_FLAGS(ResizingConstraintType)

// The fixed point of a scale within the selection's bounding box.
enum class ScaleDirectionType : std::uint8_t {
    Center = 0,
    Left = 1,
    Top = 2,
    Right = 3,
    Bottom = 4,
    LeftTop = 5,
    TopRight = 6,
    RightBottom = 7,
    BottomLeft = 8,
};

// Size edits of layers: children following a resized container by their constraints, width and height set
// from the inspector, the auto-layout consequences of a manual resize, minimum sizes, rotation in degrees,
// and scaling a selection with every length property it carries. Render thread.
class LayerResizeExtensions {
public:
    LayerResizeExtensions() = delete;

    // ---- Resizing by constraints
    // Resizes the layer to the width within its minimum size and layout limits; the aspect lock moves the
    // height along unless ignoreAspect.
    static void SetWidth(Layer& layer, bool ignoreAspect, float width);
    static void SetHeight(Layer& layer, bool ignoreAspect, float height);
    // A manual resize inside the parent's auto layout ends the stretch along the changed side.
    static void TryChangeStretch(Layer& layer, bool widthChanged, bool heightChanged);
    // A manual resize of a layer with its own auto layout stops it hugging its content.
    static void TryChangeAutoLayoutStrategy(Layer& layer, AutoLayoutStrategy& strategy, bool widthChanged,
                                            bool heightChanged);
    // Turns the layer about the centre of its box to the angle (degrees).
    static void SetRotationInDegree(Layer& layer, float angle);

    // The children of a resized container follow it (by their constraints, or proportionally for a scale).
    static void UpdateChildrenSize(const ILayersCollection& children, Layer& container, bool ignoreConstraints,
                                   bool isScale, ResizeReasons reasons, float oldWidth, float oldHeight, float newWidth,
                                   float newHeight);
    // The layers that follow the container, constraint-transparent groups replaced by their children.
    static std::vector<std::shared_ptr<Layer>> EnumerateChildrenToResize(const ILayersCollection& children,
                                                                         ResizeReasons reasons);
    static void UpdateChildSize(Layer& child, Layer& container, bool ignoreConstraints, ResizeReasons reasons,
                                float oldWidth, float oldHeight, float newWidth, float newHeight);
    // (transformed, rectangle in the container's space). Transformed: the child is rotated or not a direct
    // child, and must be fitted with FillToRectBy.
    static std::pair<bool, gfx::SKRect> CalculateRectByConstraints(Layer& child, Layer& container,
                                                                   bool ignoreConstraints, ResizeReasons reasons,
                                                                   float oldWidth, float oldHeight, float newWidth,
                                                                   float newHeight);
    // The layer's space mapped into the ancestor's (the whole chain when it is not an ancestor).
    static Maths::Matrix GetNodeTransformByRelativeParent(const Layer& layer, const Layer* ancestor);
    // The smallest size the layer may be given: what its pinned children need, at least the floor (1 for
    // groups and frames, else 1e-4 when tiny, 0.5 when not).
    static gfx::SKSize GetMinSize(Layer& layer, bool tiny);
    static float CalculateSideCenter(float size, float position, float ratio) {
        return (position + size / 2) * ratio - size / 2;
    }

    // ---- Scaling
    // Scales the layers (a selection's top layers) and their subtrees by s about the direction's fixed
    // point of their union box. std::out_of_range for a direction outside 0..8, before anything changes.
    static void ApplyScale(const std::vector<std::shared_ptr<Layer>>& layers, ScaleDirectionType direction,
                           bool keepInstanceScale, float s);
    // The new top-left corner of a box (left, top, width, height) scaled to (newWidth, newHeight).
    // std::out_of_range naming "type" for a value outside 0..8.
    static std::pair<float, float> ApplyScaleDirection(ScaleDirectionType type, float left, float top, float width,
                                                       float height, float newWidth, float newHeight);
    // The layer's own length properties (style, text metrics, corner radii, instance scale, auto-layout
    // spacing, layout limits); not its size or position.
    static void ApplyScaleToProperties(Layer& layer, bool keepInstanceScale, float s);
    static void ApplyScale(TextStyle& style, float s);
    static void ApplyScale(VazStyle& style, float s);
    static void ApplyScale(VazShadowEffect& shadow, float s);
    // Whole numbers, rounded up from a fraction above 0.25 and down otherwise; without the floor flag a
    // small fraction keeps one decimal (rounded up).
    static float RoundLikeInSketch(bool floor, float value);
    // Magnitudes below 0.1 give 0.1, below 1 stay, others RoundLikeInSketch.
    static float RoundSizeLikeInSketch(bool floor, float value);
    // Cut to one decimal; within 0.11 above a whole number it becomes that number.
    static float RoundTextValue(float value);
};

} // namespace Ostrel::Vaz
