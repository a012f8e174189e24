#pragma once
// The colour a particle effect is drawn in. An effect whose builder chose
// a colour keeps it; one left at the default colour takes one from the words
// of its object's name (blood red, smoke grey, flames orange, a shield blue,
// toxic spit green...), so the effects of a new weapon or zombie look like
// what they are called.
#include <string_view>

#include "platform/ui/color.h"

namespace zw {
class ParticleSystem;
}

namespace zw::render {

Color tint_for_name(std::string_view name, Color fallback);
Color particle_colour(const ParticleSystem& system);

}  // namespace zw::render
