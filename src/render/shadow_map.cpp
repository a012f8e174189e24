/*
 * Keeps a depth texture with its framebuffer, and the matrix that looks down on the arena from the
 * sun. In a frame, aim() comes first, since both the casters' matrix and lookup_matrix() derive
 * from what it stores. Depth is drawn between begin() and finish(), and bind_texture() then offers
 * the result to the lit programs.
 */
#include "render/shadow_map.h"

#include <cmath>

#include "engine/math/quaternion.h"

namespace zw::render {
namespace {

// Far enough above the square for the tallest thing in the arena to stand inside the map's depth.
constexpr float sun_height = 60.0f;
// Twice the sun's height, so the focus sits at the middle depth, with 60 metres covered before and
// behind it.
constexpr float depth_range = 120.0f;

}  // namespace

ShadowMap::ShadowMap(int size) : size_(size) {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size_, size_, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Lookups compare instead of returning depth: a reference no farther than the stored depth
    // passes. Shaders must read it through a shadow sampler.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    // There is no colour attachment, so colour drawing and reading are turned off to keep the
    // framebuffer complete.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

ShadowMap::~ShadowMap() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &texture_);
}

// The square moves in whole texels across the sun's view, so that shadow
// edges stand still while the camera glides instead of crawling.
void ShadowMap::aim(Vector3 focus, Vector3 towards_sun, float half_extent) {
    // `towards_sun` must be of unit length, for this test and for the eye's distance below. A sun
    // almost overhead would run along the up vector and leave no sideways direction, so forward
    // takes its place.
    const Quaternion facing = Quaternion::look_rotation(-towards_sun, std::fabs(towards_sun.y) > 0.99f
                                                                          ? Vector3::forward()
                                                                          : Vector3::up());
    const Vector3 right = facing * Vector3::right();
    const Vector3 up = facing * Vector3::up();
    const float texel = 2.0f * half_extent / static_cast<float>(size_);
    const float across = Vector3::dot(focus, right), along = Vector3::dot(focus, up);
    // With a half extent of 32 and 2048 texels, a texel is 0.03125 metres, and 10.04 across snaps
    // down to 10.03125. Depth along the ray is left unsnapped.
    const Vector3 snapped = focus + right * (std::floor(across / texel) * texel - across) +
                            up * (std::floor(along / texel) * texel - along);
    const Mat4 view = view_from(snapped + towards_sun * sun_height, facing);
    sun_view_projection_ = orthographic(half_extent, half_extent, 0.0f, depth_range) * view;
}

Mat4 ShadowMap::lookup_matrix() const {
    Mat4 to_unit;
    for (int axis = 0; axis < 3; ++axis) {
        // Halves and shifts each axis, taking -1 to 0, 0 to 0.5 and 1 to 1. Depth is included, so
        // it can be compared with the stored values.
        to_unit.at(axis, axis) = 0.5f;
        to_unit.at(axis, 3) = 0.5f;
    }
    return to_unit * sun_view_projection_;
}

void ShadowMap::begin() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size_, size_);
    // Clears only if depth writes are on, which the caller must see to.
    glClear(GL_DEPTH_BUFFER_BIT);
}

void ShadowMap::finish(int window_width, int window_height) const {
    // Binds framebuffer 0, not whichever was bound before begin(), and the viewport comes from the
    // caller as none was saved.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, window_width, window_height);
}

void ShadowMap::bind_texture(int unit) const {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Back to unit 0, so that a later texture bind does not replace the map on its own unit.
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace zw::render
