#pragma once
// The skinned figures' vertex programs: linear blend skinning of each
// vertex by its two bones, whose matrices (three rows each) every instance
// finds in a buffer texture from its own first bone on. The lit one hands
// the world's fragment shader (world_lighting_glsl.h) what it reads, so
// figures are lit as everything else; the other draws the sun's shadow map.
// Each is the skinning followed by its main, composed by world_shader_source.
namespace zw::render {

// What both programs share, before their own main: the attributes, the
// bones and the skinning.
inline constexpr const char* figure_skinning_glsl = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec3 a_color;
layout(location = 3) in vec4 a_extra;   // paint, bend, group, glow
layout(location = 4) in vec2 a_bones;
layout(location = 5) in vec4 i_info;    // first bone, left-out groups, alpha, glow strength
layout(location = 6) in vec4 i_paint0;
layout(location = 7) in vec4 i_paint1;
layout(location = 8) in vec4 i_paint2;
layout(location = 9) in vec4 i_paint3;
layout(location = 10) in vec4 i_glow;
uniform samplerBuffer u_bones;
uniform mat4 u_view_projection;

// The three rows of the vertex's matrix, its two bones' weighed by the bend
// (the blend of the matrices moves a point as the blend of the points would),
// fetched once for both the position and the normal.
struct Skin {
    vec4 row0;
    vec4 row1;
    vec4 row2;
};

Skin skin_of_vertex() {
    int a = (int(i_info.x) + int(a_bones.x)) * 3;
    int b = (int(i_info.x) + int(a_bones.y)) * 3;
    float bend = a_extra.y;
    return Skin(mix(texelFetch(u_bones, a), texelFetch(u_bones, b), bend),
                mix(texelFetch(u_bones, a + 1), texelFetch(u_bones, b + 1), bend),
                mix(texelFetch(u_bones, a + 2), texelFetch(u_bones, b + 2), bend));
}

vec3 skinned(Skin skin, vec4 p) { return vec3(dot(skin.row0, p), dot(skin.row1, p), dot(skin.row2, p)); }

// A part of a group the figure goes without lies past the far plane, so
// that its triangles are clipped whole.
bool left_out() {
    int group = int(a_extra.z);
    return group >= 0 && ((int(i_info.y) >> group) & 1) == 1;
}
)";

inline constexpr const char* figure_vertex_main = R"(
out vec3 v_world;
out vec3 v_normal;
out vec3 v_local;
out vec3 v_across;
out vec4 v_color;
out vec3 v_emission;
flat out int v_material;
void main() {
    v_local = a_position;
    v_across = vec3(0.0);
    v_material = 0;
    if (left_out()) {
        gl_Position = vec4(0.0, 0.0, 2.0, 1.0);
        v_world = vec3(0.0);
        v_normal = vec3(0.0, 1.0, 0.0);
        v_color = vec4(0.0);
        v_emission = vec3(0.0);
        return;
    }
    Skin skin = skin_of_vertex();
    vec3 world = skinned(skin, vec4(a_position, 1.0));
    v_world = world;
    v_normal = skinned(skin, vec4(a_normal, 0.0));
    int paint = int(a_extra.x);
    vec3 base = a_color;
    if (paint == 0) base *= i_paint0.rgb;
    if (paint == 1) base *= i_paint1.rgb;
    if (paint == 2) base *= i_paint2.rgb;
    if (paint == 3) base *= i_paint3.rgb;
    v_color = vec4(base, i_info.z);
    v_emission = i_glow.rgb * (a_extra.w * i_info.w);
    gl_Position = u_view_projection * vec4(world, 1.0);
}
)";

inline constexpr const char* figure_shadow_vertex_main = R"(
void main() {
    gl_Position = left_out() ? vec4(0.0, 0.0, 2.0, 1.0)
                             : u_view_projection * vec4(skinned(skin_of_vertex(), vec4(a_position, 1.0)), 1.0);
}
)";

}  // namespace zw::render
