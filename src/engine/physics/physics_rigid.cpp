// Rigid bodies: their Bullet objects, settings and collision filters.
#include <algorithm>
#include <cmath>

#include "engine/physics/bullet_math.h"
#include "engine/physics/physics_impl.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"

namespace zw {

using detail::Body;
using detail::BodyKind;

namespace {

constexpr float lightest = 1e-4f;
// A body with no colliders still falls; this stands in for its shape and,
// with no layers, collides with nothing.
constexpr float placeholder_radius = 0.05f;

detail::SleepSettings sleep_settings_of(const Rigidbody& rigidbody) {
    return {std::max(rigidbody.sleep_speed, 0.0f), std::max(rigidbody.sleep_angular_speed, 0.0f),
            std::clamp(rigidbody.seconds_to_sleep, 0.0f, static_cast<float>(gDeactivationTime))};
}

detail::RigidSettings settings_of(const Rigidbody& rigidbody) {
    return {std::max(rigidbody.mass, lightest),
            rigidbody.is_kinematic,
            rigidbody.use_gravity,
            std::max(rigidbody.drag, 0.0f),
            std::max(rigidbody.angular_drag, 0.0f),
            sleep_settings_of(rigidbody)};
}

void apply_sleep(btRigidBody& rigid, const detail::SleepSettings& sleep) {
    rigid.setSleepingThresholds(sleep.speed, sleep.angular_speed);
}

// Our drag takes a share of the speed per second, as exp(-drag); Bullet's
// damping keeps (1 - damping) of it per second.
float damping_for(float drag) { return 1.0f - std::exp(-drag); }

}  // namespace

bool LayerPairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    const auto* object_a = static_cast<const btCollisionObject*>(a->m_clientObject);
    const auto* object_b = static_cast<const btCollisionObject*>(b->m_clientObject);
    if (object_a->isStaticOrKinematicObject() && object_b->isStaticOrKinematicObject()) return false;
    if ((a->m_collisionFilterGroup & b->m_collisionFilterMask) == 0 ||
        (b->m_collisionFilterGroup & a->m_collisionFilterMask) == 0) {
        return false;
    }
    const auto* body_a = static_cast<const Body*>(object_a->getUserPointer());
    const auto* body_b = static_cast<const Body*>(object_b->getUserPointer());
    return body_a == nullptr || body_b == nullptr || body_a->figure == 0 || body_a->figure != body_b->figure;
}

void PhysicsSystem::Impl::create_rigid_object(Body& body) {
    body.placeholder = std::make_unique<btSphereShape>(placeholder_radius);
    body.shape_box = detail::ShapeBox::of(*body.placeholder);
    btRigidBody::btRigidBodyConstructionInfo info(lightest, nullptr, body.placeholder.get());
    auto rigid = std::make_unique<btRigidBody>(info);
    rigid->setUserPointer(&body);
    const btTransform placed = frame_transform(body);
    rigid->setWorldTransform(placed);
    rigid->setInterpolationWorldTransform(placed);
    body.object = std::move(rigid);
    body.frame_stamp = body.frame->world_stamp();
    apply_settings(body);
    apply_pending(body);
    enter_home(body, detail::Home::dynamics);
    mark_dirty(body);
}

