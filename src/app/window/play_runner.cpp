#include <algorithm>
#include <fstream>
#include <iostream>

#include "app/replay_run.h"
#include "app/round_cutter.h"
#include "app/runners.h"
#include "app/screenshot_stage.h"
#include "app/window/game_window.h"
#include "app/window/sdl_audio_backend.h"
#include "app/window/window_adverts.h"
#include "app/window/window_looks.h"
#include "app/window/window_loop.h"
#include "engine/content/content_digest.h"
#include "engine/replay/replay_format.h"
#include "engine/replay/session_recorder.h"
#include "engine/replay/session_replayer.h"
#include "engine/storage/store_lock.h"
#include "render/figure/figure_library.h"
#include "engine/storage/store_path.h"
#include "engine/trace/json_lines_trace.h"
#include "engine/web/web_opener.h"
#include "scenes/game_assets.h"
#include "scenes/game_content.h"

namespace zw::app {
namespace {

int refuse(const std::string& why) {
    std::cerr << "zombie-waves play: " << why << "; run the game headless instead: zombie-waves sim\n";
    return 1;
}

// What the window's session is recorded into, traced into or replayed from.
struct SessionFiles {
    std::optional<Tape> replay;
    std::shared_ptr<SessionRecorder> recorder;
    std::ofstream trace;
    std::string content_digest;
};

// The files the flags name, or the exit code when one cannot be used.
std::optional<int> open_files(const Options& options, const std::filesystem::path& content, SessionFiles& files) {
    files.content_digest = content_digest(content).value_or("");
    if (options.replay_file) {
        TapeReading reading = read_tape_file(*options.replay_file);
        std::string refusal = reading.tape ? replay_refusal(*reading.tape, files.content_digest) : reading.problem;
        if (!refusal.empty()) {
            std::cerr << refusal << "\n";
            return 1;
        }
        files.replay = std::move(reading.tape);
    }
    std::string problem;
    if (options.record_file && !(files.recorder = SessionRecorder::open(*options.record_file, problem))) {
        std::cerr << "zombie-waves play: --record: " << problem << "\n" << usage_line("play") << "\n";
        return 2;
    }
    if (options.trace_file) {
        files.trace.open(*options.trace_file, std::ios::out | std::ios::trunc);
        if (!files.trace) {
            std::cerr << "zombie-waves play: --trace: cannot write " << options.trace_file->string() << "\n"
                      << usage_line("play") << "\n";
            return 2;
        }
    }
    return std::nullopt;
}

}  // namespace

int run_play(const Options& options) {
    if (const std::string missing = missing_display(); !missing.empty()) return refuse(missing);
    const std::filesystem::path content_folder = options.content_dir.value_or(default_content_folder());
    const GameAssetsLoad load = load_game_assets(content_folder);
    if (!load.assets) {
        std::cerr << "zombie-waves: the game's content cannot be used: " << load.problem << "\n";
        return 1;
    }
    WindowLooksLoad looks = load_window_looks(content_folder, load.assets->content.arena);
    if (!looks.looks) {
        std::cerr << "zombie-waves: the game's content cannot be used: " << looks.problem << "\n";
        return 1;
    }
    SessionFiles files;
    if (const std::optional<int> code = open_files(options, content_folder, files)) return *code;
    // Before the window opens: a second game on the same save only says so.
    // A replay keeps its recorded save in memory and needs no lock.
    const std::filesystem::path store_file = default_store_path(options.data_dir);
    StoreLockTaking lock;
    if (!files.replay) {
        lock = StoreLock::take(store_file);
        if (lock.outcome == StoreLock::Outcome::InUse) {
            std::cerr << "zombie-waves play: " << lock.problem << "\n";
            return 1;
        }
        if (!lock.lock) std::cerr << "zombie-waves play: " << lock.problem << "\n";
    }
    const render::FigureLibraryLoad figures =
        render::load_figure_library(options.content_dir.value_or(default_content_folder()));
    if (!figures.library) {
        std::cerr << "zombie-waves: the game's content cannot be used: " << figures.problem << "\n";
        return 1;
    }
    const render::PictureModelsLoad pictures = render::load_picture_models(content_folder, *figures.library);
    if (!pictures.models) {
        std::cerr << "zombie-waves: the game's content cannot be used: " << pictures.problem << "\n";
        return 1;
    }
    WindowSetup window_setup;
    window_setup.width = options.width;
    window_setup.height = options.height;
    window_setup.fullscreen = options.fullscreen;
    // A screenshot run draws as fast as it can, on its fixed clock.
    window_setup.vsync = !options.screenshot;
    std::string problem;
    std::unique_ptr<GameWindow> window = GameWindow::open(window_setup, problem);
    if (!window) return refuse(problem);

    // A replay's adverts are the recorded ones; its window shows none.
    WindowAdvertising idle_adverts(nullptr, options.adverts);
    WindowAdvertising* adverts = &idle_adverts;
    SessionSetup setup;
    setup.seed = options.seed;
    setup.store_file = store_file;
    setup.weapon = options.weapon;
    setup.skin = options.skin;
    // A screenshot run keeps the silent backend: its picture must not
    // depend on whether the machine has a sound card.
    if (!options.screenshot) setup.audio = [] { return std::make_unique<SdlAudioBackend>(); };
    setup.advert_service = [&adverts, &options](SimulatedAdvertising::Poster poster) {
        auto service = std::make_unique<WindowAdvertising>(std::move(poster), options.adverts);
        adverts = service.get();
        return service;
    };
    setup.recorder = files.recorder;
    setup.content_digest = files.content_digest;
    if (files.replay) setup.replay = &*files.replay;
    JsonLinesTrace* trace = nullptr;
    if (files.trace.is_open()) {
        setup.before_menu = [&](World& world) {
            trace = &world.trace().listen<JsonLinesTrace>(files.trace, nlohmann::json{{"player", replayed_player}, {"round", 0}});
        };
    }
    GameSession session(load.assets, setup);
    if (!session.store_problem().empty()) std::cerr << "zombie-waves: " << session.store_problem() << "\n";
    // A replay follows the recorded runner's notes (its round labels, its leaving a round).
    std::optional<RoundCutter> cutter;
    if (SessionReplayer* replayer = session.replayer()) {
        cutter.emplace(session.world(), nullptr, trace, files.replay->header.seed);
        replayer->on_note([&cutter](const TapeNote& note) { cutter->note(note); });
    }
    // A player at the window may open the store page; a screenshot run or a replay opens nothing.
    if (!options.screenshot && !files.replay) {
        session.world().add_system<WebSystem>(std::make_unique<SystemWebOpener>());
    }

    LoopSetup loop_setup;
    loop_setup.autopilot = options.autopilot;
    loop_setup.screenshot = options.screenshot;
    loop_setup.screenshot_after = options.screenshot_after;
    std::sort(loop_setup.screenshot_after.begin(), loop_setup.screenshot_after.end());
    if (options.stage) {
        const ScreenshotStage stage = *screenshot_stage_named(*options.stage);
        if (!reach_stage(session, stage, problem, options.graphics)) {
            std::cerr << "zombie-waves play: --stage " << *options.stage << ": " << problem << "\n";
            return 1;
        }
        // The picture is taken so long after the stage is reached, whether
        // or not the game's time runs there (an advert, a stopped round).
        loop_setup.autopilot = options.autopilot || stage_plays(stage);
        loop_setup.screenshot_on_loop_time = true;
    }
    loop_setup.fixed_frames = options.screenshot.has_value();
    loop_setup.graphics = options.graphics;
    loop_setup.figures = figures.library;
    loop_setup.pictures = *pictures.models;
    loop_setup.lineup = options.lineup;
    loop_setup.lineup_kind = options.lineup_kind.value_or("");
    loop_setup.replay = session.replayer();
    loop_setup.trace = trace;
    WindowLoop loop(*window, session, *adverts, loop_setup, std::move(*looks.looks));
    const int code = loop.run();
    if (session.replayer() != nullptr && !session.replayer()->problem().empty()) {
        std::cerr << session.replayer()->problem() << "\n";
        return 1;
    }
    return code;
}

}  // namespace zw::app
