/*
 * Turns the sky, sun and short lights of a frame into the uniforms that the world's fragment
 * shaders read. scene_light_of gathers the sky and sun from the world, WorldPainter hands the
 * result to set_scene together with the eye, and apply writes it all to one program. The glUniform
 * calls act on the program in use, so that program must be made current before apply. The scene
 * and the point lights are kept by value, but the shadow map and material table are borrowed
 * pointers that must still be alive when apply runs.
 */
#include "render/world_lighting.h"

#include <algorithm>
#include <string>

#include "engine/scene/world.h"
#include "engine/visibility/light.h"
#include "engine/visibility/skybox.h"
#include "render/material_table.h"
#include "render/shadow_map.h"
#include "render/world_lighting_glsl.h"

namespace zw::render {
namespace {

// A scene without a sky of its own (a test's bare world) is lit as a clear noon.
const SkyMaterial plain_sky{"plain", Color{0.40f, 0.55f, 0.75f, 1.0f}, Color{0.46f, 0.58f, 0.70f, 1.0f}};
const Color plain_sun{1.0f, 0.96f, 0.88f, 1.0f};
// Unit length matters because the shader takes its dot product with the normal as it stands: the
// raw vector is about 1.15 long and would brighten the sun by 15%.
const Vector3 plain_towards_sun = Vector3{0.45f, 1.0f, -0.35f}.normalized();
// How much of the sky's colours comes back as ambient light from above and below.
constexpr float sky_share = 0.55f;
constexpr float ground_share = 0.28f;
// The shader squares the share of this distance and mixes in at most 0.6 of the fog: 0.15 of it at
// 45 metres, 0.6 from 90 metres on.
constexpr float fog_distance = 90.0f;

// Alpha is set to 1 rather than scaled, and the channels are not clamped, so a strength above 1
// can push them past 1.
Color scaled(Color c, float by) { return Color{c.r * by, c.g * by, c.b * by, 1.0f}; }

Color mixed(Color a, Color b, float t) {
    return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f};
}

// The first light that is switched on wins, in the order the world returns them; null tells the
// caller to fall back on the plain sun.
const Light* sun_of(const World& world) {
    for (const Light* light : world.find_objects_of_type<Light>()) {
        if (light->is_active_and_enabled()) return light;
    }
    return nullptr;
}

// An unweighted sum used to rank the lights; neither reach nor distance from the eye counts.
float brightness(const PointLight& light) { return light.color.r + light.color.g + light.color.b; }

void set_color(const ShaderProgram& program, const char* name, Color c) {
    glUniform3f(program.uniform(name), c.r, c.g, c.b);
}

}  // namespace

SceneLight scene_light_of(const World& world) {
    const Skybox* skybox = world.find_object_of_type<Skybox>();
    // A switched-off skybox counts as none. Sky and sun fall back separately, so a scene with its
    // own sky may still get the plain sun.
    const SkyMaterial& sky = skybox != nullptr && skybox->is_active_and_enabled() ? skybox->material : plain_sky;
    SceneLight scene;
    scene.fog = sky.horizon;
    // With the plain sky, red is halfway between 0.40 and 0.46, so 0.43, and the share of 0.55
    // leaves about 0.24.
    scene.sky = scaled(mixed(sky.top, sky.horizon, 0.5f), sky_share);
    scene.ground = scaled(sky.horizon, ground_share);
    if (const Light* light = sun_of(world)) {
        scene.sun = scaled(light->color, light->intensity);
        // The light shines along its forward, while the shader wants the way back to the sun;
        // without the minus, the faces turned away would be lit.
        scene.towards_sun = -light->transform().forward();
    } else {
        scene.sun = plain_sun;
        scene.towards_sun = plain_towards_sun;
    }
    return scene;
}

// Must come before the shadow is cast, since WorldPainter aims the shadow map by
// scene().towards_sun.
void WorldLighting::set_scene(const SceneLight& scene, Vector3 eye) {
    scene_ = scene;
    eye_ = eye;
}

