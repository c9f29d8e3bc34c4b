/*
 * Covers the registry of item records and the behaviour built on it and the item table: using an
 * item, attribute texts, tip actions, names and icons. The fixture loads texts, item rows, a
 * condition and a skill, and starts a window layer, so that toasts and boxes can be read as a
 * player would see them. Requests sent on the connection end up in the stub player's list. Records
 * are shared by pointer, so several cases check the identity of a record as well as its content.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/JSONUtil.h"
#include "engine/skill/SkillConfig.h"
#include "game/item/GameItemManager.h"
#include "game/player/ConditionManager.h"
#include "game/player/LocalPlayerManager.h"
#include "net/messages/bag/items.h"
#include "net/messages/bag/playerBag.h"
#include "net/messages/login/player.h"
#include "net/messages/records/items.h"
#include "net/messages/records/player.h"
#include "net/messages/records/playerBag.h"
#include "scene/animation/Juggler.h"
#include "scene/display/Quad.h"
#include "scene/display/Sprite.h"
#include "tests/game/TestRunContext.h"
#include "tests/scene/core/SceneGraphTestSupport.h"
#include "tests/support/TestRun.h"
#include "tests/ui/TestIconServices.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/KvUIBase.h"
#include "ui/KvUIManager.h"
#include "ui/WindowName.h"
#include "ui/box/BoxSupport.h"
#include "ui/box/MessageBoxUI.h"
#include "ui/box/MessageManager.h"
#include "ui/box/MsgRegisterFrameUI.h"
#include "ui/controls/KvTextField.h"
#include "ui/text/DiversityManager.h"

namespace kv::game {
namespace {

using namespace net::messages;

// Builds a record that is not yet in the registry. Its growth stays unset.
std::shared_ptr<GameItemInfo> record(std::string id, std::string code, std::uint32_t count = 1)
{
    auto info = std::make_shared<GameItemInfo>();
    info->itemId = std::move(id);
    info->itemCode = std::move(code);
    info->itemCount = count;
    return info;
}

// A window with no content of its own, registered under real window names so that tests can see
// which one is open.
class PlainWindow : public ui::KvUIBase { };

// The registry over a small item table, with the boxes and toasts of the window system and a recording
// connection.
class ItemRegistryTest : public ::testing::Test {
protected:
    // The run's game context and player, fresh for each case.
    game::test::TestRunContext m_runContext;

    void SetUp() override
    {
        layer = kv::test::startWindowLayer(fixture);
        // The confirm box, message box and toast need their layouts before one of them can be
        // shown.
        for (const char* layout : {"ConfirmBoxUIMC", "MessageBoxUIMC", "MsgRegisterUI"})
            kv::test::fixtureLayout(layout);
        // Images become plain quads of the size given in the layout, so no textures are needed.
        // Any other child gets null.
        uiEnvironment.component = [](const ui::LayoutChild& child) -> std::shared_ptr<scene::DisplayObject> {
            if (child.base == ui::LayoutBase::Scale9Image || child.base == ui::LayoutBase::Image)
                return std::make_shared<scene::Quad>(child.width, child.height);
            return nullptr;
        };
        uiEnvironment.boxSounds = [](const std::string&) {};
        uiEnvironment.clock = [this] { return &juggler; };
        ui::MessageManager::init();
        // The attack label is found under 140, although the rows below hold the two attack values
        // under 146 and 143.
        ui::DiversityManager::init(base::JSONUtil::parseOwned(R"J({
            "GameItem": {"useLevelPrompt": "level _%0_ first"},
            "Skill": {"learnSkillPrompt": "_%0_ learns _%1_"},
            "WeaponTypeName": {"w1": "Sword"},
            "EquipmentAttribute": {"140": "Attack", "150": "Life"},
            "AssembleUI": {"equipUpgradeAttr": "(+_%0_)", "equipUpgradeAttr2": " up _%0_"}})J"));
        // The rows cover one path each: a level gate, a condition that fails, a skill book, a hero
        // card and equipment. The blade has an empty attribute entry and two upgrade entries for
        // 150, to check that the first is skipped and the others are added up.
        table(R"([
            {"code": "elixir", "name": "Elixir", "type": 1, "subtype": 272, "playerLevel": 10},
            {"code": "locked", "name": "Locked", "type": 1, "subtype": 272,
             "properties": {"result": {"9": {"condition": {"never": 1}}}}},
            {"code": "book", "name": "Book", "type": 1, "subtype": 257,
             "properties": {"skillCode": "fire", "skillName": "Fireball", "weaponId": "w1"}},
            {"code": "card", "name": "Card", "type": 32, "subtype": 8193, "properties": {"mercenaryId": "m01"}},
            {"code": "blade", "name": "Blade", "type": 4, "subtype": 1024, "properties": {"weaponId": "w2",
                "baseAttr": [{"attr": 146, "value": 10}, {"attr": 143, "value": 20}, {"attr": 150, "value": 6}, {}],
                "upgradeAttr": [{"attr": 146, "value": 1}, {"attr": 143, "value": 2}, {"attr": 150, "value": 2},
                                {"attr": 150, "value": 3}]}},
            {"code": "plain", "name": "Plain", "type": 4, "subtype": 1025, "properties": {
                "baseAttr": [{"attr": 146, "value": 10}, {"attr": 143, "value": 20}]}},
            {"code": "dull", "name": "Dull", "type": 4, "subtype": 1025, "properties": {
                "baseAttr": [{"attr": 146, "value": 0}, {"attr": 150, "value": 4}]}}])");
        // The "locked" row names this condition, so it must be registered before that item is
        // used.
        ConditionManager::regConditionFunction(
            "never", [](const std::string&, const base::JsonValue&) { return ConditionResult(false, "not today"); });
        rapidjson::Document skills;
        ASSERT_EQ(base::JSONUtil::parse(skills, R"([{"skillCode": "fire", "skillName": "Fireball"}])"), "");
        engine::SkillConfig::init(skills);
    }
    // The player's info outlives a case unless it is cleared here.
    void TearDown() override { LocalPlayerManager::clearLocalPlayerInfo(); }
    // Adds rows on top of those already loaded, so a test can replace a single code. The parsed
    // document is gone on return.
    static void table(const char* json)
    {
        rapidjson::Document doc;
        ASSERT_EQ(base::JSONUtil::parse(doc, json), "");
        GameItemManager::addItemConfig(&doc);
    }
    // Enters the world again with the given level, which is the one useItem compares with the
    // row's playerLevel.
    static void playerAt(std::uint32_t level)
    {
        kv::game::test::enterWorld([&](net::messages::LocalPlayerInfo& info) { info.level = level; });
    }
    // Reads the registered toast, or gives an empty text while none has been registered. The text
    // stays from one use to the next until something overwrites it.
    std::string toastText() const
    {
        auto toast = std::dynamic_pointer_cast<ui::MsgRegisterFrameUI>(
            ui::KvUIManager::getRegedUIInstance(ui::MsgRegisterFrameUI::REG_UI_NAME));
        return toast ? toast->textvalue() : std::string();
    }
    std::string boxText() const
    {
        // Searches from the topmost child down, so the newest box wins. The unsigned index is
        // tested before it is lowered, which ends the loop at 0 without wrapping.
        for (std::size_t i = layer->numChildren(); i-- > 0;)
            if (auto* box = dynamic_cast<ui::MessageBoxUI*>(layer->getChildAt(i)))
                return box->txtContent()->text();
        return {};
    }
    // A name that is not registered counts as not shown.
    bool shown(std::string_view name) const
    {
        auto window = ui::KvUIManager::getRegedUIInstance(name);
        return window && window->thisUiIsShow();
    }

    kv::test::HeadlessStageFixture fixture{1152, 768};
    kv::test::UiRun m_run;
    kv::test::UiClean clean;
    kv::test::TestUiEnvironment uiEnvironment;
    std::shared_ptr<scene::Sprite> layer;
    scene::Juggler juggler;
    // What the icons send on the game connection.
    kv::test::TestIconPlayer player;
    // The bag cells the sent use requests name.
    std::vector<std::int32_t> usedCells() const
    {
        // Picks the use requests out of everything sent and skips other commands.
        std::vector<std::int32_t> cells;
        for (const auto& command : player.sent)
            if (const auto* use = dynamic_cast<const PlayerBagItemUseRequest*>(command.get()))
                cells.push_back(static_cast<std::int32_t>(use->bagIndex));
        return cells;
    }
};

TEST_F(ItemRegistryTest, AKnownIdIsUpdatedInPlaceWithOneChangeEvent)
{
    auto first = record("i1", "elixir", 3);
    // The first record of an id is stored as it is, so the pointer that comes back is the one
    // passed in.
    EXPECT_EQ(GameItemManager::addItemInfo(first), first);
    int changes = 0;
    auto subscription = GameItemManager::onItemInfoChange(first, [&] { ++changes; });
    ASSERT_TRUE(subscription);

    PlayerBagItemCheckNotify bag;
    bag.bagIndex = 1;
    auto entry = std::make_shared<BagItemInfo>();
    entry->bagIndex = 4;
    // A separate record with the same id. The registry must copy its values into the stored one,
    // because others hold that pointer.
    entry->itemInfo = record("i1", "elixir", 9);
    entry->itemInfo->growth = 0.125;
    bag.items.push_back(entry);
    GameItemManager::onBagItemCheck(bag);
    // The pointer is still the first one, now with the new count and growth, and the whole update
    // raised a single event.
    EXPECT_EQ(GameItemManager::getItemInfo("i1"), first);
    EXPECT_EQ(first->itemCount, 9u);
    EXPECT_EQ(first->growth, 0.125);
    EXPECT_EQ(changes, 1);

    ItemInfoCheckNotify records;
    // i1 is known and raises the second event. i2 is new and is simply stored.
    records.items = {record("i1", "elixir", 2), record("i2", "book")};
    GameItemManager::onItemInfoCheck(records);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(GameItemManager::getItemInfo("i2")->itemCode, "book");
    // A record with an empty id and a null record are both refused, so the count below stays at 2.
    EXPECT_EQ(GameItemManager::addItemInfo(record("", "elixir")), nullptr);
    EXPECT_EQ(GameItemManager::addItemInfo(nullptr), nullptr);
    EXPECT_EQ(GameItemManager::storedItemCount(), 2u);
    // A copy that is not the stored record hears nothing.
    EXPECT_FALSE(GameItemManager::onItemInfoChange(record("i1", "elixir"), [] {}));

    // With the handle gone, the update that follows is still stored but no longer counted.
    subscription.reset();
    GameItemManager::addItemInfo(record("i1", "elixir", 1));
    EXPECT_EQ(changes, 2);
    // Drops the player's records but keeps the item table, which does not belong to a player.
    GameItemManager::clearPlayerState();
    EXPECT_EQ(GameItemManager::getItemInfo("i1"), nullptr);
    EXPECT_NE(GameItemManager::getItemConfig("elixir"), nullptr);
}

TEST_F(ItemRegistryTest, ARecordHasNoGrowthUntilReadOrCopied)
{
    auto fresh = std::make_shared<GameItemInfo>();
    // An unset growth is NaN, which keeps it apart from a real 0. NaN never equals itself, so the
    // checks need isnan.
    EXPECT_TRUE(std::isnan(fresh->growth));
    EXPECT_EQ(fresh->itemCount, 0U);
    const GameItemInfo copied = *fresh;
    EXPECT_TRUE(std::isnan(copied.growth));
    auto read = std::make_shared<GameItemInfo>();
    read->growth = 0.5;
    auto stored = GameItemManager::addItemInfo(record("i1", "elixir"));
    ASSERT_TRUE(stored);
    EXPECT_TRUE(std::isnan(stored->growth));
    read->itemId = "i1";
    // The update reaches the stored record through its id, so the pointer taken earlier sees the
    // 0.5.
    GameItemManager::addItemInfo(read);
    EXPECT_EQ(stored->growth, 0.5);
}

TEST_F(ItemRegistryTest, UseChecksLevelConditionAndOpensTheItemsWindow)
{
    // Both windows are registered in advance, so that using the card can close one and open the
    // other.
    auto bag = ui::KvUIBase::create<PlainWindow>();
    auto roster = ui::KvUIBase::create<PlainWindow>();
    ui::KvUIManager::regUI(ui::WindowName::bagUI, bag);
    ui::KvUIManager::regUI(ui::WindowName::mercenaryNewUI, roster);
    // Each case gives the level, the item and its cell, then the cells expected in sent requests
    // and the expected toast and box texts.
    struct Case {
        const char* what;
        std::uint32_t level;
        const char* code;
        std::int32_t cell;
        std::vector<std::int32_t> sent;
        const char* toast;
        const char* box;
    };
    // The elixir needs level 10: at 9 a box explains it and nothing is sent, at 10 the request
    // goes out. A failed condition answers with a toast instead. An unknown code does nothing at
    // all.
    const Case cases[] = {
        {"below the gate", 9, "elixir", 3, {}, "", "level 10 first"},
        {"at the gate", 10, "elixir", 3, {3}, "", ""},
        {"a failing condition", 10, "locked", 4, {}, "not today", ""},
        {"a known skill book", 10, "book", 5, {5}, "Sword learns Fireball", ""},
        {"a hero card", 10, "card", 7, {7}, "", ""},
        {"an unknown code", 10, "nothing", 8, {}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Requests, windows and the toast's text carry over from the case before, so all are reset
        // before the item is used.
        player.sent.clear();
        ui::KvUIManager::closeAllUI();
        ui::KvUIManager::showUI(ui::WindowName::bagUI);
        if (auto toast = std::dynamic_pointer_cast<ui::MsgRegisterFrameUI>(
                ui::KvUIManager::getRegedUIInstance(ui::MsgRegisterFrameUI::REG_UI_NAME)))
            toast->setTextvalue("");
        playerAt(c.level);
        GameItemManager::useItem(c.cell, c.code);
        EXPECT_EQ(usedCells(), c.sent);
        EXPECT_EQ(toastText(), c.toast);
        EXPECT_EQ(boxText(), c.box);
        // Only the card swaps windows: the bag closes and the roster opens. The other cases leave
        // the bag open.
        const bool card = std::string(c.code) == "card";
        EXPECT_EQ(shown(ui::WindowName::bagUI), !card);
        EXPECT_EQ(shown(ui::WindowName::mercenaryNewUI), card);
        // Takes leftover boxes away so that the next case does not read their text. Going
        // downwards keeps the indexes still to be visited valid after a removal.
        for (std::size_t i = layer->numChildren(); i-- > 0;)
            if (dynamic_cast<ui::MessageBoxUI*>(layer->getChildAt(i)))
                layer->removeChildAt(i);
    }
}

TEST_F(ItemRegistryTest, UpgradeSumsAddEntriesOfOneAttributeAndScaleByLevel)
{
    table(R"([{"code": "ring", "type": 4, "properties": {"upgradeAttr": [{"attr": 150, "value": 2},
                                                                            {"attr": 150, "value": 3}]}}])");
    // The two entries for 150 add up to 5 for each level, and level 4 gives 5 * 4 = 20.
    EXPECT_EQ(GameItemManager::getItemUpgradeAttrValue("ring", 150, 4), 20);
    EXPECT_EQ(GameItemManager::getItemUpgradeAttrUpOneValue("ring", 150), 5);
    // An attribute the row lacks and a code without a row both give 0.
    EXPECT_EQ(GameItemManager::getItemUpgradeAttrValue("ring", 151, 4), 0);
    EXPECT_EQ(GameItemManager::getItemUpgradeAttrValue("nothing", 150, 4), 0);
    // A later row of the code is read afresh, not from the sums of the earlier one.
    table(R"([{"code": "ring", "type": 4, "properties": {"upgradeAttr": [{"attr": 150, "value": 1}]}}])");
    // Sums kept from the first row would still give 20 here; the new row gives 1 * 4 = 4.
    EXPECT_EQ(GameItemManager::getItemUpgradeAttrValue("ring", 150, 4), 4);
}

TEST_F(ItemRegistryTest, AttackLinesWithUpgradePartsAndFoldedIn)
{
    const auto* plain = GameItemManager::getItemConfig("plain");
    // The row has no upgrade values, yet the upgrade parts are still written as +0.
    EXPECT_EQ(GameItemManager::getEquipAttrString(plain, 0), "Attack 10(+0)-20(+0)\n");
    // With both flags off the label is gone, but the space after it stays.
    EXPECT_EQ(GameItemManager::getEquipAttrString(plain, 0, false, false), " 10(+0)-20(+0)\n");
    const auto* blade = GameItemManager::getItemConfig("blade");
    // Folded in at level 3: 10 + 1 * 3 = 13, 20 + 2 * 3 = 26, and life 6 + (2 + 3) * 3 = 21.
    EXPECT_EQ(GameItemManager::getEquipAttrStr(blade, 3), "Attack 13 - 26\nLife+21\n");
    // The same figures with base and upgrade kept apart: 3 and 6 for attack, 15 for life.
    EXPECT_EQ(GameItemManager::getEquipAttrString(blade, 3), "Attack 10(+3)-20(+6)\nLife+6 up +15\n");
    // Both attack values 0: no attack line.
    EXPECT_EQ(GameItemManager::getEquipAttrStr(GameItemManager::getItemConfig("dull"), 1), "Life+4\n");
    // A null row gives an empty text, so the result of a failed lookup can be passed straight in.
    EXPECT_EQ(GameItemManager::getEquipAttrString(nullptr, 1), "");
}

TEST_F(ItemRegistryTest, TipsActionAndNamesOfUnknownCodes)
{
    EXPECT_EQ(GameItemManager::getItemFunctionFlag("nothing"), 0);
    // The elixir has a row, but it teaches no skill and names no weapon, so it gets no action.
    EXPECT_EQ(GameItemManager::getItemFunctionFlag("elixir"), 0);
    EXPECT_EQ(GameItemManager::getItemFunctionFlag("book"), GameItemManager::USE_CONTROL_FLAG);
    // The same book turns from use to upgrade once its skill is known.
    player.learned = {"fire"};
    EXPECT_EQ(GameItemManager::getItemFunctionFlag("book"), GameItemManager::UPGRADE_CONTROL_FLAG);
    EXPECT_EQ(GameItemManager::getItemFunctionFlag("blade"), GameItemManager::USE_CONTROL_FLAG);
    // w1 is the book's weapon, not the blade's, so owning it must not change the blade's action.
    player.weapons = {"w1"};
    EXPECT_EQ(GameItemManager::getItemFunctionFlag("blade"), GameItemManager::USE_CONTROL_FLAG)
        << "the weapon model is asked for the row's weapon";
    player.weapons = {"w2"};
    EXPECT_EQ(GameItemManager::getItemFunctionFlag("blade"), GameItemManager::UPGRADE_CONTROL_FLAG);
    EXPECT_EQ(GameItemManager::getItemName("nothing"), "");
    EXPECT_EQ(GameItemManager::getItemName("card"), "Card");
    EXPECT_EQ(GameItemManager::getWeaponIdByItemCode("book"), "w1");
    // An empty code gives no icon.
    EXPECT_EQ(GameItemManager::getGameItemIcon(""), nullptr);
    auto stored = record("i9", "card");
    ASSERT_NE(GameItemManager::getGameItemIcon("card", stored, true), nullptr);
    // Asking for an icon with a record in hand also puts that record into the registry, as the
    // very same pointer.
    EXPECT_EQ(GameItemManager::getItemInfo("i9"), stored);
}

} // namespace
} // namespace kv::game
