#pragma once
// The benchmark's arena: a 60 m square of ground, four walls and twenty
// props, fixed in code so that figures from different days stay comparable
// whatever the game's own arena file turns into.
#include <string>
#include <vector>

#include "engine/math/vector3.h"

namespace zw {
class World;
struct NavBakeInput;
}  // namespace zw

namespace zw::bench {

struct ArenaBox {
    std::string name;
    Vector3 center;
    Vector3 size;   // full edge lengths
    float yaw = 0;  // degrees about the up axis
    bool walkable = false;  // the ground; walls and props are walked round
};

// Ground first, then walls, then props: the order the engine bakes them in.
const std::vector<ArenaBox>& arena_boxes();

// Objects with a BoxCollider and a NavMeshGeometry each, for the engine.
void build_arena_objects(World& world);

// The same boxes as the engine's bake reads them, for the variants without a World.
NavBakeInput arena_bake_input();

}  // namespace zw::bench
