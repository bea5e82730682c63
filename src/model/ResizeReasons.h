#pragma once

#include <cstdint>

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

constexpr ResizeReasons operator|(ResizeReasons a, ResizeReasons b) {
    return static_cast<ResizeReasons>(static_cast<std::uint16_t>(a) | static_cast<std::uint16_t>(b));
}
constexpr ResizeReasons operator&(ResizeReasons a, ResizeReasons b) {
    return static_cast<ResizeReasons>(static_cast<std::uint16_t>(a) & static_cast<std::uint16_t>(b));
}
// True when any bit of `flags` is set in `value`.
constexpr bool HasAny(ResizeReasons value, ResizeReasons flags) {
    return (static_cast<std::uint16_t>(value) & static_cast<std::uint16_t>(flags)) != 0;
}

} // namespace Ostrel::Vaz
