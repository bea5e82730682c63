#include "platform/ui/controls/ComboArrowPanel.h"

#include <algorithm>
#include <cmath>

namespace Ostrel::Controls {

using namespace UI;

constinit const StyledProperty<bool> ComboArrowPanel::FullStretchProperty{"FullStretch", Owner<ComboArrowPanel>, false};

OSTREL_UI_OBJECT_IMPL(ComboArrowPanel) {
    PropertyRegistry::Register(FullStretchProperty);
    FullStretchProperty.AffectsArrange(StaticType());
}

Size ComboArrowPanel::MeasureOverride(Size availableSize) {
    double w = availableSize.Width, total = 0, tallest = 0;
    // From the last child to the first: each earlier child gets only what the later ones left.
    for (std::size_t i = Children().Count(); i-- > 0;) {
        Control& child = *Children()[i];
        child.Measure(Size(w, availableSize.Height));
        if (!child.IsVisible()) continue;
        w -= child.DesiredSize().Width;
        total += child.DesiredSize().Width;
        tallest = std::max(tallest, child.DesiredSize().Height);
    }
    double height = std::isfinite(availableSize.Height) ? availableSize.Height : tallest;
    return {std::min(availableSize.Width, total), height};
}

Size ComboArrowPanel::ArrangeOverride(Size finalSize) {
    if (Children().Empty()) return finalSize;
    Control& last = *Children()[Children().Count() - 1];
    double lastWidth = last.IsVisible() ? last.DesiredSize().Width : 0;
    double x = 0;
    for (std::size_t i = 0; i + 1 < Children().Count(); ++i) {
        Control& child = *Children()[i];
        if (!child.IsVisible()) continue;
        double width = std::max(0.0, std::min(child.DesiredSize().Width, finalSize.Width - x - lastWidth));
        child.Arrange(Rect(x, 0, width, finalSize.Height));
        x += width;
    }
    if (last.IsVisible()) {
        double at = FullStretch() ? finalSize.Width - lastWidth : x;
        last.Arrange(Rect(at, 0, lastWidth, finalSize.Height));
    }
    return finalSize;
}

bool ComboArrowPanel::FullStretch() const { return GetValue(FullStretchProperty); }
void ComboArrowPanel::SetFullStretch(bool fullStretch) { SetValue(FullStretchProperty, fullStretch); }

} // namespace Ostrel::Controls
