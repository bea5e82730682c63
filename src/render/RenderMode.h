#pragma once

#include <cstdint>

namespace Ostrel::Rendering {

// How much effort the renderer spends on a frame of a view port.
enum class RenderMode : std::uint8_t {
    Normal = 0,
    // While the view moves: cheaper frames.
    Navigation = 1,
    // Cache targets: drawn bit by bit.
    Progressive = 2,
    // Snapshots and PDF pages: everything at full quality.
    Export = 3,
};

} // namespace Ostrel::Rendering
