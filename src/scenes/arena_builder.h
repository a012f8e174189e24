#pragma once
// Builds the arena of the game scene from its layout: the ground, the walls
// and props that zombies walk round and bullets stop at, the decoration that
// lower graphics levels remove, the barrels, and the spawn points with their
// markers.
#include <string>
#include <vector>

#include "scenes/game_content.h"

namespace zw {

class GameObject;
class World;

struct BuiltArena {
    std::vector<GameObject*> spawn_points;
    std::vector<GameObject*> named;  // walls, props and details, for the graphics levels
    std::vector<GameObject*> barrels;
    GameObject* find(const std::string& name) const;
};

BuiltArena build_arena(World& world, const ArenaLayout& arena);

}  // namespace zw
