#include "platform/ui/controls/StaggeredPanel.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Ostrel::Controls {

using namespace UI;

constinit const StyledProperty<double> StaggeredPanel::DesiredColumnWidthProperty{"DesiredColumnWidth",
                                                                                  Owner<StaggeredPanel>, 250.0};
constinit const StyledProperty<Thickness> StaggeredPanel::PaddingProperty{"Padding", Owner<StaggeredPanel>};
constinit const StyledProperty<double> StaggeredPanel::RowSpacingProperty{"RowSpacing", Owner<StaggeredPanel>, 0.0};
constinit const StyledProperty<double> StaggeredPanel::ColumnSpacingProperty{"ColumnSpacing", Owner<StaggeredPanel>,
                                                                             0.0};
constinit const StyledProperty<bool> StaggeredPanel::FullStretchProperty{"FullStretch", Owner<StaggeredPanel>, false};

OSTREL_UI_OBJECT_IMPL(StaggeredPanel) {
    PropertyRegistry::Register(DesiredColumnWidthProperty, PaddingProperty, RowSpacingProperty, ColumnSpacingProperty,
                               FullStretchProperty);
    DesiredColumnWidthProperty.AffectsMeasure(StaticType());
    PaddingProperty.AffectsMeasure(StaticType());
    RowSpacingProperty.AffectsMeasure(StaticType());
    ColumnSpacingProperty.AffectsMeasure(StaticType());
}

std::size_t StaggeredPanel::ShortestColumn() const {
    return std::size_t(std::min_element(m_columnHeights.begin(), m_columnHeights.end()) - m_columnHeights.begin());
}

Size StaggeredPanel::MeasureOverride(Size availableSize) {
    Thickness padding = Padding();
    double spacing = ColumnSpacing();
    double a = availableSize.Width - padding.Left - padding.Right;
    double cw = std::min(DesiredColumnWidth(), a);
    // Unbounded room (or no width at all) gives one column, as does any count of one or less.
    double fit = std::floor(a / cw);
    int k = std::isfinite(fit) && fit > 1 ? int(std::min(fit, double(std::numeric_limits<int>::max()))) : 1;
    int count = int(Children().Count());
    if (FullStretch() && k > 1 && count > 0 && k > count) k = count;
    double g = (k - 1) * spacing;
    double u = cw * k + g;
    if (u > a) {
        k -= 1;
        g -= spacing;
        u = cw * k + g;
    } else if (std::isinf(a)) {
        a = u;
    }
    if (HorizontalAlignment() == UI::HorizontalAlignment::Stretch) cw = (a - g) / k;
    m_columnWidth = cw;
    m_usedWidth = u;
    m_columnCount = k;
    if (count == 0) return {};
    if (m_columnHeights.size() == std::size_t(k))
        std::fill(m_columnHeights.begin(), m_columnHeights.end(), 0.0);
    else
        m_columnHeights.assign(std::size_t(k), 0.0);
    double rowSpacing = RowSpacing();
    for (auto& child : Children()) {
        std::size_t c = ShortestColumn();
        child->Measure(Size(cw, availableSize.Height - padding.Top - padding.Bottom));
        m_columnHeights[c] += child->DesiredSize().Height + rowSpacing;
    }
    double tallest = *std::max_element(m_columnHeights.begin(), m_columnHeights.end());
    return {a, tallest - rowSpacing};
}

Size StaggeredPanel::ArrangeOverride(Size finalSize) {
    Thickness padding = Padding();
    double x0 = padding.Left;
    if (HorizontalAlignment() == UI::HorizontalAlignment::Right)
        x0 = finalSize.Width - m_usedWidth + padding.Left;
    else if (HorizontalAlignment() == UI::HorizontalAlignment::Center)
        x0 = (finalSize.Width - m_usedWidth) * 0.5 + padding.Left;
    std::fill(m_columnHeights.begin(), m_columnHeights.end(), padding.Top);
    if (m_columnHeights.empty()) return finalSize;
    double spacing = ColumnSpacing(), rowSpacing = RowSpacing();
    for (auto& child : Children()) {
        std::size_t c = ShortestColumn();
        double height = child->DesiredSize().Height;
        Rect rect(m_columnWidth * double(c) + x0 + spacing * double(c), m_columnHeights[c], m_columnWidth, height);
        bool valid = rect.Width >= 0 && rect.Height >= 0 && std::isfinite(rect.X) && std::isfinite(rect.Y) &&
                     std::isfinite(rect.Width) && std::isfinite(rect.Height);
        if (valid) child->Arrange(rect);
        m_columnHeights[c] += height + rowSpacing;
    }
    return finalSize;
}

double StaggeredPanel::DesiredColumnWidth() const { return GetValue(DesiredColumnWidthProperty); }
void StaggeredPanel::SetDesiredColumnWidth(double width) { SetValue(DesiredColumnWidthProperty, width); }
Thickness StaggeredPanel::Padding() const { return GetValue(PaddingProperty); }
void StaggeredPanel::SetPadding(Thickness padding) { SetValue(PaddingProperty, padding); }
double StaggeredPanel::RowSpacing() const { return GetValue(RowSpacingProperty); }
void StaggeredPanel::SetRowSpacing(double spacing) { SetValue(RowSpacingProperty, spacing); }
double StaggeredPanel::ColumnSpacing() const { return GetValue(ColumnSpacingProperty); }
void StaggeredPanel::SetColumnSpacing(double spacing) { SetValue(ColumnSpacingProperty, spacing); }
bool StaggeredPanel::FullStretch() const { return GetValue(FullStretchProperty); }
void StaggeredPanel::SetFullStretch(bool fullStretch) { SetValue(FullStretchProperty, fullStretch); }

} // namespace Ostrel::Controls
