/*
 * Turns ground marks, particles, trails, tracers and halos into vertices on the CPU and draws them
 * with OpenGL. Marks have a program and vertex list of their own and are uploaded as soon as they
 * are built. The rest gather as spots and ribbons in two batches, one blended over the picture and
 * one added to it; paint_particles fills both, draws the covering batch first and leaves them
 * empty. Halos added beforehand wait in the adding batch for that call. A GL context must be
 * current from construction to destruction.
 */
#include "render/effects_painter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/effects/effects_system.h"
#include "engine/scene/world.h"
#include "render/effect_shaders.h"
#include "render/world_shaders.h"

namespace zw::render {
namespace {

constexpr float tracer_width = 0.06f;
constexpr float tracer_opacity = 0.9f;
// A streak is at least this wide, so that a spark far off still shows.
constexpr float thinnest_streak = 0.03f;

struct Attribute {
    GLint components;
    std::size_t offset;
};

// Locations are counted from 0 in list order, so the order of `attributes` must match the inputs
// of the shader. The array is bound first because it records the layout, and the buffer before
// glVertexAttribPointer because that call ties the attribute to the buffer bound at the time.
void describe(GLuint& array, GLuint& buffer, GLsizei stride, std::initializer_list<Attribute> attributes) {
    glGenVertexArrays(1, &array);
    glGenBuffers(1, &buffer);
    glBindVertexArray(array);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    GLuint location = 0;
    for (const Attribute& attribute : attributes) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, attribute.components, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(attribute.offset));
        ++location;
    }
    glBindVertexArray(0);
}

template <typename Vertex>
void upload_and_draw(GLuint array, GLuint buffer, const std::vector<Vertex>& vertices, GLenum mode) {
    glBindVertexArray(array);
    // The array does not remember this binding, and glBufferData writes to whatever buffer is
    // bound here.
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(mode, 0, static_cast<GLsizei>(vertices.size()));
    glBindVertexArray(0);
}

// Sets the matrix on the program in use, so `program.use()` must come first; GL reads the values
// column by column.
void set_matrix(const ShaderProgram& program, const char* name, const Mat4& matrix) {
    glUniformMatrix4fv(program.uniform(name), 1, GL_FALSE, matrix.data());
}

Color mixed(Color a, Color b, float t) {
    return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A flat strip from `from` to `to`, `width` across, turned to face the eye.
void add_ribbon(std::vector<EffectsPainter::RibbonVertex>& out, Vector3 from, Vector3 to, float width, Color color,
                Vector3 eye) {
    const Vector3 along = to - from;
    // The cross product is at right angles to both the strip and the line to the eye, which turns
    // the flat side towards the viewer. Its length is zero when the ends meet or the eye is in
    // line with the strip; no side can be found then and nothing is added.
    Vector3 side = Vector3::cross(along, eye - from);
    const float length = side.magnitude();
    if (length < 1e-6f) return;
    side = side * (width / 2.0f / length);
    auto vertex = [&color](Vector3 at, float across) {
        return EffectsPainter::RibbonVertex{at, {color.r, color.g, color.b, color.a}, across};
    };
    const EffectsPainter::RibbonVertex a = vertex(from - side, -1.0f), b = vertex(from + side, 1.0f),
                                       c = vertex(to + side, 1.0f), d = vertex(to - side, -1.0f);
    out.insert(out.end(), {a, b, c, a, c, d});
}

void add_mark(std::vector<EffectsPainter::MarkVertex>& out, const GroundMark& mark, float opacity) {
    const float half = mark.size / 2.0f;
    // The half size is folded into the sine and cosine, so corners can be given as -1 or 1. With
    // size 2 and no turn, c is 1 and s is 0, and corner(-1, 1) lies one unit back in x and one
    // forward in z.
    const float c = std::cos(mark.turn) * half, s = std::sin(mark.turn) * half;
    const float glows = mark.glows ? 1.0f : 0.0f;
    auto corner = [&](float u, float v) {
        const Vector3 at{mark.position.x + u * c - v * s, mark.position.y, mark.position.z + u * s + v * c};
        return EffectsPainter::MarkVertex{at, {mark.color.r, mark.color.g, mark.color.b, mark.color.a * opacity},
                                          {u, v, glows}};
    };
    // Wound so that its face looks up, as the ground's does.
    const auto a = corner(-1, -1), b = corner(-1, 1), c2 = corner(1, 1), d = corner(1, -1);
    out.insert(out.end(), {a, b, c2, a, c2, d});
}

}  // namespace

