#pragma once
// The physics system's records. A Body is one Bullet collision object: a
// rigid body with the colliders attached to it, the compound of the
// body-less colliders under one root object, or a single trigger volume.
// Each collider in it is a Member, at a fixed place in the body's frame.
#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/physics/collider_geometry.h"
#include "engine/physics/layers.h"
#include "engine/physics/primitive.h"
#include "engine/physics/shape_box.h"
#include "engine/scene/transform.h"

namespace zw {
class Collider;
class GameObject;
class RagdollJoint;
class Rigidbody;
class Transform;
}  // namespace zw

namespace zw::detail {

enum class BodyKind : std::uint8_t { Rigid, Group, Trigger };

// Where a body's object is kept: Bullet's dynamics world, or one of the
// system's two query trees (query_tree.h).
enum class Home : std::uint8_t { none, dynamics, moving, triggers };

// Where a collider sits in its body's frame: position and rotation in the
// frame's unscaled space, and the scale its shape is built with.
struct FramePlacement {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::one();

    // Exact: a placement only differs when the transforms behind it changed.
    bool operator==(const FramePlacement& other) const {
        const Quaternion& r = other.rotation;
        return position == other.position && scale == other.scale && rotation.x == r.x && rotation.y == r.y &&
               rotation.z == r.z && rotation.w == r.w;
    }
};

// What a collider's placement was computed from when its object is the
// frame's direct child: a moved zombie whose hit boxes did not move on their
// own is recognised by comparing these, without redoing the arithmetic.
struct PlacementInputs {
    Vector3 frame_scale;
    Vector3 local_position;
    Quaternion local_rotation;
    Vector3 local_scale;
    Vector3 center;

    bool operator==(const PlacementInputs& other) const {
        const Quaternion& r = other.local_rotation;
        return frame_scale == other.frame_scale && local_position == other.local_position &&
               local_scale == other.local_scale && center == other.center && local_rotation.x == r.x &&
               local_rotation.y == r.y && local_rotation.z == r.z && local_rotation.w == r.w;
    }
};

struct Member {
    Collider* collider = nullptr;
    const Transform* transform = nullptr;     // the collider's, read without touching the collider
    std::unique_ptr<btCollisionShape> shape;  // null until the body is built
    // What a trigger test asks of the collider, kept here so that thousands
    // of touches a step need not visit the colliders and their objects: its
    // object, its creation order, and its object's layer as a physics step
    // last read it (each step reads every layer again once any changed).
    const GameObject* object = nullptr;
    std::uint64_t order = 0;
    int layer = 0;
    ColliderGeometry geometry;                // as the shape was built
    Primitive primitive;
    FramePlacement placement;
    btTransform local = btTransform::getIdentity();
    std::uint64_t stamp = 0;                  // collider transform's world stamp when last placed
    std::uint64_t frame_relative_stamp = 0;   // its stamp below the body frame when last placed
    std::optional<PlacementInputs> inputs;    // set for direct children of the frame
};

// When a body may rest; changing it needs no rebuild.
struct SleepSettings {
    float speed = 0.0f;
    float angular_speed = 0.0f;
    float seconds = 0.0f;

    bool operator==(const SleepSettings&) const = default;
};

// The rigid body settings a body was built with, to notice changes.
struct RigidSettings {
    float mass = 0.0f;
    bool kinematic = false;
    bool gravity = false;
    float drag = 0.0f;
    float angular_drag = 0.0f;
    SleepSettings sleep;

    bool operator==(const RigidSettings&) const = default;
};

struct Body;

// A body's ear on its frame's root: any move of the root or of anything
// below it puts the body in the queue of bodies to bring in, so that the
// system reads only the bodies that may have moved.
class FrameWatch final : public TransformWatch {
public:
    explicit FrameWatch(Body& body) : body_(body) {}
    void transform_touched(bool itself, bool below) override;
    void transform_gone() override;

    std::vector<Body*>* queue = nullptr;

private:
    void enqueue();
    Body& body_;
};

// The fields every moved body's per-frame passes read come first, packed in
// three cache lines (a body is 64-byte aligned), and a trigger's placement
// in a fourth: a moving horde brings in thousands of bodies a frame, and each
// line a pass reads is a miss. Bringing one in reads these, its frame's
// transform and its Bullet object, nothing else.
struct alignas(64) Body {
    BodyKind kind = BodyKind::Group;
    bool dirty = false;          // to be rebuilt before the next query or step
    bool queued = false;         // in the queue of bodies to bring in
    bool below_touched = true;   // something under the frame's root moved since the members were placed
    bool watch_lost = false;     // the watched root went; the frame may have gone with it
    bool frame_gone = false;
    bool finder_moved = false;   // due to be re-inserted in the trigger finder
    bool finder_box_known = false;  // its box in the trigger finder was taken where it stands now
    Transform* frame = nullptr;  // rigid body's object, group root, or the trigger's own object
    std::uint64_t frame_stamp = 0;
    FrameWatch watch{*this};
    std::unique_ptr<btCollisionObject> object;  // a btRigidBody for Rigid
    std::uint32_t finder_handle = 0;  // its record in the trigger finder (trigger_finder.h)
    Home home = Home::none;
    std::uint64_t placed_sync = 0;  // the sync that last placed it (a group's settling counts from it)
    int still_steps = 0;
    LayerMask layers = 0;
    Vector3 placed_frame_scale = Vector3::one();  // the frame's scale the members were placed with
    btDbvtNode* query_leaf = nullptr;  // its leaf in a query tree, while it is in one
    btDbvtVolume query_fat_aabb;  // a copy of that leaf's box (query_tree.h)
    ShapeBox shape_box;         // its object's shape, kept up to date with it
    // A trigger's object stands at its frame's place times this: its one
    // member's local transform, kept here as well as in the member.
    btTransform trigger_local = btTransform::getIdentity();
    std::size_t settling_slot = no_slot;  // in the list of groups counting still steps
    std::vector<Member> members;

    std::weak_ptr<char> frame_life;
    Rigidbody* rigidbody = nullptr;
    std::unique_ptr<CompoundShape> compound;
    std::unique_ptr<btCollisionShape> placeholder;  // a rigid body with no colliders
    std::vector<std::unique_ptr<btCollisionShape>> retired;  // shapes the object may still point at
    std::uint64_t serial = 0;  // unique among the world's bodies
    // A trigger's: the body it rides on (the nearest enabled one above it), set at each rebuild.
    Rigidbody* riding_on = nullptr;
    RigidSettings settings;
    // A rigid body's figure: the serial of the earliest body among those
    // joined to it, directly or through others; 0 when it has no joint.
    // No two bodies of one figure collide.
    std::uint64_t figure = 0;
    int depth = 0;           // of the frame in its hierarchy: parents write back first
    std::size_t slot = 0;    // index in the system's list of bodies of its kind

    static constexpr std::size_t no_slot = static_cast<std::size_t>(-1);

    btRigidBody* rigid() const { return static_cast<btRigidBody*>(object.get()); }
    // The rigid body its colliders move with, if any.
    Rigidbody* owning_rigidbody() const { return kind == BodyKind::Trigger ? riding_on : rigidbody; }
    Member* member_for_shape(const btCollisionShape* shape);
};

struct JointRecord {
    RagdollJoint* joint = nullptr;
    Body* own = nullptr;
    Body* other = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;
};

}  // namespace zw::detail
