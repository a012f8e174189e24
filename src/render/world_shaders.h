#pragma once
// The programs of the 3D view: lit shapes, their shadow, and particle billboards.
namespace zw::render {

// One draw per shape kind: each instance brings its placement, the inverse
// of its scale (for the normals and its own frame in metres), its colour,
// its emission and its material's row. Composed by world_shader_source and
// shaded by the world's fragment shader (world_lighting_glsl.h).
inline constexpr const char* shape_vertex_shader = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 i_model0;
layout(location = 3) in vec4 i_model1;
layout(location = 4) in vec4 i_model2;
layout(location = 5) in vec4 i_model3;
layout(location = 6) in vec3 i_inverse_scale;
layout(location = 7) in vec4 i_color;
layout(location = 8) in vec4 i_emission_material;
uniform mat4 u_view_projection;
out vec3 v_world;
out vec3 v_normal;
out vec3 v_local;
out vec3 v_across;
out vec4 v_color;
out vec3 v_emission;
flat out int v_material;
void main() {
    mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
    vec4 world = model * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_normal = mat3(model) * (a_normal * i_inverse_scale * i_inverse_scale);
    v_local = a_position / i_inverse_scale;
    v_across = a_position;
    v_color = i_color;
    v_emission = i_emission_material.rgb;
    v_material = int(i_emission_material.a + 0.5);
    gl_Position = u_view_projection * world;
}
)";

// The shapes' depth as the sun sees them, for the shadow map.
inline constexpr const char* shape_shadow_vertex_shader = R"(
layout(location = 0) in vec3 a_position;
layout(location = 2) in vec4 i_model0;
layout(location = 3) in vec4 i_model1;
layout(location = 4) in vec4 i_model2;
layout(location = 5) in vec4 i_model3;
uniform mat4 u_view_projection;
void main() {
    gl_Position = u_view_projection * (mat4(i_model0, i_model1, i_model2, i_model3) * vec4(a_position, 1.0));
}
)";

// Depth only: any shadow caster may link it behind its own vertex shader.
inline constexpr const char* depth_only_fragment_shader = R"(
void main() {}
)";

inline constexpr const char* particle_vertex_shader = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_color;
layout(location = 2) in float a_size;
uniform mat4 u_view;
uniform mat4 u_projection;
uniform float u_pixels_per_unit;
out vec4 v_color;
void main() {
    vec4 eye = u_view * vec4(a_position, 1.0);
    gl_Position = u_projection * eye;
    gl_PointSize = clamp(a_size * u_pixels_per_unit / max(-eye.z, 0.1), 1.0, 96.0);
    v_color = a_color;
}
)";

// A round spot, soft at its edge.
inline constexpr const char* particle_fragment_shader = R"(#version 330 core
in vec4 v_color;
out vec4 o_color;
void main() {
    vec2 from_centre = gl_PointCoord * 2.0 - 1.0;
    float r = dot(from_centre, from_centre);
    if (r > 1.0) discard;
    o_color = vec4(v_color.rgb, v_color.a * (1.0 - r * r));
}
)";

}  // namespace zw::render
