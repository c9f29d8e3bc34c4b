/*
 * Tests the equipment screen with its hero bar and its item detail panel over a real
 * PlayerEquipmentManager. Worn items enter through the model, and the screen picks them up when it
 * is shown or refreshed. Clicking an item icon fills and slides in the detail panel, and
 * rank-up-all sends its request after a delay, with a comparison following the answer. FakeScreens
 * records messages, commands and comparisons, and timers move just when a test advances the UI
 * juggler. Player and hero data live in shared managers, which the fixture fills before it creates
 * the windows.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/Environment.h"
#include "base/JSONUtil.h"
#include "engine/core/JugglerManager.h"
#include "game/GameContext.h"
#include "game/hero/MercenaryManager.h"
#include "game/item/GameItemManager.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/NumberSetting.h"
#include "items/equip/EquipMerIconBar.h"
#include "items/equip/EquipScreenSurroundings.h"
#include "items/equip/EquipUI.h"
#include "items/equip/EquipUpInfoUI.h"
#include "items/equip/PlayerEquipmentManager.h"
#include "net/messages/bag/equip.h"
#include "net/messages/hero/mercenary.h"
#include "net/messages/login/player.h"
#include "net/messages/records/equip.h"
#include "net/messages/records/mercenary.h"
#include "net/messages/records/player.h"
#include "scene/animation/Juggler.h"
#include "scene/display/Image.h"
#include "scene/display/Sprite.h"
#include "tests/items/ItemsTestSupport.h"
#include "tests/scene/core/SceneGraphTestSupport.h"
#include "tests/support/DemoWindowsFixture.h"
#include "tests/support/FeatureRun.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/TestIconServices.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/KvUIManager.h"
#include "ui/controls/KvButton.h"
#include "ui/icon/IconItem.h"
#include "ui/icon/IconItemAnchorage.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/list/KvCommonList.h"
#include "ui/text/DiversityManager.h"
#include "ui/widgets/StarBarUI.h"

namespace kv::items {
namespace {

using testkit::parse;

// Gives each child's parameters as one "key=value;" text, so comparisons depend on key order too.
// Indexing the map with an unknown name would add an empty entry, which is why the tests check its
// size before they index it.
std::map<std::string, std::string> params(const std::string& layout) { return testkit::layoutParams(layout); }

using namespace net::messages;

// Swallows what the equipment model sends or announces, so the records in FakeScreens hold just
// what the windows do.
struct FakeModelSurroundings : EquipmentSurroundings {
    void send(const net::NetCommandPtr&) override { }
    void showLiteMessage(const std::string&) override { }
    bool showEquipUpgrade(const ItemInfoPtr&) override { return false; }
};

struct FakeScreens : EquipScreenSurroundings {
    std::vector<std::string> toasts;
    std::vector<net::NetCommandPtr> sent;
    std::vector<std::pair<game::FullAttrInfo, game::FullAttrInfo>> comparisons;
    std::string weapon;
    void attachTopBar(std::string_view) override { }
    void showLiteMessage(const std::string& text) override { toasts.push_back(text); }
    void send(const net::NetCommandPtr& command) override { sent.push_back(command); }
    // Keeps copies of both sides, so a test can compare the values from before and after a rank-up
    // even though the player record has changed since.
    void showFullAttr(const game::FullAttrInfo& left, const game::FullAttrInfo& right, std::string_view) override
    {
        comparisons.emplace_back(left, right);
    }
    // No item passes the assembly rule here, which leaves the listed materials as what decides a
    // prompt in these tests.
    bool assembleRuleCanbe(std::int32_t, std::string_view) override { return false; }
    std::string usingWeaponItemCode() override { return weapon; }
    std::string weaponIdOfEquip(std::string_view) override { return {}; }
    std::string firstWeaponEquip(std::string_view) override { return {}; }
    void upgradeWeapon(std::string_view) override { }
    // A code not in the map counts as zero. Using find keeps a query from adding entries to the
    // bag.
    std::int32_t bagItemCount(std::string_view code) override
    {
        const auto it = bag.find(std::string(code));
        return it == bag.end() ? 0 : it->second;
    }
    std::string usedSoulEquipCode() override { return {}; }
    std::map<std::string, std::int32_t> bag;
    // Filters the sent commands by type and keeps their order. The pointers stay owned by sent.
    template <class T>
    std::vector<const T*> of() const
    {
        std::vector<const T*> out;
        for (const auto& c : sent)
            if (const auto* t = dynamic_cast<const T*>(c.get()))
                out.push_back(t);
        return out;
    }
};

// r1 has upgrade materials and a base attribute of 0.05, which the panel must show as +5.0%. The
// two items of kind 16 differ in canUpRank alone: c0 lacks it and so blocks rank-up-all for the
// whole set.
constexpr std::string_view kItems = R"([
    {"code": "r1", "type": 4, "rank": 1, "starNum": 8, "playerLevel": 1, "remark": "A ring.",
     "properties": {"kind": 11, "maxLevel": 5, "maxStarNum": 5, "canUpRank": 1, "upgradeItems": ["stoneA", "stoneB"],
                    "baseAttr": [{"attr": 101, "value": 0.05}], "upgradeAttr": [{"attr": 101, "value": 0.01}]}},
    {"code": "e1", "type": 4, "rank": 1, "properties": {"kind": 12, "maxLevel": 5, "canUpRank": 1}},
    {"code": "t1", "type": 4, "rank": 1, "properties": {"kind": 13, "maxLevel": 5, "canUpRank": 1}},
    {"code": "h1", "type": 4, "rank": 1, "properties": {"kind": 14, "maxLevel": 5, "canUpRank": 1}},
    {"code": "s1", "type": 4, "rank": 1, "properties": {"kind": 15, "maxLevel": 5, "canUpRank": 1}},
    {"code": "c1", "type": 4, "rank": 1, "properties": {"kind": 16, "maxLevel": 5, "canUpRank": 1}},
    {"code": "c0", "type": 4, "rank": 1, "properties": {"kind": 16, "maxLevel": 5}}])";

// The ranks leave m02 and m03 level at 9, so growth has to decide between them.
constexpr std::string_view kHeroes = R"([
    {"id": "m01", "type": 1, "name": "Knight", "rank": 1},
    {"id": "m02", "type": 2, "name": "Mage", "rank": 9},
    {"id": "m03", "type": 3, "name": "Archer", "rank": 9},
    {"id": "m04", "type": 4, "name": "Monk", "rank": 3}])";

class EquipScreenTest : public kv::test::FeatureScreenFixture<> {
protected:
    void SetUp() override
    {
        // The base fixture comes first; the layouts, stores and windows below build on it.
        FeatureScreenFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(kv::test::loadDemoLayouts({"equipUIMC", "merIconBarUIMC", "equipUpInfoUIMC"}));
        iconTables.itemRows = [](std::string_view code) { return game::GameItemManager::getItemConfig(code); };
        iconPlayer.infoRows = [](std::string_view id) { return game::GameItemManager::getItemInfo(id); };
        const auto items = parse(std::string(kItems));
        game::GameItemManager::addItemConfig(&items);
        const auto heroes = parse(std::string(kHeroes));
        game::MercenaryManager::initConfig(&heroes);
        // The player starts at level 8, above equipUpgradeLevel 6, and tests lower the level to 5
        // to get below it. The first title contains tags on purpose.
        const auto settings = parse(R"({"equipUpgradeLevel": 6, "mercenarySetting": {"equipAssembleMinLv": 10},
            "equipmentRankSetting": [{"rank": 1, "title": "<b>First</b>"}, {"rank": 2, "title": "Second"}]})");
        game::NumberSetting::init(&settings);
        kv::game::test::enterWorld([&](net::messages::LocalPlayerInfo& info) {
            info.playerId = "p1";
            info.playerName = "Ann";
            info.level = 8;
            info.equipRank = 1;
            info.hp = 500;
        });
        MercenaryCheckNotify roster;
        // The heroes differ just in id and growth. m04 has the highest growth but rank 3, so it
        // shows that rank is compared before growth.
        const auto hero = [&](const char* id, double growth) {
            auto info = std::make_shared<MercenaryInfo>();
            info->mercenaryId = id;
            info->level = 1;
            info->starNum = 1;
            info->growth = growth;
            info->equipRank = 2;
            info->hp = 300;
            roster.mercenaryList.push_back(info);
        };
        hero("m01", 1);
        hero("m02", 2);
        hero("m03", 5);
        hero("m04", 9);
        // The roster goes in before the list of fighting heroes, which refers to m01 by id alone.
        game::MercenaryManager::applyCheck(roster);
        FightMercenaryNotify fight;
        fight.fightMercenary = {"m01"};
        game::MercenaryManager::onFightMercenaryCheck(fight);
        // The screen is not passed this panel. Tests click an icon on m_screen and then read the
        // outcome from m_info, so both are registered under their names.
        m_info = ui::KvUIBase::create<EquipUpInfoUI>(m_screens);
        ui::KvUIManager::regUI(EquipUpInfoUI::REG_UI_NAME, m_info);
        m_screen = ui::KvUIBase::create<EquipUI>(m_model, m_screens, nullptr);
        ui::KvUIManager::regUI(EquipUI::REG_UI_NAME, m_screen);
    }
    void TearDown() override
    {
        // Releases the windows while the model and the fake surroundings they were built on still
        // exist.
        m_screen.reset();
        m_info.reset();
    }
    static std::shared_ptr<EquipmentItemInfo> entry(std::uint32_t kind, const std::string& code)
    {
        // An empty code leaves itemInfo null, meaning an empty slot. The kind is part of the item
        // id, so one code worn in two slots still gives two different ids.
        auto e = std::make_shared<EquipmentItemInfo>();
        e->equipKind = kind;
        if (!code.empty()) {
            e->itemInfo = std::make_shared<GameItemInfo>();
            e->itemInfo->itemId = "id-" + code + "-" + std::to_string(kind);
            e->itemInfo->itemCode = code;
            e->itemInfo->itemCount = 1;
        }
        return e;
    }
    void wear(std::vector<std::pair<std::uint32_t, std::string>> kinds)
    {
        // Updates the model and not the screen. A screen already on show has to be refreshed with
        // onEquipRefesh before it reflects the change.
        PlayerEquipCheckNotify n;
        for (const auto& [kind, code] : kinds)
            n.equips.push_back(entry(kind, code));
        m_model.onPlayerEquipCheck(n);
    }
    void fullSet(std::string cloth = "c1")
    {
        // Fills the six slot kinds 11 to 16 with items that may rank up; passing "c0" as the cloth
        // replaces one of them with an item that may not.
        wear({{11, "r1"}, {12, "e1"}, {13, "t1"}, {14, "h1"}, {15, "s1"}, {16, cloth}});
    }
    void show() { ui::KvUIManager::showUI(EquipUI::REG_UI_NAME, true); }
    void advance(double seconds) { engine::JugglerManager::uiJuggler()->advanceTime(seconds); }
    std::shared_ptr<ui::IconItem> slotIcon(std::int32_t kind)
    {
        // Null for an empty slot or for an icon of another type. The icon is fetched anew for each
        // click, since a refresh may have replaced it.
        return std::dynamic_pointer_cast<ui::IconItem>(m_screen->getEquipIconAnchor(kind)->uiIcon());
    }

    // The declaration order matters: m_model is built from m_modelEnv, and the windows come last
    // so that they are destroyed before what they use.
    FakeModelSurroundings m_modelEnv;
    PlayerEquipmentManager m_model{m_modelEnv};
    FakeScreens m_screens;
    std::shared_ptr<EquipUpInfoUI> m_info;
    std::shared_ptr<EquipUI> m_screen;
    // The icons read the item store.
    kv::test::TestIconTables iconTables;
    kv::test::TestIconPlayer iconPlayer;
};

TEST_F(EquipScreenTest, TheLayoutsCarryTheirParameters)
{
    // One text serves all slots, because the worn slots must be set up alike. The hero bar's icon
    // below differs from it in autoShowAnchorageBg alone.
    const std::string setA = "iconAnchorType=default;autoShowIconLabel=false;autoShowIconBg=false;"
                             "iconLabelPosition=请选择位置;lockDrag=true;autoShowAnchorageBg=false;hideRankBg=false;";
    auto equip = params("equipUIMC");
    EXPECT_EQ(equip.size(), 32u);
    for (const auto& [kind, slot] : EquipUI::SLOTS)
        EXPECT_EQ(equip[std::string(slot)], setA) << slot;
    EXPECT_EQ(params("merIconBarUIMC")["iconItem"],
              "iconAnchorType=default;autoShowIconLabel=false;autoShowIconBg=false;"
              "iconLabelPosition=请选择位置;lockDrag=true;autoShowAnchorageBg=true;hideRankBg=false;");
    EXPECT_EQ(equip["txt_appellationBG_"], "hAlign=right;vAlign=center;fontSize=28;fontColor=16777215;text=;");
    EXPECT_EQ(equip["buttonDeatil"], "buttonType=redButton;label=;");
    EXPECT_EQ(equip["buttongrowup"], "buttonType=redButton;label=;");
    auto info = params("equipUpInfoUIMC");
    EXPECT_EQ(info.size(), 16u);
    EXPECT_EQ(info["evolveButton"], "buttonType=greenButton;label=强化;");
    EXPECT_EQ(info["upgradeButton"], "buttonType=redButton;label=精炼;");
}

TEST_F(EquipScreenTest, OwnersPlayerFirstThenFightingRankGrowth)
{
    fullSet();
    show();
    // Read from the bars as they stand, so the test checks the visible order and not an internal
    // list.
    std::vector<std::string> order;
    for (const auto& bar : m_screen->mercenaryBars())
        order.push_back(bar->mercenaryId());
    // m01 fights (rank 1); m03 and m02 share rank 9, m03 grows more; m04 is rank 3.
    EXPECT_EQ(order, (std::vector<std::string>{"p1", "m01", "m03", "m02", "m04"}));
    EXPECT_EQ(m_screen->currentMerID(), "p1");
    EXPECT_EQ(m_screen->lastPlayerWeapon(), "wbdj00") << "no weapon in use";
    EXPECT_EQ(m_screen->text("txtNameBG_"), "Ann");
    EXPECT_EQ(m_screen->text("txtHp"), "500");
    // The configured title enters the rich text escaped: its tags show as written, not as markup.
    EXPECT_EQ(m_screen->text("txt_appellationBG_"), "<b>First</b>");
}

TEST_F(EquipScreenTest, AnEmptySlotShowsItsKindAndRefusesRankUpAll)
{
    wear({{11, "r1"}, {12, "e1"}});
    show();
    // Kinds 13 to 16 have no item, and rank-up-all needs the complete set.
    EXPECT_FALSE(m_screen->iscanup());
    EXPECT_EQ(m_screen->allUpSkin(), "equipAllnull");
    EXPECT_FALSE(m_screen->glowing());
    EXPECT_TRUE(m_screen->defaultEquipImg(16));
    EXPECT_FALSE(m_screen->defaultEquipImg(11));
    // The press is answered with a single message and no request.
    m_screen->onEquipAllUp();
    EXPECT_EQ(m_screens.toasts, std::vector<std::string>{ui::DiversityManager::getString("EquipBagUI", "equipupnot")});
    EXPECT_TRUE(m_screens.of<EquipmentUpRankRequest>().empty());
    // An item whose configuration forbids rank-up blocks it as well.
    fullSet("c0");
    // The set is complete this time, so c0 alone is what keeps rank-up-all closed.
    m_screen->onEquipRefesh("p1");
    EXPECT_FALSE(m_screen->iscanup());
}

TEST_F(EquipScreenTest, TheGlowStartsOnceAndThePanelSlides)
{
    fullSet();
    show();
    EXPECT_TRUE(m_screen->iscanup());
    EXPECT_EQ(m_screen->allUpSkin(), "equipAllUp");
    // Repeated refreshes must not stack glow animations; the counter stays at 1 while the glow
    // goes on.
    m_screen->onEquipRefesh("p1");
    m_screen->onEquipRefesh("p1");
    EXPECT_TRUE(m_screen->glowing());
    EXPECT_EQ(m_screen->glowStarts(), 1);

    // Offsets are taken from the panel's resting position. A click puts the panel at base - 123 at
    // once, and 0.7 seconds later it has travelled the remaining 351 to base - 474.
    const double base = m_screen->slideBase();
    m_screen->onClickIcon(slotIcon(11), 1);
    EXPECT_DOUBLE_EQ(m_screen->infoSprite()->x(), base - 123);
    advance(0.7);
    EXPECT_DOUBLE_EQ(m_screen->infoSprite()->x(), base - 474);
    // The same item again: no second slide.
    m_screen->onClickIcon(slotIcon(11), 1);
    // A restarted slide would have put the panel back at base - 123.
    EXPECT_DOUBLE_EQ(m_screen->infoSprite()->x(), base - 474);
    EXPECT_EQ(m_info->text("txtNameBG_"), game::GameItemManager::getItemName("r1"));
    // Just the first five characters are compared, because the line goes on after the value: 0.05
    // becomes "+5.0%".
    EXPECT_EQ(m_info->text("txtProInfoBG_").substr(0, 5), "+5.0%");
    // A different item does start the slide again from its first position.
    m_screen->onClickIcon(slotIcon(12), 1);
    EXPECT_DOUBLE_EQ(m_screen->infoSprite()->x(), base - 123);
}

TEST_F(EquipScreenTest, StarsAreCappedAtFive)
{
    // Eight stars are asked for with a limit of five, the same numbers that r1 has as starNum and
    // maxStarNum.
    auto bar = m_screen->setStar(8, 5);
    ASSERT_TRUE(bar);
    std::int32_t lit = 0;
    for (const auto& star : bar->starLightImgList())
        lit += star && star->visible() ? 1 : 0;
    EXPECT_EQ(lit, 5);
}

TEST_F(EquipScreenTest, PanelButtonsFollowLevelOwnerAndCap)
{
    fullSet();
    show();
    // Level 8 is past equipUpgradeLevel 6: level-up shown; the player's own evolve is shown.
    m_screen->onClickIcon(slotIcon(11), 1);
    EXPECT_TRUE(m_info->upgradeButton()->visible());
    EXPECT_TRUE(m_info->evolveButton()->visible());
    // Changes the live player record without any notification. The buttons are worked out again on
    // a click, even when the same item is clicked and the panel does not slide.
    game::LocalPlayerManager::localPlayerInfo()->level = 5;
    m_screen->onClickIcon(slotIcon(11), 1);
    EXPECT_FALSE(m_info->upgradeButton()->visible());
    // A truthy canUpRank: the evolve only says so.
    m_info->onClickEvolve();
    ASSERT_FALSE(m_screens.toasts.empty());
    EXPECT_EQ(m_screens.toasts.back(), ui::DiversityManager::getString("EquipBagUI", "maxRank"));
    // At the level cap the level-up says so.
    PlayerEquipCheckNotify capped;
    capped.equips.push_back(entry(11, "r1"));
    // Level 5 equals maxLevel in r1's configuration, so the cap is reached and not exceeded.
    capped.equips[0]->itemInfo->level = 5;
    m_model.onPlayerEquipCheck(capped);
    m_screen->onEquipRefesh("p1");
    m_screen->onClickIcon(slotIcon(11), 1);
    // The handler is called directly, which works although the button is hidden at player level 5.
    m_info->onClickUpgrade();
    ASSERT_FALSE(m_screens.toasts.empty());
    EXPECT_EQ(m_screens.toasts.back(), ui::DiversityManager::getString("AssembleUI", "txtClew"));
}

TEST_F(EquipScreenTest, MaterialPromptsCountTheListedCodesUpToFive)
{
    fullSet();
    show();
    struct Case {
        std::int32_t a, b;
        bool arrow;
    };
    // The sums are 4, 5, 5 and 4. The third case shows that one listed code may supply the full
    // five while the other is missing.
    for (const Case& c : {Case{4, 0, false}, Case{3, 2, true}, Case{0, 5, true}, Case{2, 2, false}}) {
        m_screens.bag = {{"stoneA", c.a}, {"stoneB", c.b}};
        // The arrow on the panel and the badge on the slot are worked out by separate calls, so
        // both are run after the bag changes and must agree.
        m_screen->onClickIcon(slotIcon(11), 1);
        EXPECT_EQ(m_info->upgradeArrow(), c.arrow) << c.a << "+" << c.b;
        m_screen->checkAndPromptEquipUpgrade(true);
        EXPECT_EQ(m_screen->promptedKinds().contains(11), c.arrow) << c.a << "+" << c.b;
        EXPECT_EQ(m_screen->isLevelup(), c.arrow);
    }
    // A player below equipUpgradeLevel sees no material prompt.
    game::LocalPlayerManager::localPlayerInfo()->level = 5;
    m_screen->checkAndPromptEquipUpgrade(true);
    EXPECT_FALSE(m_screen->promptedKinds().contains(11));
}

TEST_F(EquipScreenTest, RankUpAllWaitsASecondIgnoresASecondPressAndBackCancels)
{
    fullSet();
    show();
    m_screen->onEquipAllUp();
    // A press while another is pending starts neither a second effect nor a second request.
    m_screen->onEquipAllUp();
    EXPECT_EQ(m_screen->pressEffects(), 1);
    // The clock stands at 0.9 seconds and then at 1.1, on either side of the one-second delay.
    advance(0.9);
    EXPECT_TRUE(m_screens.of<EquipmentUpRankRequest>().empty());
    advance(0.2);
    auto sent = m_screens.of<EquipmentUpRankRequest>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->ownerId, "p1");
    EXPECT_EQ(sent[0]->ownerType, 1u);

    // The answer: after-snapshot from the record, the comparison 0.1 s later.
    game::LocalPlayerManager::localPlayerInfo()->equipRank = 2;
    // The answer carries no attributes, so the record must hold the new rank and hp before the
    // answer is handled.
    game::LocalPlayerManager::localPlayerInfo()->hp = 540;
    EquipmentUpRankAnswer answer;
    answer.ownerId = "p1";
    answer.ownerType = 1;
    answer.isSuccess = true;
    m_screen->onEquipAllUpRequset(answer);
    EXPECT_TRUE(m_screens.comparisons.empty());
    // The left side is the state from before the rank-up, rank 1, and the right side is read from
    // the updated record, rank 2 with 540 hp.
    advance(0.11);
    ASSERT_EQ(m_screens.comparisons.size(), 1u);
    EXPECT_EQ(m_screens.comparisons[0].first.rank, 1);
    EXPECT_EQ(m_screens.comparisons[0].second.rank, 2);
    EXPECT_EQ(m_screens.comparisons[0].second.hp, 540);
    EXPECT_EQ(m_screen->text("txt_appellationBG_"), "Second");

    // Back cancels a pending press.
    m_screen->onEquipAllUp();
    m_screen->closeUI();
    // Two seconds is well past the delay. The count stays at the one request sent earlier, so the
    // pending press did not survive the closing.
    advance(2);
    EXPECT_EQ(m_screens.of<EquipmentUpRankRequest>().size(), 1u);
}

TEST_F(EquipScreenTest, TheHighestRankRefusesEvenWhileGlowing)
{
    fullSet();
    // Set before the screen is shown. The glow depends on the six worn items and not on the
    // owner's rank, so the refusal has to come from the press itself.
    game::LocalPlayerManager::localPlayerInfo()->equipRank = 7;
    show();
    EXPECT_TRUE(m_screen->glowing());
    m_screen->onEquipAllUp();
    EXPECT_EQ(m_screens.toasts, std::vector<std::string>{ui::DiversityManager::getString("EquipBagUI", "maxAllRank")});
}

TEST_F(EquipScreenTest, AHeroPickedBeforeItsEquipmentKeepsTheShownOwnerUntilItArrives)
{
    fullSet();
    show();
    // m03 is the third bar; its equipment is not known yet.
    m_screen->merList()->setSelectBar(2, -1);
    const auto views = m_screens.of<MercenaryEquipmentViewRequest>();
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0]->mercenaryId, "m03");
    EXPECT_EQ(m_screen->currentMerID(), "p1") << "rank-up-all and the panel stay with the owner on show";
    m_screen->onEquipAllUp();
    // Lets the delay run out. An ownerType of 1 shows that the rank-up went to the player and not
    // to the hero just picked.
    advance(1.1);
    ASSERT_EQ(m_screens.of<EquipmentUpRankRequest>().size(), 1u);
    EXPECT_EQ(m_screens.of<EquipmentUpRankRequest>()[0]->ownerType, 1u);

    MercenaryEquipmentCheckNotify arrived;
    auto hero = std::make_shared<MercEquipmentInfo>();
    hero->mercenaryId = "m03";
    // Just kind 11 gets an item; the other five entries describe empty slots.
    for (std::uint32_t kind = 11; kind <= 16; ++kind)
        hero->equipments.push_back(entry(kind, kind == 11 ? "r1" : ""));
    arrived.mercEquipments.push_back(hero);
    // The hero manager takes in the equipment before the screen handles the same message, so the
    // data is in place when the screen switches owner.
    game::MercenaryManager::onEquipmentCheck(arrived);
    m_screen->onMercenaryEquipCheck(arrived);
    EXPECT_EQ(m_screen->currentMerID(), "m03");
    EXPECT_EQ(m_screen->text("txtNameBG_"), "Archer");
    // The values now follow the hero: with five empty slots rank-up-all is closed, although the
    // player's own set was complete.
    EXPECT_FALSE(m_screen->iscanup());
    EXPECT_TRUE(m_screen->defaultEquipImg(12));
}

} // namespace
} // namespace kv::items
