#pragma once
// Owns every running routine and repeating timer of one world. Routines may
// be started and stopped while the scheduler resumes others: new ones join
// the next pass, stopped ones are freed once they are not on the stack.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/routines/routine.h"

namespace zw {

class Clock;
class Component;

class Scheduler {
public:
    explicit Scheduler(const Clock& clock) : clock_(clock) {}
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    RoutineHandle start(const Component& owner, Routine routine);
    void stop(const Component& owner, RoutineHandle handle);
    void stop_all(const Component& owner);
    bool is_running(RoutineHandle handle) const;
    std::size_t running_count() const;

    void start_repeating(const Component& owner, std::string name, double delay, double period,
                         std::function<void()> call);
    void stop_repeating(const Component& owner, std::string_view name);
    bool is_repeating(const Component& owner, std::string_view name) const;

    // After the frame step: game-time, real-time, next-frame and condition
    // waits that are over, then repeating timers that are due.
    void resume_frame_waits();
    // At the end of the frame: end-of-frame waits.
    void resume_end_of_frame();

    // Called from an awaiter: the routine is about to suspend on `wait`.
    void arm(Wait& wait) const;

private:
    struct Entry {
        std::uint64_t id;
        const Component* owner;
        Routine::Handle frame;
        bool stopped = false;
        bool running = false;
    };
    struct Timer {
        const Component* owner;
        std::string name;
        double next_due;
        double period;
        std::function<void()> call;
        bool stopped = false;
    };

    bool wait_is_over(const Wait& wait) const;
    void resume(Entry& entry);
    void finish(Entry& entry);
    void run_due_timers();
    void sweep();

    const Clock& clock_;
    std::uint64_t next_id_ = 1;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<std::unique_ptr<Timer>> timers_;
    int passes_running_ = 0;
};

}  // namespace zw
