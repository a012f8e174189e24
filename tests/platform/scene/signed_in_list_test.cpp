/*
 * Checks that a walk over a signed-in list keeps to the items present when it began, while
 * sign-ins and sign-outs made by the visitor change the list at once. Each case runs one change in
 * the middle of a walk, then compares the items visited, the entries left and a second walk. A
 * destroyed item is the exception: the running walk skips it, yet its emptied entry stays in the
 * list.
 */
#include "platform/scene/signed_in_list.h"

#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace zw {
namespace {

struct Item : Lifetime {
    int id = 0;
    void destroy() { end_lifetime(); }
};

// Five items signed in; the visit of item `at` runs `change`.
struct SignedInListWalk {
    SignedInListWalk() {
        for (int i = 0; i < 7; ++i) items[i].id = i;
        // Items 5 and 6 stay out, so that a case has something new to sign in during its walk.
        for (int i = 0; i < 5; ++i) list.add(items[i]);
    }
    std::vector<int> walk(int at, const std::function<void()>& change) {
        std::vector<int> visited;
        list.for_each([&](Item& item) {
            visited.push_back(item.id);
            if (item.id == at) change();
        });
        return visited;
    }
    std::vector<int> signed_in() const {
        std::vector<int> ids;
        // An entry whose item has ended its lifetime tests false and is written as -1, which keeps
        // its place visible in the result.
        for (const Ref<Item>& entry : list.entries()) ids.push_back(entry ? entry->id : -1);
        return ids;
    }
    std::vector<int> living() const {
        std::vector<int> ids;
        for (const Ref<Item>& entry : list.entries()) {
            if (entry) ids.push_back(entry->id);
        }
        return ids;
    }

    Item items[7];
    SignedInList<Item> list;
};

TEST(SignedInList, ChangesOnTheWayTouchTheListNotTheWalk) {
    struct Case {
        const char* what;
        int at;
        std::function<void(SignedInListWalk&)> change;
        std::vector<int> visited;
        std::vector<int> after;
    };
    const std::vector<Case> cases = {
        {"nothing", 2, [](SignedInListWalk&) {}, {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}},
        {"one ahead signs out", 1, [](SignedInListWalk& t) { t.list.remove(t.items[3]); }, {0, 1, 2, 3, 4},
         {0, 1, 2, 4}},
        {"one behind and itself sign out", 2,
         [](SignedInListWalk& t) {
             t.list.remove(t.items[0]);
             t.list.remove(t.items[2]);
         },
         {0, 1, 2, 3, 4}, {1, 3, 4}},
        {"the last one signs in another", 4, [](SignedInListWalk& t) { t.list.add(t.items[5]); }, {0, 1, 2, 3, 4},
         {0, 1, 2, 3, 4, 5}},
        {"one signs in another, then one ahead out", 0,
         [](SignedInListWalk& t) {
             t.list.add(t.items[6]);
             t.list.remove(t.items[1]);
         },
         {0, 1, 2, 3, 4}, {0, 2, 3, 4, 6}},
        {"one ahead is destroyed", 1, [](SignedInListWalk& t) { t.items[2].destroy(); }, {0, 1, 3, 4},
         {0, 1, -1, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Built anew for each case, because a change to the list or a destroyed item would carry
        // over.
        SignedInListWalk t;
        EXPECT_EQ(t.walk(c.at, [&] { c.change(t); }), c.visited);
        EXPECT_EQ(t.signed_in(), c.after);
        // No item has the id -1, so this walk changes nothing.
        EXPECT_EQ(t.walk(-1, [] {}), t.living()) << "the next walk goes over the list as it now stands";
    }
}

}  // namespace
}  // namespace zw
