#pragma once
// The player of PlayerWorld with everything its life needs: the manager
// reached through a spawner that never starts, the saved store and the
// simulated adverts, the HUD widgets of health and experience, and the
// shipped panels, perk chooser and effects of the game scene.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "manager/game_manager.h"
#include "engine/ads/advertising_system.h"
#include "engine/ads/simulated_advertising.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/scene/world.h"
#include "engine/storage/key_value_store.h"
#include "engine/storage/store_system.h"
#include "engine/ui/button.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/text.h"
#include "player/camera_blood.h"
#include "player/improvments.h"
#include "player/player_test_world.h"
#include "scenes/game_content.h"
#include "scenes/player_panels.h"
#include "waves/zombie_pool_test.h"

namespace zw::testing {

inline const PlayerPanelAssets& shipped_panel_assets() {
    register_game_animation_methods();
    static const PlayerPanelAssets assets = [] {
        PlayerPanelAssets loaded;
        const std::string problem = load_player_panel_assets(default_content_folder(), loaded);
        EXPECT_EQ(problem, "");
        return loaded;
    }();
    return assets;
}

class LifeWorld {
public:
    explicit LifeWorld(std::uint64_t seed = 3) : scene(seed) {
        World& world = scene.world;
        store = &world.add_system<StoreSystem>(KeyValueStore::open_in_memory()).store();
        auto service = std::make_unique<SimulatedAdvertising>([&world](std::function<void()> task) {
            world.post(std::move(task));
        });
        ads = service.get();
        world.add_system<AdvertisingSystem>(std::move(service));
        world.register_scene(0, [](World&) {});

        manager = &world.create_object("GameManager").add_component<GameManager>();
        GameObject& spawner = world.create_object("Spawner");
        spawner.set_active(false);
        ZombiePoolTest& pool = spawner.add_component<ZombiePoolTest>();
        pool.gm_script = *manager;
        player().zpt = pool;
        manager->pm = player();

        scene.body->add_component<AudioSource>();
        link_hud();
        GameObject& camera = world.create_object("Camera", &scene.body->transform());
        build_player_effects(world, player(), *scene.body, camera);
        build_player_panels(world, player(), shipped_panel_assets());
    }

    // The first frame runs the set-ups; the player then has health 100 of 100.
    void start() { scene.start(); }

    PlayerMove& player() { return *scene.player; }
    Improvments& chooser() { return *player().improve; }
    World& world() { return scene.world; }
    Clock& clock() { return scene.world.clock(); }

    void frames(int count = 1) { scene.frames(count); }
    // Game seconds at the current time scale, which must not be 0.
    void game_seconds(float seconds) { scene.world.run_seconds(seconds, frame_seconds); }
    // Frames until `done` holds, at most `limit` of them; says whether it held.
    template <class Done>
    bool frames_until(Done done, int limit = 64 * 30) {
        for (int i = 0; i < limit && !done(); ++i) frames();
        return done();
    }

    // By name, switched on or not.
    GameObject* object(const std::string& name) const {
        for (GameObject* candidate : scene.world.objects()) {
            if (candidate->name() == name) return candidate;
        }
        return nullptr;
    }
    Button& button(const char* name) {
        GameObject* found = object(name);
        EXPECT_NE(found, nullptr) << name;
        return *found->get_component<Button>();
    }
    bool shown(const char* name) const {
        const GameObject* found = object(name);
        return found != nullptr && found->active_in_hierarchy();
    }
    int count_named(const std::string& name) const {
        int count = 0;
        for (GameObject* object : scene.world.objects()) count += object->name() == name ? 1 : 0;
        return count;
    }
    std::size_t clips_started(const std::string& prefix) {
        auto& backend = static_cast<NullAudioBackend&>(scene.world.system<AudioSystem>()->backend());
        std::size_t started = 0;
        for (const auto& start : backend.started()) started += start.clip.rfind(prefix, 0) == 0 ? 1 : 0;
        return started;
    }

    // A hit that takes the player from any health to 0 or below.
    void kill() { player().GetDamaged(player().HP_current * player().Armor / 100.0f + 1.0f, 0.0f); }
    // Dead, the death clip over and the game ramped to a stop.
    bool reach_lost() {
        kill();
        return frames_until([this] { return manager->game_is_paused && clock().time_scale() == 0.0f; });
    }
    // Advert results arrive at the start of the next frame.
    void settle() { frames(2); }

    PlayerWorld scene;
    KeyValueStore* store = nullptr;
    SimulatedAdvertising* ads = nullptr;
    GameManager* manager = nullptr;
    ProgressBar* health_bar = nullptr;
    ProgressBar* experience_bar = nullptr;
    Text* level_text = nullptr;
    GameObject* combo_popup = nullptr;
    Text* combo_text = nullptr;
    Text* exp_popup = nullptr;

private:
    void link_hud() {
        World& world = scene.world;
        health_bar = &world.create_object("Health").add_component<ProgressBar>();
        experience_bar = &world.create_object("Experience").add_component<ProgressBar>();
        level_text = &world.create_object("Level").add_component<Text>();
        combo_popup = &world.create_object("Combo popup");
        combo_text = &world.create_object("Combo multiplier", &combo_popup->transform()).add_component<Text>();
        combo_popup->set_active(false);
        GameObject& popup = world.create_object("Experience popup");
        popup.add_component<Animator>();
        exp_popup = &popup.add_component<Text>();
        player().text_hp = *health_bar;
        player().pbp_exp = *experience_bar;
        player().level_player_text = *level_text;
        player().multiple_exp_text_ALL = *combo_popup;
        player().multiple_exp_text = *combo_text;
        player().exp_text = *exp_popup;
    }
};

}  // namespace zw::testing
