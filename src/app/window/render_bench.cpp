// bench --render: how long the window takes to show a frame of a round at
// wave 10, 1280x720, with the autopilot playing. The waves before it are
// cleared headless (every zombie struck down as it appears), then the round
// plays on undisturbed and each frame is timed from its events to the
// finished picture.
#include <algorithm>
#include <chrono>
#include <iostream>
#include <nlohmann/json.hpp>
#include <vector>

#include "app/runners.h"
#include "app/window/game_window.h"
#include "app/window/window_adverts.h"
#include "app/window/window_loop.h"
#include "render/gl.h"
#include "scenes/game_assets.h"
#include "scenes/game_content.h"
#include "player/player_move.h"
#include "waves/zombie_pool_test.h"
#include "zombies/zombies.h"

namespace zw::app {
namespace {

constexpr int bench_width = 1280;
constexpr int bench_height = 720;
constexpr int wanted_wave = 10;
constexpr double frame_seconds = 1.0 / 60.0;
constexpr int most_clearing_frames = 60 * 60 * 60;  // an hour of game time
constexpr int settling_frames = 60 * 8;             // wave 10's zombies come out and close in
constexpr int timed_frames = 600;

struct RenderFigures {
    int wave = 0;
    int frames = 0;
    double median_ms = 0.0;
    double p99_ms = 0.0;
    double mean_ms = 0.0;
    double game_ms = 0.0;  // medians of the frame's two halves
    double draw_ms = 0.0;
    double zombies_alive = 0.0;
    double shapes = 0.0;
    double particles = 0.0;
    std::string renderer;
};

// The player is kept whole meanwhile: a blast or a bullet already on its
// way when its zombie fell must not end the round before wave 10.
bool clear_waves_until(GameSession& session, int wave) {
    // The loop ends at the wanted wave, when the round ends, or after the frame limit, so a round
    // that stops making progress cannot hang the bench.
    for (int frame = 0; frame < most_clearing_frames && session.in_game(); ++frame) {
        if (ZombiePoolTest::wave_count >= wave) return true;
        for (Zombies* zombie : session.world().find_objects_of_type<Zombies>()) {
            // Only once set up: its set-up gives it its health for the wave.
            if (zombie->started() && zombie->state != ZombieState::Death) zombie->GetDamage(1e9f, 0);
        }
        if (PlayerMove* player = session.world().find_object_of_type<PlayerMove>()) {
            player->HP_current = player->HP_max;
        }
        // The session is stepped directly, not through WindowLoop::step(), so nothing is drawn and
        // these frames run as fast as the game can compute them.
        session.run_frame(frame_seconds);
    }
    // Checked again because the last frame run may have reached the wave just as one of the loop's
    // other conditions ended it.
    return ZombiePoolTest::wave_count >= wave;
}

// Serves the failure message, which may be printed from the menu, so a world without a spawner
// counts as 0.
int alive_count(GameSession& session) {
    const ZombiePoolTest* spawner = session.world().find_object_of_type<ZombiePoolTest>();
    return spawner != nullptr ? spawner->count_now_alive() : 0;
}

// Takes its values by copy because it sorts them. The index is rounded down and nothing is
// interpolated: with 600 values the median is index 299 (0.5 * 599 = 299.5) and the 99th
// percentile is index 593. No values give 0.
double percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1));
    return values[at];
}

RenderFigures time_frames(WindowLoop& loop, GameSession& session) {
    RenderFigures figures;
    std::vector<double> times, game, draw;
    double zombies = 0.0, shapes = 0.0, particles = 0.0;
    for (int frame = 0; frame < timed_frames && session.in_game(); ++frame) {
        const auto start = std::chrono::steady_clock::now();
        // A closed window makes step() return false; that unfinished frame is left out of the
        // figures.
        if (!loop.step(frame_seconds)) break;
        // Buffer swaps may return while the GPU still has work queued. Waiting here makes the time
        // cover the finished picture, and keeps one frame's work from being charged to the next.
        glFinish();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        game.push_back(loop.last_game_ms());
        // The drawing share is everything outside the game's step: events, widget placement,
        // painting, the swap and the wait in glFinish(). It is therefore wider than the loop's own
        // drawing time.
        draw.push_back(times.back() - loop.last_game_ms());
        if (const ZombiePoolTest* spawner = session.world().find_object_of_type<ZombiePoolTest>()) {
            zombies += spawner->count_now_alive();
        }
        shapes += loop.last_counts().shapes;
        particles += loop.last_counts().particles;
    }
    figures.frames = static_cast<int>(times.size());
    // At least 1, so that a round which ended before any frame was timed gives zeros and not a
    // division by zero.
    const double n = std::max(1.0, static_cast<double>(times.size()));
    figures.median_ms = percentile(times, 0.5);
    figures.p99_ms = percentile(times, 0.99);
    // Each half gets its own median, and the two may come from different frames, so they need not
    // add up to median_ms.
    figures.game_ms = percentile(game, 0.5);
    figures.draw_ms = percentile(draw, 0.5);
    for (double t : times) figures.mean_ms += t / n;
    figures.zombies_alive = zombies / n;
    figures.shapes = shapes / n;
    figures.particles = particles / n;
    return figures;
}

