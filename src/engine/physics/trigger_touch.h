#pragma once
// Bullet's contact test answers a trigger pair by running its general
// convex solver on every shape pair its boxes let through, and in a packed
// horde that is thousands of runs a step, mostly for a sphere or a capsule
// deep among boxes. Where the answer is certain it is worked out here
// instead, from the same boxes and the shapes' own cores and margins; where
// it is not, the caller asks Bullet as before. The answer is Bullet's either
// way: a shape pair counts as touching when Bullet would call it touching,
// not when the shapes meet (Bullet also reports shapes a little apart).
#include <btBulletCollisionCommon.h>

#include <utility>
#include <vector>

namespace zw::detail {

// a's shape, then b's; for a compound, the child's.
using ShapeTouch = std::pair<const btCollisionShape*, const btCollisionShape*>;

// When one object is a sphere or a capsule and the other a box or a
// compound of boxes, and every shape pair is certain, appends the pairs
// that touch and returns true. Otherwise returns false; what it appended
// is then to be thrown away.
bool certain_touches(const btCollisionObject& a, const btCollisionObject& b, std::vector<ShapeTouch>& found);

// Collects the shape pairs Bullet's own contact test reports for a and b,
// a's shape first whichever order Bullet hands them over in.
class TouchGatherer : public btCollisionWorld::ContactResultCallback {
public:
    TouchGatherer(const btCollisionObject& a, std::vector<ShapeTouch>& found) : a_(a), found_(found) {}

    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* first, int, int,
                             const btCollisionObjectWrapper* second, int, int) override {
        if (first->getCollisionObject() == &a_) {
            found_.emplace_back(first->getCollisionShape(), second->getCollisionShape());
        } else {
            found_.emplace_back(second->getCollisionShape(), first->getCollisionShape());
        }
        return 0;
    }

private:
    const btCollisionObject& a_;
    std::vector<ShapeTouch>& found_;
};

}  // namespace zw::detail
