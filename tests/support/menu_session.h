#pragma once
// A whole game as the runners play it, started in the menu, with helpers to
// press buttons by name, come back to the menu and read the store and the
// trace. The store lives in memory unless the test gives a file; the hour
// of day is the test's (10 unless it says otherwise).
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/game_session.h"
#include "manager/game_manager.h"
#include "menu/menu_script.h"
#include "engine/scene/world.h"
#include "engine/storage/key_value_store.h"
#include "engine/trace/trace_list.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "scenes/game_assets.h"
#include "scenes/game_scenes.h"

namespace zw::testing {

inline std::shared_ptr<const GameAssets> shipped_game_assets() {
    static const GameAssetsLoad load = load_game_assets(default_content_folder());
    EXPECT_TRUE(load.assets) << load.problem;
    return load.assets;
}

class MenuSession {
public:
    explicit MenuSession(app::SessionSetup setup = {}) : session(shipped_game_assets(), traced(std::move(setup))) {}

    World& world() { return session.world(); }
    KeyValueStore& store() { return session.store(); }
    void frames(int count = 1) { world().run_frames(count, 1.0f / 60.0f); }
    // Advert results arrive at the start of the next frame.
    void settle() { frames(2); }

    template <class Done>
    bool frames_until(Done done, int limit = 60 * 30) {
        for (int i = 0; i < limit && !done(); ++i) frames();
        return done();
    }

    // By name, switched on or not.
    GameObject* object(const std::string& name) {
        for (GameObject* candidate : world().objects()) {
            if (candidate->name() == name) return candidate;
        }
        return nullptr;
    }
    Button& button(const std::string& name) {
        GameObject* found = object(name);
        EXPECT_NE(found, nullptr) << name;
        return *found->get_component<Button>();
    }
    // Whether a player could see and reach the widget of that name.
    template <class Widget = Button>
    bool reachable(const std::string& name) {
        GameObject* found = object(name);
        const Widget* widget = found != nullptr ? found->get_component<Widget>() : nullptr;
        return widget != nullptr && is_shown(*widget);
    }
    // A press as a player's: only on a button that shows.
    void press(const std::string& name) {
        ASSERT_TRUE(reachable(name)) << name << " cannot be reached";
        button(name).click();
    }
    bool shown(const std::string& name) {
        const GameObject* found = object(name);
        return found != nullptr && found->active_in_hierarchy();
    }

    MenuScript* menu() { return world().find_object_of_type<MenuScript>(); }
    GameManager* manager() { return world().find_object_of_type<GameManager>(); }
    int count_managers() { return static_cast<int>(world().find_objects_of_type<GameManager>().size()); }

    // Loads the menu again, as coming back from a game does, and runs its start.
    void enter_menu() {
        world().load_scene(menu_scene_number);
        frames();
    }
    bool start_round() { return session.start_round(); }
    void set_hour(int hour) { world().wall_clock().set_local_hour(hour); }

    TraceList* trace = nullptr;
    app::GameSession session;

private:
    app::SessionSetup traced(app::SessionSetup setup) {
        if (!setup.local_hour) setup.local_hour = 10;
        setup.before_menu = [this, earlier = setup.before_menu](World& w) {
            if (earlier) earlier(w);
            trace = &w.trace().listen<TraceList>();
        };
        return setup;
    }
};

}  // namespace zw::testing