void PhysicsSystem::Impl::apply_settings(Body& body) {
    const detail::RigidSettings settings = settings_of(*body.rigidbody);
    btRigidBody& rigid = *body.rigid();
    btVector3 inertia(0, 0, 0);
    if (!settings.kinematic) rigid.getCollisionShape()->calculateLocalInertia(settings.mass, inertia);
    rigid.setMassProps(settings.kinematic ? 0.0f : settings.mass, inertia);
    rigid.updateInertiaTensor();
    int flags = rigid.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (settings.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    rigid.setCollisionFlags(flags);
    if (settings.kinematic) {
        rigid.forceActivationState(DISABLE_DEACTIVATION);
        rigid.setLinearVelocity(btVector3(0, 0, 0));
        rigid.setAngularVelocity(btVector3(0, 0, 0));
    } else if (rigid.getActivationState() == DISABLE_DEACTIVATION) {
        rigid.forceActivationState(ACTIVE_TAG);
    }
    // The world's gravity is ours to hand out, body by body.
    rigid.setFlags(rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    const bool falls = settings.gravity && !settings.kinematic;
    rigid.setGravity(falls ? detail::to_bullet(gravity) : btVector3(0, 0, 0));
    rigid.setDamping(damping_for(settings.drag), damping_for(settings.angular_drag));
    apply_sleep(rigid, settings.sleep);
    body.settings = settings;
}

// Bullet lets a body sleep once it has been still for one wait shared by
// every world; a body that asked for a shorter one is counted as having
// waited the whole of it. Bullet itself still decides, island by island, so
// bodies joined to moving ones stay awake.
void PhysicsSystem::Impl::hasten_sleep() {
    for (const auto& body : list(BodyKind::Rigid)) {
        if (body->settings.sleep.seconds >= gDeactivationTime) continue;
        btRigidBody& rigid = *body->rigid();
        if (rigid.getActivationState() != ACTIVE_TAG) continue;
        const btScalar still_for = rigid.getDeactivationTime();
        if (still_for >= body->settings.sleep.seconds && still_for < gDeactivationTime) {
            rigid.setDeactivationTime(gDeactivationTime);
        }
    }
}

void PhysicsSystem::Impl::apply_pending(Body& body) {
    Rigidbody::Pending& pending = body.rigidbody->pending();
    btRigidBody& rigid = *body.rigid();
    if (!body.settings.kinematic) {
        rigid.setLinearVelocity(detail::to_bullet(pending.velocity));
        rigid.setAngularVelocity(detail::to_bullet(pending.angular_velocity));
        rigid.applyCentralForce(detail::to_bullet(pending.force));
        rigid.activate(true);
    }
    pending = {};
}

// Settings changed on the component since the body was built: rebuild it,
// as a body turning kinematic or dynamic must leave and rejoin the world.
// When to rest is only handed to Bullet again.
void PhysicsSystem::Impl::refresh_settings() {
    for (auto& body : list(BodyKind::Rigid)) {
        const detail::RigidSettings settings = settings_of(*body->rigidbody);
        if (settings == body->settings) continue;
        detail::RigidSettings built = settings;
        built.sleep = body->settings.sleep;
        if (built == body->settings) {
            apply_sleep(*body->rigid(), settings.sleep);
            body->settings.sleep = settings.sleep;
        } else {
            mark_dirty(*body);
        }
    }
}

void PhysicsSystem::Impl::set_filters(Body& body) {
    if (body.home != detail::Home::dynamics || body.object == nullptr) return;
    btBroadphaseProxy* proxy = body.object->getBroadphaseHandle();
    if (proxy == nullptr) return;
    proxy->m_collisionFilterGroup = static_cast<int>(body.layers);
    proxy->m_collisionFilterMask = static_cast<int>(collision_mask(body.layers));
}

LayerMask PhysicsSystem::Impl::collision_mask(LayerMask layers) const {
    LayerMask mask = 0;
    for (int layer = 0; layer < layer_count; ++layer) {
        if ((layers & layer_bit(layer)) != 0) mask |= collides[static_cast<std::size_t>(layer)];
    }
    return mask;
}

// After the layer matrix changed: pairs Bullet already holds that may no
// longer touch are dropped (new ones are filtered as they are found).
void PhysicsSystem::Impl::drop_filtered_pairs() {
    for (auto& bodies_of_kind : bodies) {
        for (auto& body : bodies_of_kind) set_filters(*body);
    }
    reset_finder();
    btOverlappingPairCache& cache = *dynamics.getPairCache();
    std::vector<std::pair<btBroadphaseProxy*, btBroadphaseProxy*>> doomed;
    const btBroadphasePairArray& pairs = cache.getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        if (!pair_filter.needBroadphaseCollision(pairs[i].m_pProxy0, pairs[i].m_pProxy1)) {
            doomed.emplace_back(pairs[i].m_pProxy0, pairs[i].m_pProxy1);
        }
    }
    for (auto [a, b] : doomed) cache.removeOverlappingPair(a, b, &dynamics_dispatcher);
}

}  // namespace zw
