/*
 * Checks the top bar's arithmetic without drawing a bar: currency text, clock text, the extra
 * state picked for a window name, and the timing of SpRegen. The CommonTopSprite functions are
 * static and get their input as arguments. SpRegen is an object that restart() gives a start time
 * and that is then asked about moments passed in, so no real clock is involved.
 */
#include "hud/top/CommonTopSprite.h"

#include <memory>

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include "tests/support/TestRun.h"
#include "ui/text/DiversityManager.h"

namespace kv::hud {
namespace {

class TopBarText : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto pack = std::make_shared<rapidjson::Document>();
        pack->Parse(R"({"Common":{"wan":"W"}})");
        // The W in the shortened amounts is this pack's text for Common.wan, so the pack must be
        // in place before they are formatted.
        ui::DiversityManager::init(pack);
    }
    kv::test::UiRun m_run;
};

TEST_F(TopBarText, CurrenciesAbove100000ShowTenThousands)
{
    EXPECT_EQ(CommonTopSprite::formatCurrency(0), "0");
    EXPECT_EQ(CommonTopSprite::formatCurrency(5), "5");
    EXPECT_EQ(CommonTopSprite::formatCurrency(100000), "100000");
    // The limit itself still prints in full. Above it the amount is divided by 10000 and cut, not
    // rounded: 100001 gives 10, 123456 gives 12.
    EXPECT_EQ(CommonTopSprite::formatCurrency(100001), "10W");
    EXPECT_EQ(CommonTopSprite::formatCurrency(123456), "12W");
    EXPECT_EQ(CommonTopSprite::formatCurrency(-5), "-5");
}

TEST(TopBar, TimeConversionNeverWrapsHoursNorGoesNegative)
{
    EXPECT_EQ(CommonTopSprite::timeConversion(0), "00:00:00");
    EXPECT_EQ(CommonTopSprite::timeConversion(3600000), "01:00:00");
    EXPECT_EQ(CommonTopSprite::timeConversion(100LL * 3600000), "100:00:00");
    // Left-over milliseconds are dropped: 61999 is 61 whole seconds.
    EXPECT_EQ(CommonTopSprite::timeConversion(61999), "00:01:01");
    EXPECT_EQ(CommonTopSprite::timeConversion(-1), "00:00:00");
}

TEST(TopBar, WindowNamesPickTheExtraState)
{
    struct Row {
        const char* name;
        std::optional<std::int32_t> shop;
        // Empty is not the same as 0: shopRandomUI with shop 9 or with no shop has no state at
        // all, while shop 1 has state 0.
        std::optional<std::int32_t> state;
        bool remembered;
    };
    const Row rows[] = {
        {"headUI", {}, 0, true},
        {"integralShop", {}, CommonTopSprite::INTEGRAL_SHOP, true},
        {"shopRandomUI", 0, CommonTopSprite::INTEGRAL_SHOP, true},
        {"shopRandomUI", 1, 0, true},
        {"shopRandomUI", 2, CommonTopSprite::BEER_SHOP, true},
        {"shopRandomUI", 3, CommonTopSprite::EXP_SHOP, true},
        {"shopRandomUI", 9, std::nullopt, true},
        {"shopRandomUI", {}, std::nullopt, true},
        {"soulUI", {}, CommonTopSprite::SOUR, true},
        {"ArenaUI", {}, CommonTopSprite::INTEGRAL_SHOP, true},
        {"HeroChallengeUI", {}, CommonTopSprite::SOUR, true},
        {"merAnalyzeUI", {}, CommonTopSprite::BEER_SHOP, true},
        {"ContinualSkill", {}, 0, true},
        {"MercenaryCopyUI", {}, 0, true},
        {"bagUI", {}, 0, false},
        {"EquipUI", {}, 0, false},
    };
    for (const Row& row : rows) {
        const auto show = CommonTopSprite::typeShowFor(row.name, row.shop);
        EXPECT_EQ(show.state, row.state) << row.name;
        EXPECT_EQ(show.remembered, row.remembered) << row.name;
    }
}

TEST(TopBar, RegenerationRollsForwardByWholePeriods)
{
    SpRegen regen;
    regen.restart(1000);
    EXPECT_EQ(regen.nextPointMs(1000), SpRegen::PERIOD_MS);
    EXPECT_EQ(regen.nextPointMs(1000 + 60000), SpRegen::PERIOD_MS - 60000);
    // Two and a half periods later the next point is half a period away, never below zero.
    EXPECT_EQ(regen.nextPointMs(1000 + 5 * SpRegen::PERIOD_MS / 2), SpRegen::PERIOD_MS / 2);
    // Exactly on a boundary a full period begins, instead of a wait of 0.
    EXPECT_EQ(regen.nextPointMs(1000 + 3 * SpRegen::PERIOD_MS), SpRegen::PERIOD_MS);
    // 8 of 10 leaves two points to wait for: the first comes in a period less 10 ms, the second a
    // whole period later.
    EXPECT_EQ(regen.fullMs(1000 + 3 * SpRegen::PERIOD_MS + 10, 8, 10), SpRegen::PERIOD_MS - 10 + SpRegen::PERIOD_MS);
    EXPECT_EQ(regen.fullMs(0, 10, 10), 0);
    // The sweep begins at 0, before the restart at 1000, so a clock behind the start must also
    // give a wait above zero and no longer than one period.
    for (std::int64_t t = 0; t < 10 * SpRegen::PERIOD_MS; t += 12345) {
        const std::int64_t next = regen.nextPointMs(t);
        EXPECT_GT(next, 0);
        EXPECT_LE(next, SpRegen::PERIOD_MS);
    }
}

} // namespace
} // namespace kv::hud
