/*
 * Gives an SDL window's X11 id as decimal text, or an empty string when there is none to give.
 */
#include "app/window/x11_window_id.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

namespace zw::testing {

std::string x11_window_id(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL reads this version to learn which struct layout the caller expects, so it is set before
    // the query.
    SDL_VERSION(&info.version);
    if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
    return std::to_string(info.info.x11.window);
}

}  // namespace zw::testing
