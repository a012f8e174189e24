#include "app/window/window_manager_check.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace zw::app {
namespace {

// A window manager that has gone leaves its check window's id behind: asking
// about that window then raises BadWindow, which Xlib's own handler would
// end the program for.
bool x_error_seen = false;
int note_x_error(Display*, XErrorEvent*) {
    x_error_seen = true;
    return 0;
}

// The window that `owner`'s _NET_SUPPORTING_WM_CHECK names, or None.
Window check_window_of(Display* display, Window owner, Atom check) {
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    Window named = None;
    if (XGetWindowProperty(display, owner, check, 0, 1, False, XA_WINDOW, &type, &format, &items, &after, &data) ==
            Success &&
        type == XA_WINDOW && format == 32 && items == 1 && data != nullptr) {
        named = *reinterpret_cast<Window*>(data);
    }
    if (data != nullptr) XFree(data);
    return named;
}

}  // namespace

bool window_manager_present(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    Display* display = info.info.x11.display;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    const Window named = check_window_of(display, DefaultRootWindow(display), check);
    if (named == None) return false;
    XSync(display, False);
    x_error_seen = false;
    const auto earlier = XSetErrorHandler(note_x_error);
    const Window itself = check_window_of(display, named, check);
    XSync(display, False);
    XSetErrorHandler(earlier);
    return !x_error_seen && itself == named;
}

}  // namespace zw::app
