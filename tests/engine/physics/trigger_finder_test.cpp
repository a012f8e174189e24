/*
 * Tests the search for pairs of bodies whose boxes meet, where at least one of the two is a
 * trigger. A body is opened once, placed again whenever it moves, removed to take it out for a
 * while, and closed to give up its record; meeting_pairs then tells which pairs stand. The fixture
 * makes the bodies by hand and holds the table of layers that meet. Small tests check the answer
 * against pairs written out, and the last one against a plain check of all pairs over a long
 * random run.
 */
#include "engine/physics/trigger_finder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace zw::detail {
namespace {

// Layers of the field: what never moves, walkers (which ignore each other),
// the floor, and the player's volumes.
constexpr int obstacles = 0;
constexpr int walkers = 1;
constexpr int floor_layer = 2;
constexpr int player = 3;

using Found = std::set<std::pair<std::uint64_t, std::uint64_t>>;  // serials, lower first

// Bodies made by hand with one box each, placed in a finder the way the
// physics system places them: again whenever they move.
class TriggerFinderTest : public ::testing::Test {
protected:
    TriggerFinderTest() {
        collides.fill(all_layers);
        // One bit is enough because it lies on the diagonal; keeping two different layers apart
        // would take a bit in the mask of each.
        collides[walkers] &= ~layer_bit(walkers);
    }

    Body& make(BodyKind kind, int layer, btVector3 half, btVector3 at) {
        auto body = std::make_unique<Body>();
        body->kind = kind;
        body->layers = layer_bit(layer);
        // Serials count from 1 in the order of making. Closed bodies stay in the list too, so no
        // number comes twice, and the expected pairs in the tests are written with these numbers.
        body->serial = bodies.size() + 1;
        shapes.push_back(std::make_unique<btBoxShape>(half));
        body->object = std::make_unique<btCollisionObject>();
        body->object->setCollisionShape(shapes.back().get());
        body->shape_box = ShapeBox::of(*shapes.back());
        // The shape box has to be set and the record opened before move places the body.
        finder.open(*body);
        bodies.push_back(std::move(body));
        Body& made = *bodies.back();
        move(made, at);
        return made;
    }

    // Also puts back a removed body, and hands over the new mask of one whose layers have changed.
    // The mark is cleared before place, so that it does not go by the box of the old spot.
    void move(Body& body, btVector3 at) {
        body.object->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        body.finder_box_known = false;
        finder.place(body, meets(body.layers));
    }

    // Joins the masks of the layers in the set; for walkers alone that is every layer but walkers.
    LayerMask meets(LayerMask layers) const {
        LayerMask mask = 0;
        for (int layer = 0; layer < layer_count; ++layer) {
            if ((layers & layer_bit(layer)) != 0) mask |= collides[static_cast<std::size_t>(layer)];
        }
        return mask;
    }

    // With the lower serial first, a pair has one key whichever body found the other, so meeting()
    // also catches a pair that came in both orders.
    static std::pair<std::uint64_t, std::uint64_t> key(const Body& a, const Body& b) {
        return std::minmax(a.serial, b.serial);
    }

    // The finder's answer; each pair must come once.
    Found meeting() {
        Found found;
        for (const TriggerFinder::Pair& pair : finder.meeting_pairs()) {
            EXPECT_TRUE(found.insert(key(*pair.a, *pair.b)).second) << "a pair came twice";
        }
        return found;
    }

    // Every placed pair with a trigger in it, on layers that meet, whose boxes meet now.
    Found worked_out(const std::set<const Body*>& placed) const {
        Found found;
        for (const Body* a : placed) {
            for (const Body* b : placed) {
                if (a->serial >= b->serial) continue;
                if (a->kind != BodyKind::Trigger && b->kind != BodyKind::Trigger) continue;
                if ((meets(a->layers) & b->layers) == 0 || (meets(b->layers) & a->layers) == 0) continue;
                // Boxes that only touch count as meeting, as in Bullet's own trees.
                if (!Intersect(TriggerFinder::box_of(*a), TriggerFinder::box_of(*b))) continue;
                found.insert(key(*a, *b));
            }
        }
        return found;
    }

