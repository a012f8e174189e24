// Every screen a player meets, at the window sizes a player uses: the
// widgets that show words lie inside the window and none lies over another
// of its layer (a widget's own caption or price inside it aside). A panel's
// backing starts a layer of its canvas: what it covers lies under it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>

#include "app/game_session.h"
#include "app/screenshot_stage.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "player/player_move.h"
#include "render/widget_painter.h"
#include "render/widget_placement.h"
#include "scenes/game_assets.h"
#include "waves/zombie_pool_test.h"

namespace zw::app {
namespace {

struct WindowSize {
    int width;
    int height;
};

// The comparisons are strict, so rectangles that only share an edge do not overlap: with one from
// 0 to 100 and the next starting at 100, 100 < 100 is false.
bool overlap(const ScreenRect& a, const ScreenRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool inside(const ScreenRect& r, const ScreenRect& area) {
    // Forgives float rounding for widgets placed flush with the window's edge.
    constexpr float slack = 0.01f;
    return r.x >= area.x - slack && r.y >= area.y - slack && r.x + r.width <= area.x + area.width + slack &&
           r.y + r.height <= area.y + area.height + slack;
}

// Climbs from the object's parent to the root, so any ancestor counts, however far up, but an
// object is not above itself.
bool above(const GameObject& maybe_parent, const GameObject& object) {
    for (const Transform* at = object.transform().parent(); at != nullptr; at = at->parent()) {
        if (&at->game_object() == &maybe_parent) return true;
    }
    return false;
}

// In a round, the moments the HUD says most at once: a wave's banner, a
// combo with its pay, and the weapon locked.
void show_everything_a_round_can(GameSession& session) {
    PlayerMove* player = session.world().find_object_of_type<PlayerMove>();
    if (player == nullptr) return;
    player->SetExp(5.0f);
    player->SetExp(5.0f);
    player->peregrev = true;
    ++ZombiePoolTest::wave_count;
    // One frame lets the world act on these changes before the widgets are placed.
    session.world().run_frame(1.0f / 60.0f);
}

class LayoutAtWindowSizes : public ::testing::TestWithParam<std::tuple<std::string, WindowSize>> {};

TEST_P(LayoutAtWindowSizes, WordsLieInTheWindowAndOverNoOtherWords) {
    const auto& [stage_name, size] = GetParam();
    const GameAssetsLoad load = load_game_assets(default_content_folder());
    ASSERT_TRUE(load.assets) << load.problem;
    GameSession session(load.assets, SessionSetup{});
    session.world().run_seconds(1.0f);
    std::string problem;
    // The stage is dereferenced at once, so every name in the list at the end must be one that
    // screenshot_stage_named knows.
    ASSERT_TRUE(reach_stage(session, *screenshot_stage_named(stage_name), problem)) << problem;
    session.world().run_seconds(1.5f);
    if (session.in_game()) show_everything_a_round_can(session);
    const ScreenRect window = render::canvas_for_window(size.width, size.height);
    const std::vector<render::PlacedWidget> placed = render::place_widgets(session.world(), window);
    std::vector<const render::PlacedWidget*> worded;
    std::vector<int> layer;
    int backings = 0;
    for (const render::PlacedWidget& widget : placed) {
        // Each backing opens a new layer for the widgets after it, so the order of the placed list
        // matters. For a button, a backing, then a label, the button gets layer 0 and the label 1,
        // and the two may overlap.
        if (widget.backing) ++backings;
        if (widget.backing || render::shown_words(*widget.object).empty()) continue;
        // Points into the placed list, which must stay unchanged while these pointers are in use.
        worded.push_back(&widget);
        layer.push_back(backings);
    }
    // With no worded widgets the loops below would check nothing and pass.
    ASSERT_FALSE(worded.empty());
    for (std::size_t i = 0; i < worded.size(); ++i) {
        const GameObject& one = *worded[i]->object;
        EXPECT_TRUE(inside(worded[i]->rect, window)) << one.name() << " leaves the window";
        for (std::size_t j = i + 1; j < worded.size(); ++j) {
            const GameObject& other = *worded[j]->object;
            const bool same_layer = worded[i]->sort_order == worded[j]->sort_order && layer[i] == layer[j];
            // Only pairs with equal sort order and equal layer are compared, and a widget may lie
            // over its own ancestor, as a caption does on its button.
            if (!same_layer || above(one, other) || above(other, one)) continue;
            EXPECT_FALSE(overlap(worded[i]->rect, worded[j]->rect)) << one.name() << " lies over " << other.name();
        }
    }
}

// GoogleTest allows only letters, digits and underscores in these names, so dashes are replaced:
// gift-money at 800 by 600 becomes gift_money_800x600.
std::string case_name(const ::testing::TestParamInfo<std::tuple<std::string, WindowSize>>& info) {
    std::string stage = std::get<0>(info.param);
    for (char& c : stage) {
        if (c == '-') c = '_';
    }
    const WindowSize size = std::get<1>(info.param);
    return stage + "_" + std::to_string(size.width) + "x" + std::to_string(size.height);
}

// Combine pairs each of the 14 stages with each of the 3 sizes, 42 tests in all, and each starts a
// session of its own.
INSTANTIATE_TEST_SUITE_P(
    Screens, LayoutAtWindowSizes,
    ::testing::Combine(::testing::Values("menu", "gift", "gift-money", "gift-weapon", "shop-weapons", "shop-skins",
                                         "shop-short", "settings", "wave1", "wave4", "perks", "lose", "end", "pause"),
                       ::testing::Values(WindowSize{800, 600}, WindowSize{1280, 720}, WindowSize{1920, 1080})),
    case_name);

}  // namespace
}  // namespace zw::app
