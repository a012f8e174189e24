#pragma once
// Draws what the world holds from its main camera: every renderer's shape in
// its colour, lit by the scene's sun and sky (with the sun's shadow when the
// detail asks for one), the layers other programs add, and every particle
// as a billboard. It reads the world and changes nothing in it.
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "render/eye_view.h"
#include "render/gpu_mesh.h"
#include "render/material_table.h"
#include "render/mat4.h"
#include "engine/ui/color.h"
#include "render/shader_program.h"
#include "render/shadow_map.h"
#include "render/effect_watch.h"
#include "render/effects_painter.h"
#include "render/world_layer.h"
#include "render/world_looks.h"
#include "render/world_lighting.h"
#include "render/world_lighting_glsl.h"

namespace zw {
class Camera;
class Renderer;
class Transform;
class World;
}  // namespace zw

namespace zw::render {

struct Viewport {
    int width = 1280;
    int height = 720;
    float aspect() const { return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f; }
};

struct PaintedCounts {
    int shapes = 0;
    int particles = 0;
    int tracers = 0;   // shots' tracers still in flight
    int figures = 0;  // filled in by whoever owns the figures' layer
};

class WorldPainter {
public:
    explicit WorldPainter(WorldLooks looks);
    WorldPainter(const WorldPainter&) = delete;
    WorldPainter& operator=(const WorldPainter&) = delete;
    ~WorldPainter();

    PaintedCounts paint(const World& world, Viewport viewport);
    // Once every game frame, drawn or not, so that no effect's start is missed.
    void follow_effects(const World& world) { watch_.follow(world); }
    // The eye of the last picture painted, if it had one.
    const std::optional<EyeView>& last_eye() const { return last_eye_; }

    // Rebuilds the lit program and the shadow map when the detail changes.
    void set_detail(ShadingDetail detail);
    ShadingDetail detail() const { return detail_; }
    // The layer is drawn until it is taken out; it must outlive its time here.
    void add_layer(WorldLayer& layer);
    void remove_layer(WorldLayer& layer);

private:
    struct Eye {
        Mat4 view;
        Mat4 projection;
        Vector3 position;
    };
    // The `faded` shapes (those between the eye and the player) are drawn see-through.
    void paint_shapes(const World& world, const std::vector<const Renderer*>& renderers, const Eye& eye,
                      const std::vector<const Renderer*>& faded);
    void cast_shadows(const World& world, const std::vector<const Renderer*>& drawn, Vector3 focus,
                      Viewport viewport);
    enum Piece { box_piece, sphere_piece, tube_piece, drum_piece, piece_kinds };
    static constexpr std::size_t pattern_count = pattern_names.size();
    using PieceBatches = std::array<std::vector<GpuMesh::Instance>, piece_kinds>;
    // By material pattern, then by piece: each pattern has a lit program of its own.
    using Batches = std::array<PieceBatches, pattern_count>;
    // A halo round each seen shape whose material has one (a pickup).
    void add_halos(const std::vector<const Renderer*>& seen, Vector3 eye);
    // Adds the renderer's pieces to the batches.
    void add_shape(const Renderer& renderer, float alpha, Batches& batches) const;
    void add_dressing(const std::vector<DressingPiece>& pieces, const Transform& host, float alpha,
                      Batches& batches) const;
    // Each pattern's pieces with its own program, lit; then the batches are empty.
    void draw_lit(Batches& batches);
    // Every piece with the program in use (the shadow's); then the batches are empty.
    void draw_depth(Batches& batches);
    void draw_pieces(PieceBatches& pieces);
    // The pattern's lit program in use, its light and view set once a frame.
    void use_lit(std::size_t pattern);

    WorldLooks looks_;
    EffectWatch watch_;
    float now_ = 0.0f;
    ShadingDetail detail_ = ShadingDetail::Medium;
    // Made when first wanted; set up for this frame's light when `lit_set_` says so.
    std::array<std::optional<ShaderProgram>, pattern_count> lit_shapes_;
    std::array<bool, pattern_count> lit_set_{};
    Mat4 lit_view_projection_;
    ShaderProgram shape_shadows_;
    EffectsPainter effects_;
    std::unique_ptr<ShadowMap> shadow_;
    WorldLighting lighting_;
    std::vector<WorldLayer*> layers_;
    GpuMesh box_;
    GpuMesh sphere_;
    GpuMesh cylinder_;
    GpuMesh drum_;
    GLuint instance_buffer_ = 0;
    Batches batches_;
    std::optional<EyeView> last_eye_;
};

}  // namespace zw::render