EffectsPainter::EffectsPainter(ShadingDetail detail)
    : spots_(particle_vertex_shader, particle_fragment_shader), ribbons_(ribbon_vertex_shader, ribbon_fragment_shader) {
    set_detail(detail);
    describe(spot_array_, spot_buffer_, sizeof(SpotVertex),
             {{3, offsetof(SpotVertex, position)}, {4, offsetof(SpotVertex, color)}, {1, offsetof(SpotVertex, size)}});
    describe(ribbon_array_, ribbon_buffer_, sizeof(RibbonVertex),
             {{3, offsetof(RibbonVertex, position)}, {4, offsetof(RibbonVertex, color)},
              {1, offsetof(RibbonVertex, across)}});
    describe(mark_array_, mark_buffer_, sizeof(MarkVertex),
             {{3, offsetof(MarkVertex, position)}, {4, offsetof(MarkVertex, color)}, {3, offsetof(MarkVertex, splat)}});
}

EffectsPainter::~EffectsPainter() {
    for (GLuint buffer : {spot_buffer_, ribbon_buffer_, mark_buffer_}) glDeleteBuffers(1, &buffer);
    for (GLuint array : {spot_array_, ribbon_array_, mark_array_}) glDeleteVertexArrays(1, &array);
}

void EffectsPainter::set_detail(ShadingDetail detail) {
    marks_ = ShaderProgram(world_shader_source(mark_vertex_shader, detail).c_str(),
                           world_shader_source((std::string(world_lighting_glsl) + mark_fragment_body).c_str(), detail)
                               .c_str());
}

void EffectsPainter::paint_marks(const GroundMarks& marks, float now, const EffectsView& view,
                                 const WorldLighting& lighting) {
    if (marks.marks().empty()) return;
    mark_vertices_.clear();
    for (const GroundMark& mark : marks.marks()) add_mark(mark_vertices_, mark, GroundMarks::opacity(mark, now));
    marks_.use();
    set_matrix(marks_, "u_view_projection", view.projection * view.view);
    lighting.apply(marks_);
    glEnable(GL_DEPTH_TEST);
    // Marks are hidden by what stands before them but write no depth, so overlapping marks blend
    // instead of cutting each other out.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pulls the marks slightly towards the eye in depth, or they would flicker against ground at
    // the same height.
    glPolygonOffset(-1.0f, -2.0f);
    upload_and_draw(mark_array_, mark_buffer_, mark_vertices_, GL_TRIANGLES);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
}

void EffectsPainter::add_halo(Vector3 at, Color color, float size) {
    adding_.spots.push_back(SpotVertex{at, {color.r, color.g, color.b, color.a}, size});
}