void print(const RenderFigures& f, bool json) {
    // Derived from the median frame, so a few slow frames hardly move it: a median of 4 ms gives
    // 250 frames per second.
    const double fps = f.median_ms > 0.0 ? 1000.0 / f.median_ms : 0.0;
    if (json) {
        nlohmann::json out{{"width", bench_width}, {"height", bench_height}, {"wave", f.wave}, {"frames", f.frames},
                           {"median_ms", f.median_ms}, {"p99_ms", f.p99_ms}, {"mean_ms", f.mean_ms}, {"game_step_median_ms", f.game_ms}, {"drawing_median_ms", f.draw_ms},
                           {"frames_per_second", fps}, {"zombies_alive", f.zombies_alive},
                           {"shapes_drawn", f.shapes}, {"particles_drawn", f.particles}, {"renderer", f.renderer}};
        std::cout << out.dump(2) << '\n';
        return;
    }
    std::cout << "zombie-waves bench --render: " << bench_width << "x" << bench_height << ", wave " << f.wave
              << ", " << f.renderer << "\n"
              << "  frames timed " << f.frames << ", median " << f.median_ms << " ms (" << fps
              << " frames per second), p99 " << f.p99_ms << " ms, mean " << f.mean_ms << " ms\n"
              << "  of which the game's step " << f.game_ms << " ms and drawing " << f.draw_ms << " ms (medians)\n"
              << "  on average " << f.zombies_alive << " zombies alive, " << f.shapes << " shapes and "
              << f.particles << " particles drawn a frame\n";
}

}  // namespace

int run_render_bench(const Options& options) {
    if (const std::string missing = missing_display(); !missing.empty()) {
        std::cerr << "zombie-waves bench --render: " << missing << "; run it under xvfb-run\n";
        return 1;
    }
    const GameAssetsLoad load = load_game_assets(options.content_dir.value_or(default_content_folder()));
    if (!load.assets) {
        std::cerr << "zombie-waves: the game's content cannot be used: " << load.problem << "\n";
        return 1;
    }
    std::string problem;
    // In field order: size, not fullscreen, no vsync, not hidden. With vsync on, the swap would
    // wait for the display and the times would show its refresh rate instead of the work done.
    WindowSetup window_setup{bench_width, bench_height, false, false, false};
    std::unique_ptr<GameWindow> window = GameWindow::open(window_setup, problem);
    if (!window) {
        std::cerr << "zombie-waves bench --render: " << problem << "\n";
        return 1;
    }
    WindowAdvertising* adverts = nullptr;
    SessionSetup setup;
    setup.seed = options.seed;
    // The session owns the service; adverts only borrows it, to hand it to the loop. This factory
    // must have run before *adverts is used below, and adverts must not be used after the session
    // is gone.
    setup.advert_service = [&adverts](SimulatedAdvertising::Poster poster) {
        auto service = std::make_unique<WindowAdvertising>(std::move(poster));
        adverts = service.get();
        return service;
    };
    GameSession session(load.assets, setup);
    LoopSetup loop_setup;
    loop_setup.autopilot = true;
    // Built before the round starts because its constructor installs the autopilot, which then
    // also plays the undrawn clearing and settling frames. It keeps references to the window and
    // the session, so both are declared before it and destroyed after it.
    WindowLoop loop(*window, session, *adverts, loop_setup);
    if (!session.start_round() || !clear_waves_until(session, wanted_wave)) {
        std::cerr << "zombie-waves bench --render: the round did not reach wave " << wanted_wave << " (it stopped at wave "
                  << ZombiePoolTest::wave_count << ", " << session.world().clock().time() << " game seconds, "
                  << (session.in_game() ? "still in the round" : "back in the menu") << ", "
                  << alive_count(session) << " counted alive, "
                  << session.world().find_objects_of_type<Zombies>().size() << " zombies active)\n";
        return 1;
    }
    // The player's health is no longer topped up from here on, so the round can end while
    // settling; time_frames() then times nothing.
    for (int frame = 0; frame < settling_frames && session.in_game(); ++frame) session.run_frame(frame_seconds);
    RenderFigures figures = time_frames(loop, session);
    // Read after the timing, so it is the wave the run ended on, which can be later than the
    // wanted one.
    figures.wave = ZombiePoolTest::wave_count;
    // Needs the GL context, so it is read while the window is still open.
    figures.renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    print(figures, options.json);
    // A run that timed no frame counts as failed, even though its figures have been printed.
    return figures.frames > 0 ? 0 : 1;
}

}  // namespace zw::app
