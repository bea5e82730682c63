// ProgressBar: shows Value within Minimum..Maximum by sizing its template's "PART_Indicator" to that share of
// the indicator's container (its width when horizontal, its height when vertical). While IsIndeterminate the
// indicator is hidden and the bar carries the :indeterminate pseudo-class for a theme to animate.
#pragma once

#include "platform/ui/controls/RangeBase.h"
#include "platform/ui/controls/StackPanel.h"

namespace Ostrel::UI {

class ProgressBar : public RangeBase {
    OSTREL_UI_OBJECT(ProgressBar, RangeBase)

public:
    static const StyledProperty<UI::Orientation> OrientationProperty;
    static const StyledProperty<bool> IsIndeterminateProperty;
    // 0 to 100.
    static const DirectProperty<ProgressBar, double> PercentageProperty;

    ProgressBar();
    ~ProgressBar() override;

    UI::Orientation Orientation() const;
    void SetOrientation(UI::Orientation o);
    bool IsIndeterminate() const;
    void SetIsIndeterminate(bool v);
    double Percentage() const { return m_percentage; }

protected:
    void OnApplyTemplate(const TemplateAppliedEventArgs& e) override;
    void OnPropertyChanged(const UIPropertyChangedEventArgs& change) override;
    Size ArrangeOverride(Size finalSize) override;

private:
    void UpdatePercentage();
    void UpdateIndicator();
    Layoutable* m_indicator = nullptr;
    double m_percentage = 0;
};

} // namespace Ostrel::UI
