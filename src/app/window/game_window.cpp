#include "app/window/game_window.h"

#include <SDL2/SDL.h>
#include <backends/imgui_impl_sdl.h>
#include <cstdlib>
#include <imgui.h>

#include "app/window/window_manager_check.h"
#include "render/gl.h"

namespace zw::app {
namespace {

bool is_set(const char* name) {
    const char* value = std::getenv(name);
    // A variable that is set but empty counts as unset.
    return value != nullptr && *value != '\0';
}

}  // namespace

std::string missing_display() {
    if (is_set("DISPLAY") || is_set("WAYLAND_DISPLAY")) return {};
    return "there is no display here (DISPLAY and WAYLAND_DISPLAY are unset)";
}

std::unique_ptr<GameWindow> GameWindow::open(const WindowSetup& setup, std::string& problem) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
        problem = std::string("no window can be opened: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= setup.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    std::unique_ptr<GameWindow> window(new GameWindow());
    window->window_ = SDL_CreateWindow("zombie-waves", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, setup.width,
                                       setup.height, flags);
    if (window->window_ == nullptr) {
        problem = std::string("no window can be opened: ") + SDL_GetError();
        return nullptr;
    }
    // Made as a window first: whether there is a window manager to grant
    // full screen can only be asked once there is a window.
    if (setup.fullscreen) window->toggle_fullscreen();
    window->context_ = SDL_GL_CreateContext(window->window_);
    if (window->context_ == nullptr) {
        problem = std::string("no OpenGL 3.3 context: ") + SDL_GetError();
        return nullptr;
    }
    glewExperimental = GL_TRUE;
    const GLenum glew = glewInit();
    // GLEW 2.2 reports a missing GLX display under EGL-only systems even
    // though the context works; only a context without GL 3.3 is fatal.
    if (glew != GLEW_OK && glew != GLEW_ERROR_NO_GLX_DISPLAY) {
        problem = std::string("OpenGL cannot be loaded: ") + reinterpret_cast<const char*>(glewGetErrorString(glew));
        return nullptr;
    }
    if (!GLEW_VERSION_3_3) {
        problem = "the display's OpenGL is older than 3.3";
        return nullptr;
    }
    SDL_GL_SetSwapInterval(setup.vsync ? 1 : 0);
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGui_ImplSDL2_InitForOpenGL(window->window_, window->context_);
    window->imgui_ready_ = true;
    return window;
}

GameWindow::~GameWindow() {
    // Teardown runs backwards: the backend lets go before its window disappears, the GL context
    // goes before the window, and SDL itself comes last.
    if (imgui_ready_) {
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
    }
    if (context_ != nullptr) SDL_GL_DeleteContext(context_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_Quit();
}

int GameWindow::width() const {
    int w = 0, h = 0;
    // Counts pixels, not window units: on a display scaled by 2, a window 1280 wide reports 2560.
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int GameWindow::height() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

// Full screen is the window manager's to grant. Without one nobody acts on
// SDL's request, yet SDL reports the display's size from then on, and the
// picture and the HUD were laid out past the window's real edges: the
// window then covers the display itself, and goes back where it was.
void GameWindow::toggle_fullscreen() {
    if (covering_display_) {
        uncover_display();
        return;
    }
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (!full && !window_manager_present(window_)) {
        SDL_Rect windowed{};
        SDL_GetWindowPosition(window_, &windowed.x, &windowed.y);
        SDL_GetWindowSize(window_, &windowed.w, &windowed.h);
        cover_display(windowed);
        return;
    }
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void GameWindow::cover_display(const SDL_Rect& windowed) {
    SDL_Rect display{};
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &display) != 0) return;
    windowed_ = windowed;
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowPosition(window_, display.x, display.y);
    SDL_SetWindowSize(window_, display.w, display.h);
    covering_display_ = true;
}

void GameWindow::uncover_display() {
    SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    SDL_SetWindowBordered(window_, SDL_TRUE);
    covering_display_ = false;
}

// Covers only the SDL side, such as input and display size; ImGui::NewFrame still has to follow.
void GameWindow::begin_overlay_frame() { ImGui_ImplSDL2_NewFrame(); }

void GameWindow::present() { SDL_GL_SwapWindow(window_); }

}  // namespace zw::app
