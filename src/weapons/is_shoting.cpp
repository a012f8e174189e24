/*
 * Hooks the player's fire flag to the touch panel on the same object, and does nothing if there is
 * no panel.
 */
#include "weapons/is_shoting.h"

#include "engine/scene/world.h"
#include "engine/ui/touch_panel.h"
#include "player/player_move.h"

namespace zw {

void is_shoting::on_create() {
    if (GameObject* player = world().find_with_tag("Player")) pm = player->get_component<PlayerMove>();
    TouchPanel* panel = game_object().get_component<TouchPanel>();
    if (panel == nullptr) return;
    // The callbacks test this reference, so one arriving after the component has gone does
    // nothing.
    Ref<is_shoting> self(*this);
    const auto flip = [self] {
        if (self) self->flip_fire();
    };
    panel->on_pointer_enter.add(*this, flip);
    panel->on_pointer_leave.add(*this, flip);
}

void is_shoting::flip_fire() {
    if (pm) pm->is_shhot = !pm->is_shhot;
}

}  // namespace zw
