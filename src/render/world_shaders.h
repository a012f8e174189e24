#pragma once
// The two programs of the 3D view: lit shapes and particle billboards.
namespace zw::render {

// One draw per shape kind: each instance brings its placement, the inverse
// of its scale (for the normals) and its colour.
inline constexpr const char* shape_vertex_shader = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 i_model0;
layout(location = 3) in vec4 i_model1;
layout(location = 4) in vec4 i_model2;
layout(location = 5) in vec4 i_model3;
layout(location = 6) in vec3 i_inverse_scale;
layout(location = 7) in vec4 i_color;
uniform mat4 u_view_projection;
out vec3 v_normal;
out vec3 v_world;
out vec4 v_color;
void main() {
    mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
    vec4 world = model * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_normal = mat3(model) * (a_normal * i_inverse_scale * i_inverse_scale);
    v_color = i_color;
    gl_Position = u_view_projection * world;
}
)";

// A sun, a sky-and-ground ambient term and distance fog toward the sky colour.
inline constexpr const char* shape_fragment_shader = R"(#version 330 core
in vec3 v_normal;
in vec3 v_world;
in vec4 v_color;
uniform vec3 u_sun;
uniform vec3 u_eye;
uniform vec3 u_fog_color;
uniform float u_fog_distance;
out vec4 o_color;
void main() {
    vec3 n = normalize(v_normal);
    float sun = max(dot(n, u_sun), 0.0);
    float sky = 0.5 + 0.5 * n.y;
    vec3 lit = v_color.rgb * (0.30 + 0.25 * sky + 0.75 * sun);
    float fog = clamp(length(v_world - u_eye) / u_fog_distance, 0.0, 1.0);
    o_color = vec4(mix(lit, u_fog_color, fog * fog * 0.6), v_color.a);
}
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
