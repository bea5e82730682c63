#pragma once
#include <cstdint>

namespace Ostrel {

// State of a playing source as reported to the caller.
enum class PlaybackState : std::int32_t {
    Initial = 0,
    Playing = 1,
    Paused = 2,
    Stopped = 3,
};

} // namespace Ostrel
