#pragma once

#include "platform/ui/controls/Panel.h"

namespace Ostrel::Controls {

// One row of visible children across the full width (rows of option buttons): equal shares when every
// child fits its share; when the row is too narrow only the widest child gives up the missing width (down
// to 8); otherwise every child grows by an equal part of the spare width. Measures as a plain panel.
class JustifyPanel : public UI::Panel {
    OSTREL_UI_OBJECT(JustifyPanel, UI::Panel)

protected:
    UI::Size ArrangeOverride(UI::Size finalSize) override;

private:
    void ArrangeEqual(const std::vector<UI::Control*>& children, UI::Size finalSize);
    void ArrangeShrinkingWidest(const std::vector<UI::Control*>& children, UI::Size finalSize, double total);
    void ArrangeDistributingSpace(const std::vector<UI::Control*>& children, UI::Size finalSize, double total);
};

} // namespace Ostrel::Controls
