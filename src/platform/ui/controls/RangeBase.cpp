#include "platform/ui/controls/RangeBase.h"

#include <algorithm>
#include <cmath>

namespace Ostrel::UI {

namespace {
double FiniteOr(double v, double fallback) { return std::isfinite(v) ? v : fallback; }

double CoerceMaximum(UIObject& o, const double& v) {
    double min = static_cast<RangeBase&>(o).Minimum();
    return std::max(FiniteOr(v, min), min);
}
// Infinite values are taken as "as far as it goes" (scroll to the end), NaN as the minimum.
double CoerceRangeValue(UIObject& o, const double& v) {
    auto& r = static_cast<RangeBase&>(o);
    if (std::isnan(v)) return r.Minimum();
    return std::clamp(v, r.Minimum(), r.Maximum());
}
double CoerceMinimum(UIObject&, const double& v) { return FiniteOr(v, 0); }
} // namespace

constinit const StyledProperty<double> RangeBase::MinimumProperty{"Minimum", Owner<RangeBase>, 0.0, {}, &CoerceMinimum};
constinit const StyledProperty<double> RangeBase::MaximumProperty{
    "Maximum", Owner<RangeBase>, 100.0, {}, &CoerceMaximum};
constinit const StyledProperty<double> RangeBase::ValueProperty{
    "Value", Owner<RangeBase>, 0.0, PropertyOptions{false, BindingMode::TwoWay}, &CoerceRangeValue};
constinit const StyledProperty<double> RangeBase::SmallChangeProperty{"SmallChange", Owner<RangeBase>, 1.0};
constinit const StyledProperty<double> RangeBase::LargeChangeProperty{"LargeChange", Owner<RangeBase>, 10.0};

OSTREL_UI_OBJECT_IMPL(RangeBase) {
    PropertyRegistry::Register(MinimumProperty, MaximumProperty, ValueProperty, SmallChangeProperty,
                               LargeChangeProperty);
}

void RangeBase::OnPropertyChanged(const UIPropertyChangedEventArgs& change) {
    TemplatedControl::OnPropertyChanged(change);
    if (&change.Property == &MinimumProperty) {
        CoerceValue(MaximumProperty);
        CoerceValue(ValueProperty);
    } else if (&change.Property == &MaximumProperty) {
        CoerceValue(ValueProperty);
    }
}

double RangeBase::Minimum() const { return GetValue(MinimumProperty); }
void RangeBase::SetMinimum(double v) { SetValue(MinimumProperty, v); }
double RangeBase::Maximum() const { return GetValue(MaximumProperty); }
void RangeBase::SetMaximum(double v) { SetValue(MaximumProperty, v); }
double RangeBase::Value() const { return GetValue(ValueProperty); }
void RangeBase::SetValue(double v) { SetValue(ValueProperty, v); }
double RangeBase::SmallChange() const { return GetValue(SmallChangeProperty); }
void RangeBase::SetSmallChange(double v) { SetValue(SmallChangeProperty, v); }
double RangeBase::LargeChange() const { return GetValue(LargeChangeProperty); }
void RangeBase::SetLargeChange(double v) { SetValue(LargeChangeProperty, v); }

} // namespace Ostrel::UI
