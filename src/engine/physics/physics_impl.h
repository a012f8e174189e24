#pragma once
// The inside of PhysicsSystem, shared by its source files:
//   physics_registry.cpp  colliders, bodies and joints coming and going, rebuilds
//   physics_placement.cpp moved transforms in, simulated bodies out, settling
//   physics_rigid.cpp     rigid body settings
//   physics_joints.cpp    Bullet constraints for RagdollJoint
//   physics_queries.cpp   rays and sphere overlaps
//   physics_triggers.cpp  finding what trigger volumes touch after a step
//   trigger_pairs.cpp     trigger overlaps and their enter and leave calls
//   query_tree.cpp        fat AABBs of the bodies that only answer queries
#include <btBulletDynamicsCommon.h>

#include <array>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/physics/physics_body.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/query_tree.h"
#include "engine/physics/trigger_finder.h"
#include "engine/physics/trigger_pairs.h"
#include "engine/physics/trigger_touch.h"
#include "engine/physics/tree_walk.h"

namespace zw {

// Bullet's pair finding in the dynamics world: layers that collide, and never
// two bodies that cannot move.
class LayerPairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

struct PhysicsSystem::Impl {
    Impl();
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;
    ~Impl();

    // How many physics steps a body-less collider must stand still before it
    // joins the dynamics world, where rigid bodies can land on it.
    static constexpr int settle_steps = 2;

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dynamics_dispatcher{&config};
    btDbvtBroadphase dynamics_broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics{&dynamics_dispatcher, &dynamics_broadphase, &solver, &config};
    // Body-less colliders that move, and trigger volumes: they only answer
    // rays and overlaps, so they live in trees of our own, not in a world.
    detail::QueryTree moving_tree;
    detail::QueryTree trigger_tree;
    // Holds no objects: Bullet's exact test of two shapes is one of its calls.
    btCollisionDispatcher pair_test_dispatcher{&config};
    btDbvtBroadphase pair_test_broadphase;
    btCollisionWorld pair_tests{&pair_test_dispatcher, &pair_test_broadphase, &config};
    LayerPairFilter pair_filter;
    detail::TriggerFinder finder;
    std::uint64_t bodies_made = 0;
    std::vector<detail::Body*> finder_queue;  // bodies whose box there is due a refresh
    std::vector<TriggerPairs::Pair> trigger_touches;
    std::vector<detail::ShapeTouch> touch_scratch;

    std::array<std::vector<std::unique_ptr<detail::Body>>, 3> bodies;  // by BodyKind
    std::unordered_map<const Transform*, detail::Body*> groups;        // by root
    std::vector<detail::Body*> dirty;
    std::vector<Collider*> rebind_queue;
    std::vector<std::unique_ptr<detail::JointRecord>> joints;
    bool joints_pending = false;
    // Scratch of regroup_figures, by slot among the rigid bodies.
    std::vector<std::size_t> figure_leaders;
    std::vector<int> figure_sizes;
    std::vector<detail::Body*> write_back_order;
    bool write_back_order_stale = false;

    std::array<LayerMask, layer_count> collides;
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    // Bodies whose frame's root or something below it moved since they were
    // last brought in (their watches put them here), and the groups among
    // the moving that count still steps before they settle.
    std::vector<detail::Body*> moved_bodies;
    std::vector<detail::Body*> settling;
    std::uint64_t sync_serial = 0;
    bool unloading = false;  // a scene is going: no leave calls for its colliders
    // Layers live in the objects; a step reads them only after the world saw
    // one change (always when the system runs without a world).
    World* owner_world = nullptr;
    std::optional<std::uint64_t> layer_changes_read;
    bool read_layers = true;
    // Colliders' fields likewise, after some field was assigned (collider_field.h).
    std::optional<std::uint64_t> field_assignments_read;
    bool read_fields = true;
    TriggerPairs trigger_pairs;
    detail::WalkStack walk_stack;
    std::vector<btCollisionObject*> found_objects;
    QueryCounts queries;

    std::vector<std::unique_ptr<detail::Body>>& list(detail::BodyKind kind) {
        return bodies[static_cast<std::size_t>(kind)];
    }

