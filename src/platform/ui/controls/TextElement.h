#pragma once

#include "platform/ui/media/Brush.h"
#include "platform/ui/media/TextEngine.h"
#include "platform/ui/tree/StyledElement.h"

namespace Ostrel::UI {

// The inherited text properties, attached to any element: a window or panel sets them once and every text
// below takes them unless it sets its own.
class TextElement : public StyledElement {
    OSTREL_UI_OBJECT(TextElement, StyledElement)

public:
    static const AttachedProperty<UI::FontFamily> FontFamilyProperty;
    static const AttachedProperty<double> FontSizeProperty;
    static const AttachedProperty<UI::FontStyle> FontStyleProperty;
    static const AttachedProperty<UI::FontWeight> FontWeightProperty;
    static const AttachedProperty<UI::FontStretch> FontStretchProperty;
    static const AttachedProperty<IBrushPtr> ForegroundProperty;

    // The typeface these properties give an element.
    static Typeface GetTypeface(const UIObject& element);
};

} // namespace Ostrel::UI
