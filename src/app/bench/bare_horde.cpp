// The bare variant: the same work as the engine's frame, done with direct
// DetourCrowd and Bullet calls in the configuration the engine uses. The
// crowd has the engine's settings; each agent is one compound of its six hit
// boxes in a query-only collision world whose broadphase never looks for
// pairs; the arena stands in a world of its own, as the engine's settled
// colliders stand in its dynamics world. The triggers live in one more world
// that finds pairs, with the agents' compounds again and the arena. A frame brings the compounds to
// their agents, re-aims, casts and probes, then steps the crowd: the order
// of the engine's frame (physics step, game code, navigation).
#include <btBulletCollisionCommon.h>

#include "app/bench/bullet_pieces.h"
#include "app/bench/chase_script.h"
#include "app/bench/crowd_driver.h"
#include "app/bench/frame_stats.h"
#include "app/bench/horde_scenario.h"
#include "app/bench/library_horde.h"

namespace zw::bench {
namespace {

// Pairs need a trigger in them (second user index set); the agents' layer
// (first user index) does not meet itself.
class TriggerPairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        const auto* object_a = static_cast<const btCollisionObject*>(a->m_clientObject);
        const auto* object_b = static_cast<const btCollisionObject*>(b->m_clientObject);
        if (object_a->getUserIndex2() == 0 && object_b->getUserIndex2() == 0) return false;
        return object_a->getUserIndex() != agent_layer || object_b->getUserIndex() != agent_layer;
    }
};

std::unique_ptr<btCollisionObject> trigger_object(btCollisionShape& shape, int layer, bool trigger) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(&shape);
    object->setUserIndex(layer);
    object->setUserIndex2(trigger ? 1 : 0);
    object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
    return object;
}

class BareHorde final : public LibraryHorde {
public:
    BareHorde(int agents, std::uint64_t seed)
        : LibraryHorde(engine_crowd_setup(), agents, seed), probe_(overlap_radius) {
        moving_broadphase_.m_deferedcollide = true;
        moving_.setForceUpdateAllAabbs(false);
        arena_world_.setForceUpdateAllAabbs(false);
        arena_.add_to(arena_world_);
        trigger_broadphase_.getOverlappingPairCache()->setOverlapFilterCallback(&trigger_filter_);
        trigger_arena_.add_to(trigger_world_);
        target_ = trigger_object(trigger_shapes_.target, target_layer, true);
        trigger_world_.addCollisionObject(target_.get());
        for (int i = 0; i < agents; ++i) add_agent(i);
    }

private:
    struct Body {
        std::unique_ptr<btCompoundShape> compound;
        std::unique_ptr<btCollisionObject> object;
        // In the trigger world: the agent's trigger box, and its hit boxes again.
        std::unique_ptr<btCollisionObject> reach;
        std::unique_ptr<btCollisionObject> hit_boxes;
    };

    void add_agent(int index) {
        Body body;
        body.compound = std::make_unique<btCompoundShape>(true, hit_boxes_per_agent);
        for (int i = 0; i < hit_boxes_per_agent; ++i) {
            body.compound->addChildShape(shapes_.local[static_cast<std::size_t>(i)],
                                         shapes_.shapes[static_cast<std::size_t>(i)].get());
        }
        body.object = std::make_unique<btCollisionObject>();
        body.object->setCollisionShape(body.compound.get());
        body.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        body.object->setWorldTransform(to_bt(crowd_.position(index), crowd_.facing(index)));
        moving_.addCollisionObject(body.object.get());
        body.reach = trigger_object(trigger_shapes_.reach, agent_layer, true);
        body.hit_boxes = trigger_object(*body.compound, agent_layer, false);
        trigger_world_.addCollisionObject(body.reach.get());
        trigger_world_.addCollisionObject(body.hit_boxes.get());
        bodies_.push_back(std::move(body));
    }

    void follow_agents() override {
        for (int i = 0; i < crowd_.agent_count(); ++i) {
            Body& body = bodies_[static_cast<std::size_t>(i)];
            const btTransform placed = to_bt(crowd_.position(i), crowd_.facing(i));
            body.object->setWorldTransform(placed);
            moving_.updateSingleAabb(body.object.get());
            body.reach->setWorldTransform(placed * trigger_shapes_.reach_local);
            body.hit_boxes->setWorldTransform(placed);
        }
        btDbvt& tree = moving_broadphase_.m_sets[0];
        tree.optimizeIncremental(1 + tree.m_leaves / 100);
        target_->setWorldTransform(to_bt(target_now(), Quaternion::identity()));
        trigger_world_.performDiscreteCollisionDetection();
    }

    void fire_rays() override {
        for (const RayQuery& ray : batch_.rays) {
            const btVector3 from = to_bt(ray.origin);
            const btVector3 to = to_bt(ray.origin + ray.direction * ray_length);
            const RayResult on_agent = closest_hit(moving_, from, to);
            const RayResult on_arena = closest_hit(arena_world_, from, on_agent.hit ? on_agent.point : to);
            ++tally_.rays;
            if (on_agent.hit && !on_arena.hit) ++tally_.rays_on_agents;
        }
    }

    void probe_spheres() override {
        for (const Vector3& centre : batch_.ball_centres) {
            probe_.clear();
            probe_.probe(moving_, to_bt(centre));
            tally_.hit_boxes_touched += static_cast<std::int64_t>(probe_.touched().size());
            probe_.probe(arena_world_, to_bt(centre));
            ++tally_.overlaps;
        }
    }


    // The objects outlive the worlds, which take them out of their broadphases as they go.
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher moving_dispatcher_{&config_};
    btDbvtBroadphase moving_broadphase_;
    btCollisionDispatcher arena_dispatcher_{&config_};
    btDbvtBroadphase arena_broadphase_;
    BulletArena arena_;
    HitBoxShapes shapes_;
    std::vector<Body> bodies_;
    btCollisionWorld moving_{&moving_dispatcher_, &moving_broadphase_, &config_};
    btCollisionWorld arena_world_{&arena_dispatcher_, &arena_broadphase_, &config_};
    SphereProbe probe_;
    // Trigger pairs as Bullet's own broadphase and narrow phase find them.
    TriggerPairFilter trigger_filter_;
    btCollisionDispatcher trigger_dispatcher_{&config_};
    btDbvtBroadphase trigger_broadphase_;
    BulletArena trigger_arena_;
    TriggerShapes trigger_shapes_;
    std::unique_ptr<btCollisionObject> target_;
    btCollisionWorld trigger_world_{&trigger_dispatcher_, &trigger_broadphase_, &config_};
};

}  // namespace

std::unique_ptr<HordeScenario> make_bare_horde(int agents, std::uint64_t seed) {
    return std::make_unique<BareHorde>(agents, seed);
}

}  // namespace zw::bench
