/*
 * Repeats the crowd steering and collision work of a running game straight on Detour and Bullet,
 * without the engine's systems around it. The constructor copies the crowd agents and colliders of
 * a World; after that the copy moves by itself. A frame steers the agents, carries the collision
 * objects along with them, then runs detection, rays and sphere probes. BareGameWork runs such
 * frames in blocks, stores their times across blocks and reduces them to medians and a percentile.
 */
#include "app/bench/bare_game_work.h"

#include <DetourCrowd.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <memory>
#include <stdexcept>
#include <vector>

#include "app/bench/bench_plan.h"
#include "app/bench/bullet_pieces.h"
#include "app/bench/frame_stats.h"
#include "app/bench/paired_blocks.h"
#include "engine/navigation/crowd_params.h"
#include "engine/navigation/crowd_steering.h"
#include "engine/navigation/detour_handles.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/navigation_system.h"
#include "engine/navigation/steering_pace.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/primitive.h"
#include "engine/scene/world.h"
#include "player/player_move.h"
#include "zombies/zombies.h"

namespace zw::bench {
namespace {

constexpr float bare_overlap_radius = overlap_radius;

// The transform's scale is already worked into the primitive, so the Bullet shape needs no scaling
// of its own. Bullet's capsules take the full distance between the two cap centres, hence the
// doubling: radius 0.5 with half segment 0.5 passes 1 and stands 2 high. Axis 1 falls through to
// the upright capsule.
std::unique_ptr<btCollisionShape> shape_for(const Collider& collider) {
    const detail::Primitive shape = detail::scaled_primitive(collider.geometry(), collider.transform().lossy_scale());
    switch (shape.kind) {
        case ColliderGeometry::Kind::Box: return std::make_unique<btBoxShape>(to_bt(shape.half_extents));
        case ColliderGeometry::Kind::Sphere: return std::make_unique<btSphereShape>(shape.radius);
        case ColliderGeometry::Kind::Capsule:
            if (shape.axis == 0) return std::make_unique<btCapsuleShapeX>(shape.radius, 2 * shape.half_segment);
            if (shape.axis == 2) return std::make_unique<btCapsuleShapeZ>(shape.radius, 2 * shape.half_segment);
            return std::make_unique<btCapsuleShape>(shape.radius, 2 * shape.half_segment);
    }
    return nullptr;
}

// The collider's shape placed in the world as it stands now.
btTransform world_place(const Collider& collider) {
    const Transform& t = collider.transform();
    // The centre goes through the whole transform, scale included, while the rotation is passed
    // separately, since a btTransform here carries no scale.
    return to_bt(t.transform_point(collider.geometry().center), t.rotation());
}

// The game's rays pass through triggers.
class SolidRay : public btCollisionWorld::ClosestRayResultCallback {
public:
    using ClosestRayResultCallback::ClosestRayResultCallback;
    // The second user index is 0 for solid objects, as new_piece sets it. This replaces Bullet's
    // own group and mask test.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserIndex2() == 0;
    }
};

// Pairs only where a trigger is in them and the layers meet.
class TriggerPairFilter : public btOverlapFilterCallback {
public:
    // Asks about each pair of layers once and keeps one mask per layer, so a pair test in the
    // broadphase is a lookup and one bit operation.
    explicit TriggerPairFilter(const PhysicsSystem& physics) {
        for (int a = 0; a < layer_count; ++a) {
            for (int b = 0; b < layer_count; ++b) {
                if (physics.layers_collide(a, b)) collides_[static_cast<std::size_t>(a)] |= layer_bit(b);
            }
        }
    }

