#include "platform/ui/controls/GridAlignedBorder.h"

#include <algorithm>
#include <cmath>

namespace Ostrel::Controls {

using namespace UI;

OSTREL_UI_OBJECT_IMPL(InspectorBorder) {}

Size InspectorBorder::MeasureCore(Size availableSize) {
    Size size = Border::MeasureCore(availableSize);
    double raised = std::ceil(size.Width / m_widthStep) * m_widthStep;
    return {std::min(availableSize.Width, raised), size.Height};
}

} // namespace Ostrel::Controls