void WorldLighting::set_point_lights(std::vector<PointLight> lights) {
    // Brightest first, so that the cut below drops the dimmest: of six lights, the last two go.
    // The list is this method's own copy, so the caller's order stays as it was.
    std::sort(lights.begin(), lights.end(),
              [](const PointLight& a, const PointLight& b) { return brightness(a) > brightness(b); });
    if (lights.size() > most_point_lights) lights.resize(most_point_lights);
    points_ = std::move(lights);
}

void WorldLighting::apply(const ShaderProgram& program) const {
    glUniform3f(program.uniform("u_eye"), eye_.x, eye_.y, eye_.z);
    const Vector3 sun = scene_.towards_sun;
    glUniform3f(program.uniform("u_sun_direction"), sun.x, sun.y, sun.z);
    set_color(program, "u_sun_color", scene_.sun);
    set_color(program, "u_sky_color", scene_.sky);
    set_color(program, "u_ground_color", scene_.ground);
    set_color(program, "u_fog_color", scene_.fog);
    glUniform1f(program.uniform("u_fog_distance"), fog_distance);
    // The shader loops up to this count, so entries left over from a frame with more lights are
    // not read.
    glUniform1i(program.uniform("u_point_count"), static_cast<GLint>(points_.size()));
    for (std::size_t i = 0; i < points_.size(); ++i) {
        const std::string at = "[" + std::to_string(i) + "]";
        const PointLight& light = points_[i];
        // The reach travels in w; the light falls off as the square of 1 - distance / reach, so a
        // quarter is left at half the reach.
        glUniform4f(program.uniform(("u_point_place" + at).c_str()), light.position.x, light.position.y,
                    light.position.z, light.reach);
        set_color(program, ("u_point_color" + at).c_str(), light.color);
    }
    apply_materials(program);
    // Materials are set before this return because they are needed with or without a shadow. At
    // low detail the painter has no shadow map, and the shader is compiled without these uniforms.
    if (shadow_ == nullptr) return;
    // The sampler uniform takes the unit's number, not the texture's name, so the binding and the
    // uniform must use the same unit.
    shadow_->bind_texture(shadow_unit);
    glUniform1i(program.uniform("u_shadow_map"), shadow_unit);
    glUniformMatrix4fv(program.uniform("u_shadow_matrix"), 1, GL_FALSE, shadow_->lookup_matrix().data());
    glUniform1f(program.uniform("u_shadow_texel"), 1.0f / static_cast<float>(shadow_->size()));
}

// Row 0 is every shape's own colour, so it glows with nothing.
void WorldLighting::apply_materials(const ShaderProgram& program) const {
    // The fragment shader adds the glow of whatever row it is handed, row 0 included. The look of
    // row 0 is not set here: it keeps the zero that linking gives a uniform, which reads as
    // pattern 0.
    glUniform3f(program.uniform("u_material_glow[0]"), 0.0f, 0.0f, 0.0f);
    if (materials_ == nullptr) return;
    const std::vector<Material>& rows = materials_->materials();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Shifted by one to leave row 0 free: the table's first material lands in [1]. The
        // shader's arrays hold 24 rows, row 0 among them.
        const std::string at = "[" + std::to_string(i + 1) + "]";
        const Material& material = rows[i];
        // The pattern's number is sent as a float, and the shader adds 0.5 before cutting it back
        // to an int.
        glUniform4f(program.uniform(("u_material_look" + at).c_str()), static_cast<float>(material.pattern),
                    material.scale, 0.0f, 0.0f);
        set_color(program, ("u_material_color" + at).c_str(), material.color);
        set_color(program, ("u_material_detail" + at).c_str(), material.detail);
        set_color(program, ("u_material_glow" + at).c_str(), material.glow);
    }
}

}  // namespace zw::render