    // physics_registry.cpp
    void add_collider(PhysicsSystem& system, Collider& collider);
    void remove_collider(Collider& collider, bool notify);
    void add_rigidbody(PhysicsSystem& system, Rigidbody& body);
    void remove_rigidbody(Rigidbody& body, bool rebind_colliders);
    void bind(Collider& collider);
    bool unbind(Collider& collider);  // true when that emptied and removed its body
    void rebind_subtree(Transform& top);
    detail::Body& create_body(detail::BodyKind kind, Transform& frame);
    void destroy_body(detail::Body& body);
    detail::Body* nearest_rigid(const Transform& start) const;
    void mark_dirty(detail::Body& body);
    void flush();
    bool rebind_misfits(detail::Body& body);
    void rebuild(detail::Body& body);
    void build_member(detail::Body& body, detail::Member& member);
    void attach_shapes(detail::Body& body);
    static detail::Home first_home(detail::BodyKind kind);
    void enter_home(detail::Body& body, detail::Home home);
    void leave_home(detail::Body& body);

    // physics_placement.cpp
    void prepare_query();
    // How much bringing a body in looks at: its frame and the colliders'
    // places in it, and on physics steps also the colliders' fields and
    // layers once some were changed.
    enum class SyncDepth { Members, Everything };
    // Brings in the bodies that may have moved.
    void sync_moved();
    // The world's touch log tells the watches, which queue their bodies.
    void hear_of_moves();
    // A physics step's: every body when fields or layers are due, else the
    // moved ones; then the still groups count a step towards settling.
    void sync_step();
    void bring_in(detail::Body& body, SyncDepth depth);
    // Brings in every body of moved_bodies and empties it.
    void bring_in_moved(SyncDepth depth);
    void prefetch_for_bring_in(std::size_t i) const;
    void keep_watching(detail::Body& body);
    void sync_body(detail::Body& body, SyncDepth depth);
    void count_still_steps();
    void join_settling(detail::Body& body);
    void leave_settling(detail::Body& body);
    bool place_members(detail::Body& body, SyncDepth depth, bool frame_moved, bool& reshaped);
    bool replace_member(detail::Body& body, detail::Member& member, std::size_t index, Vector3 frame_scale,
                        bool& reshaped);
    void place_body(detail::Body& body, bool frame_moved);
    void settle(detail::Body& body);
    void write_back();
    btTransform frame_transform(const detail::Body& body) const;

    // physics_rigid.cpp
    void create_rigid_object(detail::Body& body);
    void apply_settings(detail::Body& body);
    void apply_pending(detail::Body& body);
    void hasten_sleep();
    void refresh_settings();
    void set_filters(detail::Body& body);
    LayerMask collision_mask(LayerMask layers) const;
    void drop_filtered_pairs();

    // physics_joints.cpp
    void add_joint(PhysicsSystem& system, RagdollJoint& joint);
    void remove_joint(RagdollJoint& joint);
    void connect_pending_joints();
    void disconnect(detail::JointRecord& record);
    void disconnect_joints_of(const detail::Body& body);
    void regroup_figures();
    void find_pairs_again(detail::Body& body);
    void drop_pairs_within_figure(detail::Body& body);

    // physics_queries.cpp
    std::optional<RaycastHit> raycast(Vector3 origin, Vector3 direction, float max_distance, LayerMask mask,
                                      QueryTriggers triggers);
    std::vector<Collider*> overlap_sphere(Vector3 centre, float radius, LayerMask mask, QueryTriggers triggers);

    // physics_triggers.cpp
    void detect_triggers();
    void mark_finder_moved(detail::Body& body);
    void mark_finder_placed(detail::Body& body);
    void drop_finder_proxy(detail::Body& body);
    void refresh_finder();
    void reset_finder();
    void touch_pair(detail::Body& a, detail::Body& b);
    // The body's place in the tree of its home, after it moved.
    void move_in_tree(detail::QueryTree& tree, detail::Body& body);
};

// Placement of `collider`'s shape in the unscaled frame of `frame`, an
// ancestor of the collider's object or that object itself; empty when it is neither.
std::optional<detail::FramePlacement> placement_in_frame(const Collider& collider, const Transform& frame);
// The inputs of that placement when the collider's object is a direct child of `frame`.
std::optional<detail::PlacementInputs> placement_inputs(const Collider& collider, const Transform& frame,
                                                         Vector3 frame_scale);

}  // namespace zw
