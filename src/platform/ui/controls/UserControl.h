// UserControl: the base of views written as a control with one piece of content. Without a template of its
// own it shows its content through a plain content presenter.
#pragma once

#include "platform/ui/controls/ContentControl.h"

namespace Ostrel::UI {

class UserControl : public ContentControl {
    OSTREL_UI_OBJECT(UserControl, ContentControl)
};

} // namespace Ostrel::UI
