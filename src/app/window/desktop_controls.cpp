#include "app/window/desktop_controls.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input_codes.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/touch_panel.h"

namespace zw::app {
namespace {

// The right stick tilts the aim gently: its deflection is applied every frame.
constexpr float stick_tilt_share = 0.05f;
constexpr float controller_dead_zone = 0.15f;

Vector2 dead_zoned(Vector2 v) { return v.magnitude() < controller_dead_zone ? Vector2{} : v; }

TouchPanel* topmost_touch_panel(const std::vector<render::PlacedWidget>& widgets) {
    for (auto it = widgets.rbegin(); it != widgets.rend(); ++it) {
        TouchPanel* panel = it->object->get_component<TouchPanel>();
        if (panel != nullptr && is_shown(*panel)) return panel;
    }
    return nullptr;
}

}  // namespace

void DesktopControls::use(render::PointerId pointer) {
    device_ = pointer == mouse_pointer ? InputDevice::Mouse : InputDevice::Touch;
}

void DesktopControls::pointer_down(const Scene& scene, render::PointerId pointer, Vector2 at) {
    use(pointer);
    // A panel over the round takes every press: no stick, no shot.
    if (render::modal_floor(scene.widgets)) {
        widgets_.press(scene.widgets, pointer, at);
        return;
    }
    if (scene.in_round && sticks_shown() &&
        (left_.press(scene.canvas, pointer, at) || right_.press(scene.canvas, pointer, at))) {
        return;
    }
    if (widgets_.press(scene.widgets, pointer, at)) return;
    // A click in the open view shoots, as a touch on the fire panel would.
    if (pointer == mouse_pointer && scene.in_round) set_fire(scene, true, mouse_firing_);
}

void DesktopControls::pointer_move(const Scene& scene, render::PointerId pointer, Vector2 at) {
    use(pointer);
    if (left_.move(pointer, at) || right_.move(pointer, at)) return;
    widgets_.move(scene.widgets, pointer, at);
}

void DesktopControls::pointer_up(const Scene& scene, render::PointerId pointer, Vector2 at) {
    if (left_.release(pointer) || right_.release(pointer)) return;
    widgets_.release(scene.widgets, pointer, at);
    if (pointer == mouse_pointer) set_fire(scene, false, mouse_firing_);
}

void DesktopControls::key(ControlKey key, bool down) {
    if (down) {
        keys_.insert(key);
        if (key == ControlKey::Escape) escape_pending_ = true;
    } else {
        keys_.erase(key);
    }
}

void DesktopControls::controller(const Scene& scene, const ControllerState& state) {
    controller_ = ControllerState{dead_zoned(state.left_stick), dead_zoned(state.right_stick), state.fire};
    if (controller_.left_stick != Vector2{} || controller_.right_stick != Vector2{} || state.fire) {
        device_ = InputDevice::Controller;
    }
    set_fire(scene, state.fire, controller_firing_);
}

// The fire panel hears one enter for any number of sources pressing it, and
// the leave once the last of them lets go.
void DesktopControls::set_fire(const Scene& scene, bool on, bool& source) {
    if (source == on) return;
    const bool was_firing = mouse_firing_ || controller_firing_;
    source = on;
    const bool firing = mouse_firing_ || controller_firing_;
    if (firing && !was_firing) {
        fire_panel_ = topmost_touch_panel(scene.widgets);
        if (fire_panel_) fire_panel_->pointer_enter();
    } else if (!firing && was_firing) {
        if (fire_panel_) fire_panel_->pointer_leave();
        fire_panel_ = Ref<TouchPanel>();
    }
}

void DesktopControls::let_go_of_everything() {
    left_.let_go();
    right_.let_go();
    keys_.clear();
    if (fire_panel_) fire_panel_->pointer_leave();
    fire_panel_ = Ref<TouchPanel>();
    mouse_firing_ = false;
    controller_firing_ = false;
    controller_ = ControllerState{};
    pointer_aim_.reset();
    widgets_ = render::WidgetPointer();
}

Vector2 DesktopControls::keyboard_axes() const {
    Vector2 axes;
    if (keys_.contains(ControlKey::Up)) axes.y += 1.0f;
    if (keys_.contains(ControlKey::Down)) axes.y -= 1.0f;
    if (keys_.contains(ControlKey::Right)) axes.x += 1.0f;
    if (keys_.contains(ControlKey::Left)) axes.x -= 1.0f;
    return axes;
}

// A finger on the right stick or a deflected controller stick aims as the
// stick does; the pointer aims only while nothing of those is held.
bool DesktopControls::aimed_by_stick() const {
    return right_.touched() || controller_.right_stick != Vector2{} || controller_firing_;
}

void DesktopControls::sample(InputFrame& frame, float seconds) {
    const Vector2 move = keyboard_axes() + left_.deflection() + controller_.left_stick;
    const bool moving = left_.touched() || move != Vector2{};
    if (moving) {
        frame.held_keys.insert(key_left_stick_touched);
        frame.axes[std::string(axis_horizontal)] = std::clamp(move.x, -1.0f, 1.0f);
        frame.axes[std::string(axis_vertical)] = std::clamp(move.y, -1.0f, 1.0f);
    }
    if (aimed_by_stick()) {
        frame.held_keys.insert(key_right_stick_touched);
        const Vector2 aim = right_.deflection() + controller_.right_stick;
        frame.axes[std::string(axis_mouse_x)] = std::clamp(aim.x, -3.0f, 3.0f);
        frame.axes[std::string(axis_mouse_y)] = aim.y * stick_tilt_share;
    } else if (device_ == InputDevice::Mouse && (pointer_aim_ || mouse_firing_)) {
        // The game fires only while the aiming stick is held: a click on a
        // point with nothing to turn to still shoots, straight on.
        frame.held_keys.insert(key_right_stick_touched);
        const Vector2 aim = pointer_aim_ ? aim_axes(*pointer_aim_, seconds, moving) : Vector2{};
        frame.axes[std::string(axis_mouse_x)] = aim.x;
        frame.axes[std::string(axis_mouse_y)] = aim.y;
    }
    // A tap of Esc shorter than a frame is still seen for one frame.
    if (keys_.contains(ControlKey::Escape) || escape_pending_) frame.held_keys.insert(key_escape);
    escape_pending_ = false;
}

}  // namespace zw::app
