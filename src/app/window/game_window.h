#pragma once
// The desktop window: SDL's window with an OpenGL 3.3 core context, GLEW's
// entry points and Dear ImGui's context with its SDL glue. open() says in
// one line why when there is no display or no usable OpenGL.
#include <SDL2/SDL_rect.h>

#include <memory>
#include <string>

struct SDL_Window;

namespace zw::app {

struct WindowSetup {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    bool hidden = false;  // benchmarks draw without showing the window
};

class GameWindow {
public:
    // Null with `problem` set when no window can be had.
    static std::unique_ptr<GameWindow> open(const WindowSetup& setup, std::string& problem);
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;
    ~GameWindow();

    SDL_Window* sdl() const { return window_; }
    // The drawable size in pixels.
    int width() const;
    int height() const;
    void toggle_fullscreen();
    // ImGui's per-frame platform step; call before the overlay's begin().
    void begin_overlay_frame();
    void present();

private:
    GameWindow() = default;
    void cover_display(const SDL_Rect& windowed);
    void uncover_display();

    SDL_Window* window_ = nullptr;
    // Without a window manager the window itself covers the display, and
    // goes back to this place and size.
    bool covering_display_ = false;
    SDL_Rect windowed_{};
    void* context_ = nullptr;
    bool imgui_ready_ = false;
};

// Why there is no display to open a window on, or empty when there may be one.
std::string missing_display();

}  // namespace zw::app
