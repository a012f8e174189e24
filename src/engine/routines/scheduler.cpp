/*
 * Runs coroutines and repeating calls against a clock. start resumes a routine up to its first
 * wait, where await_suspend stores the wait in the promise and arm gives it a deadline; the two
 * resume passes later test that wait and continue the routine. Anything resumed may start or stop
 * others, so stopping a routine that is running only marks it, and sweep erases entries and timers
 * once passes_running_ is back to zero. The clock must have moved to a new frame before
 * resume_frame_waits can end a wait armed in the previous one.
 */
#include "engine/routines/scheduler.h"

#include <algorithm>

#include "engine/time/clock.h"

namespace zw {
namespace {
// Deadlines are sums of float frame times; a hair of slack keeps a 0.2 s wait
// from slipping one frame on rounding.
constexpr double deadline_slack = 1e-6;
}  // namespace

void WaitAwaiter::await_suspend(Routine::Handle handle) {
    auto& promise = handle.promise();
    // Moved into the promise before arming, as the passes read the wait, deadline included, from
    // there.
    promise.wait = std::move(wait);
    promise.scheduler->arm(promise.wait);
}

Scheduler::~Scheduler() {
    for (auto& entry : entries_) {
        if (entry->frame) entry->frame.destroy();
    }
}

// A one-second wait armed at time 3.0 gets the deadline 4.0; the frame number keeps it from ending
// in a pass of the same frame.
void Scheduler::arm(Wait& wait) const {
    wait.frame = clock_.frame_count();
    if (wait.kind == WaitKind::GameSeconds) wait.deadline = clock_.time() + wait.seconds;
    if (wait.kind == WaitKind::RealSeconds) wait.deadline = clock_.real_time() + wait.seconds;
}

RoutineHandle Scheduler::start(const Component& owner, Routine routine) {
    Routine::Handle frame = routine.release();
    if (!frame) return {};
    // Has to be set before the first resume, because await_suspend reaches the scheduler through
    // it.
    frame.promise().scheduler = this;
    entries_.push_back(std::make_unique<Entry>(Entry{next_id_++, &owner, frame}));
    Entry& entry = *entries_.back();
    // Copied out first: a routine that finishes at once may have its entry erased inside resume.
    const RoutineHandle handle{entry.id};
    resume(entry);
    return handle;
}

void Scheduler::resume(Entry& entry) {
    ++passes_running_;
    entry.running = true;
    entry.frame.resume();
    entry.running = false;
    --passes_running_;
    // A routine stopped during its own run could not be destroyed then; now that it is suspended,
    // finish can free it.
    if (entry.frame.done() || entry.stopped) finish(entry);
    if (passes_running_ == 0) sweep();
}

void Scheduler::finish(Entry& entry) {
    entry.stopped = true;
    if (entry.frame && !entry.running) {
        entry.frame.destroy();
        entry.frame = {};
    }
}

void Scheduler::stop(const Component& owner, RoutineHandle handle) {
    for (auto& entry : entries_) {
        if (entry->id == handle.id && entry->owner == &owner) finish(*entry);
    }
}

void Scheduler::stop_all(const Component& owner) {
    for (auto& entry : entries_) {
        if (entry->owner == &owner) finish(*entry);
    }
    for (auto& timer : timers_) {
        if (timer->owner == &owner) timer->stopped = true;
    }
}

// Ids start at 1, so an empty handle matches no entry.
bool Scheduler::is_running(RoutineHandle handle) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const auto& entry) { return entry->id == handle.id && !entry->stopped; });
}

std::size_t Scheduler::running_count() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& entry) { return !entry->stopped; }));
}

bool Scheduler::wait_is_over(const Wait& wait) const {
    switch (wait.kind) {
        case WaitKind::None: return true;
        case WaitKind::GameSeconds: return clock_.time() + deadline_slack >= wait.deadline;
        case WaitKind::RealSeconds: return clock_.real_time() + deadline_slack >= wait.deadline;
        case WaitKind::NextFrame: return true;
        case WaitKind::EndOfFrame: return false;
        // An empty condition is never met, so such a routine waits until it is stopped.
        case WaitKind::Until: return wait.condition && wait.condition();
    }
    return false;
}

void Scheduler::resume_frame_waits() {
    ++passes_running_;
    // Index loop: routines started during the pass join the vector and wait
    // for the next pass, since their first wait was armed this frame.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = *entries_[i];
        if (entry.stopped || entry.running || !entry.frame) continue;
        const Wait& wait = entry.frame.promise().wait;
        // No wait but the end-of-frame one ends in the frame it began, so a
        // zero-second wait still yields one frame.
        if (wait.kind == WaitKind::EndOfFrame || wait.frame == clock_.frame_count()) continue;
        if (wait_is_over(wait)) resume(entry);
    }
    run_due_timers();
    --passes_running_;
    if (passes_running_ == 0) sweep();
}

void Scheduler::resume_end_of_frame() {
    ++passes_running_;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = *entries_[i];
        if (entry.stopped || entry.running || !entry.frame) continue;
        // No frame check here: a wait armed earlier in the same frame ends now. A routine that
        // waits for the end of frame again is not revisited until the next call.
        if (entry.frame.promise().wait.kind == WaitKind::EndOfFrame) resume(entry);
    }
    --passes_running_;
    if (passes_running_ == 0) sweep();
}

void Scheduler::start_repeating(const Component& owner, std::string name, double delay, double period,
                                std::function<void()> call) {
    timers_.push_back(std::make_unique<Timer>(
        Timer{&owner, std::move(name), clock_.time() + delay, period, std::move(call)}));
}

void Scheduler::stop_repeating(const Component& owner, std::string_view name) {
    for (auto& timer : timers_) {
        if (timer->owner == &owner && timer->name == name) timer->stopped = true;
    }
}

bool Scheduler::is_repeating(const Component& owner, std::string_view name) const {
    return std::any_of(timers_.begin(), timers_.end(), [&](const auto& timer) {
        return timer->owner == &owner && timer->name == name && !timer->stopped;
    });
}

void Scheduler::run_due_timers() {
    const std::size_t count = timers_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Timer& timer = *timers_[i];
        // Each call adds the period to the last due time, so the timer never
        // drifts; a long frame makes up its missed calls.
        while (!timer.stopped && clock_.time() + deadline_slack >= timer.next_due) {
            // With a period of 0.2 and a due time of 1.0, a pass at 1.5 calls for 1.0, 1.2 and 1.4
            // and leaves 1.6 as the next.
            timer.call();
            // Adding such a period would never get past the clock, so the timer is called once per
            // pass instead of looping forever.
            if (timer.period <= 0.0) {
                timer.next_due = clock_.time() + 1e-9;
                break;
            }
            timer.next_due += timer.period;
        }
    }
}

void Scheduler::sweep() {
    std::erase_if(entries_, [](const auto& entry) { return entry->stopped && !entry->running && !entry->frame; });
    std::erase_if(timers_, [](const auto& timer) { return timer->stopped; });
}

}  // namespace zw
