/*
 * Checks the path of a trace event from the world, or a store inside it, to whichever listener is
 * attached. A listener is made by listen, which returns a reference for the test to inspect, and a
 * later listen call replaces it. TraceList keeps events in memory, while JsonLinesTrace writes
 * each one as a line of JSON.
 */
#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>

#include "engine/scene/world.h"
#include "engine/storage/store_system.h"
#include "engine/trace/json_lines_trace.h"
#include "engine/trace/trace_list.h"

namespace zw {
namespace {

TEST(Trace, WritingWithNobodyListeningDoesNothing) {
    World world;
    EXPECT_FALSE(world.trace().listening());
    world.trace().write("zombie_killed", {{"kind", "Walking"}});
    // The event written before this call was dropped, not queued, so a new listener starts empty.
    TraceList& list = world.trace().listen<TraceList>();
    EXPECT_TRUE(world.trace().listening());
    EXPECT_TRUE(list.events().empty());
}

TEST(Trace, EventsCarryGameTimeFrameAndEveryKindOfField) {
    World world;
    TraceList& list = world.trace().listen<TraceList>();
    // Three frames of 0.25 seconds make 0.75, a sum that binary floating point holds exactly.
    world.run_frames(3, 0.25f);
    const std::array<int, 3> offered{4, 0, 2};
    const std::string kind = "Running";
    world.trace().write("sample", {{"yes", true}, {"count", 7}, {"ratio", 0.25}, {"kind", kind}, {"perks", offered}});
    ASSERT_EQ(list.events().size(), 1u);
    const TraceEvent& event = list.events().front();
    EXPECT_EQ(event.name, "sample");
    EXPECT_DOUBLE_EQ(event.time, 0.75);
    EXPECT_EQ(event.frame, 3);
    EXPECT_EQ(event.fields["yes"], true);
    EXPECT_EQ(event.fields["count"], 7);
    EXPECT_EQ(event.fields["ratio"], 0.25);
    EXPECT_EQ(event.fields["kind"], "Running");
    EXPECT_EQ(event.fields["perks"], nlohmann::json({4, 0, 2}));
}

TEST(Trace, JsonLinesWriteOneParsableObjectPerEventWithTheExtraFieldsFirst) {
    World world;
    std::ostringstream out;
    JsonLinesTrace& sink = world.trace().listen<JsonLinesTrace>(out, nlohmann::json{{"player", 3}});
    world.trace().write("wave_started", {{"number", 1}});
    // Extra fields apply from the next event on: the line already written has no "round", while
    // the second one has.
    sink.set_extra("round", 2);
    world.trace().write("wave_cleared", {{"number", 1}, {"money", 10}});
    std::istringstream lines(out.str());
    std::string line;
    std::vector<nlohmann::json> parsed;
    while (std::getline(lines, line)) parsed.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(parsed.size(), 2u);
    EXPECT_EQ(parsed[0]["event"], "wave_started");
    EXPECT_EQ(parsed[0]["player"], 3);
    EXPECT_FALSE(parsed[0].contains("round"));
    EXPECT_EQ(parsed[1]["round"], 2);
    EXPECT_EQ(parsed[1]["money"], 10);
}

TEST(Trace, ListenersReplaceEachOtherAndCanStop) {
    World world;
    // The checks on this list come before the next listen call, which puts another listener in its
    // place.
    TraceList& first = world.trace().listen<TraceList>();
    world.trace().write("a");
    EXPECT_EQ(first.count("a"), 1);
    TraceList& second = world.trace().listen<TraceList>();
    world.trace().write("b");
    EXPECT_EQ(second.count("b"), 1);
    EXPECT_EQ(second.count("a"), 0);
    world.trace().stop_listening();
    EXPECT_FALSE(world.trace().listening());
}

TEST(Trace, TheWorldTracesEachSceneItLoads) {
    World world;
    world.register_scene(0, [](World& w) { w.create_object("menu"); });
    world.register_scene(1, [](World& w) { w.create_object("arena"); });
    TraceList& list = world.trace().listen<TraceList>();
    world.load_scene(0);
    // A frame runs after each load, so the two loads never fall within one frame.
    world.run_frame(0.1f);
    world.load_scene(1);
    world.run_frame(0.1f);
    const std::vector<TraceEvent> loads = list.named("scene_loaded");
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(loads[0].fields["scene"], 0);
    EXPECT_EQ(loads[1].fields["scene"], 1);
}

TEST(Trace, TheStoreTracesEachWriteThatReachedItWithTheValue) {
    World world;
    KeyValueStore& store = world.add_system<StoreSystem>(KeyValueStore::open_in_memory()).store();
    // Listening starts after the store joined the world and its writes are still traced, so the
    // order of these two steps does not matter.
    TraceList& list = world.trace().listen<TraceList>();
    store.set_int("Money", 250);
    store.set_string("Skins", "{\"a\":1}");
    const std::vector<TraceEvent> writes = list.named("store_write");
    ASSERT_EQ(writes.size(), 2u);
    // The whole object is compared, so an extra field would fail. A number goes under "value" and
    // a string under "text", where it stays a plain string even if it looks like JSON.
    EXPECT_EQ(writes[0].fields, (nlohmann::json{{"key", "Money"}, {"value", 250}}));
    EXPECT_EQ(writes[1].fields, (nlohmann::json{{"key", "Skins"}, {"text", "{\"a\":1}"}}));
}

}  // namespace
}  // namespace zw
