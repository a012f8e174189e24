// bench --render: how long the window takes to show a frame of a round at
// 1280x720 with the autopilot playing, each frame timed from its events to
// the finished picture. By default the round is at wave 10: the waves before
// it are cleared headless (every zombie struck down as it appears), then the
// round plays on undisturbed. With --zombies N the bench's stage hand keeps N
// zombies of every kind alive instead, and the timing starts once the horde
// has closed round the player. The autopilot keeps shooting, and those that
// replace the fallen come out of spawn points beyond the picture, so before
// each timed frame every living zombie out of view is set down in view near
// the player: the frame draws N zombies, as the figure it prints says.
#include <algorithm>
#include <chrono>
#include <iostream>
#include <optional>
#include <random>
#include <nlohmann/json.hpp>
#include <vector>

#include "app/bench/horde_feeder.h"
#include "app/runners.h"
#include "app/window/game_window.h"
#include "app/wave_clearing.h"
#include "app/window/window_adverts.h"
#include "app/window/window_looks.h"
#include "app/window/window_loop.h"
#include "render/figure/figure_library.h"
#include "render/gl.h"
#include "render/screenshot.h"
#include "scenes/game_assets.h"
#include "scenes/game_content.h"
#include "engine/visibility/camera.h"
#include "engine/visibility/frustum.h"
#include "engine/visibility/visibility_system.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "player/player_move.h"
#include "waves/zombie_pool_test.h"
#include "zombies/zombies.h"

namespace zw::app {
namespace {

constexpr int bench_width = 1280;
constexpr int bench_height = 720;
constexpr int wanted_wave = 10;
constexpr double frame_seconds = 1.0 / 60.0;
// 480 frames, eight game seconds, stepped without being timed.
constexpr int settling_frames = 60 * 8;             // wave 10's zombies come out and close in
// Ten game seconds at the fixed step; fewer are timed if the round or the loop ends first.
constexpr int timed_frames = 600;
// 3600 frames, one game minute, after which gather_horde gives up.
constexpr int most_filling_frames = 60 * 60;        // the stage hand tops up 100 a frame, when the spawn points let it
constexpr double closing_seconds = 25.0;            // the slowest kind crosses the arena to the player
constexpr float set_down_radius = 11.0f;            // metres round the player, most of the picture at the game's camera
constexpr int set_down_tries = 8;
constexpr float zombie_height = 1.7f;

// What one run measured. time_frames fills the times and the averages per frame; run_one adds
// wave, zombies_wanted, hud and renderer afterwards, so a value fresh from time_frames still holds
// the defaults for those four.
struct RenderFigures {
    int wave = 0;
    int zombies_wanted = 0;  // 0: the wave-10 round
    int frames = 0;
    double median_ms = 0.0;
    double p99_ms = 0.0;
    double mean_ms = 0.0;
    double game_ms = 0.0;  // medians of the frame's two halves
    double draw_ms = 0.0;
    double widget_pass_ms = 0.0;
    double overlay_ms = 0.0;
    bool hud = true;
    double zombies_alive = 0.0;
    double zombies_in_view = 0.0;
    double shapes = 0.0;
    double figures_drawn = 0.0;
    double particles = 0.0;
    std::string renderer;
};

int alive_count(GameSession& session) {
    const ZombiePoolTest* spawner = session.world().find_object_of_type<ZombiePoolTest>();
    return spawner != nullptr ? spawner->count_now_alive() : 0;
}

// Takes the values by copy, so sorting leaves the caller's frame order alone. The position is cut
// down to a whole index, with no interpolation: for 600 values, 0.5 gives index 299, the lower of
// the two middle ones, and 0.99 gives 593.
double percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1));
    return values[at];
}

// Rebuilt from the main camera on each call, since the camera may move from frame to frame. The
// shape comes from the bench's fixed size, with the width made a float first: whole-number
// division would give 1 instead of about 1.78. Empty when there is no visibility system or no main
// camera.
std::optional<Frustum> main_view(GameSession& session) {
    const VisibilitySystem* visibility = session.world().system<VisibilitySystem>();
    const Camera* camera = visibility != nullptr ? visibility->main_camera() : nullptr;
    if (camera == nullptr) return std::nullopt;
    const Transform& at = camera->transform();
    return Frustum::perspective(at.position(), at.rotation(), camera->field_of_view,
                                static_cast<float>(bench_width) / bench_height, camera->near_clip, camera->far_clip);
}

