#pragma once
// What the figures of a frame are: each renderer that wears a figure's look
// is posed (from its animator's clips, or from its ragdoll's bodies) and
// becomes an instance of its figure with its bones' matrices; a carried
// figure (a gun) takes the pose of the figure that carries it. Renderers it
// draws, and the stand-ins their figures cover, leave the list of shapes.
// It keeps a little memory per figure between frames: its cross-fades, its
// seeded variation, a spinning bone's angle and a glow's beat.
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "render/figure/figure_library.h"
#include "render/figure/figure_poser.h"
#include "render/mat4.h"
#include "render/world_layer.h"

namespace zw {
class Animator;
class Renderer;
class Transform;
class World;
}  // namespace zw

namespace zw::render {

struct FigureInstance {
    float info[4];  // first bone, left-out groups (bits), alpha, glow strength
    float paints[most_paints][4];
    float glow[4];
};

// A figure's seeded variation.
struct FigureVariation {
    std::array<Color, most_paints> paints{};
    float height = 1.0f;
    std::uint32_t left_out = 0;  // bits of the groups left out
};

FigureVariation vary(const Figure& figure, const FigureLook& look, std::uint32_t seed);

// 1 at the glow's far distance or beyond, 0 at its near one or closer.
float farness(const FigureGlow& glow, Vector3 at, Vector3 near_point);
// How much a look's swelling bones grow: not at all far off, by `grow` up
// close, and by `throb` more at the top of a beat (`beat` from 0 to 1).
float swell_factor(const FigureSwell& swell, float far, float beat);
// A bone's skinning rows (the three rows of its 3x4 matrix) grown by
// `factor` about the bone's rest place, so that only what it carries swells.
void grow_about(float* rows, Vector3 rest, float factor);

// Which of a figure's two meshes an instance is drawn with.
enum class MeshLevel { fine, coarse };
inline constexpr int mesh_levels = 2;
// Nearer the eye than this, a figure is drawn with its fine mesh: it then
// stands over 60 pixels tall in a 720-pixel picture. Further off, side by
// side with the fine one, the coarse mesh's outline and shading read the
// same. The game's camera stands about 19 m from the player, so in a round
// nearly every figure is coarse; the menu's showcase and the shop's
// pictures, seen close, are fine.
inline constexpr float fine_mesh_distance = 18.0f;

// Figures by index in the library, each a list of instances.
using FigureLists = std::vector<std::vector<FigureInstance>>;

class FigureScene {
public:
    explicit FigureScene(std::shared_ptr<const FigureLibrary> library);

    const FigureLibrary& library() const { return *library_; }

    // Poses every renderer of the claims that wears a figure's look (the
    // glow's beat measures its distance to what the camera follows), and
    // takes them and the stand-ins they cover out of the shapes.
    void gather(const World& world, LayerClaims& claims);

    // Twelve floats a bone: three rows of its 3x4 matrix into the world.
    const std::vector<float>& bone_rows() const { return bone_rows_; }
    const FigureLists& opaque(MeshLevel level) const { return opaque_[static_cast<std::size_t>(level)]; }
    const FigureLists& see_through(MeshLevel level) const { return see_through_[static_cast<std::size_t>(level)]; }
    int instance_count() const;

    // One figure alone in a pose at a place (a picture of a gun or a skin).
    void add_posed(const FigureAndLook& look, const Pose& pose, const Mat4& model);
    // Forgets the instances added, keeping each figure's memory.
    void clear();

private:
    struct Memory {
        PoseMemory pose;
        std::uint32_t seed = 0;
        bool seeded = false;
        float spin = 0.0f;
        float beat = 0.0f;
        long long seen_frame = 0;
        int figure = -1;
        Vector3 position;
        std::vector<Vector3> ragdoll_rest;  // each ragdoll part's centre at rest, in the figure's space
    };
    struct Carrier {
        const Figure* figure = nullptr;
        const Animator* animator = nullptr;
        std::vector<BonePlace> places;  // in the figure's space
        Mat4 model;
        MeshLevel level = MeshLevel::fine;
    };

    void begin(const World& world);
    void add_body(const Renderer& renderer, const FigureAndLook& look, float alpha, Vector3 near_point);
    void add_carried(const Renderer& renderer, const FigureAndLook& look, float alpha);
    Memory& memory_for(const Renderer& renderer, int figure);
    bool drive_by_ragdoll(const Renderer& renderer, const Figure& figure, float scale, Memory& memory);
    void add_palette(const Figure& figure, const std::vector<BonePlace>& places, const Mat4& model);
    void push(const FigureAndLook& look, const FigureVariation& variation, float alpha, float glow, float first_bone,
              MeshLevel level);
    MeshLevel level_at(Vector3 position) const;
    float glow_strength(const FigureGlow& glow, Memory& memory, float far) const;
    void swell(const Figure& figure, const FigureSwell& swell, float factor, float first_bone);
    void hand_over_seed(Memory& memory, Vector3 at) const;
    bool covered(const Renderer& renderer) const;
    void forget_old();

    std::shared_ptr<const FigureLibrary> library_;
    std::unordered_map<std::uint64_t, Memory> memory_;
    std::unordered_map<const Transform*, Carrier> carriers_;
    std::unordered_map<const Transform*, const Figure*> drawn_;
    std::vector<float> bone_rows_;
    std::array<FigureLists, mesh_levels> opaque_;
    std::array<FigureLists, mesh_levels> see_through_;
    Vector3 eye_;
    std::vector<BonePlace> places_;
    long long frame_ = 0;
    double last_time_ = 0.0;
    float frame_seconds_ = 0.0f;
};

}  // namespace zw::render
