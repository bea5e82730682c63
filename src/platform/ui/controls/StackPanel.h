#pragma once

#include "platform/ui/controls/Panel.h"

namespace Ostrel::UI {

enum class Orientation : std::uint8_t { Horizontal, Vertical };
OSTREL_UI_ENUM(Orientation, Horizontal, Vertical)

// Stacks its visible children one after another (top to bottom, or left to right), Spacing apart; each
// gets the panel's full breadth and its own desired length.
class StackPanel : public Panel {
    OSTREL_UI_OBJECT(StackPanel, Panel)

public:
    static const StyledProperty<UI::Orientation> OrientationProperty;
    static const StyledProperty<double> SpacingProperty;

    UI::Orientation Orientation() const;
    void SetOrientation(UI::Orientation o);
    double Spacing() const;
    void SetSpacing(double s);

protected:
    Size MeasureOverride(Size availableSize) override;
    Size ArrangeOverride(Size finalSize) override;
};

} // namespace Ostrel::UI
