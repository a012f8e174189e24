#pragma once
// The scene and its frame loop. One world per game (or per test): it owns the
// objects, the clock, the seeded random source, the routines and the systems,
// and runs the frame in a fixed order:
//
//   pending scene load, clock, posted tasks, systems' begin_frame (input),
//   first-frame set-ups, fixed physics steps (components, simulation,
//   triggers), first-frame set-ups of objects made during the steps,
//   components' frame step, routines, systems' frame_update, animation,
//   late step, after_late_frame (visibility), end-of-frame waits,
//   deferred destruction, a scene load requested during the frame.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/random.h"
#include "engine/math/vector3.h"
#include "engine/routines/scheduler.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/frame_profile.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world_system.h"
#include "engine/time/clock.h"
#include "engine/time/wall_clock.h"
#include "engine/trace/trace.h"

namespace zw {

class SessionWitness;

class World {
public:
    using SceneBuilder = std::function<void(World&)>;

    explicit World(std::uint64_t seed = 1);
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    Random& random() { return random_; }
    // The hour of day the system clock shows; tests fix it.
    WallClock& wall_clock() { return wall_clock_; }
    const WallClock& wall_clock() const { return wall_clock_; }
    Scheduler& scheduler() { return scheduler_; }
    // Touches of watched transforms, waiting for their followers (transform.h).
    TouchLog& touch_log() { return touch_log_; }
    // Where the components write the game's events; silent unless listened to.
    Trace& trace() { return trace_; }

    // Objects. A new object is active and runs its components' creation and
    // switch-on as they are added (deferred while a scene is being built).
    GameObject& create_object(std::string name, Transform* parent = nullptr);
    // A template: never live, only cloned.
    GameObject& create_template(std::string name);
    // Deep copy of `original` and its children. When the copy is active its
    // components run creation and switch-on before this returns; their
    // first-frame set-up comes later, after the caller's own assignments.
    GameObject& instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                            Transform* parent = nullptr);
    GameObject& instantiate(const GameObject& original);
    // Deferred to the end of the frame (or `delay` seconds of game time).
    void destroy(GameObject& object, float delay = 0.0f);
    void destroy(Component& component);

    template <class T>
    T* find_object_of_type() const;
    template <class T>
    std::vector<T*> find_objects_of_type() const;
    GameObject* find_with_tag(std::string_view tag) const;
    std::vector<GameObject*> find_objects_with_tag(std::string_view tag) const;
    GameObject* find(std::string_view name) const;
    // Every live object (not templates), roots and children, in creation order.
    std::vector<GameObject*> objects() const;
    // Every template that is not part of another, in creation order.
    std::vector<GameObject*> templates() const;

    // Scenes by number. A load requested during a frame happens at its end;
    // objects marked persistent (with their children) survive it.
    void register_scene(int number, SceneBuilder builder);
    void load_scene(int number);
    int active_scene() const { return active_scene_; }
    // Loads so far: loading the same number again brings new objects, so
    // whatever links to a scene's objects follows this, not the number.
    std::uint64_t scene_loads() const { return scene_loads_; }
    // Until the loaded scene has run a frame, its objects have neither run
    // their set-up nor been drawn.
    bool scene_has_run_a_frame() const { return scene_ran_a_frame_; }
    // The scene a load was asked for and the next frame brings; -1 when none.
    int requested_scene() const { return requested_scene_; }
    void mark_persistent(GameObject& object);

    // The frame loop.
    void run_frame(float real_seconds);
    void run_frames(int count, float real_seconds = 1.0f / 60.0f);
    void run_seconds(float game_seconds, float real_seconds = 1.0f / 60.0f);
    // Runs `task` at the start of the next frame, before input (for results
    // that arrive from outside the frame, such as an advert's callback).
    void post(std::function<void()> task);
    // The window gained or lost focus: every started, active component
    // hears it through on_focus.
    void set_application_focus(bool focused);
    // A recorder or replayer of the session hears the frames, the input and
    // what comes from outside between frames (null: nobody). Not owned.
    void set_witness(SessionWitness* witness) { witness_ = witness; }
    SessionWitness* witness() const { return witness_; }
    // Frames add their timings to `profile` from now on (null stops it).
    // The profile must outlive the world or be unset first.
    void set_frame_profile(FrameProfile* profile);
    // The program is ending (the window closes, a headless run is over):
    // every component gets the focus-lost step, which is where the game
    // stores what must outlive the run. Every runner calls this last.
    void quit_application();

