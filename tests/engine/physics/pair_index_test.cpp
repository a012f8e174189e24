/*
 * Checks a table that maps an unordered pair of 64-bit numbers to a 32-bit place. One test takes a
 * single pair through insert, find, move and erase by hand, and the other runs 20,000 random
 * operations side by side with a std::map and compares the two. Both lean on the key putting its
 * two ends in order, and on find answering `absent` for a pair that is not held.
 */
#include "engine/physics/pair_index.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <utility>

namespace zw::detail {
namespace {

TEST(PairIndex, AKeyIsTheSameWhicheverEndComesFirstAndIsKeptOnce) {
    PairIndex index;
    EXPECT_EQ(index.find(PairIndex::key(3, 9)), PairIndex::absent);
    EXPECT_TRUE(index.insert(PairIndex::key(3, 9), 0));
    EXPECT_FALSE(index.insert(PairIndex::key(9, 3), 1)) << "the same pair, ends swapped";
    // The refused insert must leave the stored place at 0, not replace it with 1.
    EXPECT_EQ(index.find(PairIndex::key(9, 3)), 0u);
    EXPECT_EQ(index.find(PairIndex::key(3, 10)), PairIndex::absent);
    index.move(PairIndex::key(3, 9), 7);
    EXPECT_EQ(index.find(PairIndex::key(3, 9)), 7u);
    EXPECT_EQ(index.size(), 1u);
    index.erase(PairIndex::key(9, 3));
    EXPECT_EQ(index.find(PairIndex::key(3, 9)), PairIndex::absent);
    EXPECT_EQ(index.size(), 0u);
    index.erase(PairIndex::key(9, 3));
    EXPECT_EQ(index.size(), 0u) << "erasing what is not there changes nothing";
}

// Random inserts, moves and erasures over few distinct keys, so that runs of
// neighbouring entries form, wrap round the table's end and are cut in the
// middle, with the table growing on the way; every key is then looked up
// against a plain map.
TEST(PairIndex, AgreesWithAPlainMapThroughRandomChanges) {
    PairIndex index;
    std::map<std::pair<std::uint64_t, std::uint64_t>, std::uint32_t> expected;
    std::mt19937 random(11);
    std::uniform_int_distribution<std::uint64_t> end(1, 60);
    std::uniform_int_distribution<int> what(0, 9);
    for (int round = 0; round < 20000; ++round) {
        // Two ends from 60 values give 60 * 61 / 2 = 1830 possible pairs, equal ends included, so
        // keys come up again often.
        const PairIndex::Key key = PairIndex::key(end(random) * 64, end(random) * 64);
        const std::pair<std::uint64_t, std::uint64_t> plain{key.low, key.high};
        const auto known = expected.find(plain);
        const int roll = what(random);
        if (roll < 5) {
            const auto place = static_cast<std::uint32_t>(round);
            EXPECT_EQ(index.insert(key, place), known == expected.end());
            // emplace keeps the old value of a known key, just as a refused insert does.
            expected.emplace(plain, place);
        } else if (roll < 7 && known != expected.end()) {
            index.move(key, static_cast<std::uint32_t>(round));
            known->second = static_cast<std::uint32_t>(round);
        } else {
            // Rolls 7 to 9 come here, and so do 5 and 6 when the key is unknown, so absent keys
            // get erased too.
            index.erase(key);
            expected.erase(plain);
        }
        ASSERT_EQ(index.size(), expected.size()) << "round " << round;
        // Looking up all 1830 pairs is slow, so it happens in rounds 0, 97, 194 and so on.
        if (round % 97 != 0) continue;
        for (std::uint64_t a = 1; a <= 60; ++a) {
            for (std::uint64_t b = a; b <= 60; ++b) {
                const auto found = expected.find({a * 64, b * 64});
                const std::uint32_t place = found == expected.end() ? PairIndex::absent : found->second;
                ASSERT_EQ(index.find(PairIndex::key(a * 64, b * 64)), place) << "round " << round;
            }
        }
    }
}

}  // namespace
}  // namespace zw::detail
