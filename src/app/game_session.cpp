#include "app/game_session.h"

#include "menu/menu_script.h"
#include "platform/ads/advertising_system.h"
#include "platform/engine/engine_systems.h"
#include "platform/storage/key_value_store.h"
#include "platform/storage/store_system.h"
#include "platform/ui/button.h"
#include "scenes/game_assets.h"
#include "scenes/game_scenes.h"

namespace zw::app {
namespace {

constexpr float first_frame_seconds = 1.0f / 60.0f;

std::unique_ptr<KeyValueStore> open_store(const std::optional<std::filesystem::path>& file, std::string& problem) {
    if (!file) return KeyValueStore::open_in_memory();
    StoreOpening opening = KeyValueStore::open(*file);
    if (opening.store) return std::move(opening.store);
    // Nothing is lost: the file stays as it is, and this run saves nothing.
    problem = opening.problem;
    return KeyValueStore::open_in_memory();
}

}  // namespace

GameSession::GameSession(std::shared_ptr<const GameAssets> assets, const SessionSetup& setup) : world_(setup.seed) {
    install_engine_systems(world_);
    world_.add_system<StoreSystem>(open_store(setup.store_file, store_problem_));
    auto adverts = std::make_unique<SimulatedAdvertising>([this](std::function<void()> task) {
        world_.post(std::move(task));
    });
    adverts->set_policy(setup.adverts);
    adverts_ = adverts.get();
    world_.add_system<AdvertisingSystem>(std::move(adverts));
    register_game_scenes(world_, std::move(assets));
    world_.load_scene(menu_scene_number);
    world_.run_frame(first_frame_seconds);
}

KeyValueStore& GameSession::store() { return world_.system<StoreSystem>()->store(); }

bool GameSession::choose_weapon(int weapon) {
    MenuScript* menu = world_.find_object_of_type<MenuScript>();
    if (menu == nullptr) return false;
    menu->char_equip.weapon = weapon;
    return true;
}

bool GameSession::start_round() {
    GameObject* start = world_.find("Start button");
    Button* button = start != nullptr ? start->get_component<Button>() : nullptr;
    if (button == nullptr) return false;
    button->click();
    world_.run_frame(first_frame_seconds);
    return in_game();
}

}  // namespace zw::app
