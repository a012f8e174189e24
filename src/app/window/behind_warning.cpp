/*
 * Decides when zombies closing in out of sight call for a warning sound. zombies_near lists the
 * living ones with their distance and whether they show, and watch compares that list with the
 * zombies it already knows.
 */
#include "app/window/behind_warning.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "zombies/zombies.h"

namespace zw::app {
namespace {

// A zombie is seen by the middle of its body, not its feet.
constexpr float body_height = 1.0f;

}  // namespace

bool BehindWarning::watch(const std::vector<NearbyZombie>& nearby, double real_seconds) {
    since_warning_ += real_seconds;
    // Forgetting at 12 m but warning at 8 m keeps a zombie that wavers around 8 m from setting off
    // the sound repeatedly.
    std::erase_if(known_, [&nearby](std::uint64_t id) {
        return std::none_of(nearby.begin(), nearby.end(), [id](const NearbyZombie& zombie) {
            return zombie.id == id && zombie.distance <= forget_distance;
        });
    });
    bool unwarned_behind = false;
    for (const NearbyZombie& zombie : nearby) {
        if (zombie.distance > warning_distance) continue;
        if (zombie.seen) known_.insert(zombie.id);
        else if (!known_.contains(zombie.id)) unwarned_behind = true;
    }
    // A zombie held back by the quiet time is not marked as known, so it is warned of later if it
    // is still near and unseen.
    if (!unwarned_behind || since_warning_ < quiet_seconds) return false;
    for (const NearbyZombie& zombie : nearby) {
        if (zombie.distance <= warning_distance) known_.insert(zombie.id);
    }
    since_warning_ = 0.0;
    return true;
}

// The quiet time counts as already over, so the next zombie can be warned of at once.
void BehindWarning::forget() {
    known_.clear();
    since_warning_ = quiet_seconds;
}

bool out_of_view(const render::EyeView& eye, Vector3 point) {
    const std::optional<Vector2> share = render::screen_share_of(eye, point);
    return !share || share->x < 0.0f || share->x > 1.0f || share->y < 0.0f || share->y > 1.0f;
}

std::vector<NearbyZombie> zombies_near(const World& world, const render::EyeView& eye, Vector3 player) {
    std::vector<NearbyZombie> nearby;
    for (const Zombies* zombie : world.find_objects_of_type<Zombies>()) {
        if (zombie->HP_now <= 0.0f) continue;
        const Vector3 at = zombie->transform().position();
        // Measured at the player's height, so only the distance along the ground counts.
        const float distance = Vector3::distance(Vector3{at.x, player.y, at.z}, player);
        if (distance > BehindWarning::forget_distance) continue;
        const bool seen = !out_of_view(eye, at + Vector3{0.0f, body_height, 0.0f});
        nearby.push_back(NearbyZombie{zombie->game_object().creation_serial(), distance, seen});
    }
    return nearby;
}

}  // namespace zw::app
