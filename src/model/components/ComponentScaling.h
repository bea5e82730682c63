#pragma once

namespace Ostrel {
class TextStyle;
} // namespace Ostrel

namespace Ostrel::Vaz {

class Layer;
class TextLayer;

// Scaling of generated content when an instance is drawn at another scale than its component. Sizes and
// positions follow the instance's own scaled resize; these scale the lengths a layer carries.
class ComponentScaling {
public:
    // Font size (kept within 1..9999), an explicit line height (at least 1), letter and paragraph spacing
    // times factor, rounded as LayerResizeExtensions::RoundTextValue rounds them.
    static void ScaleTextStyle(TextStyle& style, float factor);
    // The base style and every run's style of a text layer times factor, under its refresh blocker.
    static void ScaleText(TextLayer& text, float factor);
    // A generated layer's style, text styles, corner radii, auto-layout settings and layout limits times
    // factor; a nested instance keeps its own Scale. Not its size or position.
    static void ScaleProperties(Layer& layer, float factor);
};

} // namespace Ostrel::Vaz
