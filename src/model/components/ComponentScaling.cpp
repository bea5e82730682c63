// Scaling of styles and layers for scaled instances.
#include "model/components/ComponentScaling.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "model/LayerResizeExtensions.h"
#include "model/LayoutProperties.h"
#include "model/Pca.h"
#include "model/TextLayer.h"
#include "style/TextStyle.h"

namespace Ostrel::Vaz {

void ComponentScaling::ScaleTextStyle(TextStyle& style, float factor) {
    LayerResizeExtensions::ApplyScale(style, factor);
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

void ComponentScaling::ScaleProperties(Layer& layer, float factor) {
    if (typeid(layer) != typeid(TextLayer)) {
        LayerResizeExtensions::ApplyScaleToProperties(layer, true, factor);
        return;
    }
    auto& text = static_cast<TextLayer&>(layer);
    LayerResizeExtensions::ApplyScale(text.Style(), factor);
    if (text.HasLayoutProperties()) {
        auto& limits = text.LayoutProperties();
        limits.MinWidth *= factor;
        limits.MinHeight *= factor;
        if (!std::isinf(limits.MaxWidth)) limits.MaxWidth *= factor;
        if (!std::isinf(limits.MaxHeight)) limits.MaxHeight *= factor;
    }
    ScaleText(text, factor);
}

} // namespace Ostrel::Vaz
