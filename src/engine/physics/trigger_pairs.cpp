/*
 * Compares the overlaps of the last step with those found now and tells the objects on both sides
 * what began and what ended. The kept list stays sorted by creation order, which the set
 * operations in update() rely on. It is changed before the hooks run, so a hook that asks about
 * pairs or removes a collider sees the new state.
 */
#include "engine/physics/trigger_pairs.h"

#include <algorithm>
#include <iterator>

#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"

namespace zw {
namespace {

void call_both(const TriggerPairs::Pair& pair, bool enter) {
    call_trigger_hooks(*pair.first, *pair.second, enter);
    call_trigger_hooks(*pair.second, *pair.first, enter);
}

}  // namespace

// The earlier collider comes first, so orders 7 and 3 give (3, 7) whichever way round they are
// passed.
TriggerPairs::Pair TriggerPairs::make(Collider& a, Collider& b) {
    if (b.creation_order() < a.creation_order()) return {b.creation_order(), a.creation_order(), &b, &a};
    return {a.creation_order(), b.creation_order(), &a, &b};
}

void TriggerPairs::update(const std::vector<Pair>& now) {
    std::vector<Pair> ended;
    std::vector<Pair> started;
    std::vector<Pair> kept;
    std::set_difference(current_.begin(), current_.end(), now.begin(), now.end(), std::back_inserter(ended));
    std::set_difference(now.begin(), now.end(), current_.begin(), current_.end(), std::back_inserter(started));
    std::set_intersection(current_.begin(), current_.end(), now.begin(), now.end(), std::back_inserter(kept));
    current_ = std::move(kept);
    // Nothing is freed during the calls (destruction waits for the end of the
    // frame), so the pointers stay good even if a call switches one off.
    for (const Pair& pair : ended) call_both(pair, false);
    for (const Pair& pair : started) {
        if (!pair.first->physics_link().linked() || !pair.second->physics_link().linked()) continue;
        // Earlier hooks may have changed the list, so the place is searched for anew to keep it
        // sorted.
        current_.insert(std::upper_bound(current_.begin(), current_.end(), pair), pair);
        call_both(pair, true);
    }
}

void TriggerPairs::remove(Collider& collider, bool notify) {
    // Pairs are copied out and erased first, since a hook may change the list while the leave
    // calls run.
    std::vector<Pair> ended;
    std::erase_if(current_, [&](const Pair& pair) {
        const bool involved = pair.first == &collider || pair.second == &collider;
        if (involved) ended.push_back(pair);
        return involved;
    });
    if (!notify) return;
    for (const Pair& pair : ended) call_both(pair, false);
}

bool TriggerPairs::contains(const Collider& a, const Collider& b) const {
    return std::any_of(current_.begin(), current_.end(), [&](const Pair& pair) {
        return (pair.first == &a && pair.second == &b) || (pair.first == &b && pair.second == &a);
    });
}

void call_trigger_hooks(Collider& self, Collider& other, bool enter) {
    GameObject& object = self.game_object();
    // A hook may add components; those added now are not called this time.
    const std::size_t count = object.components().size();
    // Walking by index with the size checked again each time copes with a hook that grows or
    // shrinks the list.
    for (std::size_t i = 0; i < count && i < object.components().size(); ++i) {
        Component& component = *object.components()[i];
        if (enter) {
            component.on_trigger_enter(other);
        } else {
            component.on_trigger_leave(other);
        }
    }
}

}  // namespace zw
