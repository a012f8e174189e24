/*
 * Turns a mesh at rest into an orthographic camera in two steps. rest_box gathers a box from the
 * kept vertices, and frame_picture then works from that box alone, so what the box leaves out has
 * no say in the framing. The shares returned with the camera say how much of the square the box
 * covers.
 */
#include "render/picture/picture_framing.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/math/quaternion.h"

namespace zw::render {
namespace {

std::array<Vector3, 8> corners(const RestBox& box) {
    std::array<Vector3, 8> out;
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = Vector3{(i & 1u) != 0 ? box.high.x : box.low.x, (i & 2u) != 0 ? box.high.y : box.low.y,
                         (i & 4u) != 0 ? box.high.z : box.low.z};
    }
    return out;
}

// A negative group has no bit to test, so its vertices stay in.
bool left_out_of(const FigureVertex& vertex, std::uint32_t left_out) {
    const int group = static_cast<int>(vertex.group);
    return group >= 0 && ((left_out >> group) & 1u) != 0;
}

}  // namespace

RestBox rest_box(const FigureMeshData& mesh, std::uint32_t left_out, float cut_below) {
    RestBox box;
    for (const FigureVertex& vertex : mesh.vertices) {
        if (left_out_of(vertex, left_out)) continue;
        const Vector3 p = vertex.position;
        if (box.empty) {
            box.low = box.high = p;
            box.empty = false;
            continue;
        }
        box.low = Vector3{std::min(box.low.x, p.x), std::min(box.low.y, p.y), std::min(box.low.z, p.z)};
        box.high = Vector3{std::max(box.high.x, p.x), std::max(box.high.y, p.y), std::max(box.high.z, p.z)};
    }
    // Raised only after the loop, so vertices below the cut still widen x and z: heights 0 to 2
    // cut by 0.5 start at 1.
    box.low.y += (box.high.y - box.low.y) * std::clamp(cut_below, 0.0f, 1.0f);
    return box;
}

PictureCamera frame_picture(const RestBox& box, Vector3 seen_from, float margin) {
    const Vector3 centre = (box.low + box.high) * 0.5f;
    // Seen from two diagonals away, the box spans depths of 1.5 to 2.5 diagonals, inside the
    // planes at 0.5 and 3.5. The least reach keeps those planes apart for a single point.
    const float reach = std::max(Vector3::distance(box.low, box.high), 0.01f);
    const Vector3 from = seen_from.normalized();
    const Quaternion turn = Quaternion::look_rotation(from * -1.0f);
    // The box's corners across the view, to centre the figure on its own outline.
    float left = 0.0f, right = 0.0f, bottom = 0.0f, top = 0.0f;
    for (const Vector3& corner : corners(box)) {
        const Vector3 offset = corner - centre;
        const float across = Vector3::dot(offset, turn.right());
        const float up = Vector3::dot(offset, turn.up());
        left = std::min(left, across);
        right = std::max(right, across);
        bottom = std::min(bottom, up);
        top = std::max(top, up);
    }
    const Vector3 aim = centre + turn.right() * ((left + right) * 0.5f) + turn.up() * ((bottom + top) * 0.5f);
    // The longer side sets the scale: a box 2 wide and 1 high with margin 0.08 gives 1 / 0.92 =
    // 1.087, hence shares of 0.92 and 0.46.
    const float half = std::max(right - left, top - bottom) * 0.5f / std::max(1.0f - margin, 0.05f);
    PictureCamera camera;
    camera.eye = aim + from * (2.0f * reach);
    camera.view_projection = orthographic(half, half, 0.5f * reach, 3.5f * reach) * view_from(camera.eye, turn);
    camera.width_share = (right - left) / (2.0f * half);
    camera.height_share = (top - bottom) / (2.0f * half);
    return camera;
}

}  // namespace zw::render
