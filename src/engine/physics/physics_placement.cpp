// Transforms in, simulated bodies out. Every transform carries a world stamp
// that rises whenever its placement may have changed, so a scan that reads
// one stamp per collider finds the few that moved; only those are placed
// again, and a body-less collider that stands still is left alone.
#include <algorithm>

#include "engine/physics/bullet_math.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_impl.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "engine/math/prefetch.h"
#include "engine/scene/world.h"

namespace zw {

using detail::Body;
using detail::BodyKind;
using detail::FramePlacement;
using detail::Member;

namespace {

std::optional<FramePlacement> transform_in_frame(const Transform& transform, const Transform& frame) {
    if (&transform == &frame) return FramePlacement{Vector3::zero(), Quaternion::identity(), frame.lossy_scale()};
    const Transform* parent = transform.parent();
    if (parent == nullptr) return std::nullopt;
    const std::optional<FramePlacement> above = transform_in_frame(*parent, frame);
    if (!above) return std::nullopt;
    return FramePlacement{above->position + above->rotation * Vector3::scale(above->scale, transform.local_position()),
                          above->rotation * transform.local_rotation(),
                          Vector3::scale(above->scale, transform.local_scale())};
}

}  // namespace

std::optional<FramePlacement> placement_in_frame(const Collider& collider, const Transform& frame) {
    std::optional<FramePlacement> placement = transform_in_frame(collider.transform(), frame);
    if (placement) placement->position += placement->rotation * Vector3::scale(placement->scale, collider.center);
    return placement;
}

std::optional<detail::PlacementInputs> placement_inputs(const Collider& collider, const Transform& frame,
                                                         Vector3 frame_scale) {
    const Transform& own = collider.transform();
    if (own.parent() != &frame) return std::nullopt;
    return detail::PlacementInputs{frame_scale, own.local_position(), own.local_rotation(), own.local_scale(),
                                   collider.center};
}

}  // namespace zw

namespace zw::detail {

void FrameWatch::transform_touched(bool, bool below) {
    // A frame under the watched root cannot tell a move below it from one above.
    if (below || watched() != body_.frame) body_.below_touched = true;
    enqueue();
}

void FrameWatch::transform_gone() {
    body_.watch_lost = true;
    enqueue();
}

void FrameWatch::enqueue() {
    if (body_.queued || queue == nullptr) return;
    body_.queued = true;
    queue->push_back(&body_);
}

}  // namespace zw::detail

