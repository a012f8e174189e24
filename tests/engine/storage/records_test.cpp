/*
 * Pins the JSON texts that hold equipment and shop purchases, and what the readers do with text
 * that does not fit. Both directions are compared with literal strings as well as with each other,
 * since a round trip alone would still pass if writer and reader changed together. A refused text
 * gives nullopt and one warning that joins the caller's label, the JSON path and the complaint.
 * The copy_bought_flags tests carry the flags on into fixed arrays whose length may differ from
 * the stored one.
 */
#include "engine/storage/records.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <limits>

#include "engine/storage/storage_test_support.h"

namespace zw {
namespace {

using storage_test::LogCapture;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Compares whole strings, so a changed field order or an added space fails here even though the
// reader might accept it. An empty array is still written out as a list.
TEST(StoreRecords, WritesTheExactTexts) {
    EXPECT_EQ(to_json(CharacterEquipment{2, 5}), R"({"skin":2,"weapon":5})");
    EXPECT_EQ(to_json(ShopItemArray{{{true}, {false}}}), R"({"items":[{"is_bought":true},{"is_bought":false}]})");
    EXPECT_EQ(to_json(ShopItemArray{}), R"({"items":[]})");
}

TEST(StoreRecords, ReadsTheExactTextsBack) {
    LogCapture log;
    EXPECT_EQ(character_equipment_from_json(R"({"skin":2,"weapon":5})"), (CharacterEquipment{2, 5}));
    EXPECT_EQ(shop_items_from_json(R"({"items":[{"is_bought":true},{"is_bought":false}]})"),
              (ShopItemArray{{{true}, {false}}}));
    EXPECT_TRUE(log.empty());
}

TEST(StoreRecords, RoundTripsTheWholeIntegerRange) {
    using limits = std::numeric_limits<std::int32_t>;
    for (const CharacterEquipment equipment : {CharacterEquipment{limits::min(), limits::max()},
                                               CharacterEquipment{-1, 0}}) {
        EXPECT_EQ(character_equipment_from_json(to_json(equipment)), equipment) << to_json(equipment);
    }
    const ShopItemArray shop{{{false}, {true}, {true}}};
    EXPECT_EQ(shop_items_from_json(to_json(shop)), shop);
}

// Extra fields and another field order must be accepted without a warning, so text with additional
// fields still loads.
TEST(StoreRecords, IgnoresFieldsItDoesNotKnow) {
    LogCapture log;
    EXPECT_EQ(character_equipment_from_json(R"({"hat":7,"weapon":5,"skin":2})"), (CharacterEquipment{2, 5}));
    EXPECT_EQ(shop_items_from_json(R"({"items":[{"is_bought":true,"price":3}],"sale":false})"),
              (ShopItemArray{{{true}}}));
    EXPECT_TRUE(log.empty());
}

struct BadText {
    const char* text;
    const char* complaint;  // part of the one warning it must give
};

void PrintTo(const BadText& bad, std::ostream* out) { *out << bad.text; }

class StoreRecordsBadEquipment : public ::testing::TestWithParam<BadText> {};

TEST_P(StoreRecordsBadEquipment, IsRefusedWithOneWarningSayingWhere) {
    LogCapture log;
    EXPECT_EQ(character_equipment_from_json(GetParam().text, "equipment key"), std::nullopt);
    // ElementsAre with a single matcher also demands that there is exactly one warning; the two
    // checks look for the label and the complaint in that same line.
    EXPECT_THAT(log.at(log::Level::Warning), ElementsAre(HasSubstr("equipment key: ")));
    EXPECT_THAT(log.at(log::Level::Warning), ElementsAre(HasSubstr(GetParam().complaint)));
}

// 2147483648 and -2147483649 lie one step outside the 32-bit range and are called out of range.
// 18446744073709551616 is 2 to the 64th, too big even for a 64-bit integer, so it is expected to
// be reported as not an integer at all.
INSTANTIATE_TEST_SUITE_P(
    Texts, StoreRecordsBadEquipment,
    ::testing::Values(BadText{"", "not valid JSON"}, BadText{R"({"skin":2,"weapon":5)", "not valid JSON"},
                      BadText{R"({"skin":2,"weapon":5} x)", "not valid JSON"},
                      BadText{"[2,5]", "top level: expected an object, found array"},
                      BadText{R"({"skin":2})", "/weapon: missing"},
                      BadText{R"({"skin":"2","weapon":5})", "/skin: expected an integer, found string"},
                      BadText{R"({"skin":2,"weapon":5.5})", "/weapon: expected an integer, found number 5.5"},
                      BadText{R"({"skin":null,"weapon":5})", "/skin: expected an integer, found null"},
                      BadText{R"({"skin":2147483648,"weapon":5})", "/skin: out of range"},
                      BadText{R"({"skin":2,"weapon":-2147483649})", "/weapon: out of range"},
                      BadText{R"({"skin":18446744073709551616,"weapon":5})", "/skin: expected an integer"}));

class StoreRecordsBadShopItems : public ::testing::TestWithParam<BadText> {};

TEST_P(StoreRecordsBadShopItems, IsRefusedWithOneWarningSayingWhere) {
    LogCapture log;
    EXPECT_EQ(shop_items_from_json(GetParam().text, "shop key"), std::nullopt);
    EXPECT_THAT(log.at(log::Level::Warning), ElementsAre(HasSubstr("shop key: ")));
    EXPECT_THAT(log.at(log::Level::Warning), ElementsAre(HasSubstr(GetParam().complaint)));
}

// Paths count items from 0, so "/items/1" is the second one. A single bad item refuses the whole
// text, even when the item before it is fine, and the number 1 does not pass for true.
INSTANTIATE_TEST_SUITE_P(
    Texts, StoreRecordsBadShopItems,
    ::testing::Values(BadText{R"({"items":[{"is_bought":true})", "not valid JSON"},
                      BadText{R"("items")", "top level: expected an object, found string"},
                      BadText{"{}", "/items: missing"},
                      BadText{R"({"items":{"is_bought":true}})", "/items: expected an array, found object"},
                      BadText{R"({"items":[{"is_bought":true},false]})", "/items/1: expected an object"},
                      BadText{R"({"items":[{"is_bought":true},{}]})", "/items/1/is_bought: missing"},
                      BadText{R"({"items":[{"is_bought":1}]})", "/items/0/is_bought: expected true or false"}));

TEST(StoreRecords, CopiesEveryFlagWhenTheLengthsMatch) {
    LogCapture log;
    // Each flag starts as the opposite of the stored one, so the copy has to clear as well as set.
    std::array<bool, 3> lots{false, true, false};
    EXPECT_TRUE(copy_bought_flags(ShopItemArray{{{true}, {false}, {true}}}, lots, "weapons"));
    EXPECT_THAT(lots, ElementsAre(true, false, true));
    EXPECT_TRUE(log.empty());
}

TEST(StoreRecords, ShortStoredArrayFillsWhatItCanAndSaysSo) {
    LogCapture log;
    // Only the first two lots have a stored flag. The third starts as true and must keep it, which
    // shows that lots beyond the stored items are left alone and not cleared.
    std::array<bool, 4> lots{false, false, true, false};
    EXPECT_FALSE(copy_bought_flags(ShopItemArray{{{true}, {true}}}, lots, "weapons"));
    EXPECT_THAT(lots, ElementsAre(true, true, true, false));
    EXPECT_THAT(log.at(log::Level::Warning), ElementsAre(HasSubstr("weapons: 2 stored shop items for 4 lots")));
}

TEST(StoreRecords, LongStoredArrayFillsEveryLotAndSaysSo) {
    LogCapture log;
    std::array<bool, 1> lots{false};
    // True means that every lot got a flag, not that the lengths agreed: the surplus second item
    // is dropped, and only the warning tells of it.
    EXPECT_TRUE(copy_bought_flags(ShopItemArray{{{true}, {false}}}, lots, "skins"));
    EXPECT_THAT(lots, ElementsAre(true));
    EXPECT_THAT(log.at(log::Level::Warning), ElementsAre(HasSubstr("skins: 2 stored shop items for 1 lots")));
}

}  // namespace
}  // namespace zw
