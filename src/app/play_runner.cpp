/*
 * Explains on standard error why no window opens, points to the headless command and returns 1.
 */
#include <cstdlib>
#include <iostream>

#include "app/runners.h"

namespace zw::app {

int run_play(const Options&) {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // An empty variable counts as unset, and either of the two being filled is enough to get past
    // this check.
    if ((display == nullptr || *display == '\0') && (wayland == nullptr || *wayland == '\0')) {
        std::cerr << "zombie-waves play: there is no display here (DISPLAY and WAYLAND_DISPLAY are unset).\n"
                     "Run the game headless instead: zombie-waves sim\n";
        return 1;
    }
    std::cerr << "zombie-waves play: the window is not part of this build yet.\n"
                 "Run the game headless instead: zombie-waves sim\n";
    return 1;
}

}  // namespace zw::app
