// Separator: a line between groups of items (a menu's, a tool bar's). It takes neither focus nor pointer input;
// its look is its template (a 1-unit line in its Background without one).
#pragma once

#include "platform/ui/controls/TemplatedControl.h"

namespace Ostrel::UI {

class Separator : public TemplatedControl {
    OSTREL_UI_OBJECT(Separator, TemplatedControl)

public:
    Separator();
    ~Separator() override;
};

} // namespace Ostrel::UI
