#pragma once
// The programs that draw a fight's effects: streaks (tracers, sparks) as flat
// ribbons facing the eye, and marks on the ground lit by the world's light.
namespace zw::render {

inline constexpr const char* ribbon_vertex_shader = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_color;
layout(location = 2) in float a_across;
uniform mat4 u_view_projection;
out vec4 v_color;
out float v_across;
void main() {
    gl_Position = u_view_projection * vec4(a_position, 1.0);
    v_color = a_color;
    v_across = a_across;
}
)";

// Bright along its middle, fading to its edges.
inline constexpr const char* ribbon_fragment_shader = R"(#version 330 core
in vec4 v_color;
in float v_across;
out vec4 o_color;
void main() {
    o_color = vec4(v_color.rgb, v_color.a * (1.0 - v_across * v_across));
}
)";

// Composed by world_shader_source behind world_lighting_glsl.
inline constexpr const char* mark_vertex_shader = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_color;
layout(location = 2) in vec3 a_splat;  // xy across the mark from -1 to 1, z 1 for a mark lit by itself
uniform mat4 u_view_projection;
out vec3 v_world;
out vec4 v_color;
out vec3 v_splat;
void main() {
    gl_Position = u_view_projection * vec4(a_position, 1.0);
    v_world = a_position;
    v_color = a_color;
    v_splat = a_splat;
}
)";

// A splash with a ragged edge; each mark's edge differs by where it lies.
inline constexpr const char* mark_fragment_body = R"(
in vec3 v_world;
in vec4 v_color;
in vec3 v_splat;
out vec4 o_color;
float mark_hash(vec2 p) { return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453); }
void main() {
    float r = length(v_splat.xy);
    float angle = atan(v_splat.y, v_splat.x);
    vec2 seed = floor(v_world.xz * 0.5);
    float edge = 0.78 + 0.1 * sin(angle * 5.0 + mark_hash(seed) * 6.28) + 0.05 * sin(angle * 11.0 + 1.7);
    float shape = 1.0 - smoothstep(edge - 0.12, edge, r);
    if (shape <= 0.0) discard;
    vec3 colour = v_splat.z > 0.5 ? v_color.rgb : shade_world(v_color.rgb, vec3(0.0, 1.0, 0.0), v_world);
    o_color = vec4(fogged(colour, v_world), v_color.a * shape);
}
)";

}  // namespace zw::render
