#include "platform/ui/host/SdlX11.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace Ostrel::UI::Detail {

int SdlDisplayConnection(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11)
        return ConnectionNumber(info.info.x11.display);
    return -1;
}

} // namespace Ostrel::UI::Detail
