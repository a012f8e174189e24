/*
 * Builds the source text of the view's shaders by joining strings. world_fragment_shader_source
 * puts an optional pattern define before the lighting chunk, the materials chunk and the main
 * function, then passes the whole to world_shader_source, which sets the version and detail
 * defines in front. The order matters, as GLSL needs functions and macros before their use.
 */
#include "render/world_lighting_glsl.h"

#include <string_view>

#include "render/world_materials_glsl.h"

namespace zw::render {
namespace {

// Emission and glow are added after shading, so they show in full in the dark, but before the fog,
// which still dims them with distance.
constexpr const char* world_fragment_body = R"(
in vec3 v_world;
in vec3 v_normal;
in vec3 v_local;
in vec3 v_across;
in vec4 v_color;
in vec3 v_emission;
flat in int v_material;
out vec4 o_color;
void main() {
    vec3 albedo = material_albedo(v_material, v_color.rgb, v_local, v_world);
    vec3 lit = shade_world(albedo, v_normal, v_world) + v_emission + u_material_glow[v_material];
    o_color = vec4(fogged(lit, v_world), v_color.a * material_opacity(v_material, v_across));
}
)";

// The result becomes WORLD_SHADOWS, a level rather than a count of samples: 0 compiles the shadow
// lookup out, 1 takes one sample and 2 averages four.
int shadow_taps(ShadingDetail detail) {
    switch (detail) {
        case ShadingDetail::Low: return 0;
        case ShadingDetail::Medium: return 1;
        case ShadingDetail::High: return 2;
    }
    return 0;
}

}  // namespace

std::string world_shader_source(const char* body, ShadingDetail detail) {
    // GLSL wants the version line before anything but comments and white space, so a body must not
    // bring its own.
    std::string source = "#version 330 core\n";
    source += "#define WORLD_SHADOWS " + std::to_string(shadow_taps(detail)) + "\n";
    // Relies on the order of ShadingDetail: Low is 0, Medium 1 and High 2, which the chunks
    // compare with in their #if lines.
    source += "#define WORLD_DETAIL " + std::to_string(static_cast<int>(detail)) + "\n";
    source += body;
    return source;
}

std::string world_fragment_shader_source(ShadingDetail detail, int pattern) {
    std::string body;
    // The shader tests whether this is defined at all, so for any_pattern the line is left out and
    // the pattern is read from the material's row. Pattern 3 gives "#define WORLD_PATTERN 3".
    if (pattern != any_pattern) body = "#define WORLD_PATTERN " + std::to_string(pattern) + "\n";
    body += std::string(world_lighting_glsl) + world_materials_glsl + world_fragment_body;
    return world_shader_source(body.c_str(), detail);
}

}  // namespace zw::render
