#pragma once
// The broad phase of trigger detection. Every body's fat AABB is in a tree
// of the layer it is on (bodies whose colliders are on several layers share
// one more tree), so that a body only ever looks into the trees of layers
// the layer matrix lets it meet, and a solid body only into trees that hold
// a trigger: a horde whose zombies may not meet each other never compares
// two zombies. A fat AABB is the body's box grown by a margin; a body is
// re-inserted and looked up again only when its box leaves its fat AABB.
// The pairs found are kept until their fat AABBs part.
//
// What the finder reads of a body lives in the finder's own array of
// records, one per body, reached through the handle the body keeps: the
// kept pairs are walked every step, and each reads two records, which lie
// together in one array instead of in two bodies scattered over the heap.
#include <btBulletCollisionCommon.h>

#include <array>
#include <cstdint>
#include <vector>

#include "engine/physics/layers.h"
#include "engine/physics/pair_index.h"
#include "engine/physics/physics_body.h"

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

    // A record for a new body, which keeps its handle until it is closed.
    void open(Body& body);
    // Removes the body and frees its record.
    void close(Body& body);

    // Files the body's box as it is now; `meets` is the mask of layers its
    // own may meet. Looks for new pairs when the box left its fat AABB.
    void place(Body& body, LayerMask meets);
    // The body's exact box as its Bullet object stands now, from the box
    // of its shape it keeps (shape_box.h).
    static btDbvtVolume box_of(const Body& body);
    // The box the body was last given, without the margin.
    const btDbvtVolume& box(const Body& body) const { return records_[body.finder_handle].box; }
    void set_box(Body& body, const btDbvtVolume& box) { records_[body.finder_handle].box = box; }
    // True when the body is in a tree and its box is still inside its fat
    // AABB: placing it would change nothing.
    bool inside_fat_aabb(const Body& body) const {
        const Record& record = records_[body.finder_handle];
        return record.leaf != nullptr && record.fat_aabb.Contain(record.box);
    }
    void remove(Body& body);
    // The kept pairs whose boxes as they are meet, in the order they are
    // kept, after dropping those whose fat AABBs parted. A pair comes as it
    // was found: `a` is the body whose lookup found `b`.
    const std::vector<Pair>& meeting_pairs();

private:
    static constexpr std::size_t mixed_tree = layer_count;  // bodies on several layers

    using Handle = std::uint32_t;

    struct Record {
        btDbvtVolume box;       // as it is, without the margin
        btDbvtVolume fat_aabb;  // a copy of the leaf's: a moved body checks it without visiting the leaf
        Body* body = nullptr;   // null while the record is free
        btDbvtNode* leaf = nullptr;
        LayerMask layers = 0;
        LayerMask meets = 0;  // the layers its own may meet
        std::uint32_t tree = 0;
        int pairs = 0;  // how many kept pairs it is in
        bool trigger = false;
    };

    struct HandlePair {
        Handle a;
        Handle b;
    };

    struct Tree {
        btDbvt tree;
        int triggers = 0;
    };

    static std::size_t tree_for(LayerMask layers);
    bool may_pair(Handle a, Handle b) const;
    void insert(Handle handle);
    void look_for_pairs(Handle handle);
    void add_pair(Handle a, Handle b);
    void remove_pair_at(std::size_t place);
    void remove(Handle handle);
    static PairIndex::Key key(Handle a, Handle b) { return PairIndex::key(a, b); }

    std::array<Tree, layer_count + 1> trees_;
    std::vector<Record> records_;
    std::vector<Handle> free_records_;
    std::vector<HandlePair> pairs_;
    PairIndex index_;  // where each pair is in pairs_
    std::vector<Handle> candidates_;
    std::vector<Pair> meeting_;
};

}  // namespace zw::detail
