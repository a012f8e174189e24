/*
 * Runs the world's frame loop and the life of its objects, from creation or cloning through start
 * to destruction and scene loads. Hooks may create and destroy objects while lists are being
 * walked, so work they ask for goes into queues (starts, destructions, posted tasks, a requested
 * scene) that run_frame empties at fixed points. Objects are held by unique_ptr in creation order,
 * and queued entries are Refs, tested before use because their target may have gone meanwhile.
 * While a scene builder runs, activation is held back, and build_scene catches up once the builder
 * returns.
 */
#include "engine/scene/world.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>

#include "engine/log/log.h"
#include "engine/replay/session_witness.h"
#include "engine/scene/clone_map.h"

namespace zw {
namespace {
// Frame times arrive as floats and add up in double: 200 frames of 0.02 s
// fall short of 4 s by about 1e-7. The same slack as the routines' deadlines
// keeps a delayed destruction in the frame it is due.
constexpr double destroy_due_slack = 1e-6;
}  // namespace

namespace {
// Ids start at 1. The per-thread cache in World::system starts with world 0, so an untouched cache
// never matches a real world. The counter is atomic because worlds may be made on several threads.
std::uint64_t next_world_id() {
    static std::atomic<std::uint64_t> made{0};
    return ++made;
}
}  // namespace

World::World(std::uint64_t seed) : random_(seed), scheduler_(clock_), id_(next_world_id()) {}

// Routines go first (their frames may point into components), then objects,
// then the systems the objects' components were registered with.
World::~World() = default;

// Appending keeps objects_ in creation order, which the searches and build_scene rely on. The
// vector may move its unique_ptrs as it grows, but the object itself stays put, so the returned
// reference holds until the object is erased.
GameObject& World::make_object(std::string name, bool is_template, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name), is_template));
    GameObject& object = *objects_.back();
    if (parent != nullptr) object.transform().set_parent(parent, false);
    return object;
}

// A child made under a template becomes a template too; otherwise the searches would find it as a
// live object.
GameObject& World::create_object(std::string name, Transform* parent) {
    const bool under_template = parent != nullptr && parent->game_object().is_template();
    return make_object(std::move(name), under_template, parent);
}

GameObject& World::create_template(std::string name) { return make_object(std::move(name), true, nullptr); }

// Copies parents before children and notes each pair in `map` and each copy in `made`. The result
// is unfinished: links between components still need the remapping, and the tree the switch-on,
// that instantiate does afterwards.
GameObject& World::clone_tree(const GameObject& original, CloneMap& map, std::vector<GameObject*>& made) {
    // The copy is never a template, even when the original is one; this is how a template turns
    // into live objects.
    GameObject& copy = make_object(original.name(), false, nullptr);
    // Built switched off, so that no hook sees a half-made clone.
    copy.set_hierarchy_flag_quietly(false);
    // The original's own switch is carried over, so a part that was switched off by itself is also
    // off in the copy.
    copy.set_active_self_quietly(original.active_self());
    copy.set_tag(original.tag());
    copy.set_layer_quietly(original.layer());
    copy.transform().set_local_position(original.transform().local_position());
    copy.transform().set_local_rotation(original.transform().local_rotation());
    copy.transform().set_local_scale(original.transform().local_scale());
    map.add(original, copy);
    made.push_back(&copy);
    for (const auto& component : original.components()) {
        std::unique_ptr<Component> cloned = component->clone();
        // Must come before the move below, after which `cloned` no longer owns the component.
        map.add(*component, *cloned);
        copy.adopt(std::move(cloned));
    }
    for (const Transform* child : original.transform().children()) {
        GameObject& child_copy = clone_tree(child->game_object(), map, made);
        // Each copy is made without a parent, so the tree is put together here, one finished
        // subtree at a time.
        child_copy.transform().set_parent(&copy.transform(), false);
    }
    return copy;
}

// The order matters: copy the whole tree, attach it, place it, remap its links, and only then
// switch it on.
GameObject& World::instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                               Transform* parent) {
    CloneMap map;
    std::vector<GameObject*> made;
    GameObject& root = clone_tree(original, map, made);
    // Attached before it is placed, so that the pose is set with the parent already in force.
    if (parent != nullptr) root.transform().set_parent(parent, false);
    root.transform().set_position_and_rotation(position, rotation);
    // Waits until the whole tree is copied: a component near the root may link to an object deeper
    // down, whose copy is not in the map until clone_tree has returned.
    for (GameObject* object : made) {
        for (const auto& component : object->components()) component->remap_clone_links(map);
    }
    // Comes last, so that hooks run by the switch-on find the pose, the parent and the links in
    // place.
    root.refresh_active_in_hierarchy();
    return root;
}

