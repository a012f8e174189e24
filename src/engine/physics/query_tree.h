#pragma once
// A bounding-volume tree of fat AABBs for the bodies that only answer rays
// and overlaps (body-less colliders that move, and trigger volumes). Bullet's
// broadphase would also file these boxes, but it widens a moved box only by
// its own small margin and offers no way to widen it more without writing
// its members; this tree is ours, on Bullet's btDbvt through its public calls.
//
// A leaf keeps a body's fat AABB: its exact box grown by `margin`. A body
// that moved is re-inserted only once its exact box leaves its fat one, so a
// walking zombie costs a box test on most frames instead of a walk through
// the tree from its root.
#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include <vector>

class btCollisionObject;

namespace zw::detail {

struct Body;

class QueryTree {
public:
    // In a settled, jostling horde of 4000 at 0.15 m, 15 % of the moved
    // bodies were re-inserted every frame, each a walk through the tree that
    // missed the cache at nearly every node; at 0.4 m, 7 %. The few rays a
    // frame that cross the horde test a few more boxes for it.
    static constexpr btScalar margin = 0.4f;

    QueryTree() = default;
    QueryTree(const QueryTree&) = delete;
    QueryTree& operator=(const QueryTree&) = delete;
    ~QueryTree();

    // A new leaf holding exactly `box`: the first move re-inserts it fat.
    void insert(Body& body, const btDbvtVolume& box);
    // The body's exact box is now `box`; re-inserts its leaf, grown by the
    // margin, when the box left the fat AABB the body keeps a copy of.
    void move(Body& body, const btDbvtVolume& box);
    void remove(Body& body);

    // A few rotations a step keep the ray walks short as the horde moves.
    void tidy();

    const btDbvtNode* root() const { return tree_.m_root; }
    // Every object whose fat AABB overlaps [low, high], in the tree's order.
    void collect(const btVector3& low, const btVector3& high, std::vector<btCollisionObject*>& found) const;

private:
    btDbvt tree_;
};

}  // namespace zw::detail
