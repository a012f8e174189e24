#pragma once
// Things another program draws into the 3D view (skinned figures): they cast
// their shadow into the sun's map and are drawn lit, after the opaque shapes
// and before the see-through ones and the particles. A layer links
// world_fragment_shader_source behind its own vertex shader and lets
// `lighting.apply` set the light on it.
#include <vector>

#include "engine/math/vector3.h"
#include "render/mat4.h"
#include "render/shadow_map.h"
#include "render/world_lighting.h"
#include "render/world_lighting_glsl.h"

namespace zw {
class Renderer;
class World;
}

namespace zw::render {

// What a layer sees of the frame before anything is drawn.
struct LayerClaims {
    std::vector<const Renderer*>& seen;     // in view, to be drawn as shapes
    const std::vector<const Renderer*>& worn;  // in view, not drawn as shapes, but wearing a mesh
    std::vector<const Renderer*>& casters;  // drawn as shapes into the sun's shadow map
    const std::vector<const Renderer*>& faded;  // to be drawn see-through
    Vector3 followed;                       // what the camera follows, or its eye
    Vector3 eye;                            // where the picture is seen from
};

class WorldLayer : public ShadowCaster {
public:
    // Takes out of the shapes (those in view and the shadow's casters) the
    // renderers the layer draws in their stead, before the shadow is cast.
    virtual void claim(const World& world, LayerClaims& claims) = 0;
    // The painter's detail, when the layer is added and whenever it changes.
    virtual void set_detail(ShadingDetail detail) = 0;
    // Depth test and writes on, back faces culled (clockwise fronts), no blending.
    virtual void draw_lit(const World& world, const Mat4& view_projection, const WorldLighting& lighting) = 0;
};

}  // namespace zw::render
