/*
 * Plays a round of the real game at a given zombie count and measures it. The order is fixed: fill
 * the field, time the horde closing in, let it settle, time the settled game in turns with the
 * bare library calls, then play on for memory readings if the plan asks for it. Timed frames
 * gather in one set of samples and one frame profile, cleared when a stage begins and turned into
 * figures when it ends. Frames that must not count still run, and the profile is then put back. A
 * standard exception on the way becomes text in the figures.
 */
#include "app/bench/game_bench.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <stdexcept>
#include <string>

#include "app/autopilot.h"
#include "app/bench/bare_game_work.h"
#include "app/bench/bench_plan.h"
#include "app/bench/frame_stats.h"
#include "app/bench/horde_feeder.h"
#include "app/bench/memory_probe.h"
#include "app/game_session.h"
#include "engine/animation/animation_system.h"
#include "engine/navigation/navigation_system.h"
#include "engine/physics/physics_system.h"
#include "engine/scene/frame_profile.h"
#include "engine/visibility/visibility_system.h"
#include "player/player_move.h"
#include "zombies/zombies.h"

namespace zw::bench {
namespace {

using Step = FrameProfile::Step;
using Hook = FrameProfile::Hook;

constexpr int frames_per_reading = 60;
constexpr double soak_reading_seconds = 60.0;
// The horde has settled once its mean distance to the player is within this
// factor of what a disc packed with it round the player would give, and the
// slowest kind has had time to cross half the arena.
constexpr double settled_slack = 1.5;
constexpr double shortest_settle_seconds = 20.0;
constexpr double ground_per_zombie = 1.0;  // square metres in a packed horde
constexpr double least_packed_distance = 6.0;

// Points spread evenly over a disc lie on average two thirds of its radius from the centre. With
// 1000 zombies at one square metre each the radius is about 17.8 m and the mean about 11.9 m, so
// settle() accepts a mean distance of up to about 17.8 m.
double packed_mean_distance(int zombies) {
    const double radius = std::sqrt(zombies * ground_per_zombie / 3.14159265358979);
    return std::max(2.0 * radius / 3.0, least_packed_distance);
}

double ms(double seconds) { return seconds * 1000.0; }

double hook_total(const FrameProfile::SystemTimes& times) {
    double total = 0.0;
    for (double seconds : times.seconds) total += seconds;
    return total;
}

// Both arguments must cover the same frames; run_stage_frames() sees to that by undoing the
// profile of untimed ones. With no timed seconds each share stays 0.
PhaseShares shares_of(const FrameProfile& profile, double frame_seconds) {
    PhaseShares shares;
    if (frame_seconds <= 0.0) return shares;
    double placed = 0.0;
    auto add = [&](double& phase, double seconds) {
        phase += seconds / frame_seconds;
        placed += seconds;
    };
    for (const FrameProfile::SystemTimes& times : profile.systems) {
        // A system's phase goes by its type. One that matches no branch is not placed and so ends
        // up in `other`.
        if (dynamic_cast<const PhysicsSystem*>(times.system) != nullptr) {
            add(shares.triggers, times.seconds[static_cast<std::size_t>(Hook::AfterPhysicsStep)]);
            // The trigger hook's time is taken out of the physics total because it was already
            // placed above; otherwise it would count twice and `other` would come out too small.
            add(shares.physics, hook_total(times) - times.seconds[static_cast<std::size_t>(Hook::AfterPhysicsStep)]);
        } else if (dynamic_cast<const NavigationSystem*>(times.system) != nullptr) {
            add(shares.navigation, hook_total(times));
        } else if (dynamic_cast<const AnimationSystem*>(times.system) != nullptr) {
            add(shares.animation, hook_total(times));
        } else if (dynamic_cast<const VisibilitySystem*>(times.system) != nullptr) {
            add(shares.visibility, hook_total(times));
        }
    }
    add(shares.game_logic, profile.at(Step::ComponentPhysics) + profile.at(Step::ComponentFrame) +
                               profile.at(Step::ComponentLate) + profile.at(Step::Starts) +
                               profile.at(Step::Destruction));
    add(shares.routines, profile.at(Step::Routines) + profile.at(Step::EndOfFrame));
    // What was not placed: with 2.0 s timed and 1.7 s placed it is 0.15. The clamp holds it at 0
    // if the placed times add up to more than the stage.
    shares.other = std::max(0.0, 1.0 - placed / frame_seconds);
    return shares;
}

double mean_distance_to_player(World& world) {
    const PlayerMove* player = world.find_object_of_type<PlayerMove>();
    if (player == nullptr) return 0.0;
    const Vector3 at = player->transform().position();
    double sum = 0.0;
    int count = 0;
    for (const Zombies* zombie : world.find_objects_of_type<Zombies>()) {
        sum += Vector3::distance(zombie->transform().position(), at);
        ++count;
    }
    return count > 0 ? sum / count : 0.0;
}

// Averages the positions to a centre, then the distances to it: two zombies 4 m apart give 2.
double horde_spread(World& world) {
    const std::vector<Zombies*> zombies = world.find_objects_of_type<Zombies>();
    if (zombies.empty()) return 0.0;
    Vector3 centre = Vector3::zero();
    for (const Zombies* zombie : zombies) centre = centre + zombie->transform().position();
    centre = centre * (1.0f / static_cast<float>(zombies.size()));
    double sum = 0.0;
    for (const Zombies* zombie : zombies) sum += Vector3::distance(zombie->transform().position(), centre);
    return sum / static_cast<double>(zombies.size());
}

// One round from start to end, with the autopilot, the feeder and a frame profile attached. The
// world is given the address of profile_, so a run stays where it was built and takes the pointer
// back in its destructor.
class GameRun {
public:
    GameRun(const std::shared_ptr<const GameAssets>& assets, int zombies, std::uint64_t seed)
        : session_(assets, session_setup(seed)) {
        if (!session_.start_round()) throw std::runtime_error("the round did not start");
        app::install_autopilot(world());
        feeder_ = &world().create_object("Bench horde feeder").add_component<HordeFeeder>();
        feeder_->wanted_alive = zombies;
        physics_ = world().system<PhysicsSystem>();
        // Hooked up last: a throw further up skips the destructor, and at that point there is no
        // pointer to take back.
        world().set_frame_profile(&profile_);
    }
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;
    ~GameRun() { world().set_frame_profile(nullptr); }

