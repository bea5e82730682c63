#pragma once
#include "app/audio/PlaybackState.h"

namespace Ostrel {

// One playback report: the position in seconds from the start of the file and the state.
struct PlaybackArgs {
    float Position = 0;
    PlaybackState State = PlaybackState::Initial;

    bool operator==(const PlaybackArgs&) const = default;
};

} // namespace Ostrel
