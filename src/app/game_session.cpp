/*
 * Builds one world that stands in the menu ready to play, and presses its buttons as a player
 * would. The constructor fixes the order: the engine's systems, the store and the advert service
 * go in first, then the scenes, then the caller's hook and the equipment, and only then does the
 * menu load. A recorder or a replayer hooks into the same world through the advert service, the
 * clock's hour filter and the witness. The destructor unhooks the last two before it ends a
 * recording.
 */
#include "app/game_session.h"

#include <array>

#include "manager/saved_keys.h"
#include "manager/saved_state.h"
#include "engine/ads/advertising_system.h"
#include "engine/audio/audio_backend.h"
#include "engine/installation/engine_systems.h"
#include "engine/input/input_system.h"
#include "engine/replay/recording_advertising.h"
#include "engine/replay/session_recorder.h"
#include "engine/replay/session_replayer.h"
#include "engine/storage/key_value_store.h"
#include "engine/storage/store_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "scenes/game_assets.h"
#include "scenes/game_scenes.h"

namespace zw::app {
namespace {

constexpr float first_frame_seconds = 1.0f / 60.0f;

// A replay takes precedence over store_file. `problem` is written only when the save or the file
// could not be used, so an empty text means the store asked for is the one in use.
std::unique_ptr<KeyValueStore> open_store(const SessionSetup& setup, std::string& problem) {
    if (setup.replay != nullptr) {
        // A replay starts from the recorded save and keeps nothing it writes.
        std::unique_ptr<KeyValueStore> copy = KeyValueStore::open_in_memory();
        if (copy && !copy->restore(setup.replay->header.store)) problem = "the recorded save could not be restored";
        return copy;
    }
    const std::optional<std::filesystem::path>& file = setup.store_file;
    if (!file) return KeyValueStore::open_in_memory();
    StoreOpening opening = KeyValueStore::open(*file);
    if (opening.store) return std::move(opening.store);
    // Nothing is lost: the file stays as it is, and this run saves nothing.
    problem = opening.problem;
    return KeyValueStore::open_in_memory();
}

// One flag for each index the command line accepts: first_weapon 0 to last_weapon 6, and the same
// for skins.
constexpr std::size_t lots_per_kind = 7;

// `index` must be 0 to 6, as it is not checked here. Lot 0 is marked before the load and the
// wanted lot after it, so loaded flags cannot undo the purchase; the other lots keep what was
// loaded.
void own_lot(KeyValueStore& store, const char* key, int index) {
    std::array<bool, lots_per_kind> bought{};
    bought[0] = true;
    LoadShopFlags(store, key, bought);
    bought[static_cast<std::size_t>(index)] = true;
    SaveShopFlags(store, key, bought);
}

// What a player who had bought and chosen them would have in the store.
void own_and_equip(KeyValueStore& store, std::optional<int> weapon, std::optional<int> skin) {
    // With neither chosen the store is not written at all. With one chosen, the other keeps its
    // stored value.
    if (!weapon && !skin) return;
    CharacterEquipment equipment = LoadCharacterData(store).value_or(CharacterEquipment{});
    if (weapon) {
        own_lot(store, saved_keys::weapons, *weapon);
        equipment.weapon = *weapon;
    }
    if (skin) {
        own_lot(store, saved_keys::skins, *skin);
        equipment.skin = *skin;
    }
    SaveCharacterData(store, equipment);
}

// `simulated` is set only when the service is made here. A caller's own service leaves it as it
// was and gets no policy from the setup.
std::unique_ptr<AdvertisingService> advertising(const SessionSetup& setup, SimulatedAdvertising::Poster poster,
                                               SimulatedAdvertising*& simulated) {
    if (setup.advert_service) return setup.advert_service(std::move(poster));
    auto adverts = std::make_unique<SimulatedAdvertising>(std::move(poster));
    adverts->set_policy(setup.adverts);
    simulated = adverts.get();
    return adverts;
}

}  // namespace

std::string_view program_version() { return ZW_VERSION; }

GameSession::GameSession(std::shared_ptr<const GameAssets> assets, const SessionSetup& setup)
    : recorder_(setup.recorder), world_(setup.replay != nullptr ? setup.replay->header.seed : setup.seed) {
    // The replayer is made before the advert service because that service takes its answers from
    // it.
    if (setup.replay != nullptr) replayer_ = std::make_unique<SessionReplayer>(world_, *setup.replay);
    EngineSetup engine;
    if (setup.audio) engine.audio = setup.audio();
    install_engine_systems(world_, std::move(engine));
    if (setup.local_hour) world_.wall_clock().set_local_hour(*setup.local_hour);
    world_.add_system<StoreSystem>(open_store(setup, store_problem_));
    // The task runs on a world held by this session, so the captured `this` must stay put; the
    // deleted copy operations see to that.
    SimulatedAdvertising::Poster poster = [this](std::function<void()> task) { world_.post(std::move(task)); };
    std::unique_ptr<AdvertisingService> service;
    // In a replay neither the setup's advert service nor its policy is used, and adverts_ stays
    // null, so adverts() must not be called.
    if (replayer_) {
        service = std::make_unique<ReplayAdvertising>(*replayer_);
    } else {
        service = advertising(setup, std::move(poster), adverts_);
    }
    if (recorder_) service = std::make_unique<RecordingAdvertising>(std::move(service), *recorder_);
    world_.add_system<AdvertisingSystem>(std::move(service));
    register_game_scenes(world_, std::move(assets));
    // The hook runs before the recording's header is made, so what it changes in the store is part
    // of the recorded save.
    if (setup.before_menu) setup.before_menu(world_);
    // A recorded save already has the equipment in it, so a replay must not add this setup's.
    if (!replayer_) own_and_equip(store(), setup.weapon, setup.skin);
    // Recording or replay must be attached before the menu loads, or the first frame would go by
    // unseen.
    if (recorder_) start_recording(setup);
    if (replayer_) start_replay();
    world_.load_scene(menu_scene_number);
    world_.run_frame(first_frame_seconds);
}

GameSession::~GameSession() {
    // The witness and the filter refer to the recorder or the replayer, so they go first. The
    // members then die in reverse order: world_ is declared after both and is gone before them.
    world_.set_witness(nullptr);
    world_.wall_clock().set_filter(nullptr);
    if (recorder_) recorder_->finish();
}

// The header holds the save as the menu will find it, equipment handed over included.
void GameSession::start_recording(const SessionSetup& setup) {
    recorder_->begin(TapeHeader{std::string(program_version()), setup.content_digest, setup.seed, store().entries(), setup.run});
    SessionRecorder& recorder = *recorder_;
    // The filter only listens: the game gets the same hour back that the recorder notes.
    world_.wall_clock().set_filter([&recorder](int hour) {
        recorder.hour_read(hour);
        return hour;
    });
    world_.set_witness(recorder_.get());
}

void GameSession::start_replay() {
    SessionReplayer& replayer = *replayer_;
    // Here the filter does replace the hour: the game sees what the replayer answers, not what the
    // clock says.
    world_.wall_clock().set_filter([&replayer](int hour) { return replayer.hour(hour); });
    world_.system<InputSystem>()->input().use_provider<ReplayInputProvider>(replayer);
    world_.set_witness(replayer_.get());
}

void GameSession::mark(TapeNote note) {
    if (recorder_) recorder_->note(note);
}

KeyValueStore& GameSession::store() { return world_.system<StoreSystem>()->store(); }

// The gift box may be on screen in front of the menu: open it and take the
// gift, as a player would, before the start button can be reached.
void GameSession::take_gift() {
    GameObject* open = world_.find("Open gift button");
    Button* button = open != nullptr ? open->get_component<Button>() : nullptr;
    // The first press opens the box and the second takes the gift. The button is checked again
    // before each press, so a box that is hidden or already closed is left alone.
    for (int press = 0; press < 2 && button != nullptr && is_shown(*button); ++press) button->click();
}

bool GameSession::start_round() {
    // Nobody presses Start before the menu has drawn: its set-up, which
    // restores the stored equipment, runs in its first frame.
    if (!world_.scene_has_run_a_frame()) world_.run_frame(first_frame_seconds);
    take_gift();
    GameObject* start = world_.find("Start button");
    Button* button = start != nullptr ? start->get_component<Button>() : nullptr;
    if (button == nullptr) return false;
    button->click();
    // The click alone does not change the scene; the result is read after this frame has run.
    world_.run_frame(first_frame_seconds);
    return in_game();
}

}  // namespace zw::app
