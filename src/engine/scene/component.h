#pragma once
// The base of every behaviour. The world calls the hooks below; what each
// hook may do is written beside it. Components are copied when a template is
// cloned, so a derived class must be copyable (derive through Cloneable<>)
// and must list its links into its own object in remap_clone_links().
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/routines/routine.h"
#include "engine/scene/ref.h"

namespace zw {

class Collider;
class CloneMap;
class GameObject;
class Transform;
class World;

// The per-frame hooks a component class overrides. The world keeps a list
// per hook of the components that have one, so a frame pass never walks the
// thousands of colliders and renderers that have none.
enum FrameHook : std::uint8_t {
    hook_physics_step = 1,
    hook_frame = 2,
    hook_late_frame = 4,
    all_frame_hooks = 7,
};

class Component : public Lifetime {
public:
    Component() = default;
    Component(const Component& other) : Lifetime(other), enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject& game_object() const { return *owner_; }
    Transform& transform() const;
    World& world() const;

    bool enabled() const { return enabled_; }
    // Switching a component off runs its switch-off hook. Its routines go on,
    // as they stop only with the object's switch-off or destruction.
    void set_enabled(bool enabled);
    // Asked by every frame pass and system for thousands of components: the
    // owner's flag is read from a copy kept here, so the answer costs no
    // visit to the owner.
    bool is_active_and_enabled() const { return enabled_ && owner_active_ && !is_destroyed(); }

    // Runs the routine at once up to its first wait. Does nothing and returns
    // an empty handle when the component is not active and enabled.
    RoutineHandle start_routine(Routine routine);
    void stop_routine(RoutineHandle& handle);
    void stop_all_routines();
    bool is_running(const RoutineHandle& handle) const;

    // A repeating timer by name: first call after `delay`, then every
    // `period` seconds of game time; stopped with its owner like a routine.
    void start_repeating(std::string name, float delay, float period, std::function<void()> call);
    void stop_repeating(std::string_view name);
    bool is_repeating(std::string_view name) const;

    virtual std::unique_ptr<Component> clone() const = 0;
    // Which of on_physics_step, on_frame and on_late_frame this class has;
    // Cloneable<> works it out, so only a hand-written clone() needs this.
    virtual std::uint8_t frame_hooks() const { return all_frame_hooks; }
    // Repoint links that lead into the cloned hierarchy at the clone's parts.
    virtual void remap_clone_links(const CloneMap&) {}

    // Hooks. All run on the game thread and may clone, destroy (deferred),
    // switch objects on and off, start routines and request a scene load.
    virtual void on_create() {}            // once, the first time the object is active
    virtual void on_enable() {}            // each time it becomes active and enabled
    virtual void on_start() {}             // once, before its first frame step
    virtual void on_physics_step() {}      // each fixed step, before the simulation
    virtual void on_frame() {}             // each frame
    virtual void on_late_frame() {}        // each frame, after animation
    virtual void on_disable() {}           // each time it stops being active and enabled
    virtual void on_destroy() {}           // once, at the end of the frame of its destruction
    virtual void on_focus(bool) {}         // the application gained or lost focus
    virtual void on_trigger_enter(Collider&) {}  // after a physics step
    virtual void on_trigger_leave(Collider&) {}
    virtual void on_particle_collision(GameObject&) {}
    virtual void on_became_visible() {}
    virtual void on_became_invisible() {}

    // Called by the world only.
    void attach(GameObject& owner, std::uint64_t order, bool owner_active) {
        owner_ = &owner;
        order_ = order;
        owner_active_ = owner_active;
    }
    // The owner's active-in-hierarchy flag changed; it tells each component first.
    void note_owner_active(bool active) { owner_active_ = active; }
    std::uint64_t creation_order() const { return order_; }
    bool created() const { return created_; }
    bool started() const { return started_; }
    bool enable_hook_ran() const { return enable_hook_ran_; }
    void run_create();
    void run_enable();
    void run_disable();
    void run_start();
    void run_destroy();

private:
    GameObject* owner_ = nullptr;
    std::uint64_t order_ = 0;
    bool enabled_ = true;
    bool owner_active_ = false;  // the owner's active_in_hierarchy, kept in step by it
    bool created_ = false;
    bool started_ = false;
    bool start_queued_ = false;
    bool enable_hook_ran_ = false;
    bool destroyed_hook_ran_ = false;
};

// Derive through this to get clone() for free:
//   class Door : public zw::Cloneable<Door> { ... };
//   class Shotgun : public zw::Cloneable<Shotgun, Gun> { ... };
template <class Derived, class Base = Component>
class Cloneable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
    // A hook that Derived (or a base between it and Component) declares has
    // a member pointer of that class's type, not Component's.
    std::uint8_t frame_hooks() const override {
        using Plain = void (Component::*)();
        std::uint8_t hooks = 0;
        if constexpr (!std::is_same_v<decltype(&Derived::on_physics_step), Plain>) hooks |= hook_physics_step;
        if constexpr (!std::is_same_v<decltype(&Derived::on_frame), Plain>) hooks |= hook_frame;
        if constexpr (!std::is_same_v<decltype(&Derived::on_late_frame), Plain>) hooks |= hook_late_frame;
        return hooks;
    }
};

}  // namespace zw
