#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "app/bench/paired_blocks.h"

namespace zw::bench {
namespace {

TEST(BenchPairedBlocks, FramesAreCutIntoEqualTurnsWithAShorterLastOne) {
    struct Case {
        int frames;
        int block;
        std::vector<int> lengths;
    };
    const std::vector<Case> cases{
        {240, 24, std::vector<int>(10, 24)},
        {180, 24, {24, 24, 24, 24, 24, 24, 24, 12}},
        {25, 24, {24, 1}},
        {5, 24, {5}},
        {24, 24, {24}},
        {0, 24, {}},
        {3, 0, {1, 1, 1}},  // a block holds at least one frame
    };
    for (const Case& c : cases) {
        const std::vector<int> lengths = block_lengths(c.frames, c.block);
        EXPECT_EQ(lengths, c.lengths) << c.frames << " frames in blocks of " << c.block;
        EXPECT_EQ(std::accumulate(lengths.begin(), lengths.end(), 0), c.frames);
    }
}

TEST(BenchPairedBlocks, ABlocksQueriesAreSpreadEvenlyAndAllMade) {
    struct Case {
        int total;
        int frames;
        std::vector<int> per_frame;
    };
    const std::vector<Case> cases{
        {7, 3, {2, 2, 3}},
        {3, 4, {0, 1, 1, 1}},
        {48, 24, std::vector<int>(24, 2)},
        {0, 5, {0, 0, 0, 0, 0}},
        {1, 1, {1}},
    };
    for (const Case& c : cases) {
        std::vector<int> per_frame;
        for (int i = 0; i < c.frames; ++i) per_frame.push_back(share_of_frame(c.total, c.frames, i));
        EXPECT_EQ(per_frame, c.per_frame) << c.total << " over " << c.frames;
    }
    EXPECT_EQ(share_of_frame(5, 0, 0), 0) << "no frames, nothing to share";
    long long made = 0;
    for (int i = 0; i < 24; ++i) made += share_of_frame(1000003, 24, i);
    EXPECT_EQ(made, 1000003);
}

TEST(BenchPairedBlocks, APairIsItsBlocksMediansAndTheFigureTheMedianOverPairs) {
    // Quiet pair; a load burst over both sides of the next; a burst that
    // began while the game ran and was gone for its bare block.
    const std::vector<BlockPair> pairs{
        {{2.0, 2.0, 2.1}, {1.0, 1.0, 1.05}},
        {{6.0, 6.0, 6.3}, {3.0, 3.0, 3.1}},
        {{9.0, 9.0, 9.0}, {1.0, 1.0, 1.0}},
    };
    const PairedRatio ratio = paired_ratio(pairs);
    EXPECT_EQ(ratio.pairs, 3);
    EXPECT_DOUBLE_EQ(ratio.median, 2.0) << "the half-hit pair does not move the figure";
    EXPECT_DOUBLE_EQ(ratio.lowest, 2.0);
    EXPECT_DOUBLE_EQ(ratio.highest, 9.0);
}

TEST(BenchPairedBlocks, OneSlowFrameInABlockDoesNotMoveItsRatio) {
    const PairedRatio ratio = paired_ratio({{{1.5, 1.5, 40.0}, {1.0, 30.0, 1.0}}});
    EXPECT_DOUBLE_EQ(ratio.median, 1.5);
}

TEST(BenchPairedBlocks, PairsMissingASideAreLeftOutAndNonePairedReadsZero) {
    const std::vector<BlockPair> pairs{
        {{}, {1.0, 1.0}},          // every game frame slowed by a panel
        {{3.0}, {}},               // the round ended before the bare block
        {{1.2, 1.4}, {1.0, 1.0}},  // even count: the mean of the middle two
    };
    const PairedRatio ratio = paired_ratio(pairs);
    EXPECT_EQ(ratio.pairs, 1);
    EXPECT_DOUBLE_EQ(ratio.median, 1.3);
    const PairedRatio none = paired_ratio({{{}, {1.0}}});
    EXPECT_EQ(none.pairs, 0);
    EXPECT_DOUBLE_EQ(none.median, 0.0);
    EXPECT_EQ(paired_ratio({}).pairs, 0);
}

}  // namespace
}  // namespace zw::bench
