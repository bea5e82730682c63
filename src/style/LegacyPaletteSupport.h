#pragma once

#include <optional>

#include "platform/base/Guid.h"
#include "style/ColorVariableType.h"

namespace Ostrel {

// The palette roles of the ten fixed identifiers under which older documents stored palette variables.
class LegacyPaletteSupport {
public:
    LegacyPaletteSupport() = delete;

    // The role of a legacy identifier, Custom for any other id. Thread-safe.
    static ColorVariableType GetType(const Guid& id);
    // The type a stored variable record reads as: a missing or zero type comes from the legacy table.
    static ColorVariableType ResolveStoredType(const Guid& id, std::optional<ColorVariableType> stored);
};

} // namespace Ostrel
