#include "weapons/gun_down.h"

#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/game_object.h"
#include "player/player_move.h"

namespace zw {

// Before the first frame rather than at creation, so that the scene's
// assignment of `anim` right after adding the component is seen.
void GunDown::on_start() {
    if (anim) pm = anim->game_object().get_component<PlayerMove>();
}

// Each obstacle that comes or goes sets the mark as it is: leaving one of
// two overlapping obstacles raises the gun although the other still
// touches the volume.
void GunDown::on_trigger_enter(Collider& other) {
    if (other.game_object().compare_tag(obstacles)) lower(true);
}

void GunDown::on_trigger_leave(Collider& other) {
    if (other.game_object().compare_tag(obstacles)) lower(false);
}

void GunDown::lower(bool at_wall) {
    if (anim) anim->set_bool(wall, at_wall);
    if (pm) pm->okolo_steni = at_wall;
}

void GunDown::remap_clone_links(const CloneMap& map) { map(anim); }

}  // namespace zw
