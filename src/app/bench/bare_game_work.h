#pragma once
// The settled game field's work done by DetourCrowd and Bullet alone, on a
// copy taken from the game world: the same navmesh and agents (their
// positions, settings and targets), each zombie's hit boxes as one compound
// and its trigger volumes, the arena's colliders, and the game's own number
// of rays and sphere overlaps per frame. Trigger overlaps come from the
// library's broadphase pair cache with the game's layer matrix, and only
// pairs with a trigger in them are kept: the least the game's rules need.
#include "app/bench/game_bench.h"

namespace zw {
class World;
}

namespace zw::bench {

BareFigures time_bare_game_work(World& world, const StageFigures& settled, int frames);

}  // namespace zw::bench