namespace zw {

void PhysicsSystem::Impl::prepare_query() { sync_moved(); }

void PhysicsSystem::Impl::sync_moved() {
    hear_of_moves();
    flush();
    ++sync_serial;
    // Bringing a body in never moves a transform, so the queue cannot grow under the walk.
    bring_in_moved(SyncDepth::Members);
    flush();
}

void PhysicsSystem::Impl::hear_of_moves() {
    if (owner_world != nullptr) owner_world->touch_log().deliver();
}

void PhysicsSystem::Impl::sync_step() {
    hear_of_moves();
    flush();
    ++sync_serial;
    const std::optional<std::uint64_t> layer_changes =
        owner_world != nullptr ? std::optional<std::uint64_t>(owner_world->layer_changes()) : std::nullopt;
    read_layers = !layer_changes || layer_changes != layer_changes_read;
    const std::uint64_t field_assignments = collider_field_assignments();
    read_fields = !field_assignments_read || field_assignments != field_assignments_read;
    if (read_layers || read_fields) {
        for (auto& bodies_of_kind : bodies) {
            for (std::size_t i = 0; i < bodies_of_kind.size(); ++i) bring_in(*bodies_of_kind[i], SyncDepth::Everything);
        }
    } else {
        bring_in_moved(SyncDepth::Everything);
    }
    moved_bodies.clear();
    flush();
    count_still_steps();
    layer_changes_read = layer_changes;
    field_assignments_read = field_assignments;
}

// A moving horde queues thousands of bodies a frame, and what bringing one
// in reads (its record, its frame's transform, the Bullet object whose
// transform it writes) lies scattered over the heap: the walk waited on
// memory for nearly each of them. It asks for each a few bodies ahead, every
// link once the one it hangs from has come.
void PhysicsSystem::Impl::bring_in_moved(SyncDepth depth) {
    const std::size_t count = moved_bodies.size();
    for (std::size_t i = 0; i < count; ++i) {
        prefetch_for_bring_in(i);
        bring_in(*moved_bodies[i], depth);
    }
    moved_bodies.clear();
}

void PhysicsSystem::Impl::prefetch_for_bring_in(std::size_t i) const {
    constexpr std::size_t ahead = 4;
    const std::size_t count = moved_bodies.size();
    if (i + 2 * ahead < count) {
        const Body* body = moved_bodies[i + 2 * ahead];
        // The lines bringing a body in reads end with the trigger's placement.
        const char* start = reinterpret_cast<const char*>(body);
        prefetch_bytes(start, static_cast<std::size_t>(reinterpret_cast<const char*>(&body->trigger_local + 1) - start));
    }
    if (i + ahead < count) {
        const Body& body = *moved_bodies[i + ahead];
        prefetch_bytes(body.frame, sizeof(Transform));
        // Setting its transform writes the transform and, at the far end, a revision count.
        if (body.object) prefetch_bytes_to_write(body.object.get(), sizeof(btCollisionObject));
    }
}

void PhysicsSystem::Impl::bring_in(Body& body, SyncDepth depth) {
    if (body.queued) {
        body.queued = false;
        keep_watching(body);
    }
    sync_body(body, depth);
}

// A body watches its frame's root; after a new parent somewhere on the way
// up, or the root's going, it watches the root the frame has now.
void PhysicsSystem::Impl::keep_watching(Body& body) {
    if (body.watch_lost) {
        body.watch_lost = false;
        if (body.frame_life.expired()) {
            body.frame_gone = true;
            return;
        }
    }
    if (body.frame_gone) return;
    Transform* root = body.frame->root();
    if (body.watch.watched() != root) root->watch(body.watch);
}

void PhysicsSystem::Impl::sync_body(Body& body, SyncDepth depth) {
    if (body.dirty) return;  // rebuilt from the transforms as they are now
    if (body.frame_gone) {
        mark_dirty(body);
        return;
    }
    const std::uint64_t stamp = body.frame->world_stamp();
    const bool frame_moved = stamp != body.frame_stamp;
    bool reshaped = false;
    const bool members_moved = place_members(body, depth, frame_moved, reshaped);
    if (reshaped) {
        mark_dirty(body);
        return;
    }
    if (frame_moved || members_moved) {
        body.frame_stamp = stamp;
        place_body(body, frame_moved);
    }
}

// Groups among the moving that this step did not place count a still step.
// It runs after a flush, so no body in the list is waiting for a rebuild.
void PhysicsSystem::Impl::count_still_steps() {
    for (std::size_t i = settling.size(); i-- > 0;) {
        Body& body = *settling[i];
        if (body.placed_sync != sync_serial) settle(body);  // may leave the list
    }
}

void PhysicsSystem::Impl::join_settling(Body& body) {
    if (body.settling_slot != Body::no_slot) return;
    body.settling_slot = settling.size();
    settling.push_back(&body);
}

void PhysicsSystem::Impl::leave_settling(Body& body) {
    if (body.settling_slot == Body::no_slot) return;
    const std::size_t slot = body.settling_slot;
    if (slot + 1 != settling.size()) {
        settling[slot] = settling.back();
        settling[slot]->settling_slot = slot;
    }
    settling.pop_back();
    body.settling_slot = Body::no_slot;
}

// Brings the members' places in the body frame up to date; true when any
// changed. Sets `reshaped` when the body has to be rebuilt instead: a shape,
// a scale or the trigger flag changed, or a member left the frame. Fields and
// layers are only read on physics steps, and only after some field was
// assigned or some object changed layer: they live in the colliders and the
// objects, and touching 16,000 of them is what a scan costs.
bool PhysicsSystem::Impl::place_members(Body& body, SyncDepth depth, bool frame_moved, bool& reshaped) {
    const bool physics_step = depth == SyncDepth::Everything;
    const bool layers_due = physics_step && read_layers;
    const bool fields_due = physics_step && read_fields;
    // Only a move below the frame's root, or a new frame scale, changes
    // where the members sit in the frame.
    if (!layers_due && !fields_due && !body.below_touched &&
        (!frame_moved || body.frame->lossy_scale() == body.placed_frame_scale)) {
        return false;
    }
    body.below_touched = false;
    LayerMask layers = 0;
    bool moved = false;
    std::optional<Vector3> frame_scale;
    for (std::size_t i = 0; i < body.members.size(); ++i) {
        Member& member = body.members[i];
        if (layers_due) {
            member.layer = member.object->layer();
            layers |= layer_bit(member.layer);
        }
        if (fields_due) {
            const Collider& collider = *member.collider;
            if (collider.is_trigger != (body.kind == BodyKind::Trigger) || !(collider.geometry() == member.geometry)) {
                reshaped = true;
                continue;
            }
        }
        if (frame_moved) {
            // Every world stamp below a moved frame has risen; what tells
            // whether the member moved within the frame is the path between.
            // A new frame scale changes every member's place in it.
            member.stamp = 0;
            if (!frame_scale) frame_scale = body.frame->lossy_scale();
            const std::uint64_t relative = member.transform->stamp_below(*body.frame);
            if (relative == member.frame_relative_stamp && *frame_scale == body.placed_frame_scale) continue;
            member.frame_relative_stamp = relative;
        } else {
            const std::uint64_t stamp = member.transform->world_stamp();
            if (stamp == member.stamp) continue;
            member.stamp = stamp;
            member.frame_relative_stamp = member.transform->stamp_below(*body.frame);
        }
        if (!frame_scale) frame_scale = body.frame->lossy_scale();
        if (!replace_member(body, member, i, *frame_scale, reshaped)) continue;
        moved = true;
    }
    if (frame_scale) body.placed_frame_scale = *frame_scale;
    if (moved && body.compound) {
        body.compound->recalculateLocalAabb();
        body.shape_box = detail::ShapeBox::of(*body.compound);
    }
    if (layers_due && layers != body.layers) {
        body.layers = layers;
        set_filters(body);
        drop_finder_proxy(body);
        mark_finder_moved(body);
    }
    return moved;
}

// A member whose transform may have moved: true when its place in the frame did.
bool PhysicsSystem::Impl::replace_member(Body& body, Member& member, std::size_t index, Vector3 frame_scale,
                                         bool& reshaped) {
    const Collider& collider = *member.collider;
    std::optional<detail::PlacementInputs> inputs = placement_inputs(collider, *body.frame, frame_scale);
    if (inputs && inputs == member.inputs) return false;  // only the frame above it moved
    member.inputs = std::move(inputs);
    const std::optional<FramePlacement> placement = placement_in_frame(collider, *body.frame);
    if (!placement || placement->scale != member.placement.scale) {
        reshaped = true;
        return false;
    }
    if (*placement == member.placement) return false;
    if (body.kind == BodyKind::Rigid) {  // the mass is spread differently now
        reshaped = true;
        return false;
    }
    member.placement = *placement;
    member.local = detail::to_bullet(placement->position, placement->rotation);
    if (body.kind == BodyKind::Trigger) body.trigger_local = member.local;
    if (body.compound) body.compound->updateChildTransform(static_cast<int>(index), member.local, false);
    return true;
}

void PhysicsSystem::Impl::place_body(Body& body, bool frame_moved) {
    const btTransform placed = frame_transform(body);
    switch (body.kind) {
        case BodyKind::Rigid: {
            if (!frame_moved) return;
            // Game code moved the body (or a parent of it): it jumps there.
            btRigidBody& rigid = *body.rigid();
            rigid.setWorldTransform(placed);
            if (!rigid.isKinematicObject()) {
                rigid.setInterpolationWorldTransform(placed);
                rigid.activate(true);
            }
            dynamics.updateSingleAabb(&rigid);
            mark_finder_placed(body);
            return;
        }
        case BodyKind::Trigger:
            body.object->setWorldTransform(placed * body.trigger_local);
            move_in_tree(trigger_tree, body);
            return;
        case BodyKind::Group:
            body.object->setWorldTransform(placed);
            body.still_steps = 0;
            body.placed_sync = sync_serial;
            if (body.home == detail::Home::dynamics) {
                mark_finder_placed(body);
                leave_home(body);
                enter_home(body, detail::Home::moving);
            } else {
                move_in_tree(moving_tree, body);
            }
            return;
    }
}

// The box the tree files is the one Bullet keeps for an object: the shape's,
// widened by the distance at which contacts break.
void PhysicsSystem::Impl::move_in_tree(detail::QueryTree& tree, Body& body) {
    mark_finder_placed(body);
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    const btDbvtVolume& box = finder.box(body);
    tree.move(body, btDbvtVolume::FromMM(box.Mins() - threshold, box.Maxs() + threshold));
}

void PhysicsSystem::Impl::settle(Body& body) {
    if (body.home != detail::Home::moving) return;
    if (++body.still_steps < settle_steps) return;
    leave_home(body);
    enter_home(body, detail::Home::dynamics);
}

void PhysicsSystem::Impl::write_back() {
    if (write_back_order_stale) {
        write_back_order.clear();
        for (auto& body : list(BodyKind::Rigid)) write_back_order.push_back(body.get());
        std::sort(write_back_order.begin(), write_back_order.end(), [](const Body* a, const Body* b) {
            if (a->depth != b->depth) return a->depth < b->depth;
            return a->rigidbody->creation_order() < b->rigidbody->creation_order();
        });
        write_back_order_stale = false;
    }
    for (Body* body : write_back_order) {
        const btRigidBody& rigid = *body->rigid();
        if (rigid.isStaticOrKinematicObject() || !rigid.isActive()) continue;
        const btTransform& placed = rigid.getWorldTransform();
        body->frame->set_position_and_rotation(detail::from_bullet(placed.getOrigin()),
                                               detail::from_bullet(placed.getRotation()));
        body->frame_stamp = body->frame->world_stamp();
        mark_finder_moved(*body);
    }
}

btTransform PhysicsSystem::Impl::frame_transform(const Body& body) const {
    return detail::to_bullet(body.frame->position(), body.frame->rotation());
}

}  // namespace zw
