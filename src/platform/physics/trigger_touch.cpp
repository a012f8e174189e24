#include "platform/physics/trigger_touch.h"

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

struct RoundCore {
    btVector3 ends[2];
    btScalar margin = 0;
};

std::optional<RoundCore> round_core(const btCollisionObject& object) {
    const btCollisionShape& shape = *object.getCollisionShape();
    const btTransform& place = object.getWorldTransform();
    if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        return RoundCore{{place.getOrigin(), place.getOrigin()}, shape.getMargin()};
    }
    if (shape.getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
        const auto& capsule = static_cast<const btCapsuleShape&>(shape);
        btVector3 half(0, 0, 0);
        half[capsule.getUpAxis()] = capsule.getHalfHeight();
        return RoundCore{{place(half), place(-half)}, capsule.getMargin()};
    }
    return std::nullopt;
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
btScalar core_distance_to_box(const RoundCore& core, const btBoxShape& box, const btTransform& place) {
    const btVector3& half = box.getHalfExtentsWithoutMargin();
    const btVector3 along = core.ends[1] - core.ends[0];
    const btScalar length2 = along.length2();
    btScalar t = 0;
    if (length2 > 0) t = std::clamp((place.getOrigin() - core.ends[0]).dot(along) / length2, btScalar(0), btScalar(1));
    return std::min({distance_to_box(core.ends[0], half, place), distance_to_box(core.ends[1], half, place),
                     distance_to_box(core.ends[0] + along * t, half, place)});
}

bool surely_touches(const RoundCore& core, const btCollisionShape& shape, const btTransform& place) {
    if (shape.getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
    const auto& box = static_cast<const btBoxShape&>(shape);
    return core_distance_to_box(core, box, place) < core.margin + box.getMargin() - certainty;
}

struct Sides {
    const btCollisionObject& round;
    const btCollisionObject& other;
    bool round_is_a;

    void add(const btCollisionShape& round_shape, const btCollisionShape& other_shape,
             std::vector<ShapeTouch>& found) const {
        if (round_is_a) {
            found.emplace_back(&round_shape, &other_shape);
        } else {
            found.emplace_back(&other_shape, &round_shape);
        }
    }
};

// Bullet's compound test passes on only the children whose box in the
// compound's frame meets the other shape's box taken into that frame (when
// the compound keeps a tree of its children), and then whose world box
// meets the other's world box; the same boxes are made here the same way.
bool certain_compound_touches(const Sides& sides, const RoundCore& core, std::vector<ShapeTouch>& found) {
    const auto& compound = static_cast<const btCompoundShape&>(*sides.other.getCollisionShape());
    const btCollisionShape& round_shape = *sides.round.getCollisionShape();
    const btTransform& place = sides.other.getWorldTransform();
    const btDbvt* tree = compound.getDynamicAabbTree();
    btDbvtVolume round_in_compound;
    if (tree != nullptr) {
        btVector3 low, high;
        round_shape.getAabb(place.inverse() * sides.round.getWorldTransform(), low, high);
        round_in_compound = btDbvtVolume::FromMM(low, high);
    }
    btVector3 round_low, round_high;
    round_shape.getAabb(sides.round.getWorldTransform(), round_low, round_high);
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        // Bullet hands out its list of children only to a caller that may change it.
        const btCompoundShapeChild& child = const_cast<btCompoundShape&>(compound).getChildList()[i];
        if (tree != nullptr && (child.m_node == nullptr || !Intersect(child.m_node->volume, round_in_compound))) {
            continue;
        }
        const btTransform child_place = place * child.m_transform;
        btVector3 low, high;
        child.m_childShape->getAabb(child_place, low, high);
        if (!TestAabbAgainstAabb2(low, high, round_low, round_high)) continue;
        if (!surely_touches(core, *child.m_childShape, child_place)) return false;
        sides.add(round_shape, *child.m_childShape, found);
    }
    return true;
}

}  // namespace

bool certain_touches(const btCollisionObject& a, const btCollisionObject& b, std::vector<ShapeTouch>& found) {
    std::optional<RoundCore> core = round_core(a);
    const bool round_is_a = core.has_value();
    if (!core) core = round_core(b);
    if (!core) return false;
    const Sides sides{round_is_a ? a : b, round_is_a ? b : a, round_is_a};
    const btCollisionShape& other_shape = *sides.other.getCollisionShape();
    if (other_shape.getShapeType() == COMPOUND_SHAPE_PROXYTYPE) return certain_compound_touches(sides, *core, found);
    if (!surely_touches(*core, other_shape, sides.other.getWorldTransform())) return false;
    sides.add(*sides.round.getCollisionShape(), other_shape, found);
    return true;
}

}  // namespace zw::detail
