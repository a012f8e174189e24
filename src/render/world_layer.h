#pragma once
// Things another program draws into the 3D view (skinned figures): they cast
// their shadow into the sun's map and are drawn lit, after the opaque shapes
// and before the see-through ones and the particles. A layer links
// world_fragment_shader_source behind its own vertex shader and lets
// `lighting.apply` set the light on it.
#include "render/mat4.h"
#include "render/shadow_map.h"
#include "render/world_lighting.h"

namespace zw {
class World;
}

namespace zw::render {

class WorldLayer : public ShadowCaster {
public:
    // Depth test and writes on, back faces culled (clockwise fronts), no blending.
    virtual void draw_lit(const World& world, const Mat4& view_projection, const WorldLighting& lighting) = 0;
};

}  // namespace zw::render
