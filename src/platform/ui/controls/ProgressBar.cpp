#include "platform/ui/controls/ProgressBar.h"

#include "platform/ui/controls/Border.h"
#include "platform/ui/markup/Builder.h"

namespace Ostrel::UI {

constinit const StyledProperty<Orientation> ProgressBar::OrientationProperty{"Orientation", Owner<ProgressBar>,
                                                                             Orientation::Horizontal};
constinit const StyledProperty<bool> ProgressBar::IsIndeterminateProperty{"IsIndeterminate", Owner<ProgressBar>, false};
constinit const DirectProperty<ProgressBar, double> ProgressBar::PercentageProperty{
    "Percentage", Owner<ProgressBar>, [](const ProgressBar& p) { return p.Percentage(); }};

OSTREL_UI_OBJECT_IMPL(ProgressBar) {
    PropertyRegistry::Register(OrientationProperty, IsIndeterminateProperty, PercentageProperty);
    static const ControlTemplatePtr bar = MakeTemplate([](TemplatedControl&) {
        return Make<Border>()
            .TemplateBind(Border::BackgroundProperty, TemplatedControl::BackgroundProperty)
            .TemplateBind(Border::BorderBrushProperty, TemplatedControl::BorderBrushProperty)
            .TemplateBind(Border::BorderThicknessProperty, TemplatedControl::BorderThicknessProperty)
            .Child(Make<Border>().Name("PART_Indicator").With([](Border& b) {
                b.SetBackground(std::make_shared<SolidColorBrush>(Color::FromArgb(0xFF3080F0)));
            }));
    });
    TemplateProperty.OverrideDefaultValue(StaticType(), UI::Value(bar));
    OrientationProperty.AffectsArrange(StaticType());
}

ProgressBar::ProgressBar() = default;
ProgressBar::~ProgressBar() = default;

void ProgressBar::OnApplyTemplate(const TemplateAppliedEventArgs& e) {
    RangeBase::OnApplyTemplate(e);
    m_indicator = e.Find<Layoutable>("PART_Indicator");
    UpdateIndicator();
}

void ProgressBar::OnPropertyChanged(const UIPropertyChangedEventArgs& change) {
    RangeBase::OnPropertyChanged(change);
    const Property& p = change.Property;
    if (&p == &ValueProperty || &p == &MinimumProperty || &p == &MaximumProperty) {
        UpdatePercentage();
        InvalidateArrange();
    } else if (&p == &IsIndeterminateProperty) {
        SetPseudoClass(":indeterminate", IsIndeterminate());
        UpdateIndicator();
    } else if (&p == &TemplateProperty) {
        m_indicator = nullptr;
    }
}

void ProgressBar::UpdatePercentage() {
    double range = Maximum() - Minimum();
    SetAndRaise(PercentageProperty, m_percentage, range > 0 ? (Value() - Minimum()) / range * 100 : 0.0);
}

Size ProgressBar::ArrangeOverride(Size finalSize) {
    Size size = RangeBase::ArrangeOverride(finalSize);
    UpdateIndicator();
    return size;
}

// The indicator's length is a share of its container's inner length; it sits at the container's start.
void ProgressBar::UpdateIndicator() {
    if (!m_indicator) return;
    m_indicator->SetIsVisible(!IsIndeterminate());
    auto* container = dynamic_cast<Layoutable*>(m_indicator->VisualParent());
    if (!container) return;
    Thickness inset;
    if (auto* border = dynamic_cast<Border*>(container)) inset = border->BorderThickness() + border->Padding();
    bool horizontal = Orientation() == Orientation::Horizontal;
    double length = horizontal ? container->Bounds().Width - inset.Left - inset.Right
                               : container->Bounds().Height - inset.Top - inset.Bottom;
    double share = std::max(0.0, length) * Percentage() / 100;
    if (horizontal) {
        m_indicator->SetValue(HorizontalAlignmentProperty, HorizontalAlignment::Left, BindingPriority::Template);
        m_indicator->SetValue(VerticalAlignmentProperty, VerticalAlignment::Stretch, BindingPriority::Template);
        m_indicator->SetValue(HeightProperty, std::numeric_limits<double>::quiet_NaN(), BindingPriority::Template);
        m_indicator->SetWidth(share);
    } else {
        m_indicator->SetValue(HorizontalAlignmentProperty, HorizontalAlignment::Stretch, BindingPriority::Template);
        m_indicator->SetValue(VerticalAlignmentProperty, VerticalAlignment::Bottom, BindingPriority::Template);
        m_indicator->SetValue(WidthProperty, std::numeric_limits<double>::quiet_NaN(), BindingPriority::Template);
        m_indicator->SetHeight(share);
    }
}

Orientation ProgressBar::Orientation() const { return GetValue(OrientationProperty); }
void ProgressBar::SetOrientation(UI::Orientation o) { SetValue(OrientationProperty, o); }
bool ProgressBar::IsIndeterminate() const { return GetValue(IsIndeterminateProperty); }
void ProgressBar::SetIsIndeterminate(bool v) { SetValue(IsIndeterminateProperty, v); }

} // namespace Ostrel::UI