    World& world() { return session_.world(); }
    const HordeFeeder& feeder() const { return *feeder_; }

    void run_frame() { world().run_frame(frame_seconds); }

    bool fill(int wanted, int most_frames) {
        for (int i = 0; i < most_frames && session_.in_game(); ++i) {
            run_frame();
            if (feeder_->alive() >= wanted) return true;
        }
        return false;
    }

    StageFigures time_stage(int frames) {
        begin_stage();
        run_stage_frames(frames);
        return end_stage();
    }

    // The settled game in blocks, each followed by as many frames of the
    // bare calls doing the block's work; `pairs` gets both sides' samples.
    // Each side's turn starts with a frame run untimed, since the other side
    // has just had the caches (that first frame costs a third to two thirds
    // more), and a game played alone never pays for that.
    StageFigures time_settled_against(BareGameWork& bare, const GamePlan& plan, std::vector<BlockPair>& pairs) {
        begin_stage();
        for (int length : block_lengths(plan.settled_frames, plan.block_frames)) {
            if (!session_.in_game()) break;
            // Read before the warm-up frame, so the bare block is handed the queries of the whole
            // turn: for a length of 24 that is up to 25 frames' worth.
            const QueryCounts before = physics_->query_counts();
            run_warm_up_frame();
            BlockPair pair;
            pair.game = run_stage_frames(length);
            const QueryCounts after = physics_->query_counts();
            pair.bare = bare.run_block(length, static_cast<int>(after.rays - before.rays),
                                       static_cast<int>(after.overlaps - before.overlaps));
            pairs.push_back(std::move(pair));
        }
        return end_stage();
    }

    // Runs until the horde crowds round the player (the autopilot backs
    // away, so the horde follows it round the arena and packs against it
    // now and then); returns the game seconds it took.
    double settle(int zombies, double longest_seconds) {
        const double start = world().clock().time();
        const double packed = packed_mean_distance(zombies);
        while (session_.in_game() && world().clock().time() - start < longest_seconds) {
            // The distance and the time limit are looked at once per 60 frames, so settling can
            // run past the limit by part of such a batch.
            for (int i = 0; i < frames_per_reading; ++i) run_frame();
            if (world().clock().time() - start < shortest_settle_seconds) continue;
            if (mean_distance_to_player(world()) <= packed * settled_slack) break;
        }
        return world().clock().time() - start;
    }

    bool in_game() const { return session_.in_game(); }

