#pragma once
// A figure as authored in content/figures/: body parts made of our own
// parametric shapes, each bound to one bone or bending between two, painted
// in its own colour or in one of the look's paints, and the looks a renderer
// asks for by the name of the mesh it wears. A look's paints offer choices
// that a seed picks from, so that a horde of one figure is not a row of
// clones; groups of parts may be left out now and then (a lost arm).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/vector3.h"
#include "engine/ui/color.h"
#include "render/figure/skeleton.h"

namespace zw::render {

enum class PartShape { RoundedBox, Capsule, Sphere };

inline constexpr int most_paints = 4;
// Groups are bits of a float the shader reads whole, so a few only.
inline constexpr int most_groups = 16;

struct FigurePart {
    PartShape shape = PartShape::RoundedBox;
    int bone = -1;
    int bend_bone = -1;  // the part's end nearer this bone follows it; -1: rigid on `bone`
    Vector3 at;          // centre, from the bone's rest place
    Vector3 size{0.1f, 0.1f, 0.1f};
    Vector3 turn;         // Euler degrees, in the figure's space
    float rounding = 0.3f;  // box: the share of its smallest half-size that is rounded off
    float taper = 1.0f;     // capsule: the top's radius over the bottom's
    Color color{1.0f, 1.0f, 1.0f, 1.0f};  // its colour, or the shade of its paint
    int paint = -1;         // index in Figure::paints, -1: its own colour
    float noise = 0.0f;     // metres of lumpiness
    float glow = 0.0f;      // share of the look's glow it gives off
    int group = -1;         // index in Figure::groups
};

// A glow that may beat faster as the figure comes near what the camera follows.
struct FigureGlow {
    Color color{0.0f, 0.0f, 0.0f, 0.0f};
    float slow_period = 0.0f;  // seconds a beat, far off; 0: steady
    float fast_period = 0.0f;  // close by
    float near = 2.0f;         // metres
    float far = 15.0f;
};

// Bones that grow as the figure comes near what the camera follows (over
// the glow's distances), and throb a little more with each of its beats.
struct FigureSwell {
    std::vector<int> bones;
    float grow = 0.0f;   // share they grow by, up close
    float throb = 0.0f;  // share more at the top of a beat
};

struct FigureLook {
    std::string mesh;
    std::vector<std::vector<Color>> paints;  // per paint, the choices
    FigureGlow glow;
    FigureSwell swell;
    std::uint32_t left_out = 0;  // bits of the groups this look never wears
};

struct PartGroup {
    std::string name;
    float chance = 0.0f;  // of being left out of a figure
};

// A bone the figure turns about its own forward axis while a parameter of
// the carrier's animator is above zero (a minigun's barrels).
struct SpinningBone {
    int bone = -1;
    std::string parameter;
    float turns_per_second = 0.0f;
};

struct Figure {
    std::string name;
    std::string source;
    std::shared_ptr<const Skeleton> skeleton;
    std::vector<Vector3> bone_offsets;  // the skeleton's, with the figure's own proportions
    std::vector<std::string> paints;
    std::vector<FigurePart> parts;
    std::vector<PartGroup> groups;
    std::vector<FigureLook> looks;
    float height_variation = 0.0f;  // a seeded figure is this share taller or shorter at most
    float shade_variation = 0.0f;   // and its paints this share lighter or darker
    // Carried: drawn in the pose of the nearest figure above it (a gun in the hands).
    bool carried = false;
    SpinningBone spin;
    // Ragdoll part objects by name, and the bone each drives.
    std::vector<std::pair<std::string, int>> ragdoll;
    // Names of the figure object's children whose shapes the figure stands
    // in for (a gun's stand-in boxes), so that they are not drawn as well.
    std::vector<std::string> covers;

    int look_index(const std::string& mesh) const;  // -1 when none
};

}  // namespace zw::render
