/*
 * Checks how an event calls its handlers: in which order, what happens when the list changes
 * during a call, and what becomes of handlers tied to an owner. Each handler appends a label to a
 * list, which is compared at the end.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/widget_event.h"

namespace zw {
namespace {

using ::testing::ElementsAre;

struct Mortal : Lifetime {
    void die() { end_lifetime(); }
};

TEST(WidgetEvent, CallsHandlersInOrderWithTheArgument) {
    WidgetEvent<int> event;
    std::vector<std::string> calls;
    const auto handler = [&calls](int v) { calls.push_back("a" + std::to_string(v)); };
    event.add(handler);
    event.add([&calls](int v) { calls.push_back("b" + std::to_string(v)); });
    // The same handler is added twice and must run twice; entries are not merged.
    event.add(handler);

    event.invoke(7);

    EXPECT_THAT(calls, ElementsAre("a7", "b7", "a7"));
}

TEST(WidgetEvent, ChangesDuringACallTakeEffectFromTheNextCall) {
    WidgetEvent<> event;
    std::vector<std::string> calls;
    event.add([&] {
        calls.push_back("first");
        // The call in progress still reaches "second" although the list is already emptied; the
        // next one finds only "added".
        event.clear();
        event.add([&calls] { calls.push_back("added"); });
    });
    event.add([&calls] { calls.push_back("second"); });

    event.invoke();
    event.invoke();

    EXPECT_THAT(calls, ElementsAre("first", "second", "added"));
}

TEST(WidgetEvent, SkipsHandlersWhoseOwnerIsGone) {
    WidgetEvent<> event;
    Mortal owner;
    std::vector<std::string> calls;
    event.add(owner, [&calls] { calls.push_back("owned"); });
    event.add([&calls] { calls.push_back("free"); });

    event.invoke();
    owner.die();
    event.invoke();

    EXPECT_THAT(calls, ElementsAre("owned", "free", "free"));
}

}  // namespace
}  // namespace zw