// Inside the view: its feet or its head.
bool stands_in(const Frustum& sees, Vector3 feet) {
    // Two points stand for the whole body, so a zombie cut by the lower edge still counts through
    // its head.
    return sees.contains(feet) || sees.contains(feet + Vector3{0.0f, zombie_height, 0.0f});
}

// Judges by position alone: neither HP_now nor a wall in between is looked at, so the count can
// differ from the spawner's count of the living. Without a camera it is 0.
int zombies_in_view(GameSession& session) {
    const std::optional<Frustum> sees = main_view(session);
    if (!sees) return 0;
    int seen = 0;
    for (const Zombies* zombie : session.world().find_objects_of_type<Zombies>()) {
        if (stands_in(*sees, zombie->transform().position())) ++seen;
    }
    return seen;
}

// Every living zombie out of view is set down at a random point of the
// navigation mesh in view within a few metres of the player, from where it
// walks on as it was.
void set_down_in_view(GameSession& session, std::mt19937& random) {
    const std::optional<Frustum> sees = main_view(session);
    const PlayerMove* player = session.world().find_object_of_type<PlayerMove>();
    if (!sees || player == nullptr) return;
    const Vector3 centre = player->transform().position();
    // Offsets are drawn from a square 22 metres wide, and the distance test below trims it to a
    // circle: a corner at (11, 11) lies about 15.6 metres out and is refused. Roughly one draw in
    // five falls to that test.
    std::uniform_real_distribution<float> across(-set_down_radius, set_down_radius);
    for (Zombies* zombie : session.world().find_objects_of_type<Zombies>()) {
        // The fallen stay where they fell, and those already in view are not disturbed, so only
        // stragglers are moved.
        if (zombie->HP_now <= 0.0f || stands_in(*sees, zombie->transform().position())) continue;
        NavMeshAgent* agent = zombie->game_object().get_component<NavMeshAgent>();
        if (agent == nullptr) continue;
        for (int attempt = 0; attempt < set_down_tries; ++attempt) {
            const Vector3 spot = centre + Vector3{across(random), 0.0f, across(random)};
            // The warp stands last because it is the step that moves the agent: it must be tried
            // only on a spot that passed both other tests. If all eight tries fail, the zombie
            // stays where it is until the next frame's call.
            if (Vector3::distance(spot, centre) <= set_down_radius && stands_in(*sees, spot) && agent->warp(spot)) break;
        }
    }
}