GameObject& World::instantiate(const GameObject& original) {
    return instantiate(original, original.transform().position(), original.transform().rotation());
}

// With a positive delay the object only gets a due time: at time 10 a delay of 2 gives 12. A zero
// or negative delay queues it for the next flush_destruction.
void World::destroy(GameObject& object, float delay) {
    if (object.is_destroyed()) return;
    if (delay > 0.0f) {
        // The object is not marked pending here, so an immediate destroy can still overtake the
        // delay. Several delays may wait for one object; the earliest wins, and the rest are
        // dropped once their Ref is empty.
        delayed_destroys_.push_back({clock_.time() + delay, Ref<GameObject>(object)});
        return;
    }
    // A second call before the flush does nothing, so an object stands in the queue once.
    if (object.is_destroy_pending()) return;
    object.mark_destroy_pending();
    destroy_queue_.emplace_back(object);
}

void World::destroy(Component& component) { component_destroy_queue_.emplace_back(component); }

// Returns the first match in creation order, or null. Templates and objects that are not active
// are passed over.
GameObject* World::find_with_tag(std::string_view tag) const {
    for (const auto& object : objects_) {
        if (!object->is_template() && object->active_in_hierarchy() && !object->is_destroyed() &&
            object->compare_tag(tag)) {
            return object.get();
        }
    }
    return nullptr;
}

std::vector<GameObject*> World::find_objects_with_tag(std::string_view tag) const {
    std::vector<GameObject*> found;
    for (const auto& object : objects_) {
        if (!object->is_template() && object->active_in_hierarchy() && !object->is_destroyed() &&
            object->compare_tag(tag)) {
            found.push_back(object.get());
        }
    }
    return found;
}

GameObject* World::find(std::string_view name) const {
    for (const auto& object : objects_) {
        if (!object->is_template() && object->active_in_hierarchy() && !object->is_destroyed() &&
            object->name() == name) {
            return object.get();
        }
    }
    return nullptr;
}

// Unlike the searches by tag or name, this includes objects that are switched off.
std::vector<GameObject*> World::objects() const {
    std::vector<GameObject*> live;
    live.reserve(objects_.size());
    for (const auto& object : objects_) {
        if (!object->is_template() && !object->is_destroyed()) live.push_back(object.get());
    }
    return live;
}

std::vector<GameObject*> World::templates() const {
    std::vector<GameObject*> found;
    for (const auto& object : objects_) {
        if (object->is_template() && object->transform().parent() == nullptr && !object->is_destroyed()) {
            found.push_back(object.get());
        }
    }
    return found;
}

// Registering a number again replaces its builder.
void World::register_scene(int number, SceneBuilder builder) { scenes_[number] = std::move(builder); }

// The check here lets build_scene look the builder up without one of its own, as no registration
// is ever removed. If several loads are asked for before one happens, the last number wins.
void World::load_scene(int number) {
    if (!scenes_.contains(number)) {
        log::error("no scene number " + std::to_string(number) + " is registered; the load is ignored");
        return;
    }
    requested_scene_ = number;
}

// perform_scene_load looks for the mark on root objects only, so a mark on a child would not save
// it.
void World::mark_persistent(GameObject& object) {
    Transform* root = object.transform().root();
    if (root != &object.transform()) {
        log::warning("only a root object survives a scene load; marking its root '" + root->game_object().name() +
                     "' instead of '" + object.name() + "'");
    }
    root->game_object().mark_persistent();
}

void World::post(std::function<void()> task) { posted_.push_back(std::move(task)); }

void World::set_application_focus(bool focused) {
    if (witness_ != nullptr) witness_->focus_changes(focused);
    for_each_live_component([focused](Component& component) { component.on_focus(focused); });
}

// Takes the same way as a real loss of focus, so the witness hears of it as well.
void World::quit_application() { set_application_focus(false); }

void World::queue_start(Component& component) { pending_starts_.emplace_back(component); }

