#pragma once
// The broad phase of trigger detection. Every body's fat AABB is in a tree
// of the layer it is on (bodies whose colliders are on several layers share
// one more tree), so that a body only ever looks into the trees of layers
// the layer matrix lets it meet, and a solid body only into trees that hold
// a trigger: a horde whose zombies may not meet each other never compares
// two zombies. A fat AABB is the body's box grown by a margin; a body is
// re-inserted and looked up again only when its box leaves its fat AABB.
// The pairs found are kept until their fat AABBs part.
#include <btBulletCollisionCommon.h>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/physics/layers.h"
#include "platform/physics/pair_index.h"
#include "platform/physics/physics_body.h"

namespace zw::detail {

class TriggerFinder {
public:
    struct Pair {
        Body* a;
        Body* b;
    };

    TriggerFinder() = default;
    TriggerFinder(const TriggerFinder&) = delete;
    TriggerFinder& operator=(const TriggerFinder&) = delete;
    ~TriggerFinder();

    // Files the body's box as it is now; `meets` is the mask of layers its
    // own may meet. Looks for new pairs when the box left its fat AABB.
    void place(Body& body, LayerMask meets);
    // The body's exact box as its Bullet object stands now, from the box
    // of its shape it keeps (shape_box.h).
    static btDbvtVolume box_of(const Body& body);
    // True when the body is in a tree and its box (finder_box) is still
    // inside its fat AABB: placing it would change nothing.
    static bool inside_fat_aabb(const Body& body) {
        return body.finder_leaf != nullptr && body.finder_fat_aabb.Contain(body.finder_box);
    }
    void remove(Body& body);
    // The kept pairs whose boxes as they are (finder_box) meet, in the order
    // they are kept, after dropping those whose fat AABBs parted. A pair
    // comes as it was found: `a` is the body whose lookup found `b`.
    const std::vector<Pair>& meeting_pairs();

private:
    static constexpr std::size_t mixed_tree = layer_count;  // bodies on several layers

    struct Tree {
        btDbvt tree;
        int triggers = 0;
    };

    static std::size_t tree_for(LayerMask layers);
    void insert(Body& body, const btDbvtVolume& box);
    void look_for_pairs(Body& body);
    void add_pair(Body& a, Body& b);
    void remove_pair_at(std::size_t place);
    void prefetch_boxes(std::size_t place) const;
    // A pair's ends are its bodies' addresses: no two live bodies share one,
    // and a body's pairs go before it does.
    static PairIndex::Key key(const Body& a, const Body& b);

    std::array<Tree, layer_count + 1> trees_;
    std::vector<Pair> pairs_;
    PairIndex index_;  // where each pair is in pairs_
    std::vector<Body*> candidates_;
    std::vector<Pair> meeting_;
};

}  // namespace zw::detail