// With `keep_in_view`, the horde is set down in view before each frame, untimed.
RenderFigures time_frames(WindowLoop& loop, GameSession& session, bool keep_in_view, std::uint32_t seed) {
    // Each sample list gets one entry per completed frame and the sums grow in step with them, so
    // everything can be divided by the same count at the end. The loop stops early when the
    // session leaves the round.
    RenderFigures figures;
    std::vector<double> times, game, draw, widgets, overlay;
    double zombies = 0.0, in_view = 0.0, shapes = 0.0, figures_drawn = 0.0, particles = 0.0;
    std::mt19937 random(seed);
    for (int frame = 0; frame < timed_frames && session.in_game(); ++frame) {
        // Comes before the clock is read, so moving the horde adds nothing to the frame's time.
        if (keep_in_view) set_down_in_view(session, random);
        const auto start = std::chrono::steady_clock::now();
        // A refused step ends the timing with nothing recorded for it, which keeps the lists
        // equally long.
        if (!loop.step(frame_seconds)) break;
        // OpenGL may queue commands and return at once; waiting for them to finish makes the time
        // cover the drawing itself and not just its submission.
        glFinish();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        game.push_back(loop.last_game_ms());
        // Drawing is what remains of the whole frame after the game's step, so it also takes in
        // event handling and the wait in glFinish. A 10 ms frame with a 3 ms step counts 7 ms
        // here.
        draw.push_back(times.back() - loop.last_game_ms());
        widgets.push_back(loop.last_widget_pass_ms());
        overlay.push_back(loop.last_overlay_ms());
        // From here on the frame's clock has already been read, so this counting is not part of
        // the measurement.
        if (const ZombiePoolTest* spawner = session.world().find_object_of_type<ZombiePoolTest>()) {
            zombies += spawner->count_now_alive();
        }
        in_view += zombies_in_view(session);
        shapes += loop.last_counts().shapes;
        figures_drawn += loop.last_counts().figures;
        particles += loop.last_counts().particles;
    }
    figures.frames = static_cast<int>(times.size());
    // At least 1, so that a run without a single frame yields zeros instead of dividing by zero;
    // run_one then turns it down by its frame count.
    const double n = std::max(1.0, static_cast<double>(times.size()));
    figures.median_ms = percentile(times, 0.5);
    figures.p99_ms = percentile(times, 0.99);
    // Each median is taken over its own list, so the game's and the drawing's medians need not add
    // up to the median of the whole frame.
    figures.game_ms = percentile(game, 0.5);
    figures.draw_ms = percentile(draw, 0.5);
    figures.widget_pass_ms = percentile(widgets, 0.5);
    figures.overlay_ms = percentile(overlay, 0.5);
    for (double t : times) figures.mean_ms += t / n;
    figures.zombies_alive = zombies / n;
    figures.zombies_in_view = in_view / n;
    figures.shapes = shapes / n;
    figures.figures_drawn = figures_drawn / n;
    figures.particles = particles / n;
    return figures;
}

// Derived from the median, so a few slow frames hardly change it: 8 ms gives 125. A median of zero
// gives 0 and avoids the division.
double frames_per_second(const RenderFigures& f) { return f.median_ms > 0.0 ? 1000.0 / f.median_ms : 0.0; }

// The rate is worked out here and not stored, as in print, so both outputs follow from the same
// median. These keys are what a reader of the JSON relies on; renaming one changes the output
// format.
nlohmann::json to_json(const RenderFigures& f) {
    const double fps = frames_per_second(f);
    return nlohmann::json{{"width", bench_width}, {"height", bench_height}, {"wave", f.wave}, {"frames", f.frames},
                           {"median_ms", f.median_ms}, {"p99_ms", f.p99_ms}, {"mean_ms", f.mean_ms}, {"game_step_median_ms", f.game_ms}, {"drawing_median_ms", f.draw_ms},
                           {"widget_pass_median_ms", f.widget_pass_ms}, {"hud", f.hud},
                           {"overlay_median_ms", f.overlay_ms},
                           {"frames_per_second", fps}, {"zombies_wanted", f.zombies_wanted},
                           {"zombies_alive", f.zombies_alive}, {"zombies_in_view", f.zombies_in_view},
                           {"shapes_drawn", f.shapes}, {"figures_drawn", f.figures_drawn}, {"particles_drawn", f.particles}, {"renderer", f.renderer}};
}

void print(const RenderFigures& f) {
    const double fps = frames_per_second(f);
    std::cout << "zombie-waves bench --render: " << bench_width << "x" << bench_height << ", ";
    // The wanted count tells the two kinds of run apart: zero means the run was described by its
    // wave.
    if (f.zombies_wanted > 0) {
        std::cout << f.zombies_wanted << " zombies kept alive";
    } else {
        std::cout << "wave " << f.wave;
    }
    std::cout << ", " << f.renderer << "\n"
              << "  frames timed " << f.frames << ", median " << f.median_ms << " ms (" << fps
              << " frames per second), p99 " << f.p99_ms << " ms, mean " << f.mean_ms << " ms\n"
              << "  of which the game's step " << f.game_ms << " ms and drawing " << f.draw_ms
              << " ms (medians); the widget pass " << f.widget_pass_ms << " ms of the drawing\n"
              << (f.hud ? "  the HUD drawn: its overlay " + std::to_string(f.overlay_ms) +
                              " ms a frame (median) to paint and hand to OpenGL\n"
                        : std::string("  the HUD not drawn (--no-hud)\n"))
              << "  on average " << f.zombies_alive << " zombies alive (" << f.zombies_in_view << " in view), " << f.figures_drawn << " figures, " << f.shapes << " shapes and "
              << f.particles << " particles drawn a frame\n";
}

