// The game's pictures come from its figures: every picture the menu and the
// gift box name has a model, a broken pictures file is refused with its
// pointer, and a picture's camera keeps the whole figure in its square.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "render/figure/figure_library.h"
#include "render/figure/figure_mesh.h"
#include "render/picture/picture_framing.h"
#include "render/picture/picture_models.h"
#include "scenes/animation_methods.h"
#include "scenes/game_assets.h"

namespace zw::render {
namespace {

// The figure library is loaded once and shared by the tests of a suite, which just read it. A
// failed load leaves it null, so each test asserts that it is there before using it.
class ShippedPictures : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The animation methods are registered before the figures are loaded; keep the two calls
        // in this order.
        register_game_animation_methods();
        library = load_figure_library(ZW_CONTENT_DIR).library;
    }
    static void TearDownTestSuite() { library.reset(); }
    static std::shared_ptr<const FigureLibrary> library;
};
std::shared_ptr<const FigureLibrary> ShippedPictures::library;

TEST_F(ShippedPictures, EveryPictureOfTheShopAndTheGiftHasAModel) {
    ASSERT_NE(library, nullptr);
    const PictureModelsLoad pictures = load_picture_models(ZW_CONTENT_DIR, *library);
    ASSERT_TRUE(pictures.models) << pictures.problem;
    const GameAssetsLoad assets = load_game_assets(ZW_CONTENT_DIR);
    ASSERT_TRUE(assets.assets) << assets.problem;
    const MenuContent& menu = assets.assets->menu;
    // Gathers the names from the menu content itself, so a weapon or skin added there is checked
    // without a change here. A skin keeps its picture in its lot, a weapon is a lot already.
    std::vector<std::string> named{menu.closed_box_picture, menu.open_box_picture};
    for (const MenuLot& weapon : menu.weapons) named.push_back(weapon.picture);
    for (const MenuSkin& skin : menu.skins) named.push_back(skin.lot.picture);
    for (const std::string& name : named) {
        const bool found = std::any_of(pictures.models->begin(), pictures.models->end(),
                                       [&name](const PictureModel& model) { return model.name == name; });
        // An expectation and not an assertion, so one run lists all the names that lack a model.
        EXPECT_TRUE(found) << name << " has no model in pictures.json";
    }
}

struct RefusedPictures {
    const char* text;
    // The whole message, compared for equality, unlike a check for a part of it: a change in
    // wording has to be made here too.
    const char* problem;
};

// Takes the parameter through WithParamInterface because the fixture already derives from Test,
// and TestWithParam would bring in a second one. GoogleTest runs the suite's set-up for this class
// as well, so the library is loaded anew for it.
class RefusedPicturesFile : public ShippedPictures, public ::testing::WithParamInterface<RefusedPictures> {};

TEST_P(RefusedPicturesFile, IsReportedWithItsPointer) {
    ASSERT_NE(library, nullptr);
    const PictureModelsLoad load = read_picture_models(GetParam().text, "pictures.json", *library);
    EXPECT_FALSE(load.models);
    EXPECT_EQ(load.problem, GetParam().problem);
}

// Pistol and Scout are looks the library has, so those cases get past the mesh and fail on the
// field they are about. The direction [0, 0, 0] has each number within -1 to 1 and is refused as a
// whole, while [2, 0, 0] is refused at its first number.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedPicturesFile,
    ::testing::Values(
        RefusedPictures{R"({"pictures": {"weapon_pistol": {"mesh": "Water pistol"}}})",
                        "pictures.json: /pictures/weapon_pistol/mesh: no figure has a look \"Water pistol\""},
        RefusedPictures{R"({"pictures": {"weapon_pistol": {"mesh": "Pistol", "seen_from": [0, 0, 0]}}})",
                        "pictures.json: /pictures/weapon_pistol/seen_from: must point somewhere, not be [0, 0, 0]"},
        RefusedPictures{R"({"pictures": {"weapon_pistol": {"mesh": "Pistol", "seen_from": [2, 0, 0]}}})",
                        "pictures.json: /pictures/weapon_pistol/seen_from/0: must be from -1 to 1, found 2"},
        RefusedPictures{R"({"pictures": {"skin_scout": {"mesh": "Scout", "cut_below": 1}}})",
                        "pictures.json: /pictures/skin_scout/cut_below: must be from 0 to 0.9, found 1"},
        RefusedPictures{R"({"pictures": {"weapon_pistol": {}}})",
                        "pictures.json: /pictures/weapon_pistol/mesh: required field is missing"},
        RefusedPictures{R"({"pictures": [1]})",
                        "pictures.json: /pictures: expected an object of pictures by name, found an array"}));

// Every corner of the figure's box lies in the picture, and the box's
// longer side across the view fills it but for the margin; a cut leaves
// the box's top where it was.
TEST_F(ShippedPictures, TheCameraKeepsTheWholeFigureInItsSquare) {
    ASSERT_NE(library, nullptr);
    constexpr float margin = 0.1f;
    for (const char* mesh : {"Pistol", "Minigun", "Survivor", "Gift closed"}) {
        const FigureAndLook look = library->look_for(mesh);
        ASSERT_NE(look.figure, nullptr) << mesh;
        const RestBox box = rest_box(build_figure_mesh(*look.figure), 0);
        ASSERT_FALSE(box.empty);
        // A cut of 0.5 drops the lower half of the height. A box from y 0 to 1.8 would then run
        // from 0.9 to 1.8.
        const RestBox cut = rest_box(build_figure_mesh(*look.figure), 0, 0.5f);
        EXPECT_FLOAT_EQ(cut.high.y, box.high.y) << mesh;
        EXPECT_FLOAT_EQ(cut.low.y, (box.low.y + box.high.y) / 2.0f) << mesh;
        for (const Vector3 from : {Vector3{1, 0.3f, -0.3f}, Vector3{0.6f, 0.35f, 1}}) {
            const PictureCamera camera = frame_picture(box, from, margin);
            float widest = 0.0f;
            // The three low bits of i choose low or high for x, y and z, which gives the eight
            // corners. For i = 5, binary 101, that is high x, low y and high z.
            for (int i = 0; i < 8; ++i) {
                const Vector3 corner{(i & 1) ? box.high.x : box.low.x, (i & 2) ? box.high.y : box.low.y,
                                     (i & 4) ? box.high.z : box.low.z};
                const Vector3 seen = camera.view_projection.transform_point(corner);
                // The picture runs from -1 to 1 in both directions, so a margin of 0.1 leaves 0.9
                // for the figure. The small addition allows for rounding.
                EXPECT_LE(std::max(std::abs(seen.x), std::abs(seen.y)), 1.0f - margin + 1e-4f) << mesh;
                EXPECT_LT(std::abs(seen.z), 1.0f) << mesh << " lies outside the depth range";
                widest = std::max({widest, std::abs(seen.x), std::abs(seen.y)});
            }
            // The upper limit alone would also pass for a tiny figure in the middle. The farthest
            // corner has to reach 0.9 as well, which fixes the size from both sides.
            EXPECT_NEAR(widest, 1.0f - margin, 1e-3f) << mesh;
            // The larger of the two shares the camera reports must agree with what the corners
            // showed.
            EXPECT_NEAR(std::max(camera.width_share, camera.height_share), 1.0f - margin, 1e-3f) << mesh;
        }
    }
}

}  // namespace
}  // namespace zw::render
