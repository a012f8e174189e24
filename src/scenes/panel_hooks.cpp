#include "scenes/panel_hooks.h"

#include <vector>

#include "platform/animation/animation_events.h"
#include "platform/animation/animator.h"
#include "platform/scene/game_object.h"

namespace zw {
namespace {

void show_panel(Animator& animator, const StateEntry& entry) {
    const bool shown = entry.argument.int_value != 0;
    // A copy: switching a child on may run set-ups that add objects.
    const std::vector<Transform*> children = animator.game_object().transform().children();
    for (Transform* child : children) child->game_object().set_active(shown);
}

void hide_object(Animator& animator, const StateEntry&) { animator.game_object().set_active(false); }

}  // namespace

void register_panel_hooks() {
    AnimationEvents::register_hook("ShowPanel", show_panel, ArgumentKind::Int);
    AnimationEvents::register_hook("HideObject", hide_object);
}

}  // namespace zw
