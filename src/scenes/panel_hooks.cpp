#include "scenes/panel_hooks.h"

#include <string>
#include <vector>

#include "engine/animation/animation_events.h"
#include "engine/animation/animator.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"

namespace zw {
namespace {

void show_panel(Animator& animator, const StateEntry& entry) {
    const bool shown = entry.argument.int_value != 0;
    // A copy: switching a child on may run set-ups that add objects.
    const std::vector<Transform*> children = animator.game_object().transform().children();
    for (Transform* child : children) child->game_object().set_active(shown);
}

void hide_object(Animator& animator, const StateEntry&) { animator.game_object().set_active(false); }

// The canvas hides its whole group without switching a widget off, so a
// button hidden for its own reasons stays hidden when the canvas shows again.
void show_canvas(Animator& animator, const StateEntry& entry) {
    if (Canvas* canvas = animator.game_object().get_component<Canvas>()) canvas->set_enabled(entry.argument.int_value != 0);
}

void switch_child(Animator& animator, const std::string& name, bool on) {
    for (Transform* child : animator.game_object().transform().children()) {
        if (child->game_object().name() == name) child->game_object().set_active(on);
    }
}

void show_child(Animator& animator, const StateEntry& entry) { switch_child(animator, entry.argument.string_value, true); }

void hide_child(Animator& animator, const StateEntry& entry) { switch_child(animator, entry.argument.string_value, false); }

}  // namespace

void register_panel_hooks() {
    AnimationEvents::register_hook("ShowPanel", show_panel, ArgumentKind::Int);
    AnimationEvents::register_hook("HideObject", hide_object);
    AnimationEvents::register_hook("ShowCanvas", show_canvas, ArgumentKind::Int);
    AnimationEvents::register_hook("ShowChild", show_child, ArgumentKind::String);
    AnimationEvents::register_hook("HideChild", hide_child, ArgumentKind::String);
}

}  // namespace zw
