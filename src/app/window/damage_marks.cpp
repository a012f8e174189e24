/*
 * Spots drops in the player's health and draws fading red wedges toward their likely source. watch
 * compares the health with the last value it saw and stores a world point from source_of_hit;
 * paint runs each stored point through edge_mark again, so a wedge turns with the view while its
 * source point stays fixed. watch also ages and removes marks, so it has to run every frame for
 * them to fade.
 */
#include "app/window/damage_marks.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "player/player_move.h"
#include "zombies/toxic_harch.h"
#include "zombies/zombie_bullet.h"
#include "zombies/zombies.h"

namespace zw::app {
namespace {

// A bullet or spit this near when the health drops is what struck.
constexpr float struck_by_missile = 2.5f;
constexpr float edge_inset = 36.0f;
constexpr float mark_length = 46.0f;
constexpr float mark_width = 18.0f;

// The limit is exclusive, and on a tie the first object found stays. Empty when nothing lies
// within it.
template <class T>
std::optional<Vector3> nearest_of(World& world, Vector3 player, float within) {
    std::optional<Vector3> nearest;
    float best = within;
    for (const T* thing : world.find_objects_of_type<T>()) {
        const Vector3 at = thing->transform().position();
        const float distance = Vector3::distance(at, player);
        if (distance < best) {
            best = distance;
            nearest = at;
        }
    }
    return nearest;
}

}  // namespace

// Kind goes before distance: a bullet 2.4 away is chosen over a spit at 0.5, and zombies count
// only when neither is in range.
std::optional<Vector3> source_of_hit(World& world, Vector3 player) {
    if (const std::optional<Vector3> bullet = nearest_of<ZombieBullet>(world, player, struck_by_missile)) return bullet;
    if (const std::optional<Vector3> spit = nearest_of<ToxicHarch>(world, player, struck_by_missile)) return spit;
    return nearest_of<Zombies>(world, player, std::numeric_limits<float>::max());
}

bool DamageMarks::watch(World& world, const PlayerMove& player, double real_seconds) {
    for (Mark& mark : marks_) mark.age += real_seconds;
    // Ageing and removal come before the new mark is added, so a fresh mark is first painted at
    // age 0 and full strength.
    std::erase_if(marks_, [](const Mark& mark) { return mark.age >= mark_seconds; });
    const float health = player.HP_current;
    // The first call after construction or forget has nothing to compare with and reports no hit.
    const bool hit = last_health_ && health < *last_health_ && player.PlayerIsAlive;
    // Stored even without a hit, so healing raises the baseline: 80, 90, 85 counts as a hit at 85.
    last_health_ = health;
    if (!hit) return false;
    if (const std::optional<Vector3> from = source_of_hit(world, player.transform().position())) {
        marks_.push_back(Mark{*from, 0.0});
    }
    return true;
}

// Dropping the last health too keeps a lower starting value from counting as a hit.
void DamageMarks::forget() {
    marks_.clear();
    last_health_.reset();
}

EdgeMark edge_mark(const ScreenRect& area, const render::EyeView& eye, Vector3 player, Vector3 from) {
    const Vector2 middle{area.x + area.width * 0.5f, area.y + area.height * 0.5f};
    const auto on_area = [&](Vector3 point) -> std::optional<Vector2> {
        const std::optional<Vector2> share = render::screen_share_of(eye, point);
        if (!share) return std::nullopt;
        return Vector2{area.x + share->x * area.width, area.y + share->y * area.height};
    };
    const Vector2 centre = on_area(player).value_or(middle);
    // A source behind the eye has no place on the picture: its direction on
    // the ground, turned into the picture's axes, still says which way.
    Vector2 toward;
    if (const std::optional<Vector2> seen = on_area(from)) {
        toward = *seen - centre;
    } else {
        const Vector3 flat = Quaternion::inverse(eye.rotation) * (from - player);
        toward = Vector2{flat.x, -flat.z};
    }
    // With source and player on the same spot there is no direction to normalise, so the mark
    // points straight down.
    if (toward.magnitude() < 1e-3f) toward = Vector2{0.0f, 1.0f};
    toward = toward / toward.magnitude();
    // From the player's place out along that direction to the inset edge.
    const float half_w = area.width * 0.5f - edge_inset;
    const float half_h = area.height * 0.5f - edge_inset;
    // The nearer edge decides. On 1280 by 720 the halves are 604 and 324; for (0.6, 0.8) the
    // reaches are about 1007 and 405, so 405 puts the mark (243, 324) from the middle. The 1e9
    // takes an axis with almost no movement out of the choice.
    const float reach = std::min(std::abs(toward.x) > 1e-4f ? half_w / std::abs(toward.x) : 1e9f,
                                 std::abs(toward.y) > 1e-4f ? half_h / std::abs(toward.y) : 1e9f);
    return EdgeMark{middle + toward * reach, toward};
}

void DamageMarks::paint(render::OverlayCanvas& canvas, const ScreenRect& area, const render::EyeView& eye,
                        Vector3 player) const {
    for (const Mark& mark : marks_) {
        const EdgeMark edge = edge_mark(area, eye, player, mark.from);
        // Halfway through, at 0.6 seconds, fade is 0.5 and the alpha 0.425.
        const float fade = static_cast<float>(1.0 - mark.age / mark_seconds);
        const Color red{0.9f, 0.05f, 0.05f, 0.85f * fade};
        // A wedge of discs, broad at the edge and narrowing inward.
        for (int step = 0; step < 6; ++step) {
            const float share = static_cast<float>(step) / 5.0f;
            const Vector2 at = edge.at - edge.toward * (mark_length * share);
            canvas.disc(at, mark_width * (1.0f - 0.7f * share), red);
        }
    }
}

}  // namespace zw::app
