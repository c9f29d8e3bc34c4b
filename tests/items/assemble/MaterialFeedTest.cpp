/*
 * Checks the arithmetic and selection behind feeding materials: which bag icons are usable, how
 * many levels a sum of experience reaches, the bar percentage, and the animation of the experience
 * bar. The first three are static MaterialFeed calls that rest on the item rows and experience
 * tables loaded in SetUp. The bar animation is an ExpBarLegs object driven by the UI juggler,
 * reporting through two callbacks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/JSONUtil.h"
#include "engine/core/JugglerManager.h"
#include "game/item/GameItemManager.h"
#include "game/player/NumberSetting.h"
#include "items/assemble/MaterialFeed.h"
#include "net/messages/records/items.h"
#include "scene/animation/Juggler.h"
#include "tests/items/ItemsTestSupport.h"
#include "tests/scene/core/SceneGraphTestSupport.h"
#include "tests/support/DemoWindowsFixture.h"
#include "tests/support/FeatureRun.h"
#include "tests/ui/TestIconServices.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/icon/IconItem.h"
#include "ui/icon/IconItemAnchorage.h"
#include "ui/icon/ItemIconKinds.h"

namespace kv::items {
namespace {

using testkit::parse;

class MaterialFeedTest : public kv::test::FeatureScreenFixture<> {
protected:
    void SetUp() override
    {
        FeatureScreenFixture::SetUp();
        iconTables.itemRows = [](std::string_view code) { return game::GameItemManager::getItemConfig(code); };
        game::GameItemManager::addItemConfig(&items);
        game::NumberSetting::init(&settings);
    }
    // Wraps one item record in an icon and a slot, the form in which usableIcons receives the bag.
    // The count is the stack size on the icon, not a number of slots.
    std::shared_ptr<ui::IconItemAnchorage> slot(const std::string& code, const std::string& id, std::uint32_t count)
    {
        auto info = std::make_shared<net::messages::GameItemInfo>();
        info->itemCode = code;
        info->itemId = id;
        info->itemCount = count;
        auto s = ui::IconItemAnchorage::create(100, 100);
        s->addIcon(ui::getGameItemIcon(code, info));
        return s;
    }
    static std::vector<std::string> ids(const std::vector<std::shared_ptr<ui::IconItem>>& icons)
    {
        std::vector<std::string> out;
        // Equipment by its id; other items by code and stack size (their icons keep no id).
        for (const auto& icon : icons)
            out.push_back(std::dynamic_pointer_cast<ui::EquipIconItem>(icon)
                              ? icon->itemId()
                              : icon->itemCode() + std::to_string(icon->itemCount()));
        return out;
    }

    rapidjson::Document items = parse(R"([
        {"code": "ring", "type": 4, "properties": {"kind": 11, "maxLevel": 5}},
        {"code": "stone", "type": 2, "baseExp": 5},
        {"code": "ore", "type": 2, "baseExp": 1}])");
    // "lib" gives the experience needed to leave levels 0, 1 and 2; "flat" lists a single level,
    // and the tests also ask for a library that does not exist.
    rapidjson::Document settings = parse(R"({"expLibs": {"lib": [20, 40, 60], "flat": [1]}})");
    // The icons read the item store's rows.
    kv::test::TestIconTables iconTables;
};

// The ring "self" is the item being fed, so its id is passed in and it is never a result. When
// spreading, each unit of a stack takes a place: two from the stack of 2 and, with rings r2 and r1
// in front, only one from the stack of 255 before the limit of 5. The later ring comes first.
// Without spreading, every icon appears once where it stands in the bag.
TEST_F(MaterialFeedTest, TheWalkSpreadsStacksPutsEquipmentFirstAndStopsAtTheSlotsNeeded)
{
    const std::vector<std::shared_ptr<ui::IconItemAnchorage>> bag = {slot("ring", "self", 1), slot("stone", "s1", 2),
                                                                     slot("ring", "r1", 1),   slot("ore", "o1", 3),
                                                                     slot("ring", "r2", 1),   slot("stone", "s2", 255)};
    struct Case {
        const char* what;
        std::vector<std::string> codes;
        bool spread;
        std::size_t limit;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"spread into five", {"ring", "stone"}, true, 5, {"r2", "r1", "stone2", "stone2", "stone255"}},
        {"a large stack yields the slots needed",
         {"stone"},
         true,
         5,
         {"stone2", "stone2", "stone255", "stone255", "stone255"}},
        {"not spread: bag order, one per icon",
         {"ring", "stone", "ore"},
         false,
         12,
         {"stone2", "r1", "ore3", "r2", "stone255"}},
        {"codes not named are left", {"ore"}, true, 5, {"ore3", "ore3", "ore3"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ids(MaterialFeed::usableIcons(bag, c.codes, "self", c.spread, c.limit)), c.expected) << c.what;
}

// Each level's need is taken from the total in turn and meeting it exactly is enough: from level
// 0, 59 pays 20 but not the next 40, while 60 pays both. From level 1, 100 pays 40 and 60 and
// reaches 3. The flat case gains 30 levels, from 5 to 35, although 100 is allowed. With a missing
// library nothing is needed, so even a total of 0 climbs to the maximum.
TEST_F(MaterialFeedTest, ThePreviewClimbsWhileTheNeedIsMetCappedAtTheMaximumAndThirtyLevels)
{
    struct Case {
        const char* lib;
        std::int32_t current, maxLevel;
        std::int64_t total;
        std::int32_t expected;
    };
    const std::vector<Case> cases = {
        {"lib", 0, 10, 19, 0},  {"lib", 0, 10, 20, 1},  {"lib", 0, 10, 59, 1},      {"lib", 0, 10, 60, 2},
        {"lib", 1, 10, 100, 3}, {"lib", 0, 2, 1000, 2}, {"flat", 5, 100, 1000, 35}, {"missing", 0, 5, 0, 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MaterialFeed::previewLevel(c.lib, c.current, c.maxLevel, c.total), c.expected)
            << c.lib << " " << c.current << " " << c.total;
    // A need of 0 gives 0 instead of a division, 30 of 20 is held at 100, and 12.5 is cut down to
    // 12.
    EXPECT_EQ(MaterialFeed::percent(10, 0), 0);
    EXPECT_EQ(MaterialFeed::percent(30, 20), 100);
    EXPECT_EQ(MaterialFeed::percent(5, 40), 12);
}

// The order of calls matters: the first refresh sets the old fill, setTweenExp gives the number of
// levels gained, and the second refresh sets the target. The bar then runs 50 to 100, 0 to 100 and
// 0 to 30.
TEST_F(MaterialFeedTest, ATwoLevelGainRunsOldToFullTwiceThenToTheNewFillWithinItsLegs)
{
    for (const double leg : {1.0, 2.0}) {
        std::vector<std::int32_t> drawn;
        std::int32_t boundaries = 0;
        auto bar = std::make_shared<ExpBarLegs>(
            leg, [&drawn](std::int32_t p) { drawn.push_back(p); }, [&boundaries] { ++boundaries; });
        bar->refreshExpBar(50);
        bar->setTweenExp(2);
        bar->refreshExpBar(30);
        double elapsed = 0;
        scene::Juggler* juggler = engine::JugglerManager::uiJuggler();
        // The limit of 10 seconds only keeps a bar that never stops from hanging the test; the
        // check after the loop then fails.
        while (bar->running() && elapsed < 10) {
            juggler->advanceTime(0.05);
            elapsed += 0.05;
        }
        EXPECT_FALSE(bar->running());
        // The extra 0.06 allows for one 0.05 frame of overrun.
        EXPECT_LE(elapsed, 2.5 * leg + 0.06) << leg;
        // One call for each level gained, made when a leg ends at a full bar; the last leg, ending
        // at 30, makes none.
        EXPECT_EQ(boundaries, 2) << leg;
        EXPECT_EQ(static_cast<std::int32_t>(bar->tweenExpPer()), 30) << leg;
        EXPECT_NE(std::find(drawn.begin(), drawn.end(), 100), drawn.end()) << "a full bar";
    }
    std::int32_t boundaries = 0;
    // With no level gained the bar goes straight from 10 to 60 in a single leg.
    auto plain = std::make_shared<ExpBarLegs>(
        2, [](std::int32_t) {}, [&boundaries] { ++boundaries; });
    plain->refreshExpBar(10);
    plain->setTweenExp(0);
    plain->refreshExpBar(60);
    for (int i = 0; i < 100 && plain->running(); ++i)
        engine::JugglerManager::uiJuggler()->advanceTime(0.05);
    EXPECT_EQ(static_cast<std::int32_t>(plain->tweenExpPer()), 60);
    EXPECT_EQ(boundaries, 0) << "no level gained: no effect";
}

} // namespace
} // namespace kv::items
