#pragma once
// The sun's shadow map: a depth picture of everything that stands, seen
// along the sun's rays from above a square of the arena around where the
// camera looks. Its size is the graphics level's choice.
//
// Anything drawn by a program of its own (skinned figures) casts its shadow
// by drawing its depth while the map is bound: see ShadowCaster.
#include "engine/math/vector3.h"
#include "render/gl.h"
#include "render/mat4.h"

namespace zw {
class World;
}

namespace zw::render {

// Something another program draws into the shadow map.
class ShadowCaster {
public:
    virtual ~ShadowCaster() = default;
    // Called with the map's framebuffer bound, depth test and writes on, and
    // colour writes off: draw depth only, with `sun_view_projection` in place
    // of the camera's view-projection.
    virtual void cast_shadow(const World& world, const Mat4& sun_view_projection) = 0;
};

class ShadowMap {
public:
    explicit ShadowMap(int size);
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;
    ~ShadowMap();

    int size() const { return size_; }
    // Covers `half_extent` metres each side of `focus`, seen from `towards_sun`.
    void aim(Vector3 focus, Vector3 towards_sun, float half_extent);
    const Mat4& sun_view_projection() const { return sun_view_projection_; }
    // World position to the map's [0, 1] cube, for the lit programs' lookup.
    Mat4 lookup_matrix() const;

    // Binds the map and clears it; `finish` restores the window's framebuffer.
    void begin() const;
    void finish(int window_width, int window_height) const;
    void bind_texture(int unit) const;

private:
    int size_;
    GLuint texture_ = 0;
    GLuint framebuffer_ = 0;
    Mat4 sun_view_projection_;
};

}  // namespace zw::render
