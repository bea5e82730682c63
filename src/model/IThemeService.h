#pragma once

#include <string_view>

#include "gfx/SKColor.h"

namespace Ostrel::Vaz {

// The colours of the application's current theme, for what the model draws itself. The UI shell registers
// its implementation in the global container.
class IThemeService {
public:
    virtual ~IThemeService() = default;
    // The colour resource of the key in the current theme; transparent white (0x00FFFFFF) when the key does
    // not name a colour.
    virtual gfx::SKColor GetColor(std::string_view key) const = 0;
};

} // namespace Ostrel::Vaz
