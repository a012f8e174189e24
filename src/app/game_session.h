#pragma once
// One game as the runners drive it: a world with the engine, the saved
// store, the simulated adverts and the two scenes, started in the menu.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/ads/simulated_advertising.h"
#include "engine/replay/replay_tape.h"
#include "engine/scene/world.h"

namespace zw {
class AudioBackend;
struct GameAssets;
class KeyValueStore;
class SessionRecorder;
class SessionReplayer;
}  // namespace zw

namespace zw::app {

struct SessionSetup {
    std::uint64_t seed = 1;
    std::optional<std::filesystem::path> store_file;  // a store in memory when empty
    AdvertPolicy adverts = AdvertPolicy::AlwaysFinish;
    // Owned and equipped in the store before the menu first opens.
    std::optional<int> weapon;
    std::optional<int> skin;
    // Runs once the engine and the store are in, before the menu loads (a
    // trace listener that should see everything goes in here).
    std::function<void(World&)> before_menu;
    // The window brings its own sound and its own advert panel; headless
    // runs leave these empty and get the silent backend and the simulated
    // service with the policy above. The factory gets the world's poster.
    std::function<std::unique_ptr<AudioBackend>()> audio;
    std::function<std::unique_ptr<AdvertisingService>(SimulatedAdvertising::Poster)> advert_service;
    std::optional<int> local_hour;  // the system clock's hour of day when empty
    // Recording: the session goes into the recorder from its first frame,
    // headed by this program's version, the content's digest and the save.
    std::shared_ptr<SessionRecorder> recorder;
    std::string content_digest;
    std::string run;
    // Replaying: the recording's seed and save, its input, adverts and hours
    // stand in for this setup's (the tape must outlive the session).
    const Tape* replay = nullptr;
};

// The program's version, as a recording names it.
std::string_view program_version();

class GameSession {
public:
    GameSession(std::shared_ptr<const GameAssets> assets, const SessionSetup& setup);
    // A recording is finished here: the file says the session ended.
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    World& world() { return world_; }
    // The simulated service; only for sessions that did not bring their own.
    SimulatedAdvertising& adverts() { return *adverts_; }
    KeyValueStore& store();
    // Why the store file could not be used, when a store in memory stands in.
    const std::string& store_problem() const { return store_problem_; }

    // Takes the gift if one is on screen, then presses the menu's start
    // button, as a player would, and runs the frame that loads the arena.
    bool start_round();
    // Opens and closes the gift box when the menu shows it.
    void take_gift();
    bool in_game() const { return world_.active_scene() == 1; }
    // One frame of the game: what every runner calls, headless or windowed.
    void run_frame(double real_seconds) { world_.run_frame(static_cast<float>(real_seconds)); }
    // A runner's mark between frames, kept by a recording (nothing otherwise).
    void mark(TapeNote note);
    // The replay's player, when the setup asked for a replay.
    SessionReplayer* replayer() { return replayer_.get(); }

private:
    void start_recording(const SessionSetup& setup);
    void start_replay();

    std::shared_ptr<SessionRecorder> recorder_;
    std::unique_ptr<SessionReplayer> replayer_;
    World world_;
    SimulatedAdvertising* adverts_ = nullptr;
    std::string store_problem_;
};

}  // namespace zw::app
