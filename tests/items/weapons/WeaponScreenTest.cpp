/*
 * Drives the weapon screen, its slots and rows and the detail pop-up over a real
 * PlayerWeaponManager, with fakes at its edges, and reads back what is shown, sent and toasted. A
 * test first feeds the model a notify through check() or hold(), then draws with onShowUI() or
 * showData(), then calls the click handlers directly. Requests end in a list inside
 * FakeSurroundings and nothing answers them, so a test that needs the reply builds the message and
 * hands it to the model or the control itself. Level, gold and settings are plain fields with no
 * change event, so a test that alters one midway must refresh or click again before it looks.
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
#include "engine/skill/SkillConfig.h"
#include "game/GameContext.h"
#include "game/item/GameItemManager.h"
#include "game/player/LocalPlayerManager.h"
#include "game/weapon/PlayerWeaponManager.h"
#include "items/weapons/WeaponBoxUI.h"
#include "items/weapons/WeaponCateUI.h"
#include "items/weapons/WeaponEquipRobInfo.h"
#include "items/weapons/WeaponEquipRobListUI.h"
#include "items/weapons/WeaponEquipUI.h"
#include "items/weapons/WeaponFashionUI.h"
#include "items/weapons/WeaponParticularUI.h"
#include "items/weapons/WeaponSlotUI.h"
#include "net/messages/bag/equip.h"
#include "net/messages/bag/playerBag.h"
#include "net/messages/login/player.h"
#include "net/messages/records/player.h"
#include "net/messages/records/playerBag.h"
#include "scene/display/Image.h"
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
#include "ui/WindowName.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvTextField.h"
#include "ui/icon/IconItemAnchorage.h"
#include "ui/icon/UIIconItemBase.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/text/DiversityManager.h"

namespace kv::items {
namespace {

using testkit::parse;
using testkit::readContent;

using namespace net::messages;

// The player and server side of the model. Level, gold and settings are open fields for a test to
// change, while toasts and sent commands pile up in call order, so a test can check both what went
// out and that nothing did.
struct FakeSurroundings : game::WeaponSurroundings {
    std::int32_t level = 30;
    std::int32_t gold = 1000;
    std::vector<std::string> toasts;
    std::vector<net::NetCommandPtr> sent;
    // With these numbers the second slot opens at 3 weapons owned and the third at 6. The gold
    // list is read from slot level 1, so level 3 costs 300. Weapon E is left out of openWeapons on
    // purpose: it can be owned and still not be listed.
    rapidjson::Document settings = parse(R"({"weaponUpgradeLevel": 5,
        "weaponSetting": {"slotUpGolds": [100, 200, 300], "open2thWeapon": 3, "open3thWeapon": 6,
                          "openWeapons": ["A", "B", "C", "D"]}})");
    std::int32_t playerLevel() const override { return level; }
    std::int32_t playerGold() const override { return gold; }
    // Having exactly the price is enough, which the 299 and 300 gold steps of the slot test rely
    // on.
    bool checkPlayerGold(std::int32_t g) override { return gold >= g; }
    void showLiteMessage(const std::string& text) override { toasts.push_back(text); }
    void send(const net::NetCommandPtr& command) override { sent.push_back(command); }
    ItemInfoPtr itemInfo(std::string_view) const override { return nullptr; }
    // Goes to the static item manager, so items a fixture adds with addItemConfig are found here
    // without being passed to this fake.
    const base::JsonValue* itemConfig(std::string_view code) const override
    {
        return game::GameItemManager::getItemConfig(code);
    }
    double itemUpgradeAttrValue(std::string_view, std::int32_t, std::int32_t) const override { return 0; }
    // Hands out the address of the live document, so a test that edits settings changes what the
    // next read returns.
    const base::JsonValue* numberSettings() const override { return &settings; }
    std::int32_t counterNumOfTiming(std::string_view) const override { return 0; }
};

// Stands in for the other windows the weapon screen talks to: one gives the newly gained equip,
// the other would open the detail, and here just notes the weapon id.
struct FakeLinks : WeaponScreenLinks {
    std::string newEquip;
    std::vector<std::string> details;
    // Taking also empties the field, so a second take gives an empty string and the new mark
    // cannot be handed out twice.
    std::string takeNewEquipString() override { return std::exchange(newEquip, ""); }
    bool showWeaponDetail(const std::string& weaponId, const std::string&) override
    {
        details.push_back(weaponId);
        return true;
    }
};

// Five weapons, E outside the listed ones; A's attributes rise with the slot level (health by 1000, the
// maximum attack by 1000, defence by 100, the minimum attack not at all).
constexpr std::string_view kTable = R"([
    {"weaponId": "D", "weaponNumber": 4, "laterality": 2, "openNeedEquipRank": 2, "weaponEquip": [{"itemCode": "wpD"}]},
    {"weaponId": "A", "weaponNumber": 1, "laterality": 0, "weaponEquip": [{"itemCode": "wpA"}],
     "healthInitValue": "100", "healthUpRate": 1000, "attackMinInitValue": "50", "attackMinUpRate": 0,
     "attackMaxInitValue": "60", "attackMaxUpRate": 1000, "defInitValue": "30", "defUpRate": 100},
    {"weaponId": "B", "weaponNumber": 2, "weaponEquip": [{"itemCode": "wpB"}]},
    {"weaponId": "C", "weaponNumber": 3, "weaponEquip": [{"itemCode": "wpC"}]},
    {"weaponId": "E", "weaponNumber": 5, "weaponEquip": [{"itemCode": "wpE"}]}])";

// Shared ground for the screen tests. The order of use is check() first and screen() after it,
// because the first screen() call builds the window over the model as it then stands.
class WeaponScreenTest : public kv::test::FeatureScreenFixture<> {
protected:
    void SetUp() override
    {
        FeatureScreenFixture::SetUp();
        // A fatal failure inside a helper leaves only the helper. The wrapper makes SetUp stop
        // too, so no window is built on layouts that did not load.
        ASSERT_NO_FATAL_FAILURE(kv::test::loadDemoLayouts(
            {"WeaponBoxUIMC", "WeaponSlotMC", "WeaponCateMC", "WeaponParticularUIMC", "WeaponFashionUIMC"}));
        const auto table = parse(std::string(kTable));
        m_table.initConfig(&table);
    }
    // The screen was given the address of m_links, so it is let go here, while the members it
    // works with are still alive.
    void TearDown() override { m_screen.reset(); }
    // Built on first use and then kept, so repeated calls within a test reach the same window and
    // its rows and slots keep their state.
    WeaponBoxUI& screen()
    {
        if (!m_screen)
            m_screen = ui::KvUIBase::create<WeaponBoxUI>(WeaponScreenContext{m_model, nullptr, &m_links});
        return *m_screen;
    }
    // Plays the server's full weapon list. The pairs are the weapons owned with their levels; the
    // strings are the slots by index, where an empty string is a slot with nothing in it.
    void check(std::vector<std::pair<const char*, std::int32_t>> weapons, std::vector<std::string> slots)
    {
        WeaponCheckNotify n;
        for (const auto& [id, level] : weapons) {
            auto w = std::make_shared<WeaponInfo>();
            w->weaponId = id;
            w->weaponLevel = level;
            n.hasWeaponList.push_back(w);
        }
        n.useWeapon = std::move(slots);
        m_model.onWeaponCheck(n);
    }
    // Gives null both when fewer commands were sent and when the one at i has another type, so one
    // ASSERT_TRUE covers count and kind. The pointer belongs to m_env.sent and must not be kept
    // beyond it.
    template <class T>
    T* sent(std::size_t i) const
    {
        return i < m_env.sent.size() ? dynamic_cast<T*>(m_env.sent[i].get()) : nullptr;
    }

    // The order of these members matters: m_model is built from m_table and m_env and so comes
    // after them, and m_screen comes last so that it is destroyed first.
    FakeSurroundings m_env;
    FakeLinks m_links;
    game::WeaponManager m_table;
    game::PlayerWeaponManager m_model{m_table, m_env};
    std::shared_ptr<WeaponBoxUI> m_screen;
};

TEST_F(WeaponScreenTest, TheLayoutsCarryTheirChildrenAndParameters)
{
    const auto box = parse(readContent("ui/layout/WeaponBoxUIMC.json"));
    // Looking up a name that the layout lacks yields an empty kind, so a missing slot fails the
    // comparison below instead of throwing.
    std::map<std::string, std::string> kinds;
    for (const auto& c : box["children"].GetArray())
        kinds[c["name"].GetString()] = c["kind"].GetString();
    for (const char* slot : {"weapon0", "weapon1", "weapon2"})
        EXPECT_EQ(kinds[slot], "WeaponSlotMC") << slot;
    const auto params = [](const char* layout) { return testkit::layoutParams(layout); };
    const std::string setA = "iconAnchorType=default;autoShowIconLabel=false;autoShowIconBg=false;"
                             "iconLabelPosition=请选择位置;lockDrag=true;autoShowAnchorageBg=true;hideRankBg=false;";
    auto slot = params("WeaponSlotMC");
    // Pins the whole set: a child added to or dropped from the slot layout fails here even when
    // the entries compared below still match.
    EXPECT_EQ(slot.size(), 16u);
    EXPECT_EQ(slot["cmdUp"], "buttonType=redButton;label=升级;");
    EXPECT_EQ(slot["iconBag"], setA);
    EXPECT_EQ(slot["imageBG"], "imageName=slotBg;");
    auto row = params("WeaponCateMC");
    EXPECT_EQ(row["bgBox"], "") << "the row's box keeps its defaults";
    EXPECT_EQ(row["openText"], "hAlign=left;vAlign=center;fontSize=22;fontColor=16114091;text=;");
    EXPECT_EQ(row["cmdXX"], "buttonType=greenButton;label=卸下;");
    EXPECT_EQ(row["cmdZB"], "buttonType=redButton;label=装备;");
    EXPECT_EQ(row["iconBag"], setA);
    auto cell = params("WeaponFashionUIMC");
    EXPECT_EQ(cell["bgBox"], "imageSkin=9s_3;");
    EXPECT_EQ(cell["cmdZB"], "buttonType=scrollBarQuadButton;label=装备;");
}

TEST_F(WeaponScreenTest, SlotsOpenByTheWeaponsCollected)
{
    // Three owned weapons meet the 3 of the second slot and fall short of the 6 of the third. So
    // slot 0 holds A, slot 1 is open but empty, and slot 2 stays locked.
    check({{"A", 1}, {"B", 1}, {"C", 1}}, {"A", "", ""});
    screen().onShowUI();
    const auto& slots = screen().weaponBoxs();
    EXPECT_TRUE(slots[0]->checkIsUse());
    EXPECT_TRUE(slots[1]->checkIsDo()) << "three weapons open the second slot";
    EXPECT_FALSE(slots[2]->checkIsOpen());
    // The expected text is built from the same string table with 6 filled in, so a change of
    // wording does not break the test but a wrong count does.
    EXPECT_EQ(slots[2]->find<ui::KvTextField>("txtLockPormpt")->text(),
              ui::DiversityManager::getString("weaponUI", "weaponOpenCondition", {{"6"}}));
    EXPECT_FALSE(slots[2]->find<ui::KvButton>("cmdUp2")->visible());
}

TEST_F(WeaponScreenTest, RowsAreOrderedBySlotThenCollectedAndOnlyTheOpenedOnesAreListed)
{
    check({{"A", 1}, {"B", 1}, {"C", 1}, {"E", 1}}, {"A", "", "B"});
    // Lowered from 6 to 3 so that the third slot, which holds B, counts as open with four weapons
    // owned. It has to happen before onShowUI() draws the slots and rows.
    m_env.settings["weaponSetting"]["open3thWeapon"].SetInt(3);
    screen().onShowUI();
    // The table starts with D, so this order comes from sorting: A in slot 0, B in slot 2, C owned
    // but not worn, D not owned. E is owned too but missing from openWeapons.
    EXPECT_EQ(screen().listedWeapons(), (std::vector<std::string>{"A", "B", "C", "D"}));
    const auto& rows = screen().weaponBarMap();
    EXPECT_TRUE(rows.at("A")->unequipButton()->visible());
    EXPECT_TRUE(rows.at("C")->equipButton()->visible());
    // D is not owned, so its row offers no equip button and shows how to get the weapon instead.
    EXPECT_FALSE(rows.at("D")->equipButton()->visible());
    EXPECT_TRUE(rows.at("D")->openTextShown());
    EXPECT_EQ(rows.at("D")->openTextValue(), "活动奖励获得") << "the third part of the opening text";
    EXPECT_TRUE(rows.at("E")->isActivation()) << "a row not listed is still kept in step";
}

TEST_F(WeaponScreenTest, EquipSendsTheOpenEmptySlotAndUnequipTheWeaponsSlot)
{
    check({{"A", 1}, {"B", 1}, {"C", 1}}, {"A", "", ""});
    screen().onShowUI();
    const auto& rows = screen().weaponBarMap();
    // Slot 0 is taken and slot 2 is locked, so slot 1 is the one open empty slot and its index
    // goes into the request.
    rows.at("B")->onClickZB();
    ASSERT_TRUE(sent<UseWeaponRequest>(0));
    EXPECT_EQ(sent<UseWeaponRequest>(0)->weaponSlotIndex, 1u);
    EXPECT_EQ(sent<UseWeaponRequest>(0)->useWeaponId, "B");
    // Taking a weapon off is the same request with an empty weapon id, addressed to the slot the
    // weapon is in. A is still in slot 0 because nothing has answered the first request.
    rows.at("A")->onClickXX();
    ASSERT_TRUE(sent<UseWeaponRequest>(1));
    EXPECT_EQ(sent<UseWeaponRequest>(1)->weaponSlotIndex, 0u);
    EXPECT_EQ(sent<UseWeaponRequest>(1)->useWeaponId, "");

    UseWeaponNotify full;
    // Slot 2 is empty here but still locked with three weapons owned. C therefore finds no place:
    // a toast is shown and the count of sent commands stays at 2.
    full.equipedWeaponIds = {"A", "B", ""};
    m_model.onUseWeaponCheck(full);
    rows.at("C")->onClickZB();
    EXPECT_EQ(m_env.sent.size(), 2u);
    EXPECT_EQ(m_env.toasts, std::vector<std::string>{ui::DiversityManager::getString("weaponUI", "noCate")});
}

TEST_F(WeaponScreenTest, ANewEquipIsMarkedOnce)
{
    check({{"A", 1}}, {"A"});
    // C is not owned in this test, which shows that the mark depends on the id handed over and not
    // on ownership.
    m_links.newEquip = "C";
    screen().onShowUI();
    EXPECT_TRUE(screen().weaponBarMap().at("C")->hasNewImage());
    EXPECT_FALSE(screen().weaponBarMap().at("A")->hasNewImage());
    // The screen has taken the value, so showing it again would find nothing new to mark.
    EXPECT_EQ(m_links.newEquip, "");
}

// A touch that moves on a row is the list's scroll: it opens nothing, and the next plain tap opens the detail.
TEST_F(WeaponScreenTest, ARowOpensTheDetailOnATapNotOnAScroll)
{
    check({{"A", 1}}, {"A"});
    screen().onShowUI();
    const auto row = screen().weaponBarMap().at("A");
    // Sends one event per phase straight to the row, each with a Touch of its own, so the row has
    // to remember by itself that a move came between press and release.
    const auto touch = [&row](std::initializer_list<std::string_view> phases) {
        for (std::string_view phase : phases) {
            auto t = std::make_shared<scene::Touch>(0);
            t->setPhase(phase);
            t->setTarget(row.get());
            scene::TouchEvent event(scene::TouchEvent::TOUCH, {t});
            row->dispatchEvent(event);
        }
    };
    using scene::TouchPhase;
    touch({TouchPhase::BEGAN, TouchPhase::MOVED, TouchPhase::ENDED});
    EXPECT_TRUE(m_links.details.empty()) << "a scroll";
    // The single entry expected below proves two things: the scroll added no detail, and its move
    // was forgotten when the new touch began.
    touch({TouchPhase::BEGAN, TouchPhase::ENDED});
    EXPECT_EQ(m_links.details, std::vector<std::string>{"A"});
}

TEST_F(WeaponScreenTest, ASlotLevelUpFloatsTheGainsOnlyWhenRaised)
{
    check({{"A", 1}}, {"A"});
    screen().onShowUI();
    WeaponSlotUI& slot = *screen().weaponBoxs()[0];
    slot.showGog(10);
    // Draws A for the first time at level 10. There are no earlier values to compare with, so no
    // gains are floated.
    slot.setShowWeapon("A", false);
    EXPECT_TRUE(slot.lastTips().empty()) << "the first drawing has nothing to gain over";
    UpgradeWeaponSlotAnswer quiet;
    // Slot levels are keyed by the slot index as text, so "0" is the slot under test. The level
    // does change from 10 to 20, but isUpgrade is false and that alone keeps the gains away.
    quiet.slotLevels.set("0", 20);
    quiet.isUpgrade = false;
    slot.onWeaponSlot(quiet);
    EXPECT_TRUE(slot.lastTips().empty());
    // Puts the slot back to level 10 with A drawn, so the raised answer again spans 10 to 20. Left
    // at 20, there would be no difference to show.
    slot.showGog(10);
    slot.setShowWeapon("A", false);
    UpgradeWeaponSlotAnswer raised;
    raised.slotLevels.set("0", 20);
    raised.isUpgrade = true;
    slot.onWeaponSlot(raised);
    // 146 to 204 health, the minimum attack stays at 50 while the maximum rises, 34 to 40 defence.
    EXPECT_EQ(slot.lastTips(), (std::vector<std::string>{"+58", "+0", "+6"}));
    EXPECT_EQ(slot.slotLevel(), 20);
}

TEST_F(WeaponScreenTest, TheSlotsLevelUpIsCheckedAgainstTheSlotGold)
{
    check({{"A", 1}}, {"A"});
    screen().onShowUI();
    WeaponSlotUI& slot = *screen().weaponBoxs()[0];
    // Player and slot are both at level 10, and a slot may not pass the player's level, so the
    // click is refused with a toast before anything is sent.
    m_env.level = 10;
    slot.showGog(10);
    slot.onClickUp();
    EXPECT_EQ(m_env.toasts,
              std::vector<std::string>{ui::DiversityManager::getString("weaponUI", "weaponLevelPlayerLevel")});
    EXPECT_TRUE(m_env.sent.empty());

    // At slot level 3 the player's level 10 no longer stands in the way, and the price is the
    // third entry of the gold list, 300. What follows depends on gold alone.
    slot.showGog(3);
    EXPECT_EQ(slot.find<ui::KvTextField>("txtUpgradeGold")->text(), "300");
    m_env.gold = 299;
    // Changing the gold field tells nobody, so the badge has to be worked out again by hand before
    // it is read.
    slot.refurbishIcon();
    EXPECT_FALSE(slot.badgeShown());
    slot.onClickUp();
    EXPECT_TRUE(m_env.sent.empty()) << "short of the slot's 300 gold";
    m_env.gold = 300;
    slot.refurbishIcon();
    EXPECT_TRUE(slot.badgeShown());
    slot.onClickUp();
    ASSERT_TRUE(sent<UpgradeWeaponSlotRequest>(0));
    EXPECT_EQ(sent<UpgradeWeaponSlotRequest>(0)->slotIndex, 0u);
    // The slot locks itself when the request leaves and stays locked until an answer comes, so an
    // impatient second click cannot pay twice.
    EXPECT_FALSE(slot.isCanClick);
    slot.onClickUp();
    EXPECT_EQ(m_env.sent.size(), 1u) << "one request at a time";
    UpgradeWeaponSlotAnswer other; // another slot's answer, or a refusal naming no new level
    other.slotLevels.set("1", 4);
    slot.onWeaponSlot(other);
    // The answer names slot 1 only, yet it frees slot 0. If only a matching answer unlocked it, a
    // refusal would leave the button dead.
    EXPECT_TRUE(slot.isCanClick);
}

TEST_F(WeaponScreenTest, UpgradeButtonsGreyBelowTheOpenLevel)
{
    // The upgrade opens at level 5, so 4 and 5 are the two sides of the limit. The level is set
    // before the screen is shown because the buttons take their look from it then.
    m_env.level = 4;
    check({{"A", 1}}, {"A"});
    screen().onShowUI();
    for (const auto& slot : screen().weaponBoxs())
        EXPECT_TRUE(slot->upgradeButton()->filter()) << slot->index();
    m_env.level = 5;
    screen().refreshWeaponUpgradeButton();
    for (const auto& slot : screen().weaponBoxs())
        EXPECT_FALSE(slot->upgradeButton()->filter()) << slot->index();
}

// The detail pop-up over weapon F: three equips, seven skills of which the fourth unlocks at level 20.
class WeaponDetailTest : public WeaponScreenTest {
protected:
    // Order matters here: weapon, item and skill configuration first, then the player's level,
    // then the window that reads them all. Items and skills go into static managers, not into
    // members of the fixture.
    void SetUp() override
    {
        WeaponScreenTest::SetUp();
        const auto table = parse(R"([{"weaponId": "F", "weaponNumber": 6, "remark": "heavy",
            "weaponEquip": [{"itemCode": "wpF1"}, {"itemCode": "wpF2"}, {"itemCode": "wpF3"}],
            "skills": [{"skillCode": "s1", "upgradeAtLevel": [1]}, {"skillCode": "gone", "upgradeAtLevel": [1]},
                       {"skillCode": "s2", "upgradeAtLevel": [1]}, {"skillCode": "s3", "upgradeAtLevel": [1]},
                       {"skillCode": "s4", "upgradeAtLevel": [20, 30]}, {"skillCode": "s5", "upgradeAtLevel": [1]},
                       {"skillCode": "s6", "upgradeAtLevel": [1]}, {"skillCode": "s7", "upgradeAtLevel": [1]}]}])");
        m_table.initConfig(&table);
        const auto items = parse(R"([{"code": "wpF1", "name": "First", "type": 128},
            {"code": "wpF2", "name": "Second", "type": 128}, {"code": "wpF3", "name": "Third", "type": 128}])");
        game::GameItemManager::addItemConfig(&items);
        // The weapon's skill list also names "gone", which is left out here so that one skill has
        // no configuration.
        engine::SkillConfig::init(parse(R"([{"skillCode": "s1"}, {"skillCode": "s2"}, {"skillCode": "s3"},
            {"skillCode": "s4"}, {"skillCode": "s5"}, {"skillCode": "s6"}, {"skillCode": "s7"}])"));
        // One level short of the 20 that s4 needs, so the tests start with exactly one skill
        // locked.
        playerAt(19);
        m_detail = ui::KvUIBase::create<WeaponParticularUI>(WeaponScreenContext{m_model, nullptr, &m_links});
    }
    void TearDown() override
    {
        m_detail.reset();
        WeaponScreenTest::TearDown();
    }
    // Sets the level of the local player, which is separate from m_env.level. The skill lock
    // follows this one: m_env.level is 30 throughout, yet s4 is grey while the player is at 19.
    static void playerAt(std::uint32_t level)
    {
        kv::game::test::enterWorld([&](net::messages::LocalPlayerInfo& info) { info.level = level; });
    }
    // The equips held, in the first cells of the equip bag; its other cells empty.
    void hold(std::vector<std::string> codes)
    {
        PlayerBagItemCheckNotify n;
        n.bagIndex = 3;
        // All three cells are sent each time, the unused ones without an item, so a later call
        // also clears what an earlier one had put there. Codes beyond the third are not sent.
        for (std::uint32_t cell = 0; cell < 3; ++cell) {
            auto e = std::make_shared<BagItemInfo>();
            e->bagIndex = cell;
            if (cell < codes.size()) {
                e->itemInfo = std::make_shared<GameItemInfo>();
                // The item id differs from the item code, so a request that carried the code by
                // mistake would be noticed.
                e->itemInfo->itemId = "id-" + codes[cell];
                e->itemInfo->itemCode = codes[cell];
                e->itemInfo->itemCount = 1;
            }
            n.items.push_back(e);
        }
        m_model.onBagCheck(n);
    }
    // Writes a selected cell as its code with a star, so a single comparison checks which cells
    // there are, their order and the selection.
    std::vector<std::string> cells() const
    {
        std::vector<std::string> codes;
        for (const auto& cell : m_detail->itemList())
            codes.push_back(cell->itemCode() + (cell->isSelected() ? "*" : ""));
        return codes;
    }

    std::shared_ptr<WeaponParticularUI> m_detail;
};

TEST_F(WeaponDetailTest, CellsAreTheHeldEquipsOrTheOneOpened)
{
    struct Case {
        std::vector<std::string> held;
        std::string opened;
        std::vector<std::string> cells;
    };
    const std::vector<Case> cases = {
        {{"wpF2"}, "wpF1", {"wpF2"}}, // the opened one is not held: listed none, selected none
        {{}, "wpF3", {"wpF3*"}}, // none held: the opened one alone, selected
        {{"wpF3", "wpF1"}, "wpF3", {"wpF1", "wpF3*"}}, // in the table's order
    };
    for (const Case& c : cases) {
        // The same pop-up is used for all the cases without clear() in between, so showData() also
        // has to replace the cells of the case before.
        hold(c.held);
        m_detail->showData("F", c.opened);
        EXPECT_EQ(cells(), c.cells) << c.opened;
        EXPECT_EQ(m_detail->agoCode(), c.opened) << "the preview shows the opened equip";
        EXPECT_EQ(m_detail->txtAttr()->text(), game::GameItemManager::getItemName(c.opened));
        EXPECT_EQ(m_detail->txtSay()->text(), "heavy");
    }
}

TEST_F(WeaponDetailTest, SixSkillsShowGreyWithTheirLevelUntilReached)
{
    m_detail->showData("F", "wpF1");
    // "gone" has no configuration and takes no slot; s7 finds none left.
    for (std::size_t i = 0; i < WeaponParticularUI::SKILL_SLOTS; ++i)
        ASSERT_TRUE(m_detail->skillSlot(i)->uiIcon()) << i;
    // Reads the tint of the icon's image: 0xFFFFFF leaves the picture as it is, 0x999999 darkens
    // it to grey.
    const auto colour = [this](std::size_t i) { return m_detail->skillSlot(i)->uiIcon()->iconImage()->color(); };
    // Index 3 is s4: s1, s2 and s3 fill 0 to 2 because "gone" is passed over. Its levels are 20
    // and 30, and the first of them is the one that unlocks it and is written below the icon.
    EXPECT_EQ(colour(3), 0x999999u);
    EXPECT_EQ(m_detail->skillText(3)->text(), "lv 20");
    EXPECT_EQ(colour(0), 0xFFFFFFu);
    EXPECT_EQ(m_detail->skillText(0)->text(), "");
    playerAt(20);
    // The same weapon and equip are shown again, and the skills must still be worked out anew
    // although the preview has not changed.
    m_detail->showData("F", "wpF1");
    EXPECT_EQ(colour(3), 0xFFFFFFu);
    EXPECT_EQ(m_detail->skillText(3)->text(), "");
}

TEST_F(WeaponDetailTest, TheSelectedHeldEquipIsWornAndMarkedByTheAnswer)
{
    hold({"wpF1", "wpF2"});
    m_detail->showData("F", "wpF2");
    // These references stay good only while the list is not rebuilt, so showData() must not be
    // called again before the test ends.
    WeaponFashionUI& first = *m_detail->itemList()[0];
    WeaponFashionUI& second = *m_detail->itemList()[1];
    EXPECT_FALSE(first.equipButton()->visible());
    ASSERT_TRUE(second.equipButton()->visible());
    // The click hides the button at once, before any answer, and asks for the equip by its item
    // id.
    second.onClickZB();
    EXPECT_FALSE(second.equipButton()->visible());
    const auto* request = sent<UseWeaponEquipRequest>(0);
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->weaponEquipId, "id-wpF2");
    UseWeaponEquipAnswer answer;
    answer.weaponInfo = std::make_shared<WeaponInfo>();
    answer.weaponInfo->weaponEquipItemId = "id-wpF2";
    // The same answer goes to both cells. Each compares the id with its own item, so wpF2 becomes
    // the worn one and wpF1 does not.
    for (const auto& cell : m_detail->itemList())
        cell->onWeaponCheckOne(answer);
    EXPECT_TRUE(second.isUse());
    EXPECT_FALSE(first.isUse());
    // The first refresh after a request keeps the button hidden.
    second.setIsSelected(true);
    EXPECT_FALSE(second.equipButton()->visible());
}

TEST_F(WeaponDetailTest, TheFallbackCellSendsNothing)
{
    m_detail->showData("F", "wpF1");
    // Nothing is held, so the only cell shows the opened equip without a bag item behind it. There
    // is no item id to send, and the click must end there.
    m_detail->itemList()[0]->onClickZB();
    EXPECT_EQ(sent<UseWeaponEquipRequest>(0), nullptr);
}

TEST_F(WeaponDetailTest, TheSamePreviewIsNotBuiltAgainAndClearingForgetsIt)
{
    m_detail->showData("F", "wpF1");
    m_detail->showMondel("wpF1");
    EXPECT_EQ(m_detail->agoCode(), "wpF1");
    // Clearing has to forget the equip code along with the cells, texts and icons. If the code
    // stayed, the next showData() for wpF1 would take the preview as already built and leave the
    // name empty.
    m_detail->clear();
    EXPECT_EQ(m_detail->agoCode(), "");
    EXPECT_TRUE(m_detail->itemList().empty());
    EXPECT_EQ(m_detail->txtAttr()->text(), "");
    EXPECT_FALSE(m_detail->skillSlot(0)->uiIcon());
    m_detail->showData("F", "wpF1");
    EXPECT_EQ(m_detail->txtAttr()->text(), "First") << "opened again for the same equip";
}

// Needs no fixture, since the names are read from the classes without building a window. The
// failing name is printed, so one missing entry is easy to find.
TEST(WeaponWindowNames, EveryWeaponWindowIsInTheCatalogue)
{
    for (const std::string_view name :
         {WeaponBoxUI::REG_UI_NAME, WeaponParticularUI::REG_UI_NAME, WeaponEquipUI::REG_UI_NAME,
          WeaponEquipRobListUI::REG_UI_NAME, WeaponEquipRobInfo::REG_UI_NAME})
        EXPECT_TRUE(ui::WindowName::contains(name)) << name;
}

} // namespace
} // namespace kv::items
