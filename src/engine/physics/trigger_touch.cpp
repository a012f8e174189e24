#include "engine/physics/trigger_touch.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace zw::detail {
namespace {

// Bullet sees a sphere as a point and a capsule as a segment, each wrapped
// in its margin (the radius), and a box as a smaller box wrapped in its
// margin. With the cores closer than the two margins together the shapes
// overlap, and Bullet's solver always reports them: it gives up early only
// once it has seen the cores farther apart than that. Overlaps shallower
// than this are left to Bullet, clear of its rounding.
constexpr btScalar certainty = 0.002f;

// A probe is the single shape tested against the other side's shapes: a
// sphere's point or a capsule's segment with its margin, or a box's core.
struct Probe {
    enum class Kind { Round, Box } kind = Kind::Round;
    btVector3 ends[2] = {btVector3(0, 0, 0), btVector3(0, 0, 0)};  // round: the core's ends
    btVector3 half{0, 0, 0};                                       // box: the core's half extents
    btTransform place = btTransform::getIdentity();                // box: where it stands
    btScalar margin = 0;
    btScalar breaking_threshold = 0; // of the shape, as Bullet's contact manifolds take it
};

std::optional<Probe> probe_of(const btCollisionObject& object) {
    const btCollisionShape& shape = *object.getCollisionShape();
    const btTransform& place = object.getWorldTransform();
    Probe probe;
    probe.margin = shape.getMargin();
    probe.breaking_threshold = shape.getContactBreakingThreshold(gContactBreakingThreshold);
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE:
            probe.ends[0] = probe.ends[1] = place.getOrigin();
            return probe;
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            btVector3 half(0, 0, 0);
            half[capsule.getUpAxis()] = capsule.getHalfHeight();
            probe.ends[0] = place(half);
            probe.ends[1] = place(-half);
            return probe;
        }
        case BOX_SHAPE_PROXYTYPE:
            probe.kind = Probe::Kind::Box;
            probe.half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithoutMargin();
            probe.place = place;
            return probe;
        default: return std::nullopt;
    }
}

btScalar distance_to_box(const btVector3& point, const btVector3& half, const btTransform& place) {
    const btVector3 local = place.invXform(point);
    const btVector3 outside(std::max(std::fabs(local.x()) - half.x(), btScalar(0)),
                            std::max(std::fabs(local.y()) - half.y(), btScalar(0)),
                            std::max(std::fabs(local.z()) - half.z(), btScalar(0)));
    return outside.length();
}

// Near enough the core's nearest distance from above: its ends and the
// point of the segment nearest the box's centre.
btScalar round_distance_to_box(const Probe& probe, const btVector3& half, const btTransform& place) {
    const btVector3 along = probe.ends[1] - probe.ends[0];
    const btScalar length2 = along.length2();
    btScalar t = 0;
    if (length2 > 0) t = std::clamp((place.getOrigin() - probe.ends[0]).dot(along) / length2, btScalar(0), btScalar(1));
    return std::min({distance_to_box(probe.ends[0], half, place), distance_to_box(probe.ends[1], half, place),
                     distance_to_box(probe.ends[0] + along * t, half, place)});
}

bool deep_inside(const btVector3& point, const btVector3& half, const btTransform& place) {
    const btVector3 local = place.invXform(point);
    return std::fabs(local.x()) < half.x() - certainty && std::fabs(local.y()) < half.y() - certainty &&
           std::fabs(local.z()) < half.z() - certainty;
}

// Whether a corner or the centre of either core lies well inside the other:
// then the cores overlap, which both of Bullet's box tests report.
bool box_cores_overlap(const btVector3& half_a, const btTransform& a, const btVector3& half_b, const btTransform& b) {
    if (deep_inside(a.getOrigin(), half_b, b) || deep_inside(b.getOrigin(), half_a, a)) return true;
    for (int corner = 0; corner < 8; ++corner) {
        const btVector3 sign((corner & 1) ? 1 : -1, (corner & 2) ? 1 : -1, (corner & 4) ? 1 : -1);
        if (deep_inside(a(half_a * sign), half_b, b) || deep_inside(b(half_b * sign), half_a, a)) return true;
    }
    return false;
}

// The widest gap between the full boxes along one of their faces' normals.
btScalar box_gap(const btVector3& half_a, const btTransform& a, const btVector3& half_b, const btTransform& b) {
    const btMatrix3x3& axes_a = a.getBasis();
    const btMatrix3x3& axes_b = b.getBasis();
    const btVector3 apart = b.getOrigin() - a.getOrigin();
    auto reach = [](const btMatrix3x3& axes, const btVector3& half, const btVector3& along) {
        return half.x() * std::fabs(axes.getColumn(0).dot(along)) + half.y() * std::fabs(axes.getColumn(1).dot(along)) +
               half.z() * std::fabs(axes.getColumn(2).dot(along));
    };
    btScalar gap = -BT_LARGE_FLOAT;
    for (int i = 0; i < 3; ++i) {
        for (const btVector3& along : {axes_a.getColumn(i), axes_b.getColumn(i)}) {
            gap = std::max(gap, std::fabs(apart.dot(along)) - reach(axes_a, half_a, along) - reach(axes_b, half_b, along));
        }
    }
    return gap;
}

enum class Answer { Touching, Apart, Unsure };