    // Each object's user index holds its layer, the second one whether it is a trigger.
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        const auto* object_a = static_cast<const btCollisionObject*>(a->m_clientObject);
        const auto* object_b = static_cast<const btCollisionObject*>(b->m_clientObject);
        if (object_a->getUserIndex2() == 0 && object_b->getUserIndex2() == 0) return false;
        // Used as an array index without a check: new_piece has clamped the layer to 0 ..
        // layer_count - 1.
        const auto layer_a = static_cast<std::size_t>(object_a->getUserIndex());
        return (collides_[layer_a] & layer_bit(object_b->getUserIndex())) != 0;
    }

private:
    std::array<LayerMask, layer_count> collides_{};
};

}  // namespace

// Holds the copied crowd and a Bullet collision world whose objects follow it. Bullet keeps plain
// pointers to the shapes, objects and filter held here, so the order of the members matters and
// copying is ruled out.
class BareField {
public:
    explicit BareField(World& world)
        : physics_(*world.system<PhysicsSystem>()), filter_(physics_), probe_(bare_overlap_radius) {
        // The filter goes in before the first object is added, because Bullet can form pairs while
        // adding. The crowd is copied before the colliders, since a collider finds its agent
        // through agent_of_zombie_.
        broadphase_.getOverlappingPairCache()->setOverlapFilterCallback(&filter_);
        copy_crowd(world);
        copy_colliders(world);
    }
    BareField(const BareField&) = delete;
    BareField& operator=(const BareField&) = delete;
    ~BareField() {
        // Bullet's world does not own the objects added to it, so they are taken out while they
        // still exist.
        for (Piece& piece : pieces_) collision_.removeCollisionObject(piece.object.get());
    }

    int trigger_volumes() const { return trigger_volumes_; }
    int hit_box_bodies() const { return hit_box_bodies_; }

    // Runs one frame and reports two times. The first covers new targets and steering; the second
    // also includes moving the collision objects to their agents, besides detection, rays and
    // probes.
    void run_frame(int rays, int overlaps, double& crowd_seconds, double& bullet_seconds) {
        Stopwatch watch;
        // The counter starts at 0, so the first frame already sends the agents to their targets.
        if (frame_ % reaim_every_frames == 0) reaim();
        const float step = pace_.frame(frame_seconds);
        // A step of zero means this frame does not steer: the crowd stays as it is and the objects
        // are placed by gliding alone. The flags must be set before the update that reads them,
        // and the count goes up only after a real update, so the stagger follows updates and not
        // frames.
        if (step > 0.0f) {
            stagger_visibility_shortcuts();
            crowd_->update(step, nullptr);
            ++crowd_updates_;
        }
        crowd_seconds = watch.lap();
        follow_agents();
        collision_.performDiscreteCollisionDetection();
        cast_rays(rays);
        probe_spheres(overlaps);
        bullet_seconds = watch.lap();
        ++frame_;
    }

private:
    // One collision object with what it needs to stay alive. Either shape or compound is filled,
    // not both; a compound's child shapes are held in shapes_.
    struct Piece {
        std::unique_ptr<btCollisionShape> shape;
        std::unique_ptr<btCompoundShape> compound;
        std::unique_ptr<btCollisionObject> object;
        int agent = -1;                           // the crowd agent it rides on, or -1 standing
        btTransform offset = btTransform::getIdentity();  // from the agent's feet
    };