    std::array<LayerMask, layer_count> collides{};
    std::vector<std::unique_ptr<btBoxShape>> shapes;
    std::vector<std::unique_ptr<Body>> bodies;
    TriggerFinder finder;  // after the bodies: it goes first
};

TEST_F(TriggerFinderTest, APairComesAsTheLookupThatFoundItHasIt) {
    Body& wall = make(BodyKind::Group, obstacles, btVector3(1, 1, 1), btVector3(0, 0, 0));
    Body& reach = make(BodyKind::Trigger, walkers, btVector3(0.5f, 0.5f, 0.5f), btVector3(10, 0, 0));
    EXPECT_TRUE(finder.meeting_pairs().empty());
    // At 1.2 the reach spans 0.7 to 1.7, over the wall's side at 1. Further down the wall at 9
    // spans 8 to 10, over the reach's side at 9.5. The body placed last did the lookup and stands
    // as a.
    move(reach, btVector3(1.2f, 0, 0));
    ASSERT_EQ(finder.meeting_pairs().size(), 1u);
    EXPECT_EQ(finder.meeting_pairs()[0].a, &reach) << "the moving reach found the wall";
    move(reach, btVector3(10, 0, 0));
    EXPECT_TRUE(finder.meeting_pairs().empty());
    move(wall, btVector3(9, 0, 0));
    ASSERT_EQ(finder.meeting_pairs().size(), 1u);
    EXPECT_EQ(finder.meeting_pairs()[0].a, &wall) << "now the wall moved onto the reach";
}

TEST_F(TriggerFinderTest, LayersThatDoNotMeetAndPairsWithoutATriggerAreNeverFound) {
    make(BodyKind::Trigger, walkers, btVector3(1, 1, 1), btVector3(0, 0, 0));
    make(BodyKind::Group, walkers, btVector3(1, 1, 1), btVector3(0.5f, 0, 0));
    make(BodyKind::Group, obstacles, btVector3(1, 1, 1), btVector3(-0.5f, 0, 0));
    make(BodyKind::Rigid, obstacles, btVector3(1, 1, 1), btVector3(0, 0.5f, 0));
    // All four boxes overlap, which makes six pairs. Bodies 1 and 2 are both walkers, and 2-3, 2-4
    // and 3-4 hold no trigger, so two are left.
    EXPECT_EQ(meeting(), (Found{{1, 3}, {1, 4}}));
}

TEST_F(TriggerFinderTest, ARemovedBodyLeavesItsPairsAndIsFoundAgainOncePlaced) {
    Body& zone = make(BodyKind::Trigger, player, btVector3(2, 2, 2), btVector3(0, 0, 0));
    Body& first = make(BodyKind::Group, walkers, btVector3(0.5f, 0.5f, 0.5f), btVector3(1, 0, 0));
    make(BodyKind::Group, walkers, btVector3(0.5f, 0.5f, 0.5f), btVector3(-1, 0, 0));
    EXPECT_EQ(meeting(), (Found{{1, 2}, {1, 3}}));
    // Unlike close, remove leaves the record open, so move alone brings the body back.
    finder.remove(first);
    EXPECT_EQ(meeting(), (Found{{1, 3}}));
    move(first, btVector3(1, 0, 0));
    EXPECT_EQ(meeting(), (Found{{1, 2}, {1, 3}}));
    // Now the trigger goes, and its pair must go too although the other bodies stayed where they
    // were.
    finder.remove(zone);
    EXPECT_EQ(meeting(), Found{});
}

// A closed body's record is handed to the next body opened: it must come
// without the old body's pairs, box or tree.
TEST_F(TriggerFinderTest, ARecordFreedByAClosedBodyServesTheNextBodyAfresh) {
    Body& zone = make(BodyKind::Trigger, player, btVector3(2, 2, 2), btVector3(0, 0, 0));
    Body& gone = make(BodyKind::Group, walkers, btVector3(0.5f, 0.5f, 0.5f), btVector3(1, 0, 0));
    ASSERT_EQ(meeting(), (Found{{1, 2}}));
    const std::uint32_t freed = gone.finder_handle;
    finder.close(gone);
    EXPECT_EQ(meeting(), Found{});
    Body& next = make(BodyKind::Group, walkers, btVector3(0.5f, 0.5f, 0.5f), btVector3(30, 0, 0));
    // If the record were not used again, the checks below would prove nothing about it, hence
    // ASSERT.
    ASSERT_EQ(next.finder_handle, freed);
    EXPECT_EQ(meeting(), Found{}) << "far from the zone, in no pair";
    move(next, btVector3(-1, 0, 0));
    EXPECT_EQ(meeting(), (Found{{1, 3}}));
    finder.remove(zone);
    EXPECT_EQ(meeting(), Found{});
}

// A horde of walkers, each a reach trigger and a body of hit boxes, on a
// floor among walls with a player's zone, moved at random for many steps:
// small jostles, strides past the fat AABB's margin, jumps across the field,
// and bodies taken out and put back, some on another layer.
TEST_F(TriggerFinderTest, MeetingPairsAreEveryPairWhoseBoxesMeetThroughARandomRound) {
    std::set<const Body*> placed;
    placed.insert(&make(BodyKind::Group, floor_layer, btVector3(20, 0.5f, 20), btVector3(0, -0.5f, 0)));
    for (int i = 0; i < 6; ++i) {
        placed.insert(&make(BodyKind::Group, obstacles, btVector3(0.5f, 1, 3), btVector3(-9.0f + 3.5f * i, 1, 2)));
    }
    // Neither the zone nor the floor is placed again. The zone reaches down to -0.5 and the floor
    // up to 0, so their pair has to be reported after each step all the same.
    placed.insert(&make(BodyKind::Trigger, player, btVector3(1.5f, 1.5f, 1.5f), btVector3(0, 1, 0)));
    std::vector<Body*> moving;
    std::mt19937 random(5);
    std::uniform_real_distribution<float> across(-10, 10);
    for (int i = 0; i < 40; ++i) {
        const btVector3 at(across(random), 0.95f, across(random));
        // A walker's reach and body overlap from the start but share a layer; they can pair only
        // once one of them has come back as an obstacle.
        moving.push_back(&make(BodyKind::Trigger, walkers, btVector3(0.3f, 0.8f, 0.3f), at + btVector3(0, 0.06f, 0)));
        moving.push_back(&make(BodyKind::Group, walkers, btVector3(0.25f, 0.9f, 0.25f), at));
    }
    for (Body* body : moving) placed.insert(body);
    std::uniform_real_distribution<float> jostle(-0.2f, 0.2f);
    std::uniform_real_distribution<float> stride(-1.5f, 1.5f);
    std::uniform_int_distribution<int> what(0, 99);
    for (int step = 0; step < 300; ++step) {
        for (Body* body : moving) {
            // A body taken out keeps its transform, so it comes back where it left.
            const btVector3 at = body->object->getWorldTransform().getOrigin();
            // One roll decides. Of 100 bodies that are out, 10 come back, half of them on the
            // obstacles layer. Of 100 in the field, 60 jostle, 20 stride, 2 jump, 2 are taken out
            // and 16 stand still; those must keep their pairs without being placed again.
            const int roll = what(random);
            if (placed.count(body) == 0) {
                if (roll < 10) {
                    body->layers = layer_bit(roll < 5 ? walkers : obstacles);
                    move(*body, at);
                    placed.insert(body);
                }
            } else if (roll < 60) {
                move(*body, at + btVector3(jostle(random), jostle(random) * 0.1f, jostle(random)));
            } else if (roll < 80) {
                move(*body, at + btVector3(stride(random), 0, stride(random)));
            } else if (roll < 82) {
                move(*body, btVector3(across(random), at.y(), across(random)));
            } else if (roll < 84) {
                finder.remove(*body);
                placed.erase(body);
            }
        }
        // Compared after each step because the finder carries its state from one to the next. With
        // all 88 bodies in the field the plain check goes through 88 * 87 / 2 = 3828 pairs.
        ASSERT_EQ(meeting(), worked_out(placed)) << "step " << step;
    }
}

}  // namespace
}  // namespace zw::detail
