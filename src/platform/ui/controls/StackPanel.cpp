#include "platform/ui/controls/StackPanel.h"

#include <algorithm>
#include <limits>

namespace Ostrel::UI {

constinit const StyledProperty<Orientation> StackPanel::OrientationProperty{"Orientation", Owner<StackPanel>,
                                                                            Orientation::Vertical};
constinit const StyledProperty<double> StackPanel::SpacingProperty{"Spacing", Owner<StackPanel>, 0.0};

OSTREL_UI_OBJECT_IMPL(StackPanel) {
    PropertyRegistry::Register(OrientationProperty, SpacingProperty);
    OrientationProperty.AffectsMeasure(StaticType());
    SpacingProperty.AffectsMeasure(StaticType());
}

Size StackPanel::MeasureOverride(Size availableSize) {
    bool horizontal = Orientation() == Orientation::Horizontal;
    constexpr double inf = std::numeric_limits<double>::infinity();
    Size childAvailable = horizontal ? Size(inf, availableSize.Height) : Size(availableSize.Width, inf);
    double length = 0, breadth = 0;
    int visible = 0;
    for (auto& child : Children()) {
        child->Measure(childAvailable);
        if (!child->IsVisible()) continue;
        ++visible;
        Size d = child->DesiredSize();
        length += horizontal ? d.Width : d.Height;
        breadth = std::max(breadth, horizontal ? d.Height : d.Width);
    }
    if (visible > 1) length += Spacing() * (visible - 1);
    return horizontal ? Size(length, breadth) : Size(breadth, length);
}

Size StackPanel::ArrangeOverride(Size finalSize) {
    bool horizontal = Orientation() == Orientation::Horizontal;
    double at = 0;
    bool first = true;
    for (auto& child : Children()) {
        if (!child->IsVisible()) continue;
        if (!first) at += Spacing();
        first = false;
        Size d = child->DesiredSize();
        if (horizontal) {
            child->Arrange(Rect(at, 0, d.Width, std::max(finalSize.Height, d.Height)));
            at += d.Width;
        } else {
            child->Arrange(Rect(0, at, std::max(finalSize.Width, d.Width), d.Height));
            at += d.Height;
        }
    }
    return finalSize;
}

// ---- Accessors

UI::Orientation StackPanel::Orientation() const { return GetValue(OrientationProperty); }
void StackPanel::SetOrientation(UI::Orientation o) { SetValue(OrientationProperty, o); }
double StackPanel::Spacing() const { return GetValue(SpacingProperty); }
void StackPanel::SetSpacing(double s) { SetValue(SpacingProperty, s); }

} // namespace Ostrel::UI
