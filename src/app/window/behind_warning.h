#pragma once
// Zombies coming from behind are heard before they bite. The camera looks
// one way, so what comes from the other side, or round an edge of the
// picture, is out of view until it is at the player's back: a warning sounds
// when such a zombie comes within `warning_distance`. It reads the world and
// changes nothing in it, so the headless game never knows of it.
#include <cstdint>
#include <set>
#include <vector>

#include "engine/math/vector3.h"
#include "render/eye_view.h"

namespace zw {
class World;
}

namespace zw::app {

struct NearbyZombie {
    std::uint64_t id = 0;    // the zombie's object, which keeps its id when the pool sends it out again
    float distance = 0.0f;  // from the player, in metres
    bool seen = false;      // on the picture
};

class BehindWarning {
public:
    // A walker (1.6 m/s) is heard 5 s before it is there, a runner (4 m/s) 2 s.
    static constexpr float warning_distance = 8.0f;
    // A zombie warned of, or seen, is warned of again only after it has
    // gone this far (or died) and comes back.
    static constexpr float forget_distance = 12.0f;
    // However many come, the warning sounds at most once in so long.
    static constexpr double quiet_seconds = 2.0;

    // Once a frame of the running round, with the living zombies within
    // `forget_distance`. True when the warning should sound now.
    bool watch(const std::vector<NearbyZombie>& nearby, double real_seconds);
    void forget();

private:
    std::set<std::uint64_t> known_;  // warned of, or seen coming
    double since_warning_ = quiet_seconds;
};

// Nothing of the picture drawn from `eye` shows `point`: it is behind the
// eye, nearer than its near plane or past an edge.
bool out_of_view(const render::EyeView& eye, Vector3 point);

// The living zombies within `BehindWarning::forget_distance` of the player,
// each with whether the picture from `eye` shows its body.
std::vector<NearbyZombie> zombies_near(const World& world, const render::EyeView& eye, Vector3 player);

}  // namespace zw::app
