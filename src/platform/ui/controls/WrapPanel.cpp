#include "platform/ui/controls/WrapPanel.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Ostrel::UI {

constinit const StyledProperty<Orientation> WrapPanel::OrientationProperty{"Orientation", Owner<WrapPanel>,
                                                                           Orientation::Horizontal};
constinit const StyledProperty<double> WrapPanel::ItemWidthProperty{"ItemWidth", Owner<WrapPanel>,
                                                                    std::numeric_limits<double>::quiet_NaN()};
constinit const StyledProperty<double> WrapPanel::ItemHeightProperty{"ItemHeight", Owner<WrapPanel>,
                                                                     std::numeric_limits<double>::quiet_NaN()};

OSTREL_UI_OBJECT_IMPL(WrapPanel) {
    PropertyRegistry::Register(OrientationProperty, ItemWidthProperty, ItemHeightProperty);
    OrientationProperty.AffectsMeasure(StaticType());
    ItemWidthProperty.AffectsMeasure(StaticType());
    ItemHeightProperty.AffectsMeasure(StaticType());
}

Size WrapPanel::ItemSize(const Control& child) const {
    Size d = child.DesiredSize();
    double w = ItemWidth(), h = ItemHeight();
    return {std::isnan(w) ? d.Width : w, std::isnan(h) ? d.Height : h};
}

std::vector<WrapPanel::Line> WrapPanel::Lines(double room) const {
    bool horizontal = Orientation() == Orientation::Horizontal;
    std::vector<Line> lines(1);
    for (auto& child : Children()) {
        if (!child->IsVisible()) continue;
        Size s = ItemSize(*child);
        double length = horizontal ? s.Width : s.Height, breadth = horizontal ? s.Height : s.Width;
        // A line always takes its first child, even one longer than the room.
        if (!lines.back().Items.empty() && lines.back().Length + length > room + 1e-9) lines.emplace_back();
        Line& line = lines.back();
        line.Items.push_back(child.get());
        line.Length += length;
        line.Breadth = std::max(line.Breadth, breadth);
    }
    if (lines.back().Items.empty()) lines.pop_back();
    return lines;
}

Size WrapPanel::MeasureOverride(Size availableSize) {
    double w = ItemWidth(), h = ItemHeight();
    Size childRoom(std::isnan(w) ? availableSize.Width : w, std::isnan(h) ? availableSize.Height : h);
    for (auto& child : Children()) child->Measure(childRoom);
    bool horizontal = Orientation() == Orientation::Horizontal;
    double length = 0, breadth = 0;
    for (const auto& line : Lines(horizontal ? availableSize.Width : availableSize.Height)) {
        length = std::max(length, line.Length);
        breadth += line.Breadth;
    }
    return horizontal ? Size(length, breadth) : Size(breadth, length);
}

Size WrapPanel::ArrangeOverride(Size finalSize) {
    bool horizontal = Orientation() == Orientation::Horizontal;
    double at = 0;
    for (const auto& line : Lines(horizontal ? finalSize.Width : finalSize.Height)) {
        double along = 0;
        for (Control* child : line.Items) {
            Size s = ItemSize(*child);
            if (horizontal) {
                child->Arrange(Rect(along, at, s.Width, line.Breadth));
                along += s.Width;
            } else {
                child->Arrange(Rect(at, along, line.Breadth, s.Height));
                along += s.Height;
            }
        }
        at += line.Breadth;
    }
    return finalSize;
}

UI::Orientation WrapPanel::Orientation() const { return GetValue(OrientationProperty); }
void WrapPanel::SetOrientation(UI::Orientation o) { SetValue(OrientationProperty, o); }
double WrapPanel::ItemWidth() const { return GetValue(ItemWidthProperty); }
void WrapPanel::SetItemWidth(double w) { SetValue(ItemWidthProperty, w); }
double WrapPanel::ItemHeight() const { return GetValue(ItemHeightProperty); }
void WrapPanel::SetItemHeight(double h) { SetValue(ItemHeightProperty, h); }

} // namespace Ostrel::UI
