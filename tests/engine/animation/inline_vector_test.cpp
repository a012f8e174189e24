/*
 * Builds a list with inline room for three ints at lengths on either side of three and compares it
 * with a std::vector filled by the same rule. Each list is then copied, altered, cleared and
 * refilled in turn, so every stage starts from the state the one before left.
 */
#include "engine/animation/inline_vector.h"

#include <vector>

#include <gtest/gtest.h>

namespace zw {
namespace {

using Small = InlineVector<int, 3>;

std::vector<int> contents(const Small& list) { return std::vector<int>(list.begin(), list.end()); }

Small filled(int count) {
    Small list;
    for (int i = 0; i < count; ++i) list.push_back(10 * i);
    return list;
}

// Around the point where the list leaves its owner for the heap, and back.
TEST(InlineVector, KeepsEveryValueInOrderOnBothSidesOfItsInlineRoom) {
    for (int count : {0, 1, 2, 3, 4, 5, 7}) {
        SCOPED_TRACE(count);
        Small list = filled(count);
        std::vector<int> expected;
        for (int i = 0; i < count; ++i) expected.push_back(10 * i);
        EXPECT_EQ(contents(list), expected);
        EXPECT_EQ(list.size(), static_cast<std::size_t>(count));
        EXPECT_EQ(list.spilled(), count > 3);

        const Small copy = list;
        EXPECT_EQ(contents(copy), expected) << "a copy holds the same values";
        if (count > 0) {
            // Written only after the copy was taken: at count 4 the list's last value goes from 30
            // to -1 while the copy must still read 30.
            list[static_cast<std::size_t>(count - 1)] = -1;
            EXPECT_EQ(copy[static_cast<std::size_t>(count - 1)], 10 * (count - 1)) << "and its own";
        }

        list.clear();
        EXPECT_TRUE(list.empty());
        list.push_back(1);
        list.push_back(2);
        EXPECT_EQ(contents(list), (std::vector<int>{1, 2})) << "refilled after clearing";
        // Two values fit inline, so a list that had spilled must be back inside.
        EXPECT_FALSE(list.spilled());
    }
}

}  // namespace
}  // namespace zw
