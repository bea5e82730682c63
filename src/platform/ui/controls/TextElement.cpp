#include "platform/ui/controls/TextElement.h"

namespace Ostrel::UI {

namespace {
FontFamily DefaultFontFamily() { return FontFamily::Default(); }
IBrushPtr DefaultForeground() { return std::make_shared<SolidColorBrush>(Color::FromArgb(0xFF000000)); }
} // namespace

constinit const AttachedProperty<FontFamily> TextElement::FontFamilyProperty{
    "FontFamily", Owner<TextElement>, &DefaultFontFamily, {.Inherits = true}};
constinit const AttachedProperty<double> TextElement::FontSizeProperty{
    "FontSize", Owner<TextElement>, 12.0, {.Inherits = true}};
constinit const AttachedProperty<FontStyle> TextElement::FontStyleProperty{
    "FontStyle", Owner<TextElement>, FontStyle::Normal, {.Inherits = true}};
constinit const AttachedProperty<FontWeight> TextElement::FontWeightProperty{
    "FontWeight", Owner<TextElement>, FontWeight::Normal, {.Inherits = true}};
constinit const AttachedProperty<FontStretch> TextElement::FontStretchProperty{
    "FontStretch", Owner<TextElement>, FontStretch::Normal, {.Inherits = true}};
constinit const AttachedProperty<IBrushPtr> TextElement::ForegroundProperty{
    "Foreground", Owner<TextElement>, &DefaultForeground, {.Inherits = true}};

OSTREL_UI_OBJECT_IMPL(TextElement) {
    PropertyRegistry::Register(FontFamilyProperty, FontSizeProperty, FontStyleProperty, FontWeightProperty,
                               FontStretchProperty, ForegroundProperty);
}

Typeface TextElement::GetTypeface(const UIObject& e) {
    return {e.GetValue(FontFamilyProperty), e.GetValue(FontStyleProperty), e.GetValue(FontWeightProperty),
            e.GetValue(FontStretchProperty)};
}

} // namespace Ostrel::UI