// Tops the field up to `wanted` and lets it walk up to the player, headless.
bool gather_horde(GameSession& session, int wanted) {
    // The feeder's object is left in the world when this returns, so it is still there to replace
    // the fallen during the closing time and the timed frames.
    auto& feeder = session.world().create_object("Bench horde feeder").add_component<bench::HordeFeeder>();
    feeder.wanted_alive = wanted;
    int frame = 0;
    for (; frame < most_filling_frames && session.in_game() && feeder.alive() < wanted; ++frame) {
        session.run_frame(frame_seconds);
    }
    // The loop above also ends on its frame limit or when the round is over, so the count is
    // checked again before going on.
    if (feeder.alive() < wanted) return false;
    // About 1500 frames. The round may end while the horde closes in, hence the last check of
    // in_game.
    for (double t = 0.0; t < closing_seconds && session.in_game(); t += frame_seconds) session.run_frame(frame_seconds);
    return session.in_game();
}

// Gathers the state for the error messages. The spawner's count and the number of zombie objects
// found are given side by side, since they come from different sources and may disagree.
std::string where_the_round_stopped(GameSession& session) {
    return "wave " + std::to_string(ZombiePoolTest::wave_count) + ", " +
           std::to_string(session.world().clock().time()) + " game seconds, " +
           (session.in_game() ? "still in the round" : "back in the menu") + ", " +
           std::to_string(alive_count(session)) + " counted alive, " +
           std::to_string(session.world().find_objects_of_type<Zombies>().size()) + " zombies active";
}

// One timed run in a window of its own; `zombies` 0 plays the wave-10 round.
std::optional<RenderFigures> run_one(const std::shared_ptr<const GameAssets>& assets, const render::WorldLooks& looks,
                                     const std::shared_ptr<const render::FigureLibrary>& library,
                                     const std::vector<render::PictureModel>& pictures, const Options& options,
                                     int zombies) {
    std::string problem;
    WindowSetup window_setup{bench_width, bench_height, false, false, false};
    // Declared before the session and the loop, and therefore destroyed after both, which matters
    // because the loop holds on to the window while it draws.
    std::unique_ptr<GameWindow> window = GameWindow::open(window_setup, problem);
    if (!window) {
        std::cerr << "zombie-waves bench --render: " << problem << "\n";
        return std::nullopt;
    }
    // Only observes the service: the session receives ownership through advert_service. The
    // factory must have run by the time the loop is built below, because the pointer is
    // dereferenced there.
    WindowAdvertising* adverts = nullptr;
    SessionSetup setup;
    setup.seed = options.seed;
    setup.advert_service = [&adverts](SimulatedAdvertising::Poster poster) {
        auto service = std::make_unique<WindowAdvertising>(std::move(poster));
        // The address is taken before the return hands the unique_ptr over.
        adverts = service.get();
        return service;
    };
    GameSession session(assets, setup);
    LoopSetup loop_setup;
    loop_setup.autopilot = true;
    loop_setup.figures = library;
    loop_setup.pictures = pictures;
    loop_setup.hud = !options.no_hud;
    WindowLoop loop(*window, session, *adverts, loop_setup, looks);
    if (options.graphics) choose_graphics_level(session.world(), *options.graphics);
    if (!session.start_round()) {
        std::cerr << "zombie-waves bench --render: the round did not start\n";
        return std::nullopt;
    }
    // Both branches advance the round with run_frame, outside the window loop, so reaching the
    // wanted state is never among the timed frames.
    if (zombies > 0) {
        if (!gather_horde(session, zombies)) {
            std::cerr << "zombie-waves bench --render: the field never held " << zombies << " zombies ("
                      << where_the_round_stopped(session) << ")\n";
            return std::nullopt;
        }
    } else {
        if (!clear_waves_until(session, wanted_wave)) {
            std::cerr << "zombie-waves bench --render: the round did not reach wave " << wanted_wave << " ("
                      << where_the_round_stopped(session) << ")\n";
            return std::nullopt;
        }
        for (int frame = 0; frame < settling_frames && session.in_game(); ++frame) session.run_frame(frame_seconds);
    }
    // The same seed draws the same sequence of offsets for setting zombies down.
    RenderFigures figures = time_frames(loop, session, zombies > 0, static_cast<std::uint32_t>(options.seed));
    // Needs at least one drawn frame to read back from the window. The count goes into the name,
    // so several runs do not overwrite each other: shot.png with 60 zombies becomes shot-60.png. A
    // failed write is reported, but the figures still stand.
    if (options.screenshot && figures.frames > 0) {
        std::filesystem::path file = *options.screenshot;
        file.replace_filename(file.stem().string() + "-" + std::to_string(zombies) + file.extension().string());
        if (const std::string unwritten = render::write_window_png(file, bench_width, bench_height); !unwritten.empty()) {
            std::cerr << "zombie-waves bench --render: " << unwritten << "\n";
        }
    }
    // Read after the timing, so it is the wave the round had reached by the end, which may be
    // later than the one it started at.
    figures.wave = ZombiePoolTest::wave_count;
    figures.zombies_wanted = zombies;
    figures.hud = !options.no_hud;
    // Asked while the window is still open, since OpenGL answers only with a current context; the
    // text is copied into the string.
    figures.renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (figures.frames == 0) {
        std::cerr << "zombie-waves bench --render: no frame was timed (" << where_the_round_stopped(session) << ")\n";
        return std::nullopt;
    }
    return figures;
}

}  // namespace