    // Reads the memory once per minute of game time. A soak of 1800 s gives about thirty readings,
    // and growth() takes the tenth as its base.
    SoakFigures soak(double seconds) {
        SoakFigures soak;
        const double start = world().clock().time();
        double next_reading = start + soak_reading_seconds;
        while (session_.in_game() && world().clock().time() - start < seconds) {
            run_frame();
            if (world().clock().time() < next_reading) continue;
            soak.resident_mib.push_back(anonymous_resident_mib());
            // Steps on from the due time, not from the present one, so a frame that overshoots a
            // minute does not push later readings back.
            next_reading += soak_reading_seconds;
        }
        soak.game_seconds = world().clock().time() - start;
        soak.zombies_alive_at_end = feeder_->alive();
        soak.live_objects_at_end = static_cast<int>(world().objects().size());
        return soak;
    }

private:
    // What a stage gathers over its frames, however many runs they come in.
    struct StageSamples {
        std::vector<double> wall;
        std::vector<double> cpu;
        int paused_frames = 0;
        int warm_up_frames = 0;
        double timed_seconds = 0.0;
        double alive = 0.0;
        QueryCounts queries_before;
    };

    // Has to come before a stage's first frame: the profile, the samples and the query counts must
    // start together for the shares and per-frame figures to hold.
    void begin_stage() {
        profile_.clear();
        samples_ = StageSamples{};
        samples_.queries_before = physics_->query_counts();
    }

    // Frames slowed by a panel run but are not timed; returns the processor
    // seconds of the timed ones.
    std::vector<double> run_stage_frames(int frames) {
        // Kept apart from samples_.cpu, which runs on over a stage's blocks, because a block pair
        // needs its own block's samples. Slowed frames use up the count: 24 frames with 3 slowed
        // return 21 samples.
        std::vector<double> cpu_samples;
        for (int i = 0; i < frames && session_.in_game(); ++i) {
            // The speed is looked at before and after the frame, since it can change during it.
            const bool full_speed = world().clock().time_scale() >= 1.0f;
            // Copied before the clocks start, so the copy is not timed. It lets a slowed frame be
            // taken out of the profile again, which would otherwise hold phase time that
            // timed_seconds lacks.
            const FrameProfile before_frame = profile_;
            Stopwatch watch;
            const ThreadClock cpu;
            run_frame();
            const double cpu_seconds = cpu.seconds();
            const double seconds = watch.seconds();
            if (!full_speed || world().clock().time_scale() < 1.0f) {
                ++samples_.paused_frames;
                profile_ = before_frame;
                continue;
            }
            samples_.wall.push_back(seconds);
            cpu_samples.push_back(cpu_seconds);
            samples_.timed_seconds += seconds;
            samples_.alive += feeder_->alive();
        }
        samples_.cpu.insert(samples_.cpu.end(), cpu_samples.begin(), cpu_samples.end());
        return cpu_samples;
    }

    // Run, counted for the queries per frame, left out of the timings and the phase shares.
    void run_warm_up_frame() {
        const FrameProfile before_frame = profile_;
        run_frame();
        profile_ = before_frame;
        ++samples_.warm_up_frames;
    }

    // Distance and spread come from where the zombies stand now, so this has to follow the stage's
    // last frame directly.
    StageFigures end_stage() {
        StageFigures stage;
        const QueryCounts after = physics_->query_counts();
        stage.frames = static_cast<int>(samples_.wall.size());
        stage.paused_frames = samples_.paused_frames;
        // Nothing was timed, for example because the round had already ended: the rest stays 0,
        // and the divisions below do not meet a zero count.
        if (stage.frames == 0) return stage;
        // The query counters ran through paused and warm-up frames too, so those belong in the
        // divisor: 240 timed frames with 10 warm-ups are divided by 250.
        const double count = stage.frames + stage.paused_frames + samples_.warm_up_frames;
        stage.median_ms = ms(median(samples_.wall));
        stage.p99_ms = ms(percentile(samples_.wall, 0.99));
        stage.mean_ms = ms(mean(samples_.wall));
        stage.cpu_median_ms = ms(median(samples_.cpu));
        stage.cpu_p99_ms = ms(percentile(samples_.cpu, 0.99));
        stage.shares = shares_of(profile_, samples_.timed_seconds);
        stage.zombies_alive = samples_.alive / stage.frames;
        stage.mean_distance = mean_distance_to_player(world());
        stage.horde_spread = horde_spread(world());
        stage.rays_per_frame = static_cast<double>(after.rays - samples_.queries_before.rays) / count;
        stage.overlaps_per_frame = static_cast<double>(after.overlaps - samples_.queries_before.overlaps) / count;
        return stage;
    }

