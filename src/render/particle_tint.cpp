/*
 * Picks a particle effect's colour, either the one set on the system or one found from words in
 * its object's name.
 */
#include "render/particle_tint.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <utility>

#include "platform/effects/particle_system.h"
#include "platform/scene/game_object.h"

namespace zw::render {

// Words match anywhere in the name and case does not count, so "BigExplosion" is caught by
// "explo". The table is searched in order and the first hit wins: "ToxicPuddle" gets the toxic
// colour, because that entry stands before "puddle".
Color tint_for_name(std::string_view name, Color fallback) {
    static const std::array<std::pair<const char*, Color>, 16> words{{
        {"blood", {0.75f, 0.05f, 0.05f, 0.95f}},   {"dust", {0.65f, 0.60f, 0.52f, 0.8f}},
        {"smoke", {0.45f, 0.45f, 0.47f, 0.7f}},    {"flame", {1.0f, 0.55f, 0.10f, 0.9f}},
        {"fire", {1.0f, 0.45f, 0.08f, 0.9f}},      {"blast", {1.0f, 0.70f, 0.20f, 0.95f}},
        {"explo", {1.0f, 0.70f, 0.20f, 0.95f}},    {"muzzle", {1.0f, 0.90f, 0.45f, 1.0f}},
        {"bullet", {1.0f, 0.95f, 0.6f, 1.0f}},     {"shield", {0.35f, 0.65f, 1.0f, 0.8f}},
        {"slow", {0.45f, 0.85f, 0.35f, 0.8f}},     {"toxic", {0.45f, 0.95f, 0.2f, 0.9f}},
        {"spit", {0.50f, 0.90f, 0.15f, 0.9f}},     {"puddle", {0.40f, 0.80f, 0.10f, 0.8f}},
        {"regenera", {0.30f, 1.0f, 0.45f, 0.85f}}, {"resurrect", {1.0f, 0.92f, 0.55f, 0.9f}},
    }};
    std::string lower(name);
    // Going through unsigned char matters: tolower is undefined for negative values, which a plain
    // char can hold.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const auto& [word, colour] : words) {
        if (lower.find(word) != std::string::npos) return colour;
    }
    return fallback;
}

Color particle_colour(const ParticleSystem& system) {
    const Color chosen = system.start_color;
    // Being unequal to the default is the only sign of a choice, so a colour set to exactly the
    // default is still replaced by a name match.
    if (chosen != ParticleSystem::default_start_color) return chosen;
    return tint_for_name(system.game_object().name(), chosen);
}

}  // namespace zw::render
