#pragma once
// The desktop's controls mapped onto the game's input: WASD or the arrows on
// the left stick's axes; the mouse pointer aims (the window works out how
// far the gun is off the point it shows, and the aiming stick's axes bring
// it round); the left button or a controller's trigger on the fire panel;
// Esc as the Escape key; a game controller's sticks; and, for touch, the two
// on-screen sticks, shown only while touch is in use. The window feeds it
// events in reference pixels; the input layer samples it once a frame, so
// all of it (the pointer's aim and a pause on focus loss too) reaches the
// game through the input layer.
#include <optional>
#include <set>
#include <vector>

#include "app/window/on_screen_stick.h"
#include "app/pointer_aim.h"
#include "engine/input/input_provider.h"
#include "engine/scene/ref.h"
#include "render/widget_pointer.h"

namespace zw {
class TouchPanel;
}

namespace zw::app {

enum class ControlKey { Up, Down, Left, Right, Escape };
enum class InputDevice { Mouse, Touch, Controller };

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
        bool in_round;
    };

    void pointer_down(const Scene& scene, render::PointerId pointer, Vector2 at);
    void pointer_move(const Scene& scene, render::PointerId pointer, Vector2 at);
    void pointer_up(const Scene& scene, render::PointerId pointer, Vector2 at);
    void key(ControlKey key, bool down);
    // An Escape press for one frame, as if the key were tapped.
    void tap_escape() { escape_pending_ = true; }
    void controller(const Scene& scene, const ControllerState& state);
    // How far the gun is off what the mouse pointer shows; nothing while the
    // pointer shows nothing to aim at.
    void pointer_aim(std::optional<PointerAim> aim) { pointer_aim_ = aim; }
    // Focus lost or the scene changed: nothing stays held.
    void let_go_of_everything();

    // The input layer's view of all of it, for a frame of `seconds`.
    void sample(InputFrame& frame, float seconds);

    const render::WidgetPointer& widget_pointer() const { return widgets_; }
    // The device used last: the mouse aims only while it is the one in use,
    // and the on-screen sticks show only for touch.
    InputDevice device() const { return device_; }
    bool sticks_shown() const { return device_ == InputDevice::Touch; }
    const OnScreenStick& left_stick() const { return left_; }
    const OnScreenStick& right_stick() const { return right_; }

private:
    void set_fire(const Scene& scene, bool on, bool& source);
    void use(render::PointerId pointer);
    Vector2 keyboard_axes() const;
    bool aimed_by_stick() const;

    render::WidgetPointer widgets_;
    OnScreenStick left_{StickSide::Left};
    OnScreenStick right_{StickSide::Right};
    std::set<ControlKey> keys_;
    bool escape_pending_ = false;
    bool mouse_firing_ = false;
    bool controller_firing_ = false;
    Ref<TouchPanel> fire_panel_;
    ControllerState controller_;
    std::optional<PointerAim> pointer_aim_;
    InputDevice device_ = InputDevice::Mouse;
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
