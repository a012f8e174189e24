#pragma once
// Which figure each of the game's pictures shows, read from
// content/pictures.json: a shop card's weapon or skin, the gift box shut or
// open, the weapon in hand. A picture names a look's mesh, so that it is
// drawn from the same figure the arena wears and follows it when the figure
// changes; and the side it is seen from.
//
//   {"pictures": {"weapon_pistol": {"mesh": "Pistol", "seen_from": [1, 0.3, -0.2]},
//                 "skin_scout": {"mesh": "Scout", "cut_below": 0.5}}}
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/vector3.h"
#include "render/figure/figure_library.h"

namespace zw::render {

struct PictureModel {
    std::string name;  // as an Image's sprite names it
    std::string mesh;  // a figure's look
    // The direction the camera looks from, towards the figure; it need not be of unit length.
    Vector3 seen_from{0.6f, 0.35f, 1.0f};
    // The share of the figure's height, from its feet, left below the picture
    // (0.5: from the waist up).
    float cut_below = 0.0f;
};

struct PictureModelsLoad {
    std::optional<std::vector<PictureModel>> models;
    std::string problem;  // "pictures.json: /pointer: what" when there are none
};

// Each mesh must be a look of a figure in `library`.
PictureModelsLoad read_picture_models(const std::string& text, const std::string& file, const FigureLibrary& library);
PictureModelsLoad load_picture_models(const std::filesystem::path& content_folder, const FigureLibrary& library);

}  // namespace zw::render
