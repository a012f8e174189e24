#pragma once
// Where the camera of a picture stands: square on to the figure from the
// side the picture asks for, with the figure's box filling the square but
// for a margin, so that a pistol and a soldier both fill their cards.
#include <cstdint>

#include "engine/math/vector3.h"
#include "render/figure/figure_mesh.h"
#include "render/mat4.h"

namespace zw::render {

struct RestBox {
    Vector3 low;
    Vector3 high;
    bool empty = true;
};

// The box of the figure at rest, without the groups whose bits `left_out`
// holds, and without the share `cut_below` of its height from the bottom.
RestBox rest_box(const FigureMeshData& mesh, std::uint32_t left_out, float cut_below = 0.0f);

struct PictureCamera {
    Mat4 view_projection;
    Vector3 eye;
    // Of the square, the shares the figure's box spans across and up.
    float width_share = 1.0f;
    float height_share = 1.0f;
};

// `margin`: the share of the square's half left free round the figure.
PictureCamera frame_picture(const RestBox& box, Vector3 seen_from, float margin);

}  // namespace zw::render
