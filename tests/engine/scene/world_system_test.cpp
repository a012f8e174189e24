#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/world.h"

namespace zw {
namespace {

class Sounds : public WorldSystem {};
class Loudspeaker : public Sounds {};
class Lights : public WorldSystem {};

// Lookups are remembered per thread; a world that gains a system, or
// another world asking in between, must still get its own answer.
TEST(WorldSystems, ALookupFindsTheFirstMatchOfItsOwnWorldAndOneAddedAfterAMiss) {
    World first;
    EXPECT_EQ(first.system<Sounds>(), nullptr);
    Lights& lights = first.add_system<Lights>();
    Loudspeaker& speaker = first.add_system<Loudspeaker>();
    EXPECT_EQ(first.system<Sounds>(), &speaker) << "added after a lookup that found none";
    EXPECT_EQ(first.system<Lights>(), &lights);

    auto second = std::make_unique<World>();
    EXPECT_EQ(second->system<Sounds>(), nullptr) << "another world's system is not this one's";
    Sounds& own = second->add_system<Sounds>();
    EXPECT_EQ(second->system<Sounds>(), &own);
    EXPECT_EQ(first.system<Sounds>(), &speaker);
    second.reset();
    World third;
    EXPECT_EQ(third.system<Sounds>(), nullptr) << "a new world, even where a gone one stood";
}

}  // namespace
}  // namespace zw
