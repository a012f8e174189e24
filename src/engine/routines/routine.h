#pragma once
// Timed routines as C++20 coroutines. A routine is a function returning
// Routine that co_awaits one of the waits below:
//
//   Routine Door::Close() {
//       co_await wait_seconds(1);            // game time: frozen while paused
//       co_await wait_until([this] { return closed(); });
//   }
//
// Started through Component::start_routine, it runs at once up to its first
// wait; the world's scheduler resumes it when the wait is over. Waits are
// absolute deadlines on the clock they count.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace zw {

class Scheduler;

enum class WaitKind { None, GameSeconds, RealSeconds, NextFrame, EndOfFrame, Until };

struct Wait {
    WaitKind kind = WaitKind::None;
    double seconds = 0.0;   // as asked; turned into a deadline at suspension
    double deadline = 0.0;
    std::int64_t frame = 0;  // the frame in which the routine suspended
    std::function<bool()> condition;
};

class Routine {
public:
    struct promise_type {
        Wait wait;
        Scheduler* scheduler = nullptr;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        // Routines run inside the frame loop, where nothing may throw.
        void unhandled_exception() noexcept { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // Hands the frame over to the scheduler.
    Handle release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

// An awaitable that records what the routine waits for; the scheduler
// fills in the deadline from its clocks.
struct WaitAwaiter {
    Wait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle);
    void await_resume() const noexcept {}
};

inline WaitAwaiter wait_seconds(double seconds) { return {Wait{WaitKind::GameSeconds, seconds, 0.0, 0, {}}}; }
inline WaitAwaiter wait_real_seconds(double seconds) { return {Wait{WaitKind::RealSeconds, seconds, 0.0, 0, {}}}; }
inline WaitAwaiter next_frame() { return {Wait{WaitKind::NextFrame, 0.0, 0.0, 0, {}}}; }
inline WaitAwaiter end_of_frame() { return {Wait{WaitKind::EndOfFrame, 0.0, 0.0, 0, {}}}; }
inline WaitAwaiter wait_until(std::function<bool()> condition) {
    return {Wait{WaitKind::Until, 0.0, 0.0, 0, std::move(condition)}};
}

// What start_routine gives back: enough to ask about the routine and stop it.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

}  // namespace zw