void World::object_became_active(GameObject& object) {
    // While a builder runs the object may be half set up. build_scene calls this again for each
    // new active object after the builder returns.
    if (building_scene_) return;
    // Hooks may add components; walk by index over the ones present now.
    const std::size_t count = object.components().size();
    // The condition is read before each component, so if a hook switches the object off, the
    // remaining components are left alone.
    for (std::size_t i = 0; i < count && object.active_in_hierarchy(); ++i) {
        Component& component = *object.components()[i];
        component.run_create();
        component.run_enable();
    }
}

// Unlike the switch-on, this goes through every component present at the start, whatever the hooks
// do to the object meanwhile.
void World::object_became_inactive(GameObject& object) {
    const std::size_t count = object.components().size();
    for (std::size_t i = 0; i < count; ++i) {
        Component& component = *object.components()[i];
        component.run_disable();
        component.stop_all_routines();
    }
}

void World::run_pending_starts() {
    // A start may make objects whose own starts join this same pass.
    while (!pending_starts_.empty()) {
        // The batch is taken out first because a start may push to pending_starts_, which would
        // upset a walk over it. If the start of A makes B, B lands in the emptied list and the
        // outer loop runs it next.
        std::vector<Ref<Component>> batch;
        batch.swap(pending_starts_);
        for (Ref<Component>& queued : batch) {
            if (Component* component = queued.get()) component->run_start();
        }
    }
}

// Collects the components before calling any, since a call may create objects and so grow
// objects_. Components that have not started yet are left out.
void World::for_each_live_component(const std::function<void(Component&)>& call) {
    std::vector<Component*> snapshot;
    snapshot.reserve(objects_.size() * 2);
    for (const auto& object : objects_) {
        if (object->is_template() || !object->active_in_hierarchy()) continue;
        for (const auto& component : object->components()) {
            if (component->started()) snapshot.push_back(component.get());
        }
    }
    // Destruction is deferred, so every pointer stays valid for the pass;
    // a component switched off by an earlier one in the pass is skipped.
    for (Component* component : snapshot) {
        if (component->is_active_and_enabled()) call(*component);
    }
}

namespace {
// The place of a hook here is its index in frame_passes_, so this order, the three constants below
// and the size of that array must change together.
constexpr std::uint8_t pass_hooks[] = {hook_physics_step, hook_frame, hook_late_frame};
constexpr int physics_pass = 0;
constexpr int frame_pass = 1;
constexpr int late_pass = 2;
}  // namespace

// Keeps each pass list sorted by object, then by component, whatever order the components start
// in. With entries (1, 2) and (3, 5) in the list, a late (2, 9) goes between them.
void World::join_frame_passes(Component& component) {
    const std::uint8_t hooks = component.frame_hooks();
    const PassEntry entry{component.game_object().creation_serial(), component.creation_order(), Ref<Component>(component)};
    const auto before = [](const PassEntry& a, const PassEntry& b) {
        return a.object_serial != b.object_serial ? a.object_serial < b.object_serial
                                                  : a.component_order < b.component_order;
    };
    for (int pass = 0; pass < 3; ++pass) {
        // A component without this hook never enters the list, so the pass spends no time on it.
        if ((hooks & pass_hooks[pass]) == 0) continue;
        std::vector<PassEntry>& list = frame_passes_[static_cast<std::size_t>(pass)];
        // Most components start in creation order, so this is usually an append.
        if (list.empty() || before(list.back(), entry)) {
            list.push_back(entry);
        } else {
            list.insert(std::upper_bound(list.begin(), list.end(), entry, before), entry);
        }
    }
}

// Starts and destruction happen outside the passes, so the list cannot grow
// or shrink under the walk; a component switched off by an earlier one in
// the pass is skipped, and entries of destroyed components are dropped after.
template <class Call>
void World::run_frame_pass(int pass, Call call) {
    std::vector<PassEntry>& list = frame_passes_[static_cast<std::size_t>(pass)];
    bool any_gone = false;
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = list[i].component.get();
        if (component == nullptr) {
            any_gone = true;
            continue;
        }
        if (component->is_active_and_enabled()) call(*component);
    }
    // Erased only after the walk, so that the indices above stay right; the order of the remaining
    // entries is kept.
    if (any_gone) std::erase_if(list, [](const PassEntry& entry) { return !entry.component; });
}