    // Builds a crowd on the game's navmesh with the game's settings and adds the active agents of
    // its zombies. Throws when there is no navmesh or the crowd cannot be set up, which makes the
    // construction of BareField fail.
    void copy_crowd(World& world) {
        NavigationSystem& navigation = *world.system<NavigationSystem>();
        crowd_.reset(dtAllocCrowd());
        // At least one slot, so that a world without agents still asks for a crowd of valid size.
        const int capacity = std::max(navigation.agent_count(), 1);
        const dtNavMesh* mesh = navigation.nav_mesh();
        if (mesh == nullptr || !crowd_->init(capacity, navigation.settings().crowd.max_agent_radius,
                                             const_cast<dtNavMesh*>(mesh))) {
            throw std::runtime_error("bare: could not make a crowd on the game's navmesh");
        }

        update_flags_ = crowd_update_flags(navigation.settings().crowd);
        visibility_shortcut_every_ = navigation.settings().crowd.visibility_shortcut_every;
        pace_ = SteeringPace(navigation.settings().crowd.steering_interval);
        for (int i = 0; i < DT_CROWD_MAX_OBSTAVOIDANCE_PARAMS; ++i) {
            crowd_->setObstacleAvoidanceParams(i, navigation.crowd()->getObstacleAvoidanceParams(i));
        }
        for (Zombies* zombie : world.find_objects_of_type<Zombies>()) {
            const NavMeshAgent* agent = zombie->game_object().get_component<NavMeshAgent>();
            const dtCrowdAgent* source = agent != nullptr ? navigation.crowd_agent(*agent) : nullptr;
            if (source == nullptr || !source->active) continue;
            // Takes over position and parameters but not velocity: Detour starts a new agent at
            // rest.
            const int index = crowd_->addAgent(source->npos, &source->params);
            // A negative index means the agent was not added. Its zombie then has no entry in
            // agent_of_zombie_, and its colliders are treated as standing ones.
            if (index < 0) continue;
            targets_.push_back({index, source->targetRef, {source->targetPos[0], source->targetPos[1],
                                                           source->targetPos[2]}});
            agent_of_zombie_.push_back({zombie, index});
        }
    }

    // Compares addresses with the object that carries the Zombies component, so a match needs that
    // component on the root of the hierarchy. Anything else gets -1 and stands still.
    int agent_for(const GameObject& root) const {
        for (const auto& [zombie, index] : agent_of_zombie_) {
            if (&zombie->game_object() == &root) return index;
        }
        return -1;
    }

    void copy_colliders(World& world) {
        // Remembers which compound belongs to which root while colliders are added. The Piece
        // pointers stay good because pieces_ is a deque, which does not move its elements when it
        // grows at the end.
        std::vector<std::pair<const GameObject*, Piece*>> compounds;
        for (GameObject* object : world.objects()) {
            if (!object->active_in_hierarchy()) continue;
            for (Collider* collider : object->get_components<Collider>()) {
                if (!collider->enabled()) continue;
                add_piece(*collider, compounds);
            }
        }
        // Added once the loop is over, so that a compound enters the broadphase with its hit boxes
        // in place and its full bounds.
        for (Piece& piece : pieces_) collision_.addCollisionObject(piece.object.get());
    }

    // A zombie's hit boxes join one compound; each trigger is its own object.
    void add_piece(const Collider& collider, std::vector<std::pair<const GameObject*, Piece*>>& compounds) {
        const GameObject& root = collider.transform().root()->game_object();
        const int agent = agent_for(root);
        btTransform place = world_place(collider);
        btTransform root_place = to_bt(root.transform().position(), root.transform().rotation());
        // Solid colliders under an agent go into the compound. Triggers, and solids without an
        // agent, take the path further down.
        if (!collider.is_trigger && agent >= 0) {
            Piece* compound = nullptr;
            for (auto& [owner, piece] : compounds) {
                if (owner == &root) compound = piece;
            }
            if (compound == nullptr) {
                Piece& made = new_piece(collider, agent, root_place);
                // The argument turns on Bullet's tree over the child shapes, so a query need not
                // test the children one by one.
                made.compound = std::make_unique<btCompoundShape>(true);
                made.object->setCollisionShape(made.compound.get());
                compounds.emplace_back(&root, &made);
                compound = &made;
                ++hit_box_bodies_;
            }
            // A compound does not own its children, so shapes_ keeps them alive.
            shapes_.push_back(shape_for(collider));
            // The child is placed relative to the root, so one transform moves the whole body
            // later. With the root at (10, 0, 5) unrotated and a hit box at (10, 1.5, 5), the
            // child sits at (0, 1.5, 0).
            compound->compound->addChildShape(root_place.inverse() * place, shapes_.back().get());
            return;
        }
        Piece& piece = new_piece(collider, agent, root_place);
        piece.shape = shape_for(collider);
        piece.object->setCollisionShape(piece.shape.get());
        // Replaces the root place that new_piece gives to anything riding an agent; the offset
        // then keeps the distance from the feet for follow_agents.
        piece.object->setWorldTransform(place);
        piece.offset = root_place.inverse() * place;
        if (collider.is_trigger) ++trigger_volumes_;
    }

