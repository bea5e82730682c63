#pragma once

namespace Ostrel {
class TextStyle;
class VazStyle;
} // namespace Ostrel

namespace Ostrel::Vaz {

class Layer;
class TextLayer;

// Scaling of generated content when an instance is drawn at another scale than its component.
class ComponentScaling {
public:
    // Border thicknesses, shadow radii, spreads and offsets and the blur radius times factor.
    static void ScaleStyle(VazStyle& style, float factor);
    // Font size (kept within 1..9999), an explicit line height (at least 1), letter and paragraph spacing
    // times factor, each cut to one decimal and snapped to a whole number within 0.11 of it (RoundTextValue).
    static void ScaleTextStyle(TextStyle& style, float factor);
    // The base style and every run's style of a text layer times factor, under its refresh blocker.
    static void ScaleText(TextLayer& text, float factor);
    // Cut to one decimal; a fraction of 0.11 or less snaps to the whole number (ties to even). The rule is
    // applied to the magnitude, so that negative spacings scale like positive ones.
    static float RoundTextValue(float value);
    // A generated child's position, size, corner radii, style and auto-layout settings times factor.
    static void ScaleLayer(Layer& layer, float factor);
    // Rounds a scaled size: magnitudes below 0.1 become 0.1, below 1 stay, larger ones are rounded.
    static float RoundSize(float value);
};

} // namespace Ostrel::Vaz