template <class Call>
void World::timed(FrameProfile::Step step, Call call) {
    if (profile_ == nullptr) {
        call();
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    call();
    // Adds rather than assigns, because a step can run more than once in a frame: starts run
    // twice, and component physics once for each fixed step.
    profile_->at(step) += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

template <class Call>
void World::for_each_system(FrameProfile::Hook hook, Call call) {
    if (profile_ == nullptr) {
        for (auto& system : systems_) call(*system);
        return;
    }
    // Systems added after the profile was set get their rows here.
    std::vector<FrameProfile::SystemTimes>& rows = profile_->systems;
    // Row i belongs to system i. Systems are only ever appended, so adding the missing rows at the
    // end keeps the two lists in line.
    for (std::size_t i = rows.size(); i < systems_.size(); ++i) rows.push_back({systems_[i].get(), {}});
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        const auto start = std::chrono::steady_clock::now();
        call(*systems_[i]);
        rows[i].seconds[static_cast<std::size_t>(hook)] +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
}

void World::set_frame_profile(FrameProfile* profile) {
    profile_ = profile;
    if (profile_ == nullptr) return;
    profile_->systems.clear();
    for (const auto& system : systems_) profile_->systems.push_back({system.get(), {}});
}

// A frame may hold no fixed step or several, as the clock decides. Each step finishes all three
// stages before the next begins, so components act on the settled result of the step before.
void World::run_physics_steps() {
    using Hook = FrameProfile::Hook;
    while (clock_.take_physics_step()) {
        timed(FrameProfile::Step::ComponentPhysics, [this] {
            run_frame_pass(physics_pass, [](Component& component) { component.on_physics_step(); });
        });
        for_each_system(Hook::PhysicsStep, [](WorldSystem& system) { system.physics_step(Clock::physics_step_seconds); });
        for_each_system(Hook::AfterPhysicsStep, [](WorldSystem& system) { system.after_physics_step(); });
    }
}

void World::run_frame(float real_seconds) {
    using Hook = FrameProfile::Hook;
    using Step = FrameProfile::Step;
    if (witness_ != nullptr) witness_->frame_begins(real_seconds);
    // Serves a load requested between frames, before the clock moves on, so the new scene gets
    // this whole frame.
    if (requested_scene_ >= 0) perform_scene_load();
    in_frame_ = true;
    clock_.begin_frame(real_seconds);

    std::vector<std::function<void()>> tasks;
    // Swapped out first, so a task that posts another leaves it for the next frame instead of
    // growing the list being walked.
    tasks.swap(posted_);
    for (auto& task : tasks) task();

    for_each_system(Hook::BeginFrame, [](WorldSystem& system) { system.begin_frame(); });
    timed(Step::Starts, [this] { run_pending_starts(); });
    run_physics_steps();
    // Catches what was queued during the physics steps. Starts queued after this point, such as
    // those of objects made in on_frame, wait for the next frame.
    timed(Step::Starts, [this] { run_pending_starts(); });
    timed(Step::ComponentFrame, [this] {
        run_frame_pass(frame_pass, [](Component& component) { component.on_frame(); });
    });
    timed(Step::Routines, [this] { scheduler_.resume_frame_waits(); });
    for_each_system(Hook::FrameUpdate, [this](WorldSystem& system) { system.frame_update(clock_.delta_time()); });
    for_each_system(Hook::Animate, [this](WorldSystem& system) { system.animate(clock_); });
    timed(Step::ComponentLate, [this] {
        run_frame_pass(late_pass, [](Component& component) { component.on_late_frame(); });
    });
    for_each_system(Hook::AfterLateFrame, [](WorldSystem& system) { system.after_late_frame(); });
    timed(Step::EndOfFrame, [this] { scheduler_.resume_end_of_frame(); });
    // Comes after the end-of-frame waits, so whatever was destroyed during the frame could still
    // be used until here.
    timed(Step::Destruction, [this] { flush_destruction(); });
    in_frame_ = false;
    scene_ran_a_frame_ = true;
    if (profile_ != nullptr) ++profile_->frames;
    if (requested_scene_ >= 0) perform_scene_load();
    if (witness_ != nullptr) witness_->frame_ends();
}

void World::run_frames(int count, float real_seconds) {
    for (int i = 0; i < count; ++i) run_frame(real_seconds);
}

void World::run_seconds(float seconds, float real_seconds) {
    // Rounds instead of cutting off: a quotient a hair under 60 still gives 60 frames.
    const int frames = static_cast<int>(std::lround(seconds / real_seconds));
    run_frames(frames, real_seconds);
}

void World::flush_destruction() {
    const double now = clock_.time() + destroy_due_slack;
    for (auto& delayed : delayed_destroys_) {
        // Called without a delay, this only moves the object to destroy_queue_, which the loop
        // below empties in the same flush.
        if (delayed.due <= now && delayed.object) destroy(*delayed.object);
    }
    // Uses the same `now` as the loop above, so exactly the entries handed over go, along with
    // those whose object is already gone.
    std::erase_if(delayed_destroys_, [&](const Delayed& d) { return !d.object || d.due <= now; });

    // Destruction hooks may destroy more; keep going until nothing is queued.
    while (!destroy_queue_.empty() || !component_destroy_queue_.empty()) {
        std::vector<Ref<Component>> components;
        components.swap(component_destroy_queue_);
        for (Ref<Component>& queued : components) {
            Component* component = queued.get();
            if (component == nullptr) continue;
            GameObject& owner = component->game_object();
            component->run_destroy();
            // Released after run_destroy, so the component still belongs to its object while its
            // hook runs.
            owner.release_component(*component);
        }
        std::vector<Ref<GameObject>> doomed;
        doomed.swap(destroy_queue_);
        for (Ref<GameObject>& queued : doomed) {
            // When a parent and its child are both queued, the child goes with the parent, so its
            // own entry may be empty by its turn.
            if (GameObject* object = queued.get()) destroy_now(*object);
        }
    }
}

namespace {
void collect_subtree(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (Transform* child : object.transform().children()) collect_subtree(child->game_object(), out);
}
}  // namespace

// Works in two sweeps: every component of the subtree is disabled before any is destroyed, so a
// disable hook can still reach the other parts.
void World::destroy_now(GameObject& object) {
    std::vector<GameObject*> doomed;
    collect_subtree(object, doomed);
    for (GameObject* part : doomed) {
        for (const auto& component : part->components()) component->run_disable();
    }
    for (GameObject* part : doomed) {
        for (const auto& component : part->components()) component->run_destroy();
        part->end_object_lifetime();
    }
    // Detached before the erase below, so that a surviving parent does not keep a child that has
    // been freed.
    object.transform().set_parent(nullptr, true);
    // Frees the whole subtree; `object` and the pointers in `doomed` must not be used after this.
    std::erase_if(objects_, [](const auto& owned) { return owned->is_destroyed(); });
}

void World::perform_scene_load() {
    const int number = requested_scene_;
    // Cleared first, so that a load_scene called by a hook or by the builder is kept for the next
    // load instead of being wiped.
    requested_scene_ = -1;
    // The systems hear of it while the old objects still stand.
    for (auto& system : systems_) system->before_scene_unload();
    // Gathered beforehand because destroy_now erases from objects_, which would break a walk over
    // it. Templates that are not persistent go too.
    std::vector<GameObject*> roots;
    for (const auto& object : objects_) {
        if (object->transform().parent() == nullptr && !object->is_persistent() && !object->is_destroyed()) {
            roots.push_back(object.get());
        }
    }
    for (GameObject* root : roots) {
        if (!root->is_destroyed()) destroy_now(*root);
    }
    pending_starts_.clear();
    delayed_destroys_.clear();
    active_scene_ = number;
    ++scene_loads_;
    scene_ran_a_frame_ = false;
    build_scene(number);
}

void World::build_scene(int number) {
    // Persistent objects that survived the load sit below this index, so their components are not
    // switched on a second time.
    const std::size_t first_new = objects_.size();
    building_scene_ = true;
    scenes_.at(number)(*this);
    building_scene_ = false;
    // Creation and switch-on run per object in the order the scene made them.
    for (std::size_t i = first_new; i < objects_.size(); ++i) {
        GameObject& object = *objects_[i];
        if (!object.is_template() && object.active_in_hierarchy() && !object.is_destroyed()) {
            object_became_active(object);
        }
    }
    trace_.write("scene_loaded", {{"scene", number}});
}

}  // namespace zw
