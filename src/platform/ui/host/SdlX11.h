// The few window-system calls that need SDL's system window header (kept in a source of their own, where
// Xlib's macros cannot reach other code).
#pragma once

struct SDL_Window;

namespace Ostrel::UI::Detail {

// The file descriptor of the X display connection of window, or -1 on other window systems.
int SdlDisplayConnection(SDL_Window* window);

} // namespace Ostrel::UI::Detail
