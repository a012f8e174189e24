#pragma once
// Which trigger volumes overlap which colliders, and the enter and leave
// calls when that changes. Pairs are kept in the order the colliders were
// made, so the calls come in the same order on every run.
#include <cstdint>
#include <vector>

namespace zw {

class Collider;

class TriggerPairs {
public:
    struct Pair {
        std::uint64_t first_order;
        std::uint64_t second_order;
        Collider* first;
        Collider* second;

        bool operator<(const Pair& other) const {
            return first_order != other.first_order ? first_order < other.first_order
                                                    : second_order < other.second_order;
        }
        bool operator==(const Pair& other) const {
            return first_order == other.first_order && second_order == other.second_order;
        }
    };

    static Pair make(Collider& a, Collider& b);
    // The same, with the colliders' creation orders already at hand.
    static Pair make(Collider& a, std::uint64_t a_order, Collider& b, std::uint64_t b_order) {
        if (b_order < a_order) return {b_order, a_order, &b, &a};
        return {a_order, b_order, &a, &b};
    }

    // The overlaps found after a step (sorted, no repeats) replace the old
    // ones: each pair that ended gets its leave, then each new one its enter.
    // The calls may switch colliders off; a pair whose collider went before
    // its enter was called is dropped.
    void update(const std::vector<Pair>& now);
    // A collider going away ends its pairs, with leave calls unless `notify` is false.
    void remove(Collider& collider, bool notify);

    bool contains(const Collider& a, const Collider& b) const;
    std::size_t size() const { return current_.size(); }

private:
    std::vector<Pair> current_;
};

// Calls on_trigger_enter (or on_trigger_leave) with `other` on every component of self's object.
void call_trigger_hooks(Collider& self, Collider& other, bool enter);

}  // namespace zw
