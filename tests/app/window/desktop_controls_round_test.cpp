// The desktop controls on the real game scene: a click in the open view of
// a round reaches the fire panel and holds the aim, as a player expects.
#include <gtest/gtest.h>

#include "app/game_session.h"
#include "app/window/desktop_controls.h"
#include "engine/input/input_codes.h"
#include "engine/input/input_system.h"
#include "engine/ui/touch_panel.h"
#include "render/widget_placement.h"
#include "scenes/game_assets.h"
#include "scenes/game_content.h"

namespace zw::app {
namespace {

// Runs a real session whose input comes from the desktop controls, so a click passes through the
// scene's own widgets on its way to the fire panel.
class DesktopControlsInARound : public ::testing::Test {
protected:
    void SetUp() override {
        const GameAssetsLoad load = load_game_assets(default_content_folder());
        ASSERT_TRUE(load.assets) << load.problem;
        session = std::make_unique<GameSession>(load.assets, SessionSetup{});
        // The provider is installed before the round starts, so the round's frames read these
        // controls from the beginning.
        session->world().system<InputSystem>()->input().use_provider<DesktopInputProvider>(controls);
        ASSERT_TRUE(session->start_round());
        session->world().run_seconds(2.0f);
    }
    // Places the widgets anew on each call, so a click is tested against the scene as it stands
    // now. The list is kept in a member and outlasts the call.
    DesktopControls::Scene scene() {
        placed = render::place_widgets(session->world(), reference_canvas);
        return DesktopControls::Scene{placed, reference_canvas, true};
    }

    // Declared before the session and so destroyed after it, because the session's input provider
    // was given these controls.
    DesktopControls controls;
    std::unique_ptr<GameSession> session;
    std::vector<render::PlacedWidget> placed;
};

TEST_F(DesktopControlsInARound, AClickInTheOpenViewHoldsTheFirePanelAndTheAim) {
    TouchPanel* fire = session->world().find("Fire panel")->get_component<TouchPanel>();
    // Several points of the open view, none of them chosen from the panel's own place. Each press
    // is let go before the next, so a hold left over can't pass for a new one.
    for (const Vector2 at : {Vector2{640, 250}, Vector2{640, 300}, Vector2{300, 200}}) {
        controls.pointer_down(scene(), mouse_pointer, at);
        EXPECT_TRUE(fire->is_pointer_inside()) << at.x << "," << at.y;
        InputFrame frame;
        controls.sample(frame, 1.0f / 60.0f);
        EXPECT_TRUE(frame.held_keys.contains(key_right_stick_touched));
        controls.pointer_up(scene(), mouse_pointer, at);
        EXPECT_FALSE(fire->is_pointer_inside());
    }
}

}  // namespace
}  // namespace zw::app
