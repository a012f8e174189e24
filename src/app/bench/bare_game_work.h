#pragma once
// The settled game field's work done by DetourCrowd and Bullet alone, on a
// copy taken from the game world: the same navmesh and agents (their
// positions, settings and targets), each zombie's hit boxes as one compound
// and its trigger volumes, the arena's colliders, and the game's own number
// of rays and sphere overlaps per frame. Trigger overlaps come from the
// library's broadphase pair cache with the game's layer matrix, and only
// pairs with a trigger in them are kept: the least the game's rules need.
//
// The copy is made once and then stepped on in blocks, each between blocks
// of the game frames it is compared with, casting as many rays and sphere
// overlaps as the game did in the block before it. Each turn starts with a
// frame left untimed on both sides, while the caches warm to it again.
#include <memory>
#include <vector>

#include "app/bench/game_bench.h"

namespace zw {
class World;
}

namespace zw::bench {

class BareField;

class BareGameWork {
public:
    // Copies the field as it stands in `world` now.
    explicit BareGameWork(World& world);
    ~BareGameWork();
    BareGameWork(const BareGameWork&) = delete;
    BareGameWork& operator=(const BareGameWork&) = delete;

    // Runs one untimed frame and then `frames` timed ones, with `rays` and
    // `overlaps` spread over all of them, as the game's turn had them;
    // returns each timed frame's processor time in seconds.
    std::vector<double> run_block(int frames, int rays, int overlaps);

    // Over every frame of every block so far.
    BareFigures figures() const;

private:
    std::unique_ptr<BareField> field_;
    std::vector<double> totals_, crowd_, bullet_, cpu_;
};

}  // namespace zw::bench
