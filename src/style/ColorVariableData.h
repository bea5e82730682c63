#pragma once

#include <cstdint>
#include <string>

#include "gfx/SKColor.h"
#include "platform/base/Guid.h"
#include "style/ColorVariableType.h"

namespace Ostrel {

// The plain, immutable copy of a colour variable (palettes, snapshots, undo states).
struct ColorVariableData {
    Guid Id;
    std::string Name;
    gfx::SKColor Value;
    ColorVariableType Type = ColorVariableType::Custom;
    std::int32_t Version = 0;

    bool operator==(const ColorVariableData&) const = default;
    std::size_t GetHashCode() const;
    // "ColorVariableData { Id = <guid>, Name = n, Value = #aarrggbb, Type = Primary, Version = 0 }".
    std::string ToString() const;
};

} // namespace Ostrel

template <>
struct std::hash<Ostrel::ColorVariableData> {
    std::size_t operator()(const Ostrel::ColorVariableData& d) const noexcept { return d.GetHashCode(); }
};