// The probe against one box of the other side. `breaking_threshold` is the
// widest a contact manifold of the two objects may take it.
Answer answer(const Probe& probe, const btCollisionShape& shape, const btTransform& place,
              btScalar breaking_threshold) {
    if (shape.getShapeType() != BOX_SHAPE_PROXYTYPE) return Answer::Unsure;
    const auto& box = static_cast<const btBoxShape&>(shape);
    const btVector3& half = box.getHalfExtentsWithoutMargin();
    if (probe.kind == Probe::Kind::Round) {
        const bool deep = round_distance_to_box(probe, half, place) < probe.margin + box.getMargin() - certainty;
        return deep ? Answer::Touching : Answer::Unsure;
    }
    if (box_cores_overlap(probe.half, probe.place, half, place)) return Answer::Touching;
    // Farther apart than the margins and the contact threshold together,
    // Bullet never reports two boxes, whichever of its tests it runs.
    const btVector3 full_probe = probe.half + btVector3(probe.margin, probe.margin, probe.margin);
    const btVector3 full = half + btVector3(box.getMargin(), box.getMargin(), box.getMargin());
    const btScalar reported_within = probe.margin + box.getMargin() + breaking_threshold + certainty;
    return box_gap(full_probe, probe.place, full, place) > reported_within ? Answer::Apart : Answer::Unsure;
}

struct Sides {
    const btCollisionObject& probe;
    const btCollisionObject& other;
    bool probe_is_a;

    void add(const btCollisionShape& probe_shape, const btCollisionShape& other_shape,
             std::vector<ShapeTouch>& found) const {
        if (probe_is_a) {
            found.emplace_back(&probe_shape, &other_shape);
        } else {
            found.emplace_back(&other_shape, &probe_shape);
        }
    }
};

// Bullet's compound test passes on only the children whose box in the
// compound's frame meets the other shape's box taken into that frame (when
// the compound keeps a tree of its children), and then whose world box
// meets the other's world box; the same boxes are made here the same way.
bool certain_compound_touches(const Sides& sides, const Probe& probe, btScalar breaking_threshold,
                              std::vector<ShapeTouch>& found) {
    const auto& compound = static_cast<const btCompoundShape&>(*sides.other.getCollisionShape());
    const btCollisionShape& probe_shape = *sides.probe.getCollisionShape();
    const btTransform& place = sides.other.getWorldTransform();
    const btDbvt* tree = compound.getDynamicAabbTree();
    btDbvtVolume probe_in_compound;
    if (tree != nullptr) {
        btVector3 low, high;
        probe_shape.getAabb(place.inverse() * sides.probe.getWorldTransform(), low, high);
        probe_in_compound = btDbvtVolume::FromMM(low, high);
    }
    btVector3 probe_low, probe_high;
    probe_shape.getAabb(sides.probe.getWorldTransform(), probe_low, probe_high);
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        // Bullet hands out its list of children only to a caller that may change it.
        const btCompoundShapeChild& child = const_cast<btCompoundShape&>(compound).getChildList()[i];
        if (tree != nullptr && (child.m_node == nullptr || !Intersect(child.m_node->volume, probe_in_compound))) {
            continue;
        }
        const btTransform child_place = place * child.m_transform;
        btVector3 low, high;
        child.m_childShape->getAabb(child_place, low, high);
        if (!TestAabbAgainstAabb2(low, high, probe_low, probe_high)) continue;
        const Answer said = answer(probe, *child.m_childShape, child_place, breaking_threshold);
        if (said == Answer::Unsure) return false;
        if (said == Answer::Touching) sides.add(probe_shape, *child.m_childShape, found);
    }
    return true;
}

// A probe of the round kinds first: against a box it is the one answered.
std::optional<Probe> pick_probe(const btCollisionObject& a, const btCollisionObject& b, bool& probe_is_a) {
    std::optional<Probe> on_a = probe_of(a);
    std::optional<Probe> on_b = probe_of(b);
    probe_is_a = on_a && (on_a->kind == Probe::Kind::Round || !on_b || on_b->kind == Probe::Kind::Box);
    return probe_is_a ? on_a : on_b;
}

}  // namespace

bool certain_touches(const btCollisionObject& a, const btCollisionObject& b, std::vector<ShapeTouch>& found) {
    bool probe_is_a = false;
    const std::optional<Probe> probe = pick_probe(a, b, probe_is_a);
    if (!probe) return false;
    const Sides sides{probe_is_a ? a : b, probe_is_a ? b : a, probe_is_a};
    const btCollisionShape& other_shape = *sides.other.getCollisionShape();
    // Bullet's manifolds break contacts at the lesser of the two objects' thresholds,
    // or at the global one when it does not scale them; the wider of the two bounds both.
    const btScalar breaking_threshold =
        std::max(std::min(probe->breaking_threshold, other_shape.getContactBreakingThreshold(gContactBreakingThreshold)),
                 gContactBreakingThreshold);
    if (other_shape.getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
        return certain_compound_touches(sides, *probe, breaking_threshold, found);
    }
    const Answer said = answer(*probe, other_shape, sides.other.getWorldTransform(), breaking_threshold);
    if (said == Answer::Unsure) return false;
    if (said == Answer::Touching) sides.add(*sides.probe.getCollisionShape(), other_shape, found);
    return true;
}

}  // namespace zw::detail
