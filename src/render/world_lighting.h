#pragma once
// The light a frame of the 3D view is drawn in, and the one place that hands
// it to a lit program (see world_lighting_glsl.h for what such a program
// reads). The sun and its colour come from the scene's sky: its switched-on
// light, shining along its transform's forward; the ambient light from the
// sky's colours above and below.
#include <vector>

#include "engine/math/vector3.h"
#include "engine/ui/color.h"
#include "render/mat4.h"
#include "render/shader_program.h"

namespace zw {
class World;
}

namespace zw::render {

class MaterialTable;
class ShadowMap;

struct SceneLight {
    Vector3 towards_sun;
    Color sun;     // colour times strength
    Color sky;     // ambient light from above
    Color ground;  // ambient light from below
    Color fog;     // the horizon, which far things fade to
};

SceneLight scene_light_of(const World& world);

// A short light of a moment: a muzzle flash, a blast, a burning barrel.
struct PointLight {
    Vector3 position;
    float reach = 1.0f;  // metres to where it no longer lights
    Color color;         // colour times strength
};

inline constexpr std::size_t most_point_lights = 4;  // as many as the shader reads

class WorldLighting {
public:
    void set_scene(const SceneLight& scene, Vector3 eye);
    // Keeps the brightest `most_point_lights` of them.
    void set_point_lights(std::vector<PointLight> lights);
    const std::vector<PointLight>& point_lights() const { return points_; }
    // Nothing: the sun lights everything it faces.
    void set_shadow(const ShadowMap* shadow) { shadow_ = shadow; }
    const SceneLight& scene() const { return scene_; }
    // The table the materials' rows are read from; none: every row is plain.
    void set_materials(const MaterialTable* materials) { materials_ = materials; }

    // Sets every lighting uniform on `program`, which is in use; the shadow
    // map goes on texture unit `shadow_unit`.
    void apply(const ShaderProgram& program) const;

    static constexpr int shadow_unit = 3;

private:
    SceneLight scene_{};
    Vector3 eye_;
    std::vector<PointLight> points_;
    const ShadowMap* shadow_ = nullptr;
    const MaterialTable* materials_ = nullptr;

    void apply_materials(const ShaderProgram& program) const;
};

}  // namespace zw::render
