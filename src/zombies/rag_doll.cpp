/*
 * Colours the body, pushes its pelvis and runs two timers, one to let the parts rest and one to
 * destroy the whole object. The push and the lifetime are stored by the setters and read when the
 * start-up runs, so they have to be set before it.
 */
#include "zombies/rag_doll.h"

#include "engine/effects/particle_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/world.h"
#include "engine/visibility/renderer.h"

namespace zw {

void RagDoll::on_start() {
    wear_target_mesh();
    rg_taz_ = pelvis_body();
    // An explosion death pushed at once and left both at zero.
    if (rg_taz_) rg_taz_->add_force(player_look_ * force_, ForceMode::Impulse);
    start_routine(Destroy());
    start_routine(RestOnceDown());
}

Routine RagDoll::Destroy() {
    co_await wait_seconds(time1_);
    world().destroy(game_object());
}

Routine RagDoll::RestOnceDown() {
    co_await wait_seconds(fall_seconds);
    for (Rigidbody* part : game_object().get_components_in_children<Rigidbody>()) {
        part->seconds_to_sleep = seconds_to_sleep_once_down;
    }
}

void RagDoll::SetPlayerLook(Vector3 vec, float force, bool fire) {
    force_ = force;
    player_look_ = vec;
    if (fire) SetFire();
}

void RagDoll::SetFire() {
    if (ps_fire) ps_fire->play();
}

void RagDoll::Exl(float force, Vector3 pos, float radius) {
    // Looked up here as well, because this push may come before the start-up has filled the field.
    rg_taz_ = pelvis_body();
    if (rg_taz_) rg_taz_->add_explosion_force(force, pos, radius);
}

// Cuts the lifetime from 4 seconds to 0.5; once the destroy routine has begun its wait, a call no
// longer shortens it.
void RagDoll::SetTIME_CAR() { time1_ = car_lifetime_seconds; }

Rigidbody* RagDoll::pelvis_body() const { return taz ? taz->get_component<Rigidbody>() : nullptr; }

void RagDoll::wear_target_mesh() {
    if (!target_mesh) return;
    for (Renderer* part : game_object().get_components_in_children<Renderer>(true)) part->color = *target_mesh;
}

void RagDoll::remap_clone_links(const CloneMap& map) {
    map(rig);
    map(taz);
    map(rig_HZ);
    map(ps_fire);
}

}  // namespace zw
