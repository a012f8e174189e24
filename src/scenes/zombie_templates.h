#pragma once
// The template of a zombie of one kind and look: everything a clone needs to
// chase, be hit and die. Its object (tag "Zombie") carries the behaviour,
// the agent, the animator, the sound source and a trigger box round the body
// that the player's attack range feels; child objects (tag "Enemy") are the
// hit boxes with their multipliers, and one more child holds the flames. It
// names the ragdoll and pickup templates it leaves at its death. The spawner
// clones these.
#include <string>

#include "scenes/game_content.h"

namespace zw {

class GameObject;
class World;
struct Mesh;

GameObject& build_zombie_template(World& world, const ZombieKindTuning& kind, const ZombieLook& look);

// A humanoid ragdoll (parts tagged "RagDoll", pelvis as `taz`) with flames on
// its pelvis; the RagDoll component sits on the root, with a renderer that
// wears the zombie's look.
GameObject& build_zombie_ragdoll_template(World& world, const std::string& name, const Mesh& look);

// A pickup: a trigger ball with the three looks, switched off, in TypeItem order.
GameObject& build_pickup_template(World& world);

}  // namespace zw
