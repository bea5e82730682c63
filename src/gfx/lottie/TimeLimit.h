// Calls into the animation player that may not come back. Private to gfx.
#pragma once

#include <chrono>
#include <functional>

namespace gfx::lottie {

// How long a caller waits for the player to load an animation or render a frame before it gives up on
// that animation. Thread-safe; tests shorten it.
std::chrono::milliseconds PlayerTimeLimit();
void SetPlayerTimeLimit(std::chrono::milliseconds limit);

// Runs work on a thread of its own and waits up to limit for it. True when it finished in time (or false
// when no thread could be started). Otherwise the thread is left to finish on its own, keeping what work
// captured, and false is returned: work must own everything it touches.
bool RunWithTimeLimit(std::function<void()> work, std::chrono::milliseconds limit);

} // namespace gfx::lottie
