#pragma once

#include "platform/ui/controls/Border.h"

namespace Ostrel::Controls {

// A border whose desired width is raised to the next whole multiple of 32 (never beyond the room it is
// given), so that inspector sections line up on a 32-unit grid.
class InspectorBorder : public UI::Border {
    OSTREL_UI_OBJECT(InspectorBorder, UI::Border)

public:
    double WidthStep() const { return m_widthStep; }

protected:
    UI::Size MeasureCore(UI::Size availableSize) override;

private:
    const double m_widthStep = 32;
};

} // namespace Ostrel::Controls
