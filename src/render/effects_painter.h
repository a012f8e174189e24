#pragma once
// Draws a fight's effects over the shapes: the marks on the ground first,
// lit like the ground, then every particle as its look says (a soft spot, or
// a streak along its motion), those that cover what is behind them before
// those that add light, the tracers of the shots just fired and the trails
// behind moving shapes.
#include <vector>

#include "render/effect_looks.h"
#include "render/effect_watch.h"
#include "render/gl.h"
#include "render/mat4.h"
#include "render/shader_program.h"
#include "render/world_lighting.h"
#include "render/world_lighting_glsl.h"

namespace zw {
class World;
}

namespace zw::render {

struct EffectsView {
    Mat4 view;
    Mat4 projection;
    Vector3 eye;
    int viewport_height = 720;
};

class EffectsPainter {
public:
    explicit EffectsPainter(ShadingDetail detail);
    EffectsPainter(const EffectsPainter&) = delete;
    EffectsPainter& operator=(const EffectsPainter&) = delete;
    ~EffectsPainter();

    void set_detail(ShadingDetail detail);
    void paint_marks(const GroundMarks& marks, float now, const EffectsView& view, const WorldLighting& lighting);
    // A soft glow `size` metres across round `at`, added to what is behind
    // it; drawn with the next particles.
    void add_halo(Vector3 at, Color color, float size);
    // The number of particles drawn.
    int paint_particles(const World& world, const EffectLooks& looks, const EffectWatch& watch,
                        const EffectsView& view);

    struct SpotVertex {
        Vector3 position;
        float color[4];
        float size;
    };
    struct RibbonVertex {
        Vector3 position;
        float color[4];
        float across;
    };
    struct MarkVertex {
        Vector3 position;
        float color[4];
        float splat[3];
    };

private:
    struct Batch {
        std::vector<SpotVertex> spots;
        std::vector<RibbonVertex> ribbons;
    };
    void draw_batch(Batch& batch, const EffectsView& view);
    void add_trail(const Trail& trail, float now, Vector3 eye);

    ShaderProgram spots_;
    ShaderProgram ribbons_;
    ShaderProgram marks_;
    GLuint spot_array_ = 0, spot_buffer_ = 0;
    GLuint ribbon_array_ = 0, ribbon_buffer_ = 0;
    GLuint mark_array_ = 0, mark_buffer_ = 0;
    Batch covering_;
    Batch adding_;
    std::vector<MarkVertex> mark_vertices_;
};

}  // namespace zw::render
