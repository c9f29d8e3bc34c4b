/*
 * Checks the static lookups that turn item codes into colour tiers, colours, pop-up flags and
 * display names. The rank and source tests work on numbers alone, while the naming test installs a
 * language pack first because the names are read from it.
 */
#include <gtest/gtest.h>

#include "base/JSONUtil.h"
#include "tests/support/TestRun.h"
#include "ui/icon/GameItemEnums.h"
#include "ui/text/DiversityManager.h"

namespace kv::ui {
namespace {

TEST(GameItemRank, RanksFallIntoTheTierOfTheirFirstRank)
{
    // Tiers start at 0, 1, 2, 4, 7 and 10. Rank 6 therefore belongs to tier 4, rank 20 stays in
    // the last tier, and a negative rank falls to 0.
    const std::pair<std::int32_t, std::int32_t> cases[] = {{0, 0}, {1, 1}, {2, 2},   {3, 2},   {4, 4},   {6, 4},
                                                           {7, 7}, {9, 7}, {10, 10}, {13, 10}, {20, 10}, {-5, 0}};
    for (const auto& [rank, tier] : cases)
        EXPECT_EQ(GameItemRank::getColorRank(rank), tier) << "rank " << rank;
}

TEST(GameItemRank, ColoursByRankAndByTierIndex)
{
    EXPECT_EQ(GameItemRank::getColorRankString(3), "#06c1ff");
    EXPECT_EQ(GameItemRank::getColorRankString(-5), "#ffffff");
    // An index, not a rank: index 3 is the fourth tier.
    EXPECT_EQ(GameItemRank::getColorMaxRank(3), "#c674ff");
    EXPECT_EQ(GameItemRank::getColorMaxRank(5), "#ffb515");
    // Six tiers give indices 0 to 5. Both 6 and -1 miss, and the fallback is written with 0x
    // instead of #.
    EXPECT_EQ(GameItemRank::getColorMaxRank(6), "0xffffff");
    EXPECT_EQ(GameItemRank::getColorMaxRank(-1), "0xffffff");
}

TEST(GameItemFromType, OnlyUnknownAndTheLaterSourcesShowAPopUp)
{
    // Code 0 lies between two unshown codes, -1 and 1, so a plain "below 21" test would be wrong.
    for (std::int32_t code : {-1, 1, 8, 9, 20})
        EXPECT_TRUE(GameItemFromType::isUnShowType(code)) << code;
    for (std::int32_t code : {0, -2, 21, 24})
        EXPECT_FALSE(GameItemFromType::isUnShowType(code)) << code;
}

TEST(GameItemNames, TypesAndSubtypesAreNamedByTheirConstantsName)
{
    kv::test::UiRun caseRun;
    // MERCENARY has a different text in each section, which exposes a lookup in the wrong one.
    // FRAGMENT has a text as well, yet its type name must come back empty.
    DiversityManager::init(base::JSONUtil::parseOwned(R"({
        "ItemTypeName": {"MERCENARY": "Hero card", "FRAGMENT": "never asked"},
        "ItemSubTypeName": {"EXPENDABLE_SKILLBOOK": "Skill book", "MERCENARY": "Card", "EXPENDABLE_GOLD": "no",
                            "101": "by hex"}})"));
    EXPECT_EQ(GameItemType::getItemTypeName(GameItemType::MERCENARY), "Hero card");
    EXPECT_EQ(GameItemType::getItemTypeName(GameItemType::FRAGMENT), "");
    EXPECT_EQ(GameItemSubType::getItemSubTypeName(GameItemSubType::EXPENDABLE_SKILLBOOK), "Skill book");
    EXPECT_EQ(GameItemSubType::getItemSubTypeName(GameItemSubType::MERCENARY), "Card");
    // No key for these, whatever the pack holds.
    EXPECT_EQ(GameItemSubType::getItemSubTypeName(GameItemSubType::EXPENDABLE_GOLD), "");
    EXPECT_EQ(GameItemSubType::getItemSubTypeName(GameItemSubType::FRAGMENT), "");
    EXPECT_EQ(GameItemSubType::getItemSubTypeName(0x999), "");
    EXPECT_EQ(GameItemSubType::nameKeyOf(GameItemSubType::EQUIPMENT_FASHION_CLOTHES), "EQUIPMENT_FASHION_CLOTHES");
}

} // namespace
} // namespace kv::ui