    static app::SessionSetup session_setup(std::uint64_t seed) {
        app::SessionSetup setup;
        setup.seed = seed;
        return setup;
    }

    app::GameSession session_;
    HordeFeeder* feeder_ = nullptr;
    PhysicsSystem* physics_ = nullptr;
    FrameProfile profile_;
    StageSamples samples_;
};

// The bare copy is made once from the settled field and lives only while
// the two take turns.
void time_settled_and_bare(GameRun& run, const GamePlan& plan, GameFigures& figures, std::ostream& progress) {
    BareGameWork bare(run.world());
    std::vector<BlockPair> pairs;
    figures.block_frames = plan.block_frames;
    figures.settled = run.time_settled_against(bare, plan, pairs);
    figures.bare = bare.figures();
    figures.paired = paired_ratio(pairs);
    const std::string name = "bench: game/" + std::to_string(figures.zombies);
    progress << name << ": settled " << figures.settled.cpu_median_ms << " ms median" << std::endl;
    progress << name << ": bare calls " << figures.bare.cpu_median_ms << " ms median, taking turns in "
             << figures.paired.pairs << " pairs of " << plan.block_frames << " frames: median ratio "
             << figures.paired.median << std::endl;
}

}  // namespace

// Needs at least eleven readings: the tenth is the base and the last is set against it. A base of
// 200 MiB and a last reading of 203 give 0.015; a negative result means that memory fell back.
double SoakFigures::growth() const {
    const auto warmed_up = static_cast<std::size_t>(warm_up_minutes);
    if (resident_mib.size() <= warmed_up || resident_mib[warmed_up - 1] <= 0.0) return 0.0;
    return resident_mib.back() / resident_mib[warmed_up - 1] - 1.0;
}

// The whole && chain is the condition of the ?:. A settled median of 6 ms over a bare one of 4 ms
// gives 1.5.
double GameFigures::game_over_bare() const {
    return ran() && bare.ran && bare.cpu_median_ms > 0.0 ? settled.cpu_median_ms / bare.cpu_median_ms : 0.0;
}

GamePlan game_plan_for(int zombies) {
    GamePlan plan;
    if (zombies > 2000) {
        plan.closing_frames = 180;
        plan.settled_frames = 180;
    }
    return plan;
}

// The stages fill in `figures` one after the other, so a failure keeps what was measured before it
// and adds its reason to `error`, which makes ran() false.
GameFigures run_game_scenario(const std::shared_ptr<const GameAssets>& assets, int zombies, std::uint64_t seed,
                              const GamePlan& plan, std::ostream& progress) {
    GameFigures figures;
    figures.zombies = zombies;
    reset_peak_resident();
    try {
        GameRun run(assets, zombies, seed);
        if (!run.fill(zombies, zombies + 600)) throw std::runtime_error("the field never held that many zombies");
        figures.kinds = run.feeder().kinds();
        progress << "bench: game/" << zombies << ": field full at " << run.world().clock().time() << " s" << std::endl;
        figures.closing = run.time_stage(plan.closing_frames);
        progress << "bench: game/" << zombies << ": closing in " << figures.closing.cpu_median_ms << " ms median"
                 << std::endl;
        figures.packed_distance = packed_mean_distance(zombies);
        figures.settle_seconds = run.settle(zombies, plan.longest_settle_seconds);
        figures.peak_resident_mib = peak_resident_mib();  // the game's own, before the bare copy
        time_settled_and_bare(run, plan, figures, progress);
        // Tested here because the timing calls just stop when the round ends, which can leave
        // figures over too few frames.
        if (!run.in_game()) throw std::runtime_error("the round ended during the run");
        figures.live_objects = static_cast<int>(run.world().objects().size());
        if (plan.soak_seconds > 0.0) {
            figures.soak = run.soak(plan.soak_seconds);
            progress << "bench: game/" << zombies << ": played on " << figures.soak.game_seconds << " s, memory "
                     << (figures.soak.growth() * 100.0) << " % up" << std::endl;
            if (!run.in_game()) throw std::runtime_error("the round ended while playing on");
        }
    } catch (const std::exception& failure) {
        figures.error = failure.what();
    }
    // Still 0 when the run failed before its peak was read above; it then gets the peak up to this
    // point.
    if (figures.peak_resident_mib == 0.0) figures.peak_resident_mib = peak_resident_mib();
    return figures;
}

}  // namespace zw::bench
