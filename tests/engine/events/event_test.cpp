/*
 * Pins down how an event keeps and calls its handlers: order, duplicates, removal, changes made
 * while firing, and listeners that have been destroyed. Listeners are mostly components in a small
 * world that write their name and method into one shared list, so the list shows the order across
 * objects. Firing works on the handlers as they stood when it began, so a removal in mid-firing
 * shows only the next time.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/event.h"
#include "engine/scene/world.h"

namespace zw {
namespace {

using ::testing::ElementsAre;

struct Listener : Cloneable<Listener> {
    std::vector<std::string>* calls = nullptr;
    std::string name;
    Event<>* event = nullptr;
    void Reaim() { calls->push_back(name + ".Reaim"); }
    void Other() { calls->push_back(name + ".Other"); }
    void UnsubscribeSelf() {
        calls->push_back(name + ".Unsubscribe");
        // Removes a different handler from the one running, so a test can see whether a later
        // entry of the same firing is still called.
        event->remove(*this, &Listener::Reaim);
    }
};

class Events : public ::testing::Test {
protected:
    World world;
    std::vector<std::string> calls;
    Event<> event;

    Listener& listener(const std::string& name) {
        Listener& l = world.create_object(name).add_component<Listener>();
        l.calls = &calls;
        l.name = name;
        l.event = &event;
        return l;
    }
};

TEST_F(Events, HandlersRunInOrderAndATwiceAddedOneRunsTwice) {
    Listener& a = listener("a");
    Listener& b = listener("b");
    event.add(a, &Listener::Reaim);
    event.add(b, &Listener::Reaim);
    event.add(a, &Listener::Reaim);
    event.fire();
    EXPECT_THAT(calls, ElementsAre("a.Reaim", "b.Reaim", "a.Reaim"));
}

TEST_F(Events, RemoveTakesTheLastMatchingEntryOnly) {
    Listener& a = listener("a");
    Listener& b = listener("b");
    event.add(a, &Listener::Reaim);
    event.add(b, &Listener::Reaim);
    event.add(a, &Listener::Other);
    event.add(a, &Listener::Reaim);
    // The entries are a.Reaim, b.Reaim, a.Other, a.Reaim; taking the first match instead would
    // leave b.Reaim in front.
    event.remove(a, &Listener::Reaim);
    event.fire();
    EXPECT_THAT(calls, ElementsAre("a.Reaim", "b.Reaim", "a.Other"));
}

TEST_F(Events, RemovingAnAbsentHandlerDoesNothing) {
    Listener& a = listener("a");
    Listener& b = listener("b");
    event.add(a, &Listener::Reaim);
    event.remove(b, &Listener::Reaim);
    // Object and method must both match, so neither of these calls touches the one entry.
    event.remove(a, &Listener::Other);
    EXPECT_EQ(event.count(), 1u);
}

TEST_F(Events, FiringCallsTheSnapshotTakenAtFiring) {
    Listener& a = listener("a");
    Listener& b = listener("b");
    event.add(a, &Listener::UnsubscribeSelf);
    event.add(a, &Listener::Reaim);
    event.add(b, &Listener::Reaim);
    event.fire();
    EXPECT_THAT(calls, ElementsAre("a.Unsubscribe", "a.Reaim", "b.Reaim")) << "removal applies from the next firing";
    calls.clear();
    // UnsubscribeSelf runs again but finds no Reaim of a's left to remove, and nothing happens.
    event.fire();
    EXPECT_THAT(calls, ElementsAre("a.Unsubscribe", "b.Reaim"));
}

TEST_F(Events, HandlerOfADestroyedComponentIsDropped) {
    Listener& a = listener("a");
    Listener& b = listener("b");
    event.add(a, &Listener::Reaim);
    event.add(b, &Listener::Reaim);
    world.destroy(a.game_object());
    world.run_frame(1.0f / 60.0f);
    event.fire();
    EXPECT_THAT(calls, ElementsAre("b.Reaim"));
    // Counted after firing, so this does not settle whether the dead entry goes at destruction or
    // at the firing.
    EXPECT_EQ(event.count(), 1u);
}

TEST_F(Events, PlainObjectsCanListenToo) {
    struct Counter {
        int hits = 0;
        void Hit(int by) { hits += by; }
    } counter;
    Event<int> scored;
    scored.add(counter, &Counter::Hit);
    scored.fire(3);
    scored.fire(4);
    EXPECT_EQ(counter.hits, 7);
}

}  // namespace
}  // namespace zw
