// The menu's panels as a player meets them: each one opened through the
// menu's own calls, every widget it shows laid out by the scene, and no two
// of one canvas on top of each other.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/game_session.h"
#include "menu/gift_box.h"
#include "menu/menu_script.h"
#include "menu/shop_script.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/visibility/visibility_system.h"
#include "render/widget_placement.h"
#include "scenes/game_assets.h"
#include "scenes/game_content.h"

namespace zw::app {
namespace {

// The comparisons are strict, so widgets that share an edge do not overlap. A rectangle from x 0
// with width 100 and another starting at x 100 pass, since 100 < 100 is false; one starting at 99
// would overlap if their heights meet too.
bool overlap(const ScreenRect& a, const ScreenRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// A caption fills the widget it names, and a card's picture lies on its
// card, so each is judged with that widget.
bool is_caption(const GameObject& object) {
    const Transform* parent = object.transform().parent();
    const bool words_or_picture = object.get_component<Text>() != nullptr || object.get_component<Image>() != nullptr;
    // The parent must be a widget itself. Words or a picture placed directly on something that is
    // no widget are judged like any other widget.
    return words_or_picture && parent != nullptr && render::is_widget(parent->game_object());
}

// A plain dimming over the whole canvas lies under every widget of its
// panel by design.
bool is_dimming(const render::PlacedWidget& widget) {
    const Image* image = widget.object->get_component<Image>();
    const ScreenRect& r = widget.rect;
    // The match is exact and needs an image without a sprite. A dimming that is even slightly
    // smaller than the canvas, or shifted, counts as an ordinary widget and is then reported over
    // what it covers.
    return image != nullptr && image->sprite.empty() && r.x == reference_canvas.x && r.y == reference_canvas.y &&
           r.width == reference_canvas.width && r.height == reference_canvas.height;
}

struct PanelCase {
    // Becomes the end of the test's name, so it must be unique among the cases and made of letters
    // and digits, as GoogleTest requires.
    const char* name;
    // Called once the session has run for a second, and brings the panel up from the state a new
    // session starts in.
    std::function<void(GameSession&)> open;
};

class MenuLayout : public ::testing::TestWithParam<PanelCase> {
protected:
    void SetUp() override {
        const GameAssetsLoad load = load_game_assets(default_content_folder());
        // A fatal failure here ends SetUp and makes GoogleTest skip the test body, so the tests
        // can use the session without checking it.
        ASSERT_TRUE(load.assets) << load.problem;
        session = std::make_unique<GameSession>(load.assets, SessionSetup{});
        session->world().run_seconds(1.0f);
    }

    std::unique_ptr<GameSession> session;
};

TEST_P(MenuLayout, EveryShownWidgetHasItsOwnPlaceOnItsCanvas) {
    World& world = session->world();
    GetParam().open(*session);
    // Time passes between opening and measuring, so that what the opening set going has run before
    // the rectangles are taken.
    world.run_seconds(1.5f);
    const std::vector<render::PlacedWidget> placed = render::place_widgets(world, reference_canvas);
    ASSERT_FALSE(placed.empty());
    // Starting from the first widget is possible because the list was just asserted not to be
    // empty. The highest order found is compared with the last widget's at the end.
    int top = placed.front().sort_order;
    for (const render::PlacedWidget& widget : placed) top = std::max(top, widget.sort_order);
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const GameObject& one = *placed[i].object;
        // Widgets left out here are left out of the layout check as well as the overlap check. The
        // inner loop applies the same three tests to the other widget of the pair.
        if (is_caption(one) || placed[i].backing || is_dimming(placed[i])) continue;
        EXPECT_NE(one.get_component<WidgetLayout>(), nullptr) << one.name() << " has no layout";
        // Starting at i + 1 compares each pair once and keeps a widget from being compared with
        // itself.
        for (std::size_t j = i + 1; j < placed.size(); ++j) {
            const GameObject& other = *placed[j].object;
            // Widgets of different sort orders may cover each other, as a pop-up covers the menu,
            // so a pair counts just when the orders are equal.
            if (is_caption(other) || placed[j].backing || is_dimming(placed[j]) ||
                placed[i].sort_order != placed[j].sort_order) {
                continue;
            }
            EXPECT_FALSE(overlap(placed[i].rect, placed[j].rect)) << one.name() << " lies over " << other.name();
        }
    }
    EXPECT_EQ(placed.back().sort_order, top) << "the panel on top is drawn last";
}

// These three helpers return references and take it for granted that the scene holds the object;
// they are for the menu scene, not for a round.
GiftBox& gift(GameSession& s) { return *s.world().find_object_of_type<GiftBox>(); }
ShopScript& shop(GameSession& s) { return *s.world().find_object_of_type<ShopScript>(); }
MenuScript& menu(GameSession& s) { return *s.world().find_object_of_type<MenuScript>(); }

// A new session begins with the gift showing, so the first case opens nothing, and the cases
// beyond the gift's own two take it before they go on. SelectScroll picks the shop's tab: 0 for
// weapons, 1 for skins.
INSTANTIATE_TEST_SUITE_P(
    Panels, MenuLayout,
    ::testing::Values(PanelCase{"Gift", [](GameSession&) {}},
                      PanelCase{"GiftOpened", [](GameSession& w) { gift(w).OpenGift(); }},
                      PanelCase{"MainMenu", [](GameSession& w) { w.take_gift(); }},
                      PanelCase{"Settings",
                                [](GameSession& w) {
                                    w.take_gift();
                                    shop(w).SettingOpenAnim();
                                }},
                      PanelCase{"RatePrompt",
                                [](GameSession& w) {
                                    w.take_gift();
                                    if (menu(w).rate_panel) menu(w).OpenIT(*menu(w).rate_panel);
                                }},
                      PanelCase{"Warning",
                                [](GameSession& w) {
                                    w.take_gift();
                                    menu(w).OpenCloseWarning(true);
                                }},
                      PanelCase{"WeaponShop",
                                [](GameSession& w) {
                                    w.take_gift();
                                    shop(w).OpenShopStartAnim();
                                    shop(w).SelectScroll(0);
                                }},
                      PanelCase{"SkinShop",
                                [](GameSession& w) {
                                    w.take_gift();
                                    shop(w).OpenShopStartAnim();
                                    shop(w).SelectScroll(1);
                                }}),
    [](const ::testing::TestParamInfo<PanelCase>& param_info) { return std::string(param_info.param.name); });

TEST(MenuCamera, TheMenuHasAMainCameraThatSeesTheShowcaseCharacter) {
    const GameAssetsLoad load = load_game_assets(default_content_folder());
    ASSERT_TRUE(load.assets) << load.problem;
    GameSession session(load.assets, SessionSetup{});
    // The world has to run before the questions below, since the main camera and the renderer's
    // visibility are read as the running scene left them.
    session.world().run_seconds(0.5f);
    const Camera* camera = session.world().system<VisibilitySystem>()->main_camera();
    ASSERT_NE(camera, nullptr);
    const GameObject* character = session.world().find("Showcase character");
    ASSERT_NE(character, nullptr);
    // Being found by name is not enough: the character must also count as visible, which a camera
    // turned away from it would not give.
    EXPECT_TRUE(character->get_component<Renderer>()->is_visible());
}

}  // namespace
}  // namespace zw::app
