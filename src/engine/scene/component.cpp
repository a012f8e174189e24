/*
 * Drives a component through its hooks and passes its routine calls to the world's scheduler.
 * Private flags record how far it has come, so each run_ method can be called again without
 * repeating its hook. The order is create, enable, a start queued with the world, disable, and
 * finally destroy, which ends the lifetime that references watch.
 */
#include "engine/scene/component.h"

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace zw {

Transform& Component::transform() const { return owner_->transform(); }

World& Component::world() const { return owner_->world(); }

void Component::set_enabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Without an owner, or on a template, only the flag changes; the copy constructor carries it
    // into clones.
    if (owner_ == nullptr || owner_->is_template()) return;
    if (enabled) {
        // Creation goes first because run_enable() refuses a component that has not been created.
        run_create();
        run_enable();
    } else {
        run_disable();
    }
}

RoutineHandle Component::start_routine(Routine routine) {
    if (!is_active_and_enabled()) return {};
    return world().scheduler().start(*this, std::move(routine));
}

void Component::stop_routine(RoutineHandle& handle) {
    if (handle && owner_ != nullptr) world().scheduler().stop(*this, handle);
    handle = {};
}

void Component::stop_all_routines() {
    if (owner_ != nullptr) world().scheduler().stop_all(*this);
}

bool Component::is_running(const RoutineHandle& handle) const {
    return handle && owner_ != nullptr && world().scheduler().is_running(handle);
}

void Component::start_repeating(std::string name, float delay, float period, std::function<void()> call) {
    if (!is_active_and_enabled()) return;
    world().scheduler().start_repeating(*this, std::move(name), delay, period, std::move(call));
}

void Component::stop_repeating(std::string_view name) {
    if (owner_ != nullptr) world().scheduler().stop_repeating(*this, name);
}

bool Component::is_repeating(std::string_view name) const {
    return owner_ != nullptr && world().scheduler().is_repeating(*this, name);
}

void Component::run_create() {
    if (created_ || owner_ == nullptr || !owner_->active_in_hierarchy()) return;
    // Set before the hook, so a hook that switches the component off and on cannot enter creation
    // twice.
    created_ = true;
    on_create();
}

void Component::run_enable() {
    if (!created_ || enable_hook_ran_ || destroyed_hook_ran_ || !is_active_and_enabled()) return;
    enable_hook_ran_ = true;
    on_enable();
    // on_enable() may have switched the component off again, so its state is asked anew before
    // queueing.
    if (!started_ && !start_queued_ && is_active_and_enabled()) {
        start_queued_ = true;
        world().queue_start(*this);
    }
}

void Component::run_disable() {
    if (!enable_hook_ran_) return;
    enable_hook_ran_ = false;
    on_disable();
}

void Component::run_start() {
    // Cleared even when the start is skipped, so that the next switch-on can queue it again.
    start_queued_ = false;
    if (started_ || !is_active_and_enabled()) return;
    started_ = true;
    world().join_frame_passes(*this);
    on_start();
}

void Component::run_destroy() {
    if (destroyed_hook_ran_) return;
    // Goes before the destroyed mark and the end of the lifetime, so on_disable() and on_destroy()
    // both run while references to the component still resolve.
    run_disable();
    destroyed_hook_ran_ = true;
    stop_all_routines();
    if (created_) on_destroy();
    end_lifetime();
}

}  // namespace zw
