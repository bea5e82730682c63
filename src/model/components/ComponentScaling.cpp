// Scaling of styles and layers for scaled instances.
#include "model/components/ComponentScaling.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <typeinfo>

#include "model/BoxLayer.h"
#include "model/Pca.h"
#include "model/StyledLayer.h"
#include "model/TextLayer.h"
#include "model/layout/AutoLayoutStrategy.h"
#include "style/TextStyle.h"
#include "style/VazBlurEffect.h"
#include "style/VazBorder.h"
#include "style/VazShadowEffect.h"
#include "style/VazStyle.h"

namespace Ostrel::Vaz {

void ComponentScaling::ScaleStyle(VazStyle& style, float factor) {
    for (const auto& border : style.Borders()) border->SetThickness(border->Thickness() / (1 / factor));
    for (const auto& list : {style.Shadows(), style.InnerShadows()}) {
        for (const auto& shadow : list) {
            shadow->SetRadius(shadow->Radius() * factor);
            shadow->SetSpread(shadow->Spread() * factor);
            shadow->SetOffset({shadow->Offset().X * factor, shadow->Offset().Y * factor});
        }
    }
    if (style.HasBlur()) style.Blur().SetRadius(style.Blur().Radius() * factor);
}

float ComponentScaling::RoundTextValue(float value) {
    float magnitude = std::abs(value);
    float cut = std::floor(magnitude * 10) / 10;
    if (std::fmod(cut, 1.0f) <= 0.11f) cut = std::nearbyint(cut);
    return std::copysign(cut, value);
}

void ComponentScaling::ScaleTextStyle(TextStyle& style, float factor) {
    style.SetFontSize(std::clamp(RoundTextValue(style.FontSize() * factor), 1.0f, 9999.0f));
    if (!style.IsAutoLineHeight()) {
        float inUse = style.LineHeight() ? *style.LineHeight() : style.GetLineHeight();
        style.SetLineHeight(std::max(RoundTextValue(inUse * factor), 1.0f));
    }
    style.SetKerning(RoundTextValue(style.Kerning() * factor));
    style.SetParagraphSpacing(RoundTextValue(style.ParagraphSpacing() * factor));
}

void ComponentScaling::ScaleText(TextLayer& text, float factor) {
    {
        auto hold = text.RefreshBlocker().Block();
        ScaleTextStyle(*text.BaseTextStyle(), factor);
        for (const auto& run : text.Inlines()) ScaleTextStyle(*run->Style(), factor);
        text.RaisePropertyChanged(Pca::BaseTextStyle());
    }
    (void)text.RefreshAsync(true);
}

void ComponentScaling::ScaleLayer(Layer& layer, float factor) {
    layer.SetPos(layer.PosX() * factor, layer.PosY() * factor);
    layer.Resize(ResizeReasons::Rebuild | ResizeReasons::Scale, layer.Width() * factor, layer.Height() * factor);
    if (auto* styled = dynamic_cast<StyledLayer*>(&layer)) ScaleStyle(styled->Style(), factor);
    if (typeid(layer) == typeid(TextLayer)) ScaleText(static_cast<TextLayer&>(layer), factor);
    if (auto* box = dynamic_cast<BoxLayer*>(&layer)) {
        std::array<float, 4> radii = box->CornerRadius();
        for (float& r : radii) r *= factor;
        box->SetCornerRadius(radii);
    }
    if (auto* autoLayout = dynamic_cast<AutoLayoutStrategy*>(layer.LayoutStrategy())) autoLayout->ApplyScale(factor);
}

float ComponentScaling::RoundSize(float value) {
    float magnitude = std::abs(value);
    if (magnitude < 0.1f) return std::copysign(0.1f, value);
    if (magnitude < 1) return value;
    return std::nearbyint(value);
}

} // namespace Ostrel::Vaz