// Content is loaded and checked once, then shared by all the runs, so a problem there ends the
// bench before any window opens.
int run_render_bench(const Options& options) {
    if (const std::string missing = missing_display(); !missing.empty()) {
        std::cerr << "zombie-waves bench --render: " << missing << "; run it under xvfb-run\n";
        return 1;
    }
    const std::filesystem::path content_folder = options.content_dir.value_or(default_content_folder());
    const GameAssetsLoad load = load_game_assets(content_folder);
    if (!load.assets) {
        std::cerr << "zombie-waves: the game's content cannot be used: " << load.problem << "\n";
        return 1;
    }
    const WindowLooksLoad looks = load_window_looks(content_folder, load.assets->content.arena);
    if (!looks.looks) {
        std::cerr << "zombie-waves: the game's content cannot be used: " << looks.problem << "\n";
        return 1;
    }
    const render::FigureLibraryLoad library = render::load_figure_library(content_folder);
    if (!library.library) {
        std::cerr << "zombie-waves: the game's content cannot be used: " << library.problem << "\n";
        return 1;
    }
    const render::PictureModelsLoad pictures = render::load_picture_models(content_folder, *library.library);
    if (!pictures.models) {
        std::cerr << "zombie-waves: the game's content cannot be used: " << pictures.problem << "\n";
        return 1;
    }
    // No counts given means a single run with 0, the wave-10 round.
    const std::vector<int> counts = options.zombie_counts.empty() ? std::vector<int>{0} : options.zombie_counts;
    // A failed run adds no entry, so if every run fails the JSON output is an empty list.
    nlohmann::json runs = nlohmann::json::array();
    int exit_code = 0;
    for (int zombies : counts) {
        const std::optional<RenderFigures> figures = run_one(load.assets, *looks.looks, library.library, *pictures.models, options, zombies);
        if (!figures) {
            // One failure marks the whole bench as failed, yet the remaining counts are still run
            // and reported.
            exit_code = 1;
            continue;
        }
        if (options.json) {
            runs.push_back(to_json(*figures));
        } else {
            print(*figures);
        }
    }
    // One run is one object, as it always was; several make a list.
    if (options.json) std::cout << (runs.size() == 1 ? runs[0] : runs).dump(2) << '\n';
    return exit_code;
}

}  // namespace zw::app
