#pragma once

#include <cstdint>

#include "platform/ui/input/Key.h"

namespace Ostrel::Rendering {

// The toolkit's keys as the input service's virtual-key codes.
class KeyInterop {
public:
    KeyInterop() = delete;

    // The key's virtual-key code; 0 for keys without one (None, LineFeed, System, unknown values).
    static std::int32_t ToVirtualKey(UI::Key key);
};

} // namespace Ostrel::Rendering
