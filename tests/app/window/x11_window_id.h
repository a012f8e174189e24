#pragma once
// A window's own X id, from SDL, for driving it with xdotool. Kept apart
// because the X headers define names (None, Status) that clash with ours.
#include <string>

struct SDL_Window;

namespace zw::testing {

// Empty when SDL cannot tell or the window is not on X.
std::string x11_window_id(SDL_Window* window);

}  // namespace zw::testing
