// Scaling of styles and layers for scaled instances.
#include "model/components/ComponentScaling.h"

#include <array>
#include <cmath>

#include "model/BoxLayer.h"
#include "model/StyledLayer.h"
#include "model/layout/AutoLayoutStrategy.h"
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

void ComponentScaling::ScaleLayer(Layer& layer, float factor) {
    layer.SetPos(layer.PosX() * factor, layer.PosY() * factor);
    layer.Resize(ResizeReasons::Rebuild | ResizeReasons::Scale, layer.Width() * factor, layer.Height() * factor);
    if (auto* styled = dynamic_cast<StyledLayer*>(&layer)) ScaleStyle(styled->Style(), factor);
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