    template <class T, class... Args>
    T& add_system(Args&&... args);
    template <class T>
    T* system() const;

    // Bookkeeping used by GameObject and Component.
    std::uint64_t next_order() { return next_order_++; }
    bool lifecycle_deferred() const { return building_scene_; }
    void queue_start(Component& component);
    // A started component joins the lists of the frame hooks it has.
    void join_frame_passes(Component& component);
    void object_became_active(GameObject& object);
    void object_became_inactive(GameObject& object);
    // Rises whenever an object changes layer, so a system that files things
    // by layer re-reads them only after a change.
    std::uint64_t layer_changes() const { return layer_changes_; }
    void note_layer_change() { ++layer_changes_; }

private:
    struct Delayed {
        double due;
        Ref<GameObject> object;
    };

    GameObject& make_object(std::string name, bool is_template, Transform* parent);
    GameObject& clone_tree(const GameObject& original, CloneMap& map, std::vector<GameObject*>& made);
    void run_pending_starts();
    void run_physics_steps();
    void for_each_live_component(const std::function<void(Component&)>& call);
    template <class Call>
    void run_frame_pass(int hook, Call call);
    template <class Call>
    void timed(FrameProfile::Step step, Call call);
    template <class Call>
    void for_each_system(FrameProfile::Hook hook, Call call);
    void flush_destruction();
    void destroy_now(GameObject& object);
    void perform_scene_load();
    void build_scene(int number);

    Clock clock_;
    Trace trace_{clock_};  // before the systems, which may write to it as they go
    Random random_;
    WallClock wall_clock_;
    std::vector<std::unique_ptr<WorldSystem>> systems_;
    TouchLog touch_log_;  // before the objects, whose transforms leave it as they go
    std::vector<std::unique_ptr<GameObject>> objects_;  // creation order, templates included
    Scheduler scheduler_;
    std::vector<Ref<Component>> pending_starts_;
    // Per frame hook (physics step, frame, late frame): the started
    // components that have it, in object creation order, then component order.
    struct PassEntry {
        std::uint64_t object_serial;
        std::uint64_t component_order;
        Ref<Component> component;
    };
    std::array<std::vector<PassEntry>, 3> frame_passes_;
    std::vector<Ref<GameObject>> destroy_queue_;
    std::vector<Ref<Component>> component_destroy_queue_;
    std::vector<Delayed> delayed_destroys_;
    std::vector<std::function<void()>> posted_;
    std::map<int, SceneBuilder> scenes_;
    int active_scene_ = -1;
    int requested_scene_ = -1;
    std::uint64_t scene_loads_ = 0;
    bool scene_ran_a_frame_ = false;
    bool in_frame_ = false;
    bool building_scene_ = false;
    std::uint64_t next_order_ = 1;
    std::uint64_t layer_changes_ = 0;
    FrameProfile* profile_ = nullptr;
    SessionWitness* witness_ = nullptr;
    const std::uint64_t id_;  // never the same for two worlds of one run
};

template <class T>
T* World::find_object_of_type() const {
    for (const auto& object : objects_) {
        if (object->is_template() || !object->active_in_hierarchy() || object->is_destroyed()) continue;
        if (T* found = object->get_component<T>()) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> World::find_objects_of_type() const {
    std::vector<T*> found;
    for (const auto& object : objects_) {
        if (object->is_template() || !object->active_in_hierarchy() || object->is_destroyed()) continue;
        for (T* match : object->get_components<T>()) found.push_back(match);
    }
    return found;
}

template <class T, class... Args>
T& World::add_system(Args&&... args) {
    auto system = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *system;
    systems_.push_back(std::move(system));
    ref.attach(*this);
    return ref;
}

// Components ask for their systems every frame. A system never leaves its
// world, so the answer found holds until another system joins; it is kept
// per thread and per kind of system, for the world that asked last.
template <class T>
T* World::system() const {
    struct Found {
        std::uint64_t world = 0;
        std::size_t systems = 0;
        T* system = nullptr;
    };
    thread_local Found last;
    if (last.world == id_ && last.systems == systems_.size()) return last.system;
    T* found = nullptr;
    for (const auto& system : systems_) {
        if ((found = dynamic_cast<T*>(system.get())) != nullptr) break;
    }
    last = Found{id_, systems_.size(), found};
    return found;
}

}  // namespace zw
