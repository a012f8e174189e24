#pragma once
// The desktop's controls mapped onto the game's input: the two on-screen
// sticks (mouse or touch), the widgets, WASD or the arrows on the left
// stick's axes, the mouse on the right stick's while a button is held, the
// left button or a controller's trigger on the fire panel, Esc as the
// Escape key, and a game controller's sticks. The window feeds it events in
// reference pixels; the input layer samples it once a frame.
#include <set>
#include <vector>

#include "app/window/on_screen_stick.h"
#include "platform/input/input_provider.h"
#include "platform/scene/ref.h"
#include "render/widget_pointer.h"

namespace zw {
class TouchPanel;
}

namespace zw::app {

enum class ControlKey { Up, Down, Left, Right, Escape };

inline constexpr render::PointerId mouse_pointer = -1;

struct ControllerState {
    Vector2 left_stick;   // +y up, each axis in [-1, 1]
    Vector2 right_stick;
    bool fire = false;
};

class DesktopControls {
public:
    // What the pointer can reach this frame.
    struct Scene {
        const std::vector<render::PlacedWidget>& widgets;
        ScreenRect canvas;
        bool sticks_shown;
    };

    void pointer_down(const Scene& scene, render::PointerId pointer, Vector2 at);
    void pointer_move(const Scene& scene, render::PointerId pointer, Vector2 at);
    void pointer_up(const Scene& scene, render::PointerId pointer, Vector2 at);
    void aim_button(bool held) { aim_held_ = held; }
    // Window pixels the mouse moved.
    void mouse_moved(float dx, float dy);
    void key(ControlKey key, bool down);
    void controller(const Scene& scene, const ControllerState& state);
    // Focus lost or the scene changed: nothing stays held.
    void let_go_of_everything();

    // The input layer's view of all of it, for a frame of `seconds`.
    void sample(InputFrame& frame, float seconds);

    const render::WidgetPointer& widget_pointer() const { return widgets_; }
    // While the mouse aims, the window holds the pointer so that turning
    // never stops at the screen's edge.
    bool mouse_aiming() const { return aim_held_ || mouse_firing_; }
    const OnScreenStick& left_stick() const { return left_; }
    const OnScreenStick& right_stick() const { return right_; }

private:
    void set_fire(const Scene& scene, bool on, bool& source);
    Vector2 keyboard_axes() const;

    render::WidgetPointer widgets_;
    OnScreenStick left_{StickSide::Left};
    OnScreenStick right_{StickSide::Right};
    std::set<ControlKey> keys_;
    bool escape_pending_ = false;
    bool aim_held_ = false;
    bool mouse_firing_ = false;
    bool controller_firing_ = false;
    Ref<TouchPanel> fire_panel_;
    Vector2 mouse_motion_;
    ControllerState controller_;
};

// The input layer's provider that reads the desktop's controls.
class DesktopInputProvider final : public InputProvider {
public:
    explicit DesktopInputProvider(DesktopControls& controls) : controls_(controls) {}
    void set_frame_seconds(float seconds) { seconds_ = seconds; }
    void sample(InputFrame& frame) override { controls_.sample(frame, seconds_); }

private:
    DesktopControls& controls_;
    float seconds_ = 1.0f / 60.0f;
};

}  // namespace zw::app
