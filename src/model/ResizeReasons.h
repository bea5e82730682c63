#pragma once

#include <cstdint>

#include "platform/base/EnumFlags.h"

namespace Ostrel::Vaz {

// Why a size changed; several reasons may be combined.
enum class ResizeReasons : std::uint16_t {
    Default = 0,
    Child = 1,
    AutoLayout = 2,
    Constraint = 4,
    TextStrategy = 8,
    StateRestore = 16,
    Scale = 32,
    Initialization = 64,
    Silent = 128,
    CloneFill = 256,
    GroupBoundsUpdate = 512,
    Rebuild = 1024,
    TextRefresh = 2048,
    FitFrame = 4096,
};

OSTREL_ENUM_FLAGS(ResizeReasons)

// True when any bit of `flags` is set in `value`.
constexpr bool HasAny(ResizeReasons value, ResizeReasons flags) { return (value & flags) != ResizeReasons::Default; }

} // namespace Ostrel::Vaz