    // Adds an object without a shape; the caller must set one before it enters the collision
    // world. A compound takes its layer from the first hit box found for it.
    Piece& new_piece(const Collider& collider, int agent, const btTransform& root_place) {
        Piece piece;
        piece.object = std::make_unique<btCollisionObject>();
        piece.object->setWorldTransform(agent >= 0 ? root_place : world_place(collider));
        piece.object->setUserIndex(std::clamp(collider.game_object().layer(), 0, layer_count - 1));
        piece.object->setUserIndex2(collider.is_trigger ? 1 : 0);
        piece.agent = agent;
        pieces_.push_back(std::move(piece));
        return pieces_.back();
    }

    void reaim() {
        for (const Target& target : targets_) {
            // Polygon 0 is Detour's null reference: that agent had no target when it was copied,
            // so none is requested. The points are those copied at the start and do not follow the
            // player.
            if (target.polygon != 0) crowd_->requestMoveTarget(target.agent, target.polygon, target.point.data());
        }
    }

    // As the game's crowd does, so both cast as many rays along paths.
    void stagger_visibility_shortcuts() {
        for (const Target& target : targets_) {
            const unsigned char flags = update_flags_on(update_flags_, visibility_shortcut_every_, target.agent,
                                                        crowd_updates_);
            set_update_flags(*crowd_, target.agent, flags);
        }
    }

    // Puts each riding object at its agent's feet, turned the way the agent moves. Velocity along
    // +x gives a yaw of 90 degrees, and an agent at rest gives 0 and faces +z. A compound's offset
    // is the identity, because its children already hold their own places.
    void follow_agents() {
        for (Piece& piece : pieces_) {
            if (piece.agent < 0) continue;
            const dtCrowdAgent& agent = *crowd_->getAgent(piece.agent);
            const float* v = agent.vel;
            const float yaw = std::atan2(v[0], v[2]);
            float at[3];
            glided_position(agent, pace_.gliding(), at);
            const btTransform feet(btQuaternion(btVector3(0, 1, 0), yaw), btVector3(at[0], at[1], at[2]));
            piece.object->setWorldTransform(feet * piece.offset);
        }
    }

    // A point above a randomly picked agent, or a fixed one above the origin when there are no
    // agents, so rays and probes still have somewhere to go.
    btVector3 random_agent_point() {
        if (agent_of_zombie_.empty()) return btVector3(0, 1, 0);
        const int pick = random_.range(0, static_cast<int>(agent_of_zombie_.size()));
        const float* p = crowd_->getAgent(agent_of_zombie_[static_cast<std::size_t>(pick)].second)->npos;
        return btVector3(p[0], p[1] + ray_height, p[2]);
    }

    void cast_rays(int rays) {
        for (int i = 0; i < rays; ++i) {
            // Both ends may pick the same agent; the scatter on the start is what then sets them
            // apart.
            const btVector3 from = random_agent_point() + btVector3(ray_scatter, 0, ray_scatter);
            const btVector3 toward = random_agent_point();
            const btVector3 span = toward - from;
            // Below about 1 mm the direction cannot be normalised reliably, so this ray is dropped
            // and not replaced.
            if (span.length2() < 1e-6f) continue;
            // The second point gives just the direction: the ray has the same length however near
            // or far that agent is.
            const btVector3 to = from + span.normalized() * ray_length;
            SolidRay ray(from, to);
            collision_.rayTest(from, to, ray);
        }
    }

