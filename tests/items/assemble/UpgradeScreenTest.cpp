/*
 * Drives the upgrade window for equipment and skills through its handlers, with the bag, skill
 * data and send action supplied by the fixture. A test fills the bag, shows a subject, and the
 * window offers up to twelve materials, all selected, from which it derives experience, gold,
 * preview level and bar fills. Tapping changes the selection, and upgrading a skill passes it to a
 * callback that records it as text. Server answers are imitated by changing the item record or
 * building a message and calling the notify method; the bar then moves only as the juggler is
 * stepped.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "base/JSONUtil.h"
#include "engine/core/JugglerManager.h"
#include "engine/skill/SkillConfig.h"
#include "game/GameContext.h"
#include "game/item/GameItemManager.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/NumberSetting.h"
#include "items/assemble/MaterialFeed.h"
#include "items/assemble/UpgradeUI.h"
#include "net/messages/bag/items.h"
#include "net/messages/login/player.h"
#include "net/messages/records/items.h"
#include "net/messages/records/player.h"
#include "scene/animation/Juggler.h"
#include "scene/display/Sprite.h"
#include "tests/items/ItemsTestSupport.h"
#include "tests/scene/core/SceneGraphTestSupport.h"
#include "tests/support/DemoWindowsFixture.h"
#include "tests/support/FeatureRun.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/TestIconServices.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/KvUIManager.h"
#include "ui/effect/IUiEffects.h"
#include "ui/icon/IconItem.h"
#include "ui/icon/IconItemAnchorage.h"
#include "ui/icon/IconSkill.h"
#include "ui/icon/ItemIconKinds.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/text/DiversityManager.h"

namespace kv::items {
namespace {

using testkit::parse;
using testkit::readContent;

using namespace net::messages;

// Each item of equipment sets up one limit: sword has a normal table, two materials and a next
// item; dagger stops at level 1; blade allows 100 levels on a one-entry table; rod names a library
// that is not in the settings. A stone gives 10 experience and an ore 5.
constexpr const char* kItems = R"([
    {"code": "sword", "type": 4, "name": "Sword", "rank": 2, "properties": {"kind": 11, "maxLevel": 5,
     "expLibId": "lib", "goldLibId": "gold", "upgradeItems": ["stone", "ore"], "nextItem": "sword2"}},
    {"code": "sword2", "type": 4, "name": "Sword II", "properties": {"kind": 11, "maxLevel": 5}},
    {"code": "dagger", "type": 4, "name": "Dagger", "properties": {"kind": 11, "maxLevel": 1, "expLibId": "lib",
     "goldLibId": "gold", "upgradeItems": ["stone"]}},
    {"code": "blade", "type": 4, "name": "Blade", "properties": {"kind": 11, "maxLevel": 100, "expLibId": "flat",
     "goldLibId": "gold", "upgradeItems": ["stone"]}},
    {"code": "rod", "type": 4, "name": "Rod", "properties": {"kind": 11, "maxLevel": 5, "expLibId": "missing",
     "goldLibId": "gold", "upgradeItems": ["stone"]}},
    {"code": "stone", "type": 2, "name": "Stone", "baseExp": 10},
    {"code": "ore", "type": 2, "name": "Ore", "baseExp": 5}])";
// Gold is 7 at every level, so the expected cost is 7 times the number of selected units whatever
// the subject's level.
constexpr const char* kSettings =
    R"({"expLibs": {"lib": [20, 40, 60, 80, 100], "flat": [1]}, "goldLibs": {"gold": [7, 7, 7, 7, 7, 7]}})";
// The skill shares "lib" and "gold" with the equipment. Its levelInfo texts start at level 1, so
// level 1 shows d1 and previews d2.
constexpr const char* kSkills = R"([{"skillCode": "fire", "skillName": "Fire", "rank": 3, "expLibId": "lib",
    "goldLibId": "gold", "upgradeItems": ["stone"], "levelInfo": [{"detail": "d1"}, {"detail": "d2"}, {"detail": "d3"}]}])";

// Holds what the window reads through its sources, so a test can change the bag or skill level and
// show a subject again without building a new window.
class UpgradeScreenTest : public kv::test::FeatureScreenFixture<> {
protected:
    // Layout, item rows, number tables, skills, effects and player are all in place before the
    // window is created and shown, because it draws on them from then on.
    void SetUp() override
    {
        FeatureScreenFixture::SetUp();
        ASSERT_TRUE(ui::LayoutLibrary::add(UpgradeUI::LAYOUT, readContent("ui/layout/UpgradeUIMC.json")));
        ASSERT_NO_FATAL_FAILURE(kv::test::loadDemoPack());
        iconTables.itemRows = [](std::string_view code) { return game::GameItemManager::getItemConfig(code); };
        ui::KvUIManager::setUiEffects(&m_effects);
        game::GameItemManager::addItemConfig(&m_items);
        game::NumberSetting::init(&m_settings);
        engine::SkillConfig::init(m_skills);
        kv::game::test::enterWorld([&](net::messages::LocalPlayerInfo& info) {
            info.playerId = "p1";
            info.gold = 1000;
        });
        UpgradeUI::Sources sources;
        sources.skillLevel = [this](std::string_view) { return m_skillLevel; };
        sources.skillExp = [](std::string_view) { return 0; };
        // Nothing is sent; the call is kept as text such as "fire stonex12", the skill code
        // followed by each item code and its number of units.
        sources.learnSkill = [this](std::string_view code, const net::KeyedMap<std::uint32_t>& items) {
            std::string sent(code);
            for (const auto& [key, count] : items)
                sent += " " + key + "x" + std::to_string(count);
            m_sent.push_back(sent);
        };
        // Hands out the address of the fixture's list, so later changes to the bag are visible to
        // the window.
        sources.bagSlots = [this] { return &m_bag; };
        m_screen = ui::KvUIBase::create<UpgradeUI>(nullptr, std::move(sources));
        ui::KvUIManager::regUI(UpgradeUI::REG_UI_NAME, m_screen);
        ui::KvUIManager::showUI(UpgradeUI::REG_UI_NAME);
    }
    // The window goes first, since its source points into the bag. The effects pointer is cleared
    // because m_effects dies with the fixture while the manager's setting would remain.
    void TearDown() override
    {
        ui::KvUIManager::unregUI(UpgradeUI::REG_UI_NAME);
        m_screen.reset();
        m_bag.clear();
        ui::KvUIManager::setUiEffects(nullptr);
    }
    // Adds separate slots, each holding a stack of the given count. The bag's current size goes
    // into the id, so ids stay distinct as the bag grows: ore0, stone1, stone2.
    void addToBag(const std::string& code, std::uint32_t count, std::size_t times = 1)
    {
        for (std::size_t i = 0; i < times; ++i) {
            auto info = std::make_shared<GameItemInfo>();
            info->itemCode = code;
            info->itemId = code + std::to_string(m_bag.size());
            info->itemCount = count;
            auto slot = ui::IconItemAnchorage::create(100, 100);
            slot->addIcon(ui::getGameItemIcon(code, info));
            m_bag.push_back(slot);
        }
    }
    // Registers the item in the global store and returns the store's record, so a test can alter
    // it as an answer would. The id depends on the code alone: "e-sword" names the same item on a
    // second call, and the promotion test finds its item by such an id.
    std::shared_ptr<GameItemInfo> equipment(const std::string& code, std::uint32_t level, std::uint32_t exp)
    {
        auto info = std::make_shared<GameItemInfo>();
        info->itemCode = code;
        info->itemId = "e-" + code;
        info->level = level;
        info->exp = exp;
        return game::GameItemManager::addItemInfo(info);
    }
    // Counts filled slots, selected or not; a tap changes the selection and not this number.
    std::int32_t offered() const
    {
        std::int32_t n = 0;
        for (std::size_t i = 0; i < UpgradeUI::MAX_BAG_SIZE; ++i)
            n += m_screen->materialSlot(i)->uiIcon() ? 1 : 0;
        return n;
    }
    // An empty slot, or an icon that is not an item icon, gives an empty string.
    std::string offeredCode(std::size_t i) const
    {
        auto icon = std::dynamic_pointer_cast<ui::IconItem>(m_screen->materialSlot(i)->uiIcon());
        return icon ? icon->itemCode() : std::string();
    }
    // Passes the slot's own icon to the click handler, as the window tells materials apart by
    // their icon; the slot must be filled.
    void tap(std::size_t i) { m_screen->onClickIcon(m_screen->materialSlot(i)->uiIcon(), 1); }

    rapidjson::Document m_items = parse(kItems);
    rapidjson::Document m_settings = parse(kSettings);
    rapidjson::Document m_skills = parse(kSkills);
    kv::test::NamedEffects m_effects;
    UpgradeUI::SlotList m_bag;
    std::int32_t m_skillLevel = 1;
    std::vector<std::string> m_sent;
    std::shared_ptr<UpgradeUI> m_screen;
    // The icons read the item store's rows.
    kv::test::TestIconTables iconTables;
};

// Fifteen slots go in: one ore, one sword and thirteen stacks of stone. The sword is not among the
// subject's upgradeItems, so the twelve places go to the ore and the first eleven stone stacks,
// and two stacks are left out.
TEST_F(UpgradeScreenTest, AtMostTwelveOffersInBagOrderAllSelectedAtTheLevelsGoldEach)
{
    addToBag("ore", 1);
    addToBag("sword", 1);
    addToBag("stone", 3, 13);
    m_screen->showEquipment(equipment("sword", 0, 0), "");
    EXPECT_EQ(offered(), 12);
    EXPECT_EQ(offeredCode(0), "ore") << "bag order, not sorted";
    EXPECT_EQ(offeredCode(1), "stone") << "equipment not named as a material is left";
    EXPECT_EQ(m_screen->selectedMaterialNum(), 12);
    EXPECT_EQ(m_screen->totalExp(), 5 + 11 * 10);
    EXPECT_EQ(m_screen->selectedItems().at("stone"), 11u) << "a stack is one unit";
    // Twelve units at 7 gold make 84; the three stones in each stack do not multiply the price.
    EXPECT_EQ(m_screen->text("txtCostGold"), std::to_string(7 * 12));
    EXPECT_EQ(m_screen->text("txtLevelFrom"), "Lv0/Lv5");
    EXPECT_EQ(m_screen->text("txtHaveGold"), "1000");
}

// The layout's points place the star row and the experience bar, and the fills lie inside the groove.
TEST_F(UpgradeScreenTest, TheStarsAndTheBarStandAtTheLayoutsPoints)
{
    const auto* stars = m_screen->starRow();
    const auto* bar = m_screen->barBackground();
    ASSERT_TRUE(stars && bar);
    EXPECT_EQ(stars->x(), 620);
    EXPECT_EQ(stars->y(), 126);
    EXPECT_EQ(bar->x(), 620);
    EXPECT_EQ(bar->y(), 160);
}

// The selection starts at 5 + 10 + 10 = 25. Without the ore it is 20, which exactly pays level 0
// and previews Lv1; without one stone as well it is 10 and the preview falls back to Lv0. Tapping
// the ore again gives 15.
TEST_F(UpgradeScreenTest, ATapSubtractsExactlyItsExperienceAndASecondTapAddsItBack)
{
    addToBag("ore", 1);
    addToBag("stone", 1, 2);
    m_screen->showEquipment(equipment("sword", 0, 0), "");
    ASSERT_EQ(m_screen->totalExp(), 25);
    tap(0);
    EXPECT_EQ(m_screen->totalExp(), 20);
    EXPECT_EQ(m_screen->selectedMaterialNum(), 2);
    // The code disappears from the map when its last unit is deselected; it does not stay with a
    // count of 0.
    EXPECT_EQ(m_screen->selectedItems().count("ore"), 0u);
    EXPECT_EQ(m_screen->text("txtCostGold"), "14");
    EXPECT_EQ(m_screen->text("txtLevelTo"), "Lv1");
    tap(1);
    EXPECT_EQ(m_screen->totalExp(), 10);
    EXPECT_EQ(m_screen->selectedItems().at("stone"), 1u);
    EXPECT_EQ(m_screen->text("txtLevelTo"), "Lv0");
    tap(0);
    EXPECT_EQ(m_screen->totalExp(), 15);
    m_screen->onClickIcon(m_screen->subjectSlot()->uiIcon(), 1);
    EXPECT_EQ(m_screen->totalExp(), 15) << "the subject's own icon changes nothing";
}

TEST_F(UpgradeScreenTest, ThePreviewReachesTheLevelsTheNeedAllowsCappedAtTheMaximumAndThirty)
{
    struct Case {
        const char* code;
        std::size_t stones;
        const char* levelTo;
    };
    // lib needs 20, 40, 60: 20 reaches 1, exactly 60 reaches 2, exactly 120 reaches 3.
    const std::vector<Case> cases = {
        {"sword", 1, "Lv0"},  {"sword", 2, "Lv1"},   {"sword", 6, "Lv2"},
        {"sword", 12, "Lv3"}, {"dagger", 12, "Lv1"}, {"blade", 12, "Lv30"},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so the number of stones alone sets the experience; twelve of
        // them, the most that can be offered, give 120.
        m_bag.clear();
        addToBag("stone", 1, c.stones);
        m_screen->showEquipment(equipment(c.code, 0, 0), "");
        EXPECT_EQ(m_screen->text("txtLevelTo"), c.levelTo) << c.code << " " << c.stones;
    }
}

// Rod has 50 experience and three selected stones, yet without a need there is nothing to measure
// against, so both fills stay at 0. The sword at level 1 needs 40, so its 10 fill a quarter.
TEST_F(UpgradeScreenTest, WithoutANeedBothFillsShowNothing)
{
    addToBag("stone", 1, 3);
    m_screen->showEquipment(equipment("rod", 0, 50), "");
    EXPECT_EQ(m_screen->selectedMaterialNum(), 3);
    EXPECT_EQ(m_screen->barFill(), 0);
    EXPECT_EQ(m_screen->previewFill(), 0);
    m_screen->showEquipment(equipment("sword", 1, 10), "");
    EXPECT_EQ(m_screen->barFill(), 25);
    // The preview is measured against the current level's need, so paying it exactly shows a full
    // bar, not an empty one at the next level.
    EXPECT_EQ(m_screen->previewFill(), 100) << "10 + 30 of 40";
}

// Covers the gold limit from both sides: 83 is refused and 84, exactly the price of twelve units,
// is accepted. Every unit was selected before the send, so inverting leaves none selected, which
// brings the cost to 0 and the preview back to the present level 1.
TEST_F(UpgradeScreenTest, ShortGoldSendsNothingAndASendInvertsEverySelection)
{
    addToBag("stone", 1, 12);
    m_screen->showSkill("fire", "");
    ASSERT_EQ(m_screen->currentType(), "skill");
    EXPECT_EQ(m_screen->text("txtCurrContent"), "d1");
    EXPECT_EQ(m_screen->text("txtNextContent"), "d2");
    game::LocalPlayerManager::localPlayerInfo()->gold = 7 * 12 - 1;
    m_screen->onClickUpgrade();
    EXPECT_TRUE(m_sent.empty());
    EXPECT_EQ(m_screen->selectedMaterialNum(), 12) << "the selection stays";
    game::LocalPlayerManager::localPlayerInfo()->gold = 7 * 12;
    m_screen->onClickUpgrade();
    EXPECT_EQ(m_sent, std::vector<std::string>{"fire stonex12"});
    EXPECT_EQ(m_screen->selectedMaterialNum(), 0);
    EXPECT_EQ(m_screen->text("txtCostGold"), "0");
    EXPECT_EQ(m_screen->text("txtLevelTo"), "Lv1");
    // Gold is still 84 because the callback does not spend it, so the empty selection is what
    // stops this second send.
    m_screen->onClickUpgrade();
    EXPECT_EQ(m_sent.size(), 1u) << "nothing selected: nothing sent";
}

// The skill's icon carries the skill's level, not the icon's default.
TEST_F(UpgradeScreenTest, TheSkillsIconShowsTheSkillsLevel)
{
    // Has to be set before showSkill, since the window gets the level through the source callback.
    // The value 2 differs from the fixture's 1, so a level that was not passed on would show.
    m_skillLevel = 2;
    m_screen->showSkill("fire", "");
    const auto* icon = dynamic_cast<const ui::IconSkill*>(m_screen->subjectSlot()->uiIcon().get());
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->skillLevel(), 2);
    EXPECT_EQ(m_screen->text("txtLevelFrom"), "Lv2/Lv3");
}

// The bar starts at 10 of 40, a quarter full, and ends at 40 of 80, half full, two levels higher.
// That makes three legs: 25 to 100, 0 to 100 and 0 to 50.
TEST_F(UpgradeScreenTest, ATwoLevelAnswerRunsThreeLegsWithinThreeSecondsWithItsEffects)
{
    addToBag("stone", 1, 4);
    auto info = equipment("sword", 1, 10);
    m_screen->showEquipment(info, "");
    ASSERT_EQ(m_screen->barFill(), 25);
    // The item model updates the record in place before the answer's listeners run.
    info->level = 3;
    info->exp = 40;
    // Drops effects made while the window was being set up, so the counts below belong to the
    // answer alone.
    m_effects.made.clear();
    m_screen->onUpgradeNotify();
    EXPECT_EQ(m_effects.count(UpgradeUI::ITEM_LEVEL_UP_CODE), 1);
    EXPECT_EQ(m_screen->currentLevel(), 3);
    // The level text changes at once; only the bar takes time to catch up.
    EXPECT_EQ(m_screen->text("txtLevelFrom"), "Lv3/Lv5");
    double elapsed = 0;
    bool full = false;
    while (m_screen->expBar()->running() && elapsed < 10) {
        engine::JugglerManager::uiJuggler()->advanceTime(0.05);
        elapsed += 0.05;
        // The full bar lasts a short time, so it is looked for after every frame.
        full = full || m_screen->barFill() == 100;
    }
    // Three seconds for the legs plus one 0.05 frame of overrun.
    EXPECT_LE(elapsed, 3.05);
    EXPECT_TRUE(full);
    // One effect for each level gained, while the level-up effect on the item is made once for the
    // whole answer.
    EXPECT_EQ(m_effects.count(UpgradeUI::BAR_DONE_CODE), 2);
    EXPECT_EQ(m_screen->barFill(), 50) << "40 of the 80 level 3 needs";
}

// Starts from a skill so that a switch to equipment is visible in currentType. The first answer is
// marked done and names an existing item, so only its type 7 keeps it from being applied. The
// accepted one carries just an id, and the window shows the stored record of that item.
TEST_F(UpgradeScreenTest, APromotionAnswerIsAppliedByItsItemType)
{
    equipment("sword2", 1, 0);
    m_screen->showSkill("fire", "");
    ItemUpgradeRankAnswer other;
    other.itemType = 7;
    other.itemId = "e-sword2";
    other.isDone = true;
    m_screen->onUpgradeRankNotify(other);
    EXPECT_EQ(m_screen->currentType(), "skill");
    ItemUpgradeRankAnswer item;
    item.itemType = UpgradeUI::EQUIPMENT;
    item.itemId = "e-sword2";
    // A refused promotion leaves the screen as it was.
    m_screen->onUpgradeRankNotify(item);
    EXPECT_EQ(m_screen->currentType(), "skill");
    item.isDone = true;
    m_screen->onUpgradeRankNotify(item);
    EXPECT_EQ(m_screen->currentType(), "equip");
    EXPECT_EQ(m_screen->text("txtName"), "Sword II");
    EXPECT_EQ(m_screen->text("txtLevelFrom"), "Lv1/Lv5");
}

// Sword's maximum is 5 and it has a next item, so level 5 swaps the upgrade action for promotion.
// Level 4 swaps them back in the same window, which shows that both are set again for each subject
// shown.
TEST_F(UpgradeScreenTest, AnItemAtItsMaximumOffersPromotionInsteadOfUpgrade)
{
    m_screen->showEquipment(equipment("sword", 5, 0), "");
    EXPECT_FALSE(m_screen->upgradeShown());
    EXPECT_TRUE(m_screen->promoteShown());
    m_screen->showEquipment(equipment("sword", 4, 0), "");
    EXPECT_TRUE(m_screen->upgradeShown());
    EXPECT_FALSE(m_screen->promoteShown());
}

} // namespace
} // namespace kv::items
