#pragma once
// Where a world's frames spend their time, for benchmarks: the world adds
// the seconds of each of its own steps, and of each hook of each system, to
// a profile handed to it. Nothing is timed while no profile is set.
#include <array>
#include <cstddef>
#include <vector>

namespace zw {

class WorldSystem;

struct FrameProfile {
    // The world's own steps.
    enum class Step { Starts, ComponentPhysics, ComponentFrame, Routines, ComponentLate, EndOfFrame, Destruction };
    static constexpr std::size_t step_count = 7;
    // The systems' hooks, in WorldSystem's order.
    enum class Hook { BeginFrame, PhysicsStep, AfterPhysicsStep, FrameUpdate, Animate, AfterLateFrame };
    static constexpr std::size_t hook_count = 6;

    struct SystemTimes {
        const WorldSystem* system = nullptr;
        std::array<double, hook_count> seconds{};
    };

    std::array<double, step_count> steps{};
    std::vector<SystemTimes> systems;  // in the world's order of systems
    long long frames = 0;

    double& at(Step step) { return steps[static_cast<std::size_t>(step)]; }
    double at(Step step) const { return steps[static_cast<std::size_t>(step)]; }
    void clear() {
        steps.fill(0.0);
        for (SystemTimes& times : systems) times.seconds.fill(0.0);
        frames = 0;
    }
};

}  // namespace zw
