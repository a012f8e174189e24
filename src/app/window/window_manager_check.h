#pragma once
// Whether a window manager looks after the window's display. Full screen on
// X is a request to the window manager; on a bare X server (a kiosk, a
// virtual screen) nobody grants it, while SDL already reports the window at
// the display's size, so the picture would be laid out for a window the
// player does not have.
struct SDL_Window;

namespace zw::app {

// True on X when a running window manager names itself on the root window
// (its check window exists and points to itself), and on every other video
// system, whose compositor always places the window.
bool window_manager_present(SDL_Window* window);

}  // namespace zw::app
