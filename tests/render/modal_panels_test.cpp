// Panels are modal: with a panel or pop-up up, a press anywhere beside its
// own widgets (on the dimmed scene behind it) reaches nothing, at every
// panel of both scenes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/game_session.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "player/player_move.h"
#include "render/widget_placement.h"
#include "render/widget_pointer.h"
#include "scenes/game_assets.h"
#include "scenes/how_to_play_card.h"

namespace zw::render {
namespace {

// Starts each test in the menu with a session of its own. A test brings a panel up through click,
// show_card or the player's own calls, and then hands over to nothing_behind_reacts, which does
// the pressing.
class ModalPanels : public ::testing::Test {
protected:
    void SetUp() override {
        const GameAssetsLoad load = load_game_assets(default_content_folder());
        ASSERT_TRUE(load.assets) << load.problem;
        session = std::make_unique<app::GameSession>(load.assets, app::SessionSetup{});
        world().run_frames(90);
    }

    World& world() { return session->world(); }
    // Clicks the button directly, without going through a WidgetPointer, so it works whatever lies
    // over the button. The frames run afterwards let the panel it opens or closes settle before
    // the next step.
    void click(const char* name) {
        GameObject* object = world().find(name);
        ASSERT_NE(object, nullptr) << name;
        object->get_component<Button>()->click();
        world().run_frames(60);
    }
    // Looks for the card at the top level, among objects without a parent, and leaves any namesake
    // inside another object alone. No frames are run here, so the card has to show in the very
    // next placement.
    void show_card() {
        for (GameObject* object : world().objects()) {
            if (object->name() == how_to_play_card_name && object->transform().parent() == nullptr) {
                object->set_active(true);
            }
        }
    }

    // Presses the middle of every button of the scene behind the top panel
    // that no widget of the panel covers: none is clicked, and every press
    // is taken.
    void nothing_behind_reacts(const std::string& panel) {
        const std::vector<PlacedWidget> placed = place_widgets(world(), reference_canvas);
        // The lowest sort order that belongs to the top panel. Widgets at or above it are the
        // panel's, and those below it are behind. If the floor were 20, a button of order 10 would
        // be tried and one of order 20 would not.
        const std::optional<int> floor = modal_floor(placed);
        ASSERT_TRUE(floor.has_value()) << panel << ": no panel is up";
        int clicked = 0;
        int pressed = 0;
        for (const PlacedWidget& behind : placed) {
            Button* button = behind.object->get_component<Button>();
            if (behind.sort_order >= *floor || button == nullptr) continue;
            const Vector2 at = behind.rect.center();
            // A middle that lies under one of the panel's widgets is passed over: a press there
            // would test the panel's own widget and not the space beside it.
            const bool covered = std::any_of(placed.begin(), placed.end(), [&](const PlacedWidget& top) {
                return top.sort_order >= *floor && top.rect.contains(at);
            });
            if (covered) continue;
            button->on_click.add([&clicked] { ++clicked; });
            // A new pointer for each button, so no press is carried over from the one before.
            WidgetPointer pointer;
            // The press must report itself as taken although nothing is clicked; otherwise it
            // would be free to go on to the scene behind.
            EXPECT_TRUE(pointer.press(placed, 1, at)) << panel << ": " << behind.object->name();
            // Released at the same point, which completes a click. A button that reacts on the
            // release is caught just like one that reacts on the press.
            pointer.release(placed, 1, at);
            ++pressed;
        }
        // Keeps the check from passing with nothing tested, as it would if the panel's widgets
        // covered the middle of each button behind.
        EXPECT_GT(pressed, 0) << panel << ": no button behind it was tried";
        EXPECT_EQ(clicked, 0) << panel << ": a button behind it reacted";
    }

    std::unique_ptr<app::GameSession> session;
};

TEST_F(ModalPanels, NothingBehindAMenuPanelReacts) {
    session->take_gift();
    world().run_frames(120);
    EXPECT_FALSE(modal_floor(place_widgets(world(), reference_canvas))) << "the menu alone is no panel";
    click("Settings button");
    // The warning opens over the settings, so the buttons behind now belong to the menu and to the
    // settings panel. They are closed in the reverse order below.
    click("Warning button");
    nothing_behind_reacts("the warning over the settings");
    click("Warning close button");
    click("Settings close button");
    click("Rate button");
    nothing_behind_reacts("the thanks for rating");
    click("Thanks ok button");
    // The shop takes the whole screen and the menu goes behind it: there is
    // nothing behind it to reach.
    click("Shop button");
    // Looks for the menu's Start button among the placed widgets instead of pressing it: with the
    // shop open it must not be laid out at all.
    const std::vector<PlacedWidget> shop = place_widgets(world(), reference_canvas);
    EXPECT_TRUE(std::none_of(shop.begin(), shop.end(), [](const PlacedWidget& widget) {
        return widget.object->name() == "Start button";
    }));
    click("Close shop button");
    show_card();
    nothing_behind_reacts("the how-to-play card in the menu");
}

TEST_F(ModalPanels, NothingBehindARoundsPanelReacts) {
    ASSERT_TRUE(session->start_round());
    world().run_seconds(2.0f);
    EXPECT_FALSE(modal_floor(place_widgets(world(), reference_canvas))) << "the HUD alone is no panel";
    show_card();
    nothing_behind_reacts("the how-to-play card in a round");
    // The card has to go before the pause, or it could still be the panel on top when the pause
    // panel is tried.
    for (GameObject* object : world().objects()) {
        if (object->name() == how_to_play_card_name) object->set_active(false);
    }
    PlayerMove* player = world().find_object_of_type<PlayerMove>();
    ASSERT_NE(player, nullptr);
    player->SetPause();
    world().run_frames(120);
    nothing_behind_reacts("the pause panel");
    // Quits from the paused state, so this also covers the change from one panel straight to the
    // next.
    player->QuitRound();
    world().run_frames(60);
    nothing_behind_reacts("the end-of-round panel");
}

TEST_F(ModalPanels, NothingBehindTheLosePanelReacts) {
    ASSERT_TRUE(session->start_round());
    world().run_seconds(2.0f);
    PlayerMove* player = world().find_object_of_type<PlayerMove>();
    ASSERT_NE(player, nullptr);
    // A single blow of a billion, to end the round by a lost life and not by quitting.
    player->GetDamaged(1.0e9f, 0.0f);
    world().run_frames(240);
    nothing_behind_reacts("the lose panel");
}

}  // namespace
}  // namespace zw::render