    void probe_spheres(int overlaps) {
        for (int i = 0; i < overlaps; ++i) {
            // Emptied before each probe, so results do not pile up from one to the next.
            probe_.clear();
            probe_.probe(collision_, random_agent_point());
        }
    }

    struct Target {
        int agent;
        dtPolyRef polygon;
        std::array<float, 3> point;
    };

    // Declared before filter_, whose constructor reads it: members are initialised in the order of
    // declaration, not of the initialiser list.
    const PhysicsSystem& physics_;
    TriggerPairFilter filter_;
    CrowdHandle crowd_;
    unsigned char update_flags_ = 0;
    int visibility_shortcut_every_ = 1;
    SteeringPace pace_;
    std::uint64_t crowd_updates_ = 0;
    std::vector<Target> targets_;
    std::vector<std::pair<Zombies*, int>> agent_of_zombie_;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    // A deque, since add_piece and its compound list hold references to elements while more are
    // added.
    std::deque<Piece> pieces_;
    int trigger_volumes_ = 0;
    int hit_box_bodies_ = 0;
    int frame_ = 0;
    // The fixed seed repeats the same sequence of picks from run to run.
    Random random_{7};
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_{&config_};
    btDbvtBroadphase broadphase_;
    // Comes after the three parts it points to, and after the pieces, shapes and filter, so it is
    // destroyed before them.
    btCollisionWorld collision_{&dispatcher_, &broadphase_, &config_};
    SphereProbe probe_;
};

BareGameWork::BareGameWork(World& world) : field_(std::make_unique<BareField>(world)) {}

// Defined here because unique_ptr needs the complete BareField to delete it.
BareGameWork::~BareGameWork() = default;

// The first frame warms the caches after the game's turn and is not timed.
std::vector<double> BareGameWork::run_block(int frames, int rays, int overlaps) {
    std::vector<double> block;
    // The extra frame is counted when rays and overlaps are shared out, so the timed frames
    // together get less than the full numbers passed in.
    const int with_warm_up = frames + 1;
    for (int i = 0; i < with_warm_up; ++i) {
        double crowd_seconds = 0.0;
        double bullet_seconds = 0.0;
        const ThreadClock clock;
        field_->run_frame(share_of_frame(rays, with_warm_up, i), share_of_frame(overlaps, with_warm_up, i),
                          crowd_seconds, bullet_seconds);
        // The warm-up frame still moves the crowd and the frame counter on; just its times are
        // dropped.
        if (i == 0) continue;
        block.push_back(clock.seconds());
        totals_.push_back(crowd_seconds + bullet_seconds);
        crowd_.push_back(crowd_seconds);
        bullet_.push_back(bullet_seconds);
    }
    // The block goes back to the caller by itself, while cpu_ gathers the blocks for figures().
    cpu_.insert(cpu_.end(), block.begin(), block.end());
    return block;
}

// Turns seconds into milliseconds. Each median is taken by itself, so the parts need not add up to
// the whole: crowd times 1, 2, 9 with bullet times 9, 1, 2 have medians 2 and 2, yet the totals
// 10, 3, 11 have 10.
BareFigures BareGameWork::figures() const {
    BareFigures figures;
    figures.ran = !cpu_.empty();
    figures.frames = static_cast<int>(cpu_.size());
    figures.median_ms = median(totals_) * 1000.0;
    figures.p99_ms = percentile(totals_, 0.99) * 1000.0;
    figures.cpu_median_ms = median(cpu_) * 1000.0;
    figures.crowd_ms = median(crowd_) * 1000.0;
    figures.bullet_ms = median(bullet_) * 1000.0;
    figures.trigger_volumes = field_->trigger_volumes();
    figures.hit_box_bodies = field_->hit_box_bodies();
    return figures;
}

}  // namespace zw::bench
