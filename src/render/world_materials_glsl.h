/*
 * Holds the GLSL that gives a lit pixel its base colour and opacity. The fragment shader's main
 * function calls material_albedo and material_opacity, which find the pattern from the row, or
 * from WORLD_PATTERN when that is defined, and pass on to the function that paints it. Those
 * functions build on the shared noise and on face_coords, and read the rows that
 * WorldLighting::apply fills. The text needs WORLD_DETAIL defined ahead of it, and it belongs in a
 * fragment shader because face_coords uses screen derivatives.
 */
#pragma once
// The materials' patterns, worked out in the world's fragment shader from
// noise: asphalt with dirt and cracks, concrete panels, wooden planks, a red
// barrel's hazard stripes, painted metal, a dark opening in the ground,
// charred remains, cloth and a pool that fades to its rim. Row 0 of the
// table is the shape's own colour; the other rows come from MaterialTable,
// in its order.
namespace zw::render {

// Pattern numbers must match MaterialPattern, whose value is sent as it is; a number without a
// branch gives the row's flat colour. The y of a look divides coordinates, so it must not be zero.
// At medium detail layered_noise adds 0.06, the mean of the 0.12 octave it skips, so brightness
// holds between levels. The badges call step(value, limit), which is 1 while the value is within
// the limit. In pool_fade, r is 1 at the rim and the lobes take off at most 0.08, so the sum stays
// above 0.9, where the fade reaches zero.
inline constexpr const char* world_materials_glsl = R"(
const int material_rows = 24;
uniform vec4 u_material_look[material_rows];  // x pattern, y metres it repeats over
uniform vec3 u_material_color[material_rows];
uniform vec3 u_material_detail[material_rows];
uniform vec3 u_material_glow[material_rows];

float hash12(vec2 p) {
    vec3 p3 = fract(vec3(p.xyx) * 0.1031);
    p3 += dot(p3, p3.yzx + 33.33);
    return fract((p3.x + p3.y) * p3.z);
}

float value_noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash12(i), hash12(i + vec2(1.0, 0.0)), u.x), mix(hash12(i + vec2(0.0, 1.0)), hash12(i + vec2(1.0, 1.0)), u.x), u.y);
}

// Fewer octaves at lower detail: the look stays, the finest grain goes.
float layered_noise(vec2 p) {
#if WORLD_DETAIL == 0
    return 0.5;
#else
    float sum = value_noise(p) * 0.6 + value_noise(p * 2.7 + 17.0) * 0.28;
#if WORLD_DETAIL > 1
    sum += value_noise(p * 7.1 + 41.0) * 0.12;
#else
    sum += 0.06;
#endif
    return sum;
#endif
}

// Thin dark lines where a noise crosses its middle, in some patches only: cracks.
float crack(vec2 p, float width) {
#if WORLD_DETAIL == 0
    return 0.0;
#else
#if WORLD_DETAIL > 1
    float n = value_noise(p) + 0.35 * value_noise(p * 3.1 + 5.0);
#else
    float n = value_noise(p) * 1.35;
#endif
    float patches = smoothstep(0.55, 0.7, value_noise(p * 0.21 + 11.0));
    return patches * (1.0 - smoothstep(0.0, width, abs(n - 0.68)));
#endif
}

// The two coordinates across the face, in the shape's own metres: the face's
// normal in that frame comes from how the position changes across the pixel.
vec2 face_coords(vec3 local) {
    vec3 n = abs(cross(dFdx(local), dFdy(local)));
    if (n.x >= n.y && n.x >= n.z) return local.zy;
    if (n.y >= n.z) return local.xz;
    return local.xy;
}

vec3 asphalt(int row, vec3 world) {
    vec2 p = world.xz;
    float scale = u_material_look[row].y;
#if WORLD_DETAIL > 1
    vec3 colour = u_material_color[row] * (0.82 + 0.36 * layered_noise(p * 3.0 / scale));
#else
    vec3 colour = u_material_color[row] * (0.85 + 0.3 * value_noise(p * 3.0 / scale));
#endif
    float dirt = smoothstep(0.45, 0.8, value_noise(p * 0.12 / scale + 3.0));
    colour = mix(colour, u_material_detail[row], dirt * 0.75);
    float cracks = crack(p * 0.5 / scale, 0.018) * (1.0 - dirt * 0.6);
    return colour * (1.0 - 0.5 * cracks);
}

vec3 concrete(int row, vec3 local, vec3 world) {
    float scale = u_material_look[row].y;
    vec2 f = face_coords(local);
    vec3 colour = u_material_color[row] * (0.85 + 0.3 * layered_noise(f * 2.0 / scale + world.xz * 0.05));
    vec2 seam = abs(fract(f / scale + 0.5) - 0.5) * scale;
    float joint = 1.0 - smoothstep(0.01, 0.035, min(seam.x, seam.y));
    float splash = 1.0 - smoothstep(0.0, 0.9, world.y);
    colour = mix(colour, u_material_detail[row], splash * 0.6);
    return colour * (1.0 - 0.45 * joint) * (1.0 - 0.35 * crack(f * 1.5 / scale + 9.0, 0.015));
}

vec3 planks(int row, vec3 local) {
    float width = u_material_look[row].y;
    vec2 f = face_coords(local);
    float plank = floor(f.y / width);
    float across = fract(f.y / width);
    float seam = 1.0 - smoothstep(0.03, 0.09, min(across, 1.0 - across));
    float grain = value_noise(vec2(f.x * 1.5, f.y * 22.0 + plank * 7.0));
    vec3 colour = mix(u_material_color[row], u_material_detail[row], 0.25 * hash12(vec2(plank, 3.0)) + 0.35 * grain);
    return colour * (1.0 - 0.6 * seam);
}

