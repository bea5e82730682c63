// RangeBase: a templated control with a value inside a range (scroll bar, slider, progress bar). Maximum is
// never below Minimum and Value stays within both, re-checked whenever either end moves.
#pragma once

#include "platform/ui/controls/TemplatedControl.h"

namespace Ostrel::UI {

class RangeBase : public TemplatedControl {
    OSTREL_UI_OBJECT(RangeBase, TemplatedControl)

public:
    static const StyledProperty<double> MinimumProperty;
    static const StyledProperty<double> MaximumProperty;
    // Binds two-way by default.
    static const StyledProperty<double> ValueProperty;
    static const StyledProperty<double> SmallChangeProperty;
    static const StyledProperty<double> LargeChangeProperty;

    double Minimum() const;
    void SetMinimum(double v);
    double Maximum() const;
    void SetMaximum(double v);
    double Value() const;
    void SetValue(double v);
    double SmallChange() const;
    void SetSmallChange(double v);
    double LargeChange() const;
    void SetLargeChange(double v);

    using TemplatedControl::SetValue;

protected:
    void OnPropertyChanged(const UIPropertyChangedEventArgs& change) override;
};

} // namespace Ostrel::UI