int EffectsPainter::paint_particles(const World& world, const EffectLooks& looks, const EffectWatch& watch,
                                    const EffectsView& view) {
    int drawn = 0;
    if (const EffectsSystem* effects = world.system<EffectsSystem>()) {
        for (const Ref<ParticleSystem>& entry : effects->particle_systems()) {
            const ParticleSystem* system = entry.get();
            if (system == nullptr || !system->is_active_and_enabled()) continue;
            // A system is matched to its look by the name of its game object. Without a look it
            // keeps its own colour and size, fades to clear, does not grow, streak or lift, and
            // goes into the covering batch.
            const EffectLook* look = looks.find(system->game_object().name());
            const Color start = look != nullptr ? look->start : system->start_color;
            const Color end = look != nullptr ? look->end : Color{start.r, start.g, start.b, 0.0f};
            const float size = system->start_size * (look != nullptr ? look->size : 1.0f);
            const float growth = look != nullptr ? look->growth : 1.0f;
            const float streak = look != nullptr ? look->streak : 0.0f;
            const Vector3 lift{0.0f, look != nullptr ? look->lift : 0.0f, 0.0f};
            Batch& batch = look != nullptr && look->blend == EffectBlend::Adding ? adding_ : covering_;
            for (const Particle& particle : system->particles()) {
                // Share of life used up, from 0 to 1; a particle without a lifetime counts as at
                // its end, which also avoids dividing by zero.
                const float life = particle.lifetime > 0.0f ? std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f) : 1.0f;
                const Color c = mixed(start, end, life);
                const float across = size * (1.0f + (growth - 1.0f) * life);
                const Vector3 at = particle.position + lift;
                if (streak > 0.0f) {
                    // No further back than where it was emitted: a shot's streak starts at the muzzle.
                    const float behind = std::min(streak, particle.age);
                    // The streak is a time: at 50 units a second, a streak of 0.1 on a particle
                    // 0.04 old reaches back 2 units, not 5. With no age or no speed no ribbon
                    // comes of it, yet the particle is counted.
                    add_ribbon(batch.ribbons, at - particle.velocity * behind, at, std::max(across, thinnest_streak), c,
                               view.eye);
                } else {
                    batch.spots.push_back(SpotVertex{at, {c.r, c.g, c.b, c.a}, across});
                }
                ++drawn;
            }
        }
    }
    for (const Trail& trail : watch.trails()) add_trail(trail, watch.now(), view.eye);
    for (const Tracer& tracer : watch.tracers()) {
        // Falls from 1 to 0 over tracer_seconds, so half way through the opacity is 0.45; the max
        // below keeps it from going negative.
        const float left = 1.0f - (watch.now() - tracer.born) / tracer_seconds;
        const Color c{tracer.color.r, tracer.color.g, tracer.color.b, tracer_opacity * std::max(left, 0.0f)};
        add_ribbon(adding_.ribbons, tracer.from, tracer.to, tracer_width, c, view.eye);
    }
    glEnable(GL_DEPTH_TEST);
    // The batches are not sorted by distance, so writing depth would let a near particle cut out a
    // farther one drawn later.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glEnable(GL_PROGRAM_POINT_SIZE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    draw_batch(covering_, view);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    draw_batch(adding_, view);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_TRUE);
    return drawn;
}

// Wide and bright at the shape, narrowing and fading to where it was.
void EffectsPainter::add_trail(const Trail& trail, float now, Vector3 eye) {
    const TrailLook& look = *trail.look;
    Batch& batch = look.blend == EffectBlend::Adding ? adding_ : covering_;
    for (std::size_t i = 1; i < trail.points.size(); ++i) {
        const Trail::Point& from = trail.points[i - 1];
        const Trail::Point& to = trail.points[i];
        // The later point of each pair gives the age of the whole segment. With seconds at 0.5, a
        // point 0.25 old has age 0.5 and draws at three quarters of the full width.
        const float age = std::clamp((now - to.time) / look.seconds, 0.0f, 1.0f);
        add_ribbon(batch.ribbons, from.at, to.at, look.width * (1.0f - 0.5f * age), mixed(look.start, look.end, age),
                   eye);
    }
}

void EffectsPainter::draw_batch(Batch& batch, const EffectsView& view) {
    if (!batch.spots.empty()) {
        spots_.use();
        set_matrix(spots_, "u_view", view.view);
        set_matrix(spots_, "u_projection", view.projection);
        // A particle one unit wide at one unit away covers this many pixels.
        glUniform1f(spots_.uniform("u_pixels_per_unit"),
                    view.projection.at(1, 1) * static_cast<float>(view.viewport_height) / 2.0f);
        upload_and_draw(spot_array_, spot_buffer_, batch.spots, GL_POINTS);
        // Emptied once drawn, or the next call would draw them again; the vector keeps its memory
        // for reuse.
        batch.spots.clear();
    }
    if (!batch.ribbons.empty()) {
        ribbons_.use();
        set_matrix(ribbons_, "u_view_projection", view.projection * view.view);
        upload_and_draw(ribbon_array_, ribbon_buffer_, batch.ribbons, GL_TRIANGLES);
        batch.ribbons.clear();
    }
}

}  // namespace zw::render