vec3 hazard_stripes(int row, vec3 local) {
    float scale = u_material_look[row].y;
    float around = atan(local.x, local.z) * 0.45;
    vec3 colour = u_material_color[row] * (0.9 + 0.2 * value_noise(vec2(around * 8.0, local.y * 3.0)));
    float band = 1.0 - smoothstep(0.13, 0.15, abs(local.y - 0.12));
    float stripe = step(0.5, fract((around + local.y) / scale));
    colour = mix(colour, mix(vec3(0.05), u_material_detail[row], stripe), band);
    float ribs = 1.0 - smoothstep(0.015, 0.035, min(abs(local.y - 0.38), abs(local.y + 0.3)));
    return colour * (1.0 - 0.4 * ribs);
}

vec3 painted_metal(int row, vec3 local, vec3 world) {
    float scale = u_material_look[row].y;
    float streaks = value_noise(vec2(atan(local.x, local.z) * 3.0 + world.x, world.y * 6.0 / scale));
    float rust = smoothstep(0.6, 0.9, layered_noise(world.xz * 2.0 + world.y * 1.3));
    return mix(u_material_color[row] * (0.8 + 0.35 * streaks), u_material_detail[row], rust * 0.7);
}

// A pit in the ground under a grate: black in the middle, its rim worn.
vec3 opening(int row, vec3 local) {
    float scale = u_material_look[row].y;
    float r = length(local.xz) / scale;
    float rim = smoothstep(0.78, 0.92, r);
    float bars = step(0.72, fract(local.x * 4.0 / scale)) * (1.0 - rim);
    vec3 colour = mix(u_material_color[row] * (0.4 + 0.6 * r * r), u_material_detail[row], rim);
    return mix(colour, u_material_detail[row] * 0.6, bars);
}

vec3 burnt(int row, vec3 local, vec3 world) {
    float scale = u_material_look[row].y;
    float charred = layered_noise(face_coords(local) * 6.0 / scale + world.xz);
    return mix(u_material_color[row], u_material_detail[row], smoothstep(0.55, 0.85, charred));
}

vec3 cloth(int row, vec3 local) {
    float scale = u_material_look[row].y;
    vec2 f = face_coords(local);
    float weave = 0.92 + 0.08 * step(0.5, fract(f.x * 40.0)) * step(0.5, fract(f.y * 40.0));
    float folds = 0.85 + 0.15 * sin(f.x * 6.2832 / scale);
    return mix(u_material_color[row], u_material_detail[row], step(0.6, fract(f.y / scale))) * weave * folds;
}

// A pickup's sign on its faces: a cross, or a coin's ring and bar.
vec3 cross_badge(int row, vec3 local) {
    vec2 f = abs(face_coords(local)) / u_material_look[row].y;
    float sign = step(min(f.x, f.y), 0.09) * step(max(f.x, f.y), 0.32);
    return mix(u_material_color[row], u_material_detail[row], sign);
}

vec3 coin_badge(int row, vec3 local) {
    vec2 f = face_coords(local) / u_material_look[row].y;
    float r = length(f);
    float sign = max(step(abs(r - 0.24), 0.05), step(abs(f.x), 0.035) * step(abs(f.y), 0.3));
    return mix(u_material_color[row], u_material_detail[row], sign);
}

// Green sludge with brighter bubbles.
vec3 toxic(int row, vec3 world) {
    float scale = u_material_look[row].y;
    float sludge = layered_noise(world.xz * 2.5 / scale);
    float bubbles = smoothstep(0.72, 0.8, value_noise(world.xz * 9.0 / scale));
    return mix(u_material_color[row], u_material_detail[row], max(sludge * 0.6, bubbles));
}

// A pool fills the largest circle its box's flat face (across its local x
// and y) holds: whole in the middle, fading to nothing by the rim, so that no
// square outline shows; the rim has a few lobes, turned as the pool is.
float pool_fade(vec3 across) {
    float r = length(across.xy) * 2.0;
    float angle = atan(across.y, across.x);
    float lobes = 0.05 * sin(angle * 5.0) + 0.03 * sin(angle * 9.0 + 1.3);
    return 1.0 - smoothstep(0.25, 0.9, r + lobes);
}

// A program made for one pattern knows it when compiled (WORLD_PATTERN), so
// the others fall away: a software rasteriser runs both sides of a branch
// whatever the pixel, and every pattern on every pixel costs the most.
vec3 material_albedo(int row, vec3 base, vec3 local, vec3 world) {
#ifdef WORLD_PATTERN
    const int pattern = WORLD_PATTERN;
#else
    int pattern = int(u_material_look[row].x + 0.5);
#endif
    if (pattern == 1) return asphalt(row, world);
    if (pattern == 2) return concrete(row, local, world);
    if (pattern == 3) return planks(row, local);
    if (pattern == 4) return hazard_stripes(row, local);
    if (pattern == 5) return painted_metal(row, local, world);
    if (pattern == 6) return opening(row, local);
    if (pattern == 7) return burnt(row, local, world);
    if (pattern == 8) return cloth(row, local);
    if (pattern == 9) return cross_badge(row, local);
    if (pattern == 10) return coin_badge(row, local);
    if (pattern == 11) return toxic(row, world);
    return row == 0 ? base : u_material_color[row];
}

// What share of the shape's colour covers what lies behind it, beside its own alpha.
float material_opacity(int row, vec3 across) {
#ifdef WORLD_PATTERN
    const int pattern = WORLD_PATTERN;
#else
    int pattern = int(u_material_look[row].x + 0.5);
#endif
    return pattern == 11 ? pool_fade(across) : 1.0;
}
)";

}  // namespace zw::render
