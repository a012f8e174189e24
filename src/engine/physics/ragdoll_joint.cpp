/*
 * Passes the joint's life cycle on to the physics system, which does the building. Templates are
 * never registered, and leaving goes through the system kept in the link, so a joint that is not
 * linked has nothing to undo.
 */
#include "engine/physics/ragdoll_joint.h"

#include "engine/physics/physics_body.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/world.h"

namespace zw {

// A record alone is not enough: it can exist while its constraint is still null.
bool RagdollJoint::is_connected() const { return link_.record != nullptr && link_.record->constraint != nullptr; }

// Points a clone's joint at the body the map gives for the original's.
void RagdollJoint::remap_clone_links(const CloneMap& map) { map(connected_body); }

void RagdollJoint::on_enable() {
    if (game_object().is_template()) return;
    if (PhysicsSystem* physics = world().system<PhysicsSystem>()) physics->add_joint(*this);
}

void RagdollJoint::on_disable() {
    if (link_.linked()) link_.system->remove_joint(*this);
}

RagdollJoint::~RagdollJoint() {
    if (link_.linked()) link_.system->forget_joint(*this);
}

}  // namespace zw
