// The naive reference: what a first attempt with the libraries' defaults
// does. The crowd samples avoidance as dtCrowd::init sets it up and looks
// as far round each agent as DetourCrowd's samples do; every hit box is a
// collision object of its own in one ordinary Bullet world (dbvt broadphase,
// pairs found as boxes move) that also holds the arena, and every hit box is
// moved every frame. The trigger volumes sit in the same world, and every
// pair the broadphase found with a trigger in it gets its shapes tested.
#include <btBulletCollisionCommon.h>

#include "app/bench/bullet_pieces.h"
#include "app/bench/chase_script.h"
#include "app/bench/crowd_driver.h"
#include "app/bench/frame_stats.h"
#include "app/bench/horde_scenario.h"
#include "app/bench/library_horde.h"

namespace zw::bench {
namespace {

class NaiveHorde final : public LibraryHorde {
public:
    NaiveHorde(int agents, std::uint64_t seed)
        : LibraryHorde(naive_crowd_setup(), agents, seed), probe_(overlap_radius) {
        arena_.add_to(world_);
        target_ = trigger_volume(trigger_shapes_.target);
        for (int i = 0; i < agents; ++i) add_agent(i);
    }

private:
    void add_agent(int index) {
        const btTransform placed = to_bt(crowd_.position(index), crowd_.facing(index));
        for (std::size_t i = 0; i < hit_boxes_per_agent; ++i) {
            auto object = std::make_unique<btCollisionObject>();
            object->setCollisionShape(shapes_.shapes[i].get());
            object->setWorldTransform(placed * shapes_.local[i]);
            object->setUserIndex(hit_box_tag);
            world_.addCollisionObject(object.get());
            hit_boxes_.push_back(std::move(object));
        }
        reaches_.push_back(trigger_volume(trigger_shapes_.reach));
    }

    std::unique_ptr<btCollisionObject> trigger_volume(btCollisionShape& shape) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(&shape);
        object->setUserIndex(trigger_tag);
        object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
        world_.addCollisionObject(object.get());
        return object;
    }

    void find_trigger_contacts() {
        world_.getBroadphase()->calculateOverlappingPairs(&dispatcher_);
        const btBroadphasePairArray& pairs = world_.getPairCache()->getOverlappingPairArray();
        for (int i = 0; i < pairs.size(); ++i) {
            auto* a = static_cast<btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
            auto* b = static_cast<btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
            if (a->getUserIndex() != trigger_tag && b->getUserIndex() != trigger_tag) continue;
            ContactCount contacts;
            world_.contactPairTest(a, b, contacts);
        }
    }

    struct ContactCount : btCollisionWorld::ContactResultCallback {
        int count = 0;
        btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper*, int, int,
                                 const btCollisionObjectWrapper*, int, int) override {
            ++count;
            return 0;
        }
    };

    void follow_agents() override {
        for (int agent = 0; agent < crowd_.agent_count(); ++agent) {
            const btTransform placed = to_bt(crowd_.position(agent), crowd_.facing(agent));
            for (std::size_t i = 0; i < hit_boxes_per_agent; ++i) {
                const std::size_t slot = static_cast<std::size_t>(agent) * hit_boxes_per_agent + i;
                hit_boxes_[slot]->setWorldTransform(placed * shapes_.local[i]);
            }
            reaches_[static_cast<std::size_t>(agent)]->setWorldTransform(placed * trigger_shapes_.reach_local);
        }
        target_->setWorldTransform(to_bt(target_now(), Quaternion::identity()));
        world_.updateAabbs();
        find_trigger_contacts();
    }

    void fire_rays() override {
        for (const RayQuery& ray : batch_.rays) {
            const btVector3 from = to_bt(ray.origin);
            const RayResult hit = closest_hit(world_, from, to_bt(ray.origin + ray.direction * ray_length));
            ++tally_.rays;
            if (hit.hit && hit.object->getUserIndex() == hit_box_tag) ++tally_.rays_on_agents;
        }
    }

    void probe_spheres() override {
        for (const Vector3& centre : batch_.ball_centres) {
            probe_.clear();
            probe_.probe(world_, to_bt(centre));
            for (const SphereProbe::Touch& touch : probe_.touched()) {
                if (touch.first->getUserIndex() == hit_box_tag) ++tally_.hit_boxes_touched;
            }
            ++tally_.overlaps;
        }
    }


    // The objects outlive the world, which takes them out of its broadphase as it goes.
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_{&config_};
    btDbvtBroadphase broadphase_;
    BulletArena arena_;
    HitBoxShapes shapes_;
    std::vector<std::unique_ptr<btCollisionObject>> hit_boxes_;
    TriggerShapes trigger_shapes_;
    std::vector<std::unique_ptr<btCollisionObject>> reaches_;
    std::unique_ptr<btCollisionObject> target_;
    btCollisionWorld world_{&dispatcher_, &broadphase_, &config_};
    SphereProbe probe_;
};

}  // namespace

std::unique_ptr<HordeScenario> make_naive_horde(int agents, std::uint64_t seed) {
    return std::make_unique<NaiveHorde>(agents, seed);
}

}  // namespace zw::bench
