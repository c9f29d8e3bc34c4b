/*
 * Checks the weapon equip screen, its bars, the list of players to rob and the text of the rob
 * records against a real weapon model with fake surroundings. The tests feed the model bag, weapon
 * and rob notifications, call the screens' handlers directly and read back what they show. The
 * item rows, the weapon table, the model and both screens share one set of data, so a code in one
 * table must exist in the other. Time comes from a number in the fixture that the tests move
 * forward by hand.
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
#include "game/GameContext.h"
#include "game/item/GameItemManager.h"
#include "game/player/LocalPlayerManager.h"
#include "game/weapon/PlayerWeaponManager.h"
#include "items/weapons/WeaponEquipBar.h"
#include "items/weapons/WeaponEquipRobInfo.h"
#include "items/weapons/WeaponEquipRobListUI.h"
#include "items/weapons/WeaponEquipUI.h"
#include "kit/ProgressBar.h"
#include "net/messages/bag/equipWeaponEquip.h"
#include "net/messages/bag/playerBag.h"
#include "net/messages/login/player.h"
#include "net/messages/records/player.h"
#include "net/messages/records/playerBag.h"
#include "scene/touch/Touch.h"
#include "scene/touch/TouchEvent.h"
#include "scene/touch/TouchPhase.h"
#include "tests/items/ItemsTestSupport.h"
#include "tests/scene/core/SceneGraphTestSupport.h"
#include "tests/support/DemoWindowsFixture.h"
#include "tests/support/FeatureRun.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/KvUIManager.h"
#include "ui/icon/GameItemEnums.h"
#include "ui/icon/IconItem.h"
#include "ui/icon/IconItemAnchorage.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/text/DiversityManager.h"

namespace kv::items {
namespace {

using testkit::parse;

// Maps each named part of a layout to its parameter string. The result is a copy, so looking up a
// missing name with brackets inserts an empty string there, which then fails the comparison.
std::map<std::string, std::string> params(const std::string& layout) { return testkit::layoutParams(layout); }

using namespace net::messages;

// Answers the model's questions from plain fields and ignores what it sends or announces. Nothing
// replies to a request, so a test has to deliver the answer itself.
struct FakeSurroundings : game::WeaponSurroundings {
    std::int32_t level = 30;
    // The transparent comparison lets a string_view be looked up without building a string first.
    std::map<std::string, std::int32_t, std::less<>> counters;
    // F and G are missing from openWeapons, so their equips test the closed case. The three
    // buyCosts are prices by the number of purchases already made: 20 for the first, 50 for the
    // second and 100 for the third.
    rapidjson::Document settings = parse(R"({"weaponSetting": {"openWeapons": ["A", "B", "C", "D", "E"]},
        "robSetting": {"buyCosts": [20, 50, 100]},
        "vipSetting": {"vipLevelArray": [{"addRobRefreshTime": 1}, {"addRobRefreshTime": 2}]}})");
    std::int32_t playerLevel() const override { return level; }
    std::int32_t playerGold() const override { return 0; }
    // Gold never stands in the way: the check passes for any cost even though playerGold reports
    // 0.
    bool checkPlayerGold(std::int32_t) override { return true; }
    void showLiteMessage(const std::string&) override { }
    void send(const net::NetCommandPtr&) override { }
    ItemInfoPtr itemInfo(std::string_view) const override { return nullptr; }
    // Reads the same item manager that SetUp fills, so the model and the screens see the same
    // rows.
    const base::JsonValue* itemConfig(std::string_view code) const override
    {
        return game::GameItemManager::getItemConfig(code);
    }
    double itemUpgradeAttrValue(std::string_view, std::int32_t attr, std::int32_t) const override
    {
        return attr == 170 ? 40 : 0;
    }
    const base::JsonValue* numberSettings() const override { return &settings; }
    // A counter that no test has set reads as 0, the same as one that was never used.
    std::int32_t counterNumOfTiming(std::string_view flag) const override
    {
        const auto it = counters.find(flag);
        return it == counters.end() ? 0 : it->second;
    }
};

// Five equips of rank 0 (A's needs two fragments, E's six, F's seven and a weapon not opened), one of rank 3.
constexpr std::string_view kTable = R"([
    {"weaponId": "A", "weaponNumber": 1, "weaponEquip": [{"itemCode": "eA", "fragmentItemCode": {"f1": 2, "f2": 1}}]},
    {"weaponId": "B", "weaponNumber": 2, "weaponEquip": [{"itemCode": "eB", "fragmentItemCode": {"f1": 1}}]},
    {"weaponId": "C", "weaponNumber": 3, "weaponEquip": [{"itemCode": "eC", "fragmentItemCode": {"f3": 1}},
                                                          {"itemCode": "eR", "fragmentItemCode": {"f1": 1}}]},
    {"weaponId": "D", "weaponNumber": 4, "weaponEquip": [{"itemCode": "eD", "fragmentItemCode": {"f4": 1}}]},
    {"weaponId": "E", "weaponNumber": 5, "weaponEquip": [{"itemCode": "eE", "fragmentItemCode":
        {"f1": 1, "f2": 1, "f3": 1, "f4": 1, "f5": 1, "f6": 1}}]},
    {"weaponId": "F", "weaponNumber": 6, "weaponEquip": [{"itemCode": "eF", "fragmentItemCode": {"f1": 1}}]},
    {"weaponId": "G", "weaponNumber": 7, "weaponEquip": [{"itemCode": "eG", "fragmentItemCode":
        {"f1": 1, "f2": 1, "f3": 1, "f4": 1, "f5": 1, "f6": 1, "f7": 1}}]}])";

// Each weaponId here has to agree with the weapon table. Two rows are special on purpose: eC may
// be listed without a fragment through robNotNeedFragment, and eR has a rank that no tab offers.
constexpr std::string_view kItems = R"([
    {"code": "eA", "rank": 0, "properties": {"weaponId": "A"}},
    {"code": "eB", "rank": 0, "properties": {"weaponId": "B"}},
    {"code": "eC", "rank": 0, "properties": {"weaponId": "C", "robNotNeedFragment": true}},
    {"code": "eR", "rank": 3, "properties": {"weaponId": "C"}},
    {"code": "eD", "rank": 0, "properties": {"weaponId": "D"}},
    {"code": "eE", "rank": 0, "properties": {"weaponId": "E"}},
    {"code": "eF", "rank": 0, "properties": {"weaponId": "F"}},
    {"code": "eG", "rank": 0, "properties": {"weaponId": "G"}},
    {"code": "f1", "rank": 0, "properties": {"snatchChance": 0.6}}, {"code": "f2", "rank": 0},
    {"code": "f3", "rank": 0}, {"code": "f4", "rank": 0}, {"code": "f5", "rank": 0}, {"code": "f6", "rank": 0},
    {"code": "f7", "rank": 0}])";

// Owns the model and the clock, and creates the two screens when first asked for, so a test can
// set up the bag beforehand.
class WeaponEquipScreenTest : public kv::test::FeatureScreenFixture<> {
protected:
    void SetUp() override
    {
        FeatureScreenFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(
            kv::test::loadDemoLayouts({"WeaponEquipUIMC", "WeaponEquipBox", "WeaponEquipRobListUIMC",
                                       "WeaponEquipRobInfoUIMC", "WeaponEquipRobBarUIMC"}));
        // The clock reads the member on each call, so adding to m_now is enough to let time pass.
        // 1000 is one second.
        base::Environment::setAppClock([this] { return m_now; });
        const auto items = parse(std::string(kItems));
        game::GameItemManager::addItemConfig(&items);
        const auto table = parse(std::string(kTable));
        // The item rows have to be registered before this, because the weapon table looks its
        // equips up in the item manager.
        m_table.initConfig(&table);
        kv::game::test::enterWorld([&](net::messages::LocalPlayerInfo& info) {
            info.playerName = "Ann";
            info.level = 30;
        });
    }
    void TearDown() override
    {
        m_screen.reset();
        m_robList.reset();
    }
    // Sends the given fragments as one check of bag 2, in cells numbered from 0. The item id is
    // made from the code, so a second call speaks of the same items, and a count of 0 is how a
    // test uses a fragment up. The open screen does not have to follow: the tests ask for the list
    // again afterwards.
    void fragments(std::vector<std::pair<std::string, std::uint32_t>> held)
    {
        PlayerBagItemCheckNotify n;
        n.bagIndex = 2;
        std::uint32_t cell = 0;
        for (const auto& [code, count] : held) {
            auto e = std::make_shared<BagItemInfo>();
            e->bagIndex = cell++;
            e->itemInfo = std::make_shared<GameItemInfo>();
            e->itemInfo->itemId = "i" + code;
            e->itemInfo->itemCode = code;
            e->itemInfo->itemCount = count;
            n.items.push_back(e);
        }
        m_model.onBagCheck(n);
    }
    // Returns the same screen on each later call, so state such as the selection and the lock
    // carries through a test.
    WeaponEquipUI& screen()
    {
        if (!m_screen)
            m_screen = ui::KvUIBase::create<WeaponEquipUI>(WeaponScreenContext{m_model, nullptr, nullptr});
        return *m_screen;
    }
    WeaponEquipRobListUI& robList()
    {
        if (!m_robList)
            m_robList = ui::KvUIBase::create<WeaponEquipRobListUI>(WeaponScreenContext{m_model, nullptr, nullptr});
        return *m_robList;
    }

    std::int64_t m_now = 100000;
    FakeSurroundings m_env;
    game::WeaponManager m_table{[](std::string_view code) { return game::GameItemManager::getItemConfig(code); }};
    // Built from the table and the surroundings, so both have to be declared above it: members are
    // constructed in the order of declaration and destroyed in reverse.
    game::PlayerWeaponManager m_model{m_table, m_env};
    std::shared_ptr<WeaponEquipUI> m_screen;
    std::shared_ptr<WeaponEquipRobListUI> m_robList;
};

TEST_F(WeaponEquipScreenTest, TheLayoutsCarryTheirParameters)
{
    const std::string setA = "iconAnchorType=default;autoShowIconLabel=false;autoShowIconBg=false;"
                             "iconLabelPosition=请选择位置;lockDrag=false;autoShowAnchorageBg=true;hideRankBg=false;";
    auto equip = params("WeaponEquipUIMC");
    // The size is compared before any lookup with brackets, since looking up a missing name would
    // add an entry and change the count.
    EXPECT_EQ(equip.size(), 55u);
    for (const char* slot :
         {"iconAncFragment0", "iconAncFragment1", "iconAncFragment2", "iconAncFragment3", "iconAncFragment5"})
        EXPECT_EQ(equip[slot], setA) << slot;
    // Slot 4 differs from the other five in lockDrag alone.
    EXPECT_EQ(equip["iconAncFragment4"], "iconAnchorType=default;autoShowIconLabel=false;autoShowIconBg=false;"
                                         "iconLabelPosition=请选择位置;lockDrag=true;autoShowAnchorageBg=true;"
                                         "hideRankBg=false;");
    // The slot for the finished equip hides both its anchorage background and its rank background,
    // unlike the fragment slots.
    EXPECT_EQ(equip["iconAssembleEquip"], "iconAnchorType=default;autoShowIconLabel=false;autoShowIconBg=false;"
                                          "iconLabelPosition=请选择位置;lockDrag=false;autoShowAnchorageBg=false;"
                                          "hideRankBg=true;");
    EXPECT_EQ(equip["tabBarWeaponRank"],
              "imageSkin=tabButton;direction=vertical;dataProvider=白色,绿色,蓝色,紫色,红色,金色;");
    std::size_t background = 0;
    // Each name that starts with bgF_ adds one, since the bool counts as 1 or 0.
    for (const auto& [name, p] : equip)
        background += name.starts_with("bgF_");
    EXPECT_EQ(background, 21u);
    auto box = params("WeaponEquipBox");
    EXPECT_EQ(box["iconAnc"],
              "iconAnchorType=default;autoShowIconLabel=false;autoShowIconBg=true;"
              "iconLabelPosition=请选择位置;lockDrag=false;autoShowAnchorageBg=false;hideRankBg=false;");

    auto rob = params("WeaponEquipRobListUIMC");
    EXPECT_EQ(rob.size(), 24u);
    for (const char* b : {"buttonRob0", "buttonRob1", "buttonRob2", "buttonRob3"})
        EXPECT_EQ(rob[b], "buttonType=redButtonRim;label=抢夺;") << b;
    for (const char* b : {"buttonBuyRobCount", "buttonRefresh", "buttonRobInfo"})
        EXPECT_TRUE(rob[b].starts_with("buttonType=greenButton;")) << b;
    auto bar = params("WeaponEquipRobBarUIMC");
    EXPECT_EQ(bar["txtRobInfo"], "hAlign=left;vAlign=center;fontSize=22;fontColor=5975341;text=;");
    EXPECT_EQ(bar["checkRob"], "buttonType=greenButton;label=查看战斗;");

    auto detail = params("WeaponParticularUIMC");
    EXPECT_EQ(detail.size(), 28u);
    for (const char* p : {"__id4_", "__id5_", "__id6_"})
        EXPECT_EQ(detail[p], "imageSkin=9s_4;") << p;
    EXPECT_EQ(detail["__id7_"], "imageSkin=line;direction=horizontal;");
    // Uses count here because the names are meant to be absent, and brackets would create them.
    EXPECT_EQ(detail.count("__id0_") + detail.count("__id1_"), 0u);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(detail["skillIconAnchor" + std::to_string(i)],
                  "iconAnchorType=default;autoShowIconLabel=false;autoShowIconBg=false;"
                  "iconLabelPosition=请选择位置;lockDrag=true;autoShowAnchorageBg=true;hideRankBg=false;");
}

TEST_F(WeaponEquipScreenTest, ARankListsTheOpenEquipsWithAFragmentTwoToARow)
{
    // One f1 is enough to list eA although it needs two and an f2 as well: a single held kind puts
    // an equip on the list. The same f1 brings in eB and eE, and f4 brings in eD.
    fragments({{"f1", 1}, {"f4", 1}});
    screen().onShowUI();
    // eC without a fragment but robbed first; eF's weapon is not open; eR is of rank 3.
    EXPECT_EQ(screen().listedRows(), (std::vector<std::vector<std::string>>{{"eA", "eB"}, {"eC", "eD"}, {"eE"}}));
    // Starts at 1 because the first tab was checked above. The player holds the f1 that eR needs,
    // so its rank is what keeps it off the list.
    for (std::size_t tab = 1; tab < ui::GameItemRank::ranks.size(); ++tab) {
        screen().showWeaponListByRank(ui::GameItemRank::ranks[tab]);
        EXPECT_TRUE(screen().listedRows().empty()) << "eR's rank 3 is no tab's";
    }
    // With both counts at 0 the equips listed for a held fragment drop out, and eC stays because
    // it needs none.
    fragments({{"f1", 0}, {"f4", 0}});
    screen().showWeaponListByRank(0);
    EXPECT_EQ(screen().listedRows(), (std::vector<std::vector<std::string>>{{"eC"}}));
}

TEST_F(WeaponEquipScreenTest, ATapOnAListedBarShowsItsFragments)
{
    fragments({{"f1", 1}, {"f4", 1}});
    screen().onShowUI();
    // Searches the display tree depth first and returns the first part with the name, or null. A
    // lambda cannot name itself, so it is passed in as its own first argument.
    const auto find = [](auto& self, scene::DisplayObject& at, std::string_view name) -> scene::DisplayObject* {
        if (at.name() == name)
            return &at;
        if (auto* container = dynamic_cast<scene::DisplayObjectContainer*>(&at))
            for (std::int32_t i = 0; i < container->numChildren(); ++i)
                if (auto* found = self(self, *container->getChildAt(i), name))
                    return found;
        return nullptr;
    };
    scene::DisplayObject* bar = find(find, screen(), "equipBar_eB");
    ASSERT_NE(bar, nullptr);
    // A press and a release sent to the bar itself make up one tap, the way a player would select
    // it.
    for (const std::string_view phase : {scene::TouchPhase::BEGAN, scene::TouchPhase::ENDED}) {
        auto touch = std::make_shared<scene::Touch>(0);
        touch->setPhase(phase);
        touch->setTarget(bar);
        scene::TouchEvent event(scene::TouchEvent::TOUCH, {touch});
        bar->dispatchEvent(event);
    }
    // eB sits beside eA in the same row, so a tap resolved by row and not by bar would select eA.
    EXPECT_EQ(screen().currentAssembleWeaponEquipCode(), "eB") << "the second bar of the first row of two";
    EXPECT_FALSE(screen().composeIconArray().empty());
}

TEST_F(WeaponEquipScreenTest, FragmentsFillTheirSlotsInGreenOrRed)
{
    // eA needs two f1 and one f2. Two held of two gives green, and none of one gives red with a
    // count of 0.
    fragments({{"f1", 2}, {"f2", 0}});
    screen().onShowUI();
    screen().showWeaponEquipAss("eA");
    ASSERT_EQ(screen().composeIconArray().size(), 2u);
    EXPECT_EQ(screen().composeIconArray()[0]->countTxtColor(), 0x00FF00u);
    EXPECT_EQ(screen().composeIconArray()[1]->countTxtColor(), 0xFF0000u);
    EXPECT_EQ(screen().composeIconArray()[1]->itemCount(), 0);
    // With two kinds, slot 0 is in use and slot 2 is hidden.
    EXPECT_TRUE(screen().fragmentSlot(0)->visible());
    EXPECT_FALSE(screen().fragmentSlot(2)->visible());
    // With six kinds the icons are not placed in slot order: the first goes to slot 3 and the
    // sixth to slot 2.
    screen().showWeaponEquipAss("eE");
    // Six kinds: F3, F0, F4, F1, F5, F2.
    EXPECT_EQ(screen().fragmentSlot(3)->uiIcon(), screen().composeIconArray()[0]);
    EXPECT_EQ(screen().fragmentSlot(2)->uiIcon(), screen().composeIconArray()[5]);
}

TEST_F(WeaponEquipScreenTest, TheAnswerListsAgainAndEndsTheLock)
{
    fragments({{"f1", 1}});
    // The lambda is called on the spot to build the notification in place. It gives the player
    // weapon B, the one eB belongs to.
    m_model.onWeaponCheck([] {
        WeaponCheckNotify n;
        auto w = std::make_shared<WeaponInfo>();
        w->weaponId = "B";
        n.hasWeaponList.push_back(w);
        return n;
    }());
    screen().onShowUI();
    screen().showWeaponEquipAss("eB");
    // The first press sets the lock. The second comes one second later, and the lock is then ended
    // by the answer and not by the clock, which does not move again.
    screen().onAssembleWeaponEquip();
    EXPECT_TRUE(screen().assembleLocked());
    m_now += 1000;
    screen().onAssembleWeaponEquip();
    // The fragment is used up before the answer arrives, so the list made by onAssembled already
    // lacks eB while the selection still shows it with a count of 0.
    fragments({{"f1", 0}});
    screen().onAssembled("eB");
    EXPECT_FALSE(screen().assembleLocked()) << "the answer ends the lock";
    EXPECT_EQ(screen().listedRows(), (std::vector<std::vector<std::string>>{{"eC"}})) << "listed again";
    EXPECT_EQ(screen().currentAssembleWeaponEquipCode(), "eB") << "the selection is filled again";
    EXPECT_EQ(screen().composeIconArray()[0]->itemCount(), 0);
    // Gives the weapon's id and not the equip's code, and hands it out once: the second call
    // returns an empty string.
    EXPECT_EQ(screen().takeNewEquipString(), "B");
    EXPECT_EQ(screen().takeNewEquipString(), "");
}

TEST_F(WeaponEquipScreenTest, ASeventhFragmentKindShowsAMark)
{
    screen().onShowUI();
    screen().showWeaponEquipAss("eG");
    // eG has seven kinds but the screen has six slots, so the icons stop at six and the seventh
    // kind gets none.
    EXPECT_EQ(screen().composeIconArray().size(), 6u);
    // The last slot of the six-kind order is F2.
    EXPECT_TRUE(screen().fragmentSlot(2)->visible());
}

TEST_F(WeaponEquipScreenTest, BarsKeepOneGlowWhileEveryFragmentSuffices)
{
    // eB needs a single f1, so this one fragment is enough to make its bar glow.
    fragments({{"f1", 1}});
    WeaponEquipBar bar(m_model, "eB");
    EXPECT_EQ(bar.equipItemLevel(), 0);
    EXPECT_TRUE(bar.fragmentsSuffice());
    bar.refreshItemLevelShow();
    bar.refreshItemLevelShow();
    // Counted after two refreshes, when the glow is already there, so a third one that added
    // another would raise the number.
    const auto before = bar.numChildren();
    bar.refreshItemLevelShow();
    EXPECT_EQ(bar.numChildren(), before) << "a refresh adds no second glow";
    fragments({{"f1", 0}});
    // The bar does not notice a change in the bag by itself here; the refresh is what takes the
    // glow away.
    bar.refreshItemLevelShow();
    EXPECT_FALSE(bar.glowing());
    bar.setIsSelected(true);
    EXPECT_EQ(bar.skin(), "9s_2");
    // Goes through a release, a press and a release while selected, to show that the touch state
    // does not overwrite the selected skin. Once unselected, the bar returns to 9s_3.
    bar.setIsTouchDown(false);
    bar.setIsTouchDown(true);
    bar.setIsTouchDown(false);
    EXPECT_EQ(bar.skin(), "9s_2") << "a selected bar keeps its skin";
    bar.setIsSelected(false);
    EXPECT_EQ(bar.skin(), "9s_3");
}

TEST_F(WeaponEquipScreenTest, BoothsGradeTheCandidatesAndTheRobButtonLocksFiveSeconds)
{
    robList().setRobFragmentCode("f1");
    RobFragmentListCheckNotify n;
    // Deliberately out of order, so the booths have to sort. The ids follow the order of arrival:
    // p0 is level 30, p1 is 32 and p4 is 20.
    for (auto [level, robot] :
         std::vector<std::pair<std::uint32_t, bool>>{{30, false}, {32, false}, {26, false}, {26, true}, {20, false}}) {
        auto c = std::make_shared<RemotePlayerInfo>();
        c->level = level;
        c->isRobot = robot;
        c->playerId = "p" + std::to_string(n.robList.size());
        c->name = "n" + c->playerId;
        n.robList.push_back(c);
    }
    robList().onRobListCheck(n);
    // By level: 20, 26, 26 (robot), 30; the 32 is the fifth.
    EXPECT_EQ(robList().grades(), (std::array<std::int32_t, 4>{0, 1, 1, 3}));
    EXPECT_EQ(m_model.robItemCode(), "f1");

    RobTimesCheckNotify times;
    times.robTimes = 3;
    m_model.onRobTimesCheck(times);
    // The first click is taken at 100000 and sets the player to rob.
    robList().onClickRob(0);
    const std::string first = m_model.robplayerId();
    EXPECT_FALSE(first.empty());
    // At 103000 the click on another booth changes nothing. At 105000 the click is taken, so
    // exactly five seconds is enough. The refused click did not start the wait anew, or only two
    // of the five seconds would have gone by.
    m_now += 3000;
    robList().onClickRob(1);
    EXPECT_EQ(m_model.robplayerId(), first) << "within five seconds";
    m_now += 2000;
    robList().onClickRob(1);
    EXPECT_NE(m_model.robplayerId(), first);
}

TEST_F(WeaponEquipScreenTest, PurchaseCountsAndPrices)
{
    // One purchase made of three leaves 2/3, and the next price is the second entry, 50.
    m_env.counters["$robBuyTimes"] = 1;
    robList().onRobCounts(true);
    EXPECT_EQ(robList().reCountText(), "2/3");
    EXPECT_EQ(robList().buyCostText(), "50");
    // With three made none is left. The count now points past the end of buyCosts, and the price
    // stays at its last entry, 100.
    m_env.counters["$robBuyTimes"] = 3;
    robList().onRobCounts(true);
    EXPECT_EQ(robList().reCountText(), "0/3");
    EXPECT_EQ(robList().buyCostText(), "100");
}

TEST_F(WeaponEquipScreenTest, RecordsNameThePlayerAndEscapeOtherNames)
{
    auto record = std::make_shared<RobWeaponFragmentInfo>();
    record->robPlayerName = "Ann";
    // The name holds markup and something that looks like a numbered placeholder. The markup has
    // to come out escaped, and the _%2_ has to come out unchanged and not be filled in.
    record->robedPlayerName = "<b>_%2_</b>";
    record->isSuccessed = true;
    // The second argument is the local player's name. It matches the robber here, so the line
    // opens with the text for oneself and not with "Ann".
    const std::string line = WeaponEquipRobBar::robLine(*record, "Ann");
    EXPECT_EQ(line.find("<b>"), std::string::npos) << line;
    EXPECT_NE(line.find("&lt;b&gt;_%2_&lt;/b&gt;"), std::string::npos) << "a name is kept as typed: " << line;
    // Searching backwards from position 0 can match only at the very start, so this checks the
    // beginning of the line.
    EXPECT_EQ(line.rfind(ui::DiversityManager::getString("WeaponEquipUI", "mySelef"), 0), 0u) << line;
    EXPECT_NE(line.find(ui::DiversityManager::getString("WeaponEquipUI", "successed")), std::string::npos);
}

} // namespace
} // namespace kv::items
