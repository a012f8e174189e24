#pragma once
// The one lighting model of the 3D view, as GLSL. Every lit program of the
// view, whatever its vertex shader does (instanced shapes, skinned figures),
// links `world_fragment_shader_source` and hands it these outputs:
//
//   out vec3 v_world;        world position, metres
//   out vec3 v_normal;       world normal, any length
//   out vec3 v_local;        position in the shape's own frame, metres: the
//                            material's patterns (planks, stripes) follow it
//   out vec3 v_across;       position across the shape's own box, -0.5 to 0.5
//                            each way whatever its size (a pool fades to its
//                            rim by it); zero for a shape without a box
//   out vec4 v_color;        base colour and alpha
//   out vec3 v_emission;     light of its own added after shading (a hit's
//                            flash, a burning barrel's glow); zero for none
//   flat out int v_material; row of the material table, 0 for plain colour
//
// WorldLighting (world_lighting.h) sets every uniform the chunk and the
// material table (world_materials_glsl.h) read on any such program. A program that only wants the light and not the materials
// may put `world_lighting_glsl` into a fragment shader of its own.
#include <string>

namespace zw::render {

// How much the fragment shader works for its picture; the graphics level picks one.
enum class ShadingDetail { Low, Medium, High };

// Sun, hemisphere ambient, a few short point lights (muzzle flashes,
// blasts), the sun's shadow and distance fog toward the horizon.
inline constexpr const char* world_lighting_glsl = R"(
uniform vec3 u_eye;
uniform vec3 u_sun_direction;  // towards the sun
uniform vec3 u_sun_color;      // colour times strength
uniform vec3 u_sky_color;      // ambient light from straight above
uniform vec3 u_ground_color;   // ambient light from straight below
uniform vec3 u_fog_color;
uniform float u_fog_distance;
const int most_point_lights = 4;
uniform int u_point_count;
uniform vec4 u_point_place[most_point_lights];  // xyz position, w reach in metres
uniform vec3 u_point_color[most_point_lights];
#if WORLD_SHADOWS
uniform sampler2DShadow u_shadow_map;
uniform mat4 u_shadow_matrix;  // world to the shadow map's [0, 1] cube
uniform float u_shadow_texel;  // one texel of the map, in its [0, 1] units
#endif

float sun_visibility(vec3 world_pos, vec3 n) {
#if WORLD_SHADOWS
    // Pushed off the surface along its normal, so that a face does not shadow itself.
    vec3 p = (u_shadow_matrix * vec4(world_pos + n * 0.06, 1.0)).xyz;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    p.z -= 0.0015;
#if WORLD_SHADOWS > 1
    float d = u_shadow_texel * 0.75;
    return 0.25 * (texture(u_shadow_map, p + vec3(-d, -d, 0.0)) + texture(u_shadow_map, p + vec3(d, -d, 0.0)) +
                   texture(u_shadow_map, p + vec3(-d, d, 0.0)) + texture(u_shadow_map, p + vec3(d, d, 0.0)));
#else
    return texture(u_shadow_map, p);
#endif
#else
    return 1.0;
#endif
}

vec3 world_light(vec3 n, vec3 world_pos) {
    vec3 light = mix(u_ground_color, u_sky_color, 0.5 + 0.5 * n.y);
    float facing = dot(n, u_sun_direction);
    if (facing > 0.0) light += u_sun_color * (facing * sun_visibility(world_pos, n));
    for (int i = 0; i < u_point_count; ++i) {
        vec3 to_light = u_point_place[i].xyz - world_pos;
        float dist = length(to_light);
        float reach = max(1.0 - dist / u_point_place[i].w, 0.0);
        light += u_point_color[i] * (reach * reach * max(dot(n, to_light / max(dist, 1e-3)), 0.0));
    }
    return light;
}

vec3 shade_world(vec3 albedo, vec3 normal, vec3 world_pos) {
    return albedo * world_light(normalize(normal), world_pos);
}

vec3 fogged(vec3 colour, vec3 world_pos) {
    float fog = clamp(length(world_pos - u_eye) / u_fog_distance, 0.0, 1.0);
    return mix(colour, u_fog_color, fog * fog * 0.6);
}
)";

// The fragment shader of every lit program: material, light, emission, fog.
// With a `pattern` (a MaterialPattern's number) it paints that pattern only,
// whatever row it is handed: its program must draw only rows of that pattern
// (row 0, plain, is pattern 0).
inline constexpr int any_pattern = -1;
std::string world_fragment_shader_source(ShadingDetail detail, int pattern = any_pattern);

// The source of any shader of the view, with the defines the detail asks for
// (WORLD_SHADOWS 0, 1 or 2; WORLD_DETAIL 0, 1 or 2) after the version line.
std::string world_shader_source(const char* body, ShadingDetail detail);

}  // namespace zw::render
