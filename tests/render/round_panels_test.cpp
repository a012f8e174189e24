// The round's panels as a player meets them, laid out: the perk chooser's
// dimming covers the screen under its title, the end-of-round figures lie on
// a backing, and the shop shows only the open tab's price.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/game_session.h"
#include "menu/shop_script.h"
#include "engine/scene/world.h"
#include "engine/ui/progress_bar.h"
#include "player/improvments.h"
#include "player/player_move.h"
#include "render/widget_painter.h"
#include "render/widget_placement.h"
#include "scenes/game_assets.h"
#include "scenes/game_content.h"

namespace zw::app {
namespace {

// Each test drives its own session to a panel, stores the layout in placed_now and then looks
// widgets up with find. The layout is a snapshot, so it has to be taken again after the world has
// moved on.
class Panels : public ::testing::Test {
protected:
    void SetUp() override {
        const GameAssetsLoad load = load_game_assets(default_content_folder());
        ASSERT_TRUE(load.assets) << load.problem;
        session = std::make_unique<GameSession>(load.assets, SessionSetup{});
        session->world().run_seconds(1.0f);
    }

    std::vector<render::PlacedWidget> placed() const {
        return render::place_widgets(session->world(), reference_canvas);
    }
    // Returns the first widget of that name, or null. A parent's name narrows the search to direct
    // children of such an object; left empty, any parent will do. The pointer leads into
    // placed_now and is good until that is assigned again.
    const render::PlacedWidget* find(const std::string& name, const std::string& parent = {}) const {
        for (const render::PlacedWidget& one : placed_now) {
            const Transform* up = one.object->transform().parent();
            if (one.object->name() != name) continue;
            if (parent.empty() || (up != nullptr && up->game_object().name() == parent)) return &one;
        }
        return nullptr;
    }
    PlayerMove& player() { return *session->world().find_object_of_type<PlayerMove>(); }

    std::unique_ptr<GameSession> session;
    std::vector<render::PlacedWidget> placed_now;
};

TEST_F(Panels, ThePerkChoosersDimmingCoversTheScreenUnderItsTitle) {
    ASSERT_TRUE(session->start_round());
    session->world().run_seconds(1.0f);
    // Asks for the chooser directly through the player's improvements, without earning the level
    // in play.
    player().improve->NewLevel();
    session->world().run_seconds(2.0f, 1.0f / 60.0f);
    placed_now = placed();
    const render::PlacedWidget* dimming = find("Dimming");
    ASSERT_NE(dimming, nullptr);
    EXPECT_EQ(dimming->rect, reference_canvas);
    // The parent is given because Title is a name that other panels could use too.
    const render::PlacedWidget* title = find("Title", "Perk chooser");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(render::shown_words(*title->object), "Level up!");
    // The buttons are numbered from 1 in the scene, so the loop includes button_count itself.
    for (int i = 1; i <= Improvments::button_count; ++i) {
        EXPECT_NE(find("Perk button " + std::to_string(i)), nullptr);
    }
}

TEST_F(Panels, TheEndOfRoundFiguresLieOnABackingAndSayWhatTheyCount) {
    ASSERT_TRUE(session->start_round());
    session->world().run_seconds(1.0f);
    player().EndGamePanel();
    session->world().run_seconds(3.0f);
    placed_now = placed();
    const render::PlacedWidget* backing = find("End of round panel content");
    ASSERT_NE(backing, nullptr);
    // This mark is also what lets other widgets lie on it without counting as an overlap in the
    // menu's layout test.
    EXPECT_TRUE(backing->backing);
    for (const char* figure : {"Wave reached", "Zombies killed", "Money earned"}) {
        const render::PlacedWidget* shown = find(figure);
        ASSERT_NE(shown, nullptr) << figure;
        const ScreenRect& r = shown->rect;
        const ScreenRect& b = backing->rect;
        // Edges may coincide: a figure that ends exactly where the panel ends is still inside.
        EXPECT_TRUE(r.x >= b.x && r.y >= b.y && r.x + r.width <= b.x + b.width && r.y + r.height <= b.y + b.height)
            << figure << " lies outside the panel";
    }
    // Searching backwards from position 0 can match at the very start alone, so this asks whether
    // the words begin with Kills.
    EXPECT_EQ(render::shown_words(*find("Zombies killed")->object).rfind("Kills", 0), 0u);
}

// The skins tab once showed the last weapon's price, with the old one faint
// behind the skin's.
TEST_F(Panels, EachShopTabShowsOnlyItsOwnPrice) {
    session->take_gift();
    ShopScript& shop = *session->world().find_object_of_type<ShopScript>();
    shop.OpenShopStartAnim();
    // A weapon is chosen before the change of tab, so there is a weapon price that could be left
    // standing on the skins tab.
    shop.OnWeaponButton(6);
    shop.SelectScroll(1);
    shop.OnSkinButton(6);
    session->world().run_seconds(1.5f);
    placed_now = placed();
    EXPECT_EQ(find("Weapon price"), nullptr) << "the weapons' price shows on the skins tab";
    ASSERT_NE(find("Skin price"), nullptr);
    EXPECT_NE(render::shown_words(*find("Skin price")->object).find("2200"), std::string::npos);
    // Goes back as well, since the skin's price must give way in the same manner. The prices 2200
    // and 2500 come from the shipped content for item 6 of each tab and have to follow it.
    shop.SelectScroll(0);
    session->world().run_seconds(0.5f);
    placed_now = placed();
    EXPECT_EQ(find("Skin price"), nullptr);
    ASSERT_NE(find("Weapon price"), nullptr);
    EXPECT_NE(render::shown_words(*find("Weapon price")->object).find("2500"), std::string::npos);
}

// A bar's figures as whole numbers, whatever the bar holds: a stand-in health
// too large for an integer used to read as -9223372036854775808.
TEST_F(Panels, TheHealthBarWritesItsFiguresAsWholeNumbersHoweverLarge) {
    ASSERT_TRUE(session->start_round());
    session->world().run_seconds(1.0f);
    placed_now = placed();
    const render::PlacedWidget* health = find("Health", "Player HUD");
    ASSERT_NE(health, nullptr);
    auto* bar = health->object->get_component<ProgressBar>();
    ASSERT_NE(bar, nullptr);
    struct Case { float current, maximum; const char* shown; };
    // Figures are rounded to the nearest whole number: 78.4 gives 78, 0.5 goes up to 1, and -0.3
    // gives 0 without a minus sign. For 1e30 no full text is expected, because a float holds about
    // seven digits and those after them are not round.
    for (const Case& c : {Case{78.4f, 100.0f, "78 / 100"}, Case{0.5f, 100.0f, "1 / 100"},
                          Case{-0.3f, 100.0f, "0 / 100"}, Case{1e6f, 1e6f, "1000000 / 1000000"},
                          Case{1e30f, 1e30f, nullptr}}) {
        // The bar is set and read with no frame run in between, so the game cannot write the
        // player's real health over the values.
        bar->current = c.current;
        bar->maximum = c.maximum;
        const std::string shown = render::shown_words(*health->object);
        if (c.shown != nullptr) {
            EXPECT_EQ(shown, c.shown);
        } else {
            EXPECT_EQ(shown.find('-'), std::string::npos) << shown;
            // The first eight digits are enough to show that the large number was written out and
            // not cut down to an integer's range.
            EXPECT_EQ(shown.rfind("10000000", 0), 0u) << shown;
        }
    }
}

}  // namespace
}  // namespace zw::app
