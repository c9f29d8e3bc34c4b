// The hero's equipment on the detail screen, built from the demo layouts and driven through members on the test's
// clock: the six slots and the one-key rank-up, and the evolve panel's three states, its materials, checks and
// the delayed request.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/Environment.h"
#include "base/JSONUtil.h"
#include "base/res/ResourceManager.h"
#include "engine/core/JugglerManager.h"
#include "engine/effect/KvEffect.h"
#include "engine/skill/SkillConfig.h"
#include "game/hero/FullAttrTypeList.h"
#include "game/hero/MercenaryManager.h"
#include "game/item/GameItemManager.h"
#include "game/player/NumberSetting.h"
#include "heroes/FullAttrUI.h"
#include "heroes/MercenaryImageUI.h"
#include "heroes/detail/HeroEquipSurroundings.h"
#include "heroes/detail/MercenaryNewEvolveUI.h"
#include "heroes/detail/MercenaryNewInfoUI.h"
#include "net/messages/bag/assemble.h"
#include "net/messages/bag/equip.h"
#include "net/messages/bag/playerBag.h"
#include "net/messages/hero/mercenary.h"
#include "net/messages/login/player.h"
#include "net/messages/records/items.h"
#include "scene/animation/Juggler.h"
#include "scene/display/Image.h"
#include "scene/touch/Touch.h"
#include "scene/touch/TouchEvent.h"
#include "tests/heroes/HeroWindowsFixture.h"
#include "tests/scene/core/SceneGraphTestSupport.h"
#include "tests/support/FeatureRun.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/TestIconServices.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/KvUIManager.h"
#include "ui/box/MsgRegisterFrameUI.h"
#include "ui/common/CommonComponentManager.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvSTLTextField.h"
#include "ui/controls/KvTextField.h"
#include "ui/effect/IUiEffects.h"
#include "ui/icon/IconItem.h"
#include "ui/icon/IconItemAnchorage.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/text/DiversityManager.h"
#include "ui/widgets/StarBarUI.h"

namespace kv::heroes {
namespace {

using game::MercenaryManager;
using namespace net::messages;

using test::json;

// The absence of "initEquipments" in b1 is deliberate: six ready pieces on b1 must still leave the
// rank-up-all button hidden, while the same six on a1 show it.
constexpr std::string_view kHeroes = R"([
    {"id": "a1", "type": 1, "rank": 1, "name": "A", "maxLevel": 60, "initEquipments": ["w11"],
     "equipmentRankSetting": [{"rank": 2, "openSkills": [{"skillCode": "s2"}]}]},
    {"id": "b1", "type": 2, "rank": 1, "name": "B", "maxLevel": 60}])";
// Pieces "w<kind>" of the six kinds (and a seventh), their evolved "v<kind>", the ready "r<kind>"; stones, a
// gem without sources and a ring material that must be at its maximum level.
std::string items()
{
    // The rows are glued into one JSON array by hand. Each row made in the loop ends in a comma,
    // so the stone rows have to follow it; the last of them has no comma and closes the bracket.
    std::string rows = "[";
    for (int kind = 11; kind <= 17; ++kind) {
        const std::string k = std::to_string(kind);
        // One number serves as code suffix, kind and rule index, so w11 points to rule 11. Kinds
        // 14 to 17 name rules that kRules has no row for, and assembleRule returns null for those.
        rows += R"({"code": "w)" + k + R"(", "name": "Worn )" + k + R"(", "type": 4, "rank": 1, "starNum": 1,
            "properties": {"kind": )" +
                k + R"(, "maxStarNum": 5, "maxLevel": 5, "upgradeAssRuleId": )" + k +
                R"(, "baseAttr": [{"attr": 140, "value": 10}, {"attr": 150, "value": 4}]}},)";
        // The evolved piece fixes the gains the panel must show: 25 against the worn 10 gives +15,
        // and 9 against 4 gives +5. Its two stars place the star marker.
        rows += R"({"code": "v)" + k + R"(", "name": "Fine )" + k + R"(", "type": 4, "rank": 2, "starNum": 2,
            "properties": {"kind": )" +
                k + R"(, "maxStarNum": 5, "maxLevel": 5,
            "baseAttr": [{"attr": 140, "value": 25}, {"attr": 150, "value": 9}]}},)";
        // "canUpRank" is what makes these pieces ready for the rank-up. They carry four
        // attributes, one more than the panel has lines for, and no "upgradeAssRuleId", so a ready
        // piece leads to no further rule.
        rows += R"({"code": "r)" + k + R"(", "name": "Grand )" + k + R"(", "type": 4, "rank": 3, "starNum": 3,
            "properties": {"kind": )" +
                k + R"(, "maxStarNum": 5, "maxLevel": 5, "canUpRank": 1,
            "baseAttr": [{"attr": 140, "value": 1}, {"attr": 150, "value": 2}, {"attr": 170, "value": 3},
                         {"attr": 153, "value": 4}]}},)";
    }
    // Of the three stones st1 alone has a "getWay" list, which decides whether a tap on a material
    // opens its sources.
    rows += R"({"code": "st1", "name": "Stone One", "type": 2, "rank": 1, "getWay": [
                 {"title1": "Area 1", "title2": "Stage 1", "otherIcon": "", "areaCode": "e1", "clientMacro": ["CALLFUNCTION probe hit 1"]},
                 {"title1": "Area 1", "title2": "Stage 2", "otherIcon": "", "areaCode": "e2", "clientMacro": ["CALLFUNCTION probe hit 2", "CALLFUNCTION probe hit 3"]},
                 {"title1": "Area 2", "title2": "Stage 1", "otherIcon": "", "areaCode": "e3", "clientMacro": ["CALLFUNCTION probe hit 4"]}]},
               {"code": "st2", "name": "Stone Two", "type": 2, "rank": 1},
               {"code": "st3", "name": "Stone Three", "type": 2, "rank": 1}])";
    return rows;
}

// Rule 11 turns w11 with three stone kinds into v11; rule 12 asks hero level 30; rule 13 needs a max-level ring.
constexpr std::string_view kRules = R"([
    {"ruleIndex": 11, "itemBase": "w11", "itemUpgrade": "v11", "costGold": 100, "mercLevel": 0,
     "materials": {"st1": 2, "st2": 3, "st3": 1}},
    {"ruleIndex": 12, "itemBase": "w12", "itemUpgrade": "v12", "costGold": 100, "mercLevel": 30,
     "materials": {"st1": 1}},
    {"ruleIndex": 13, "itemBase": "w13", "itemUpgrade": "v13", "costGold": 0, "baseItemNeedMaxLevel": true,
     "materials": {"w14": 1}}])";

// The rank is a parameter because the tests turn on it: 1 leaves room to rise, 7 counts as the
// highest. Health stays at 100 so that a later record can show a gain.
std::shared_ptr<MercenaryInfo> record(const char* id, std::uint32_t level, std::int32_t equipRank)
{
    auto info = std::make_shared<MercenaryInfo>();
    info->mercenaryId = id;
    info->level = level;
    info->starNum = 1;
    info->hp = 100;
    info->score = 50;
    info->equipRank = equipRank;
    return info;
}

// Builds both worn pieces and bag items. The level matters where a rule asks for pieces at their
// maximum: "maxLevel" is 5 in the rows, so the default 0 falls short.
std::shared_ptr<GameItemInfo> piece(const std::string& id, const std::string& code, std::uint32_t level = 0)
{
    auto info = std::make_shared<GameItemInfo>();
    info->itemId = id;
    info->itemCode = code;
    info->itemCount = 1;
    info->level = level;
    return info;
}

// Stands in for the effect library and keeps the code of every effect asked for, in order. Nothing
// is played, so the tests judge by how often a code was requested.
class Effects : public ui::IUiEffects {
public:
    std::shared_ptr<scene::DisplayObject> getEffectByCode(std::string_view code, std::int32_t,
                                                          engine::KvTextureManager*) override
    {
        auto effect = std::make_shared<engine::KvEffect>(3);
        effect->setName(std::string(code));
        made.push_back(std::string(code));
        return effect;
    }
    void playEffect(const std::shared_ptr<scene::DisplayObject>&, std::int32_t, scene::Juggler*) override { }
    std::size_t count(std::string_view code) const
    {
        return static_cast<std::size_t>(std::count(made.begin(), made.end(), code));
    }
    std::vector<std::string> made;
};

// The rules of kRules, a bag of slots the test fills, the requests sent and the sources asked for.
class World : public HeroEquipSurroundings {
public:
    // The returned pointer leads into the rules document, so it holds while that document is left
    // unchanged. Tests compare it by address to tell which rule the panel shows. An index without
    // a row, such as 0 or 99, gives null.
    const base::JsonValue* assembleRule(std::int32_t index) const override
    {
        for (const auto& rule : rules.GetArray())
            if (base::JSONUtil::getInt(&rule, {"ruleIndex"}) == index)
                return &rule;
        return nullptr;
    }
    std::vector<std::string> materialItems(std::int32_t index) const override
    {
        // The names come in the order the rule's JSON lists them. For rule 11 that is st1, st2,
        // st3, which is why the tests look for st2 in the second material place, "haveMateria1".
        std::vector<std::string> out;
        if (const auto* set = base::JSONUtil::getObject(assembleRule(index), {"materials"}))
            for (const auto& m : set->GetObject())
                out.emplace_back(m.name.GetString());
        return out;
    }
    std::int32_t materialItemNum(std::int32_t index, std::string_view code) const override
    {
        // The code is the second step of the path inside the rule: index 11 with "st2" reads
        // materials, then st2, and gives 3.
        return base::JSONUtil::getInt(assembleRule(index), {"materials", code});
    }
    bool isMaxLevelBase(std::int32_t index) const override
    {
        return base::JSONUtil::getBoolean(assembleRule(index), {"baseItemNeedMaxLevel"});
    }
    // The piece's code and the last argument are ignored: one chosen index passes and all others
    // fail, so a test can mark exactly one piece as upgradable.
    bool assembleRuleCanbe(std::int32_t index, std::string_view, std::int32_t) const override { return index == canbe; }
    std::vector<std::shared_ptr<ui::IconItemAnchorage>> bagSlots() const override { return bag; }
    void send(const net::NetCommandPtr& request) override { sent.push_back(request); }
    void showSources(const std::shared_ptr<ui::IconItem>& icon) override { sources.push_back(icon->itemCode()); }

    template <class M>
    std::vector<const M*> sentOf() const
    {
        // The pointers own nothing; the requests belong to the sent list. Read them before that
        // list is cleared.
        return kv::test::pointersOf<M>(sent);
    }
    // Every call adds a new slot, even for a code already held. Holding st2 twice with a count of
    // 1 therefore gives two stacks, and the panel has to add them up to 2.
    void hold(const std::string& code, std::int32_t count, std::uint32_t level = 0)
    {
        auto slot = ui::IconItemAnchorage::create(100, 100);
        // The id uses the bag's size before the new slot goes in: bag-0, then bag-1. Nothing here
        // takes slots out, so the ids stay distinct.
        auto info = piece("bag-" + std::to_string(bag.size()), code, level);
        info->itemCount = static_cast<std::uint32_t>(count);
        auto icon = game::GameItemManager::getGameItemIcon(code, info);
        // The count is written to the item's record and to its icon, so that both agree whichever
        // of them is read.
        icon->setItemCount(count);
        slot->addIcon(icon);
        bag.push_back(slot);
    }

    rapidjson::Document rules = json(kRules);
    // No rule has the index -1, so no piece is upgradable until a test sets another value.
    std::int32_t canbe = -1;
    std::vector<std::shared_ptr<ui::IconItemAnchorage>> bag;
    std::vector<net::NetCommandPtr> sent;
    std::vector<std::string> sources;
};

class HeroEquipTest : public test::HeroWindowsFixture {
protected:
    void SetUp() override
    {
        clockOnTheLoop();
        // A fatal assertion inside a helper leaves that helper alone. The wrapper makes SetUp stop
        // as well, instead of going on with windows that were not loaded.
        ASSERT_NO_FATAL_FAILURE(
            startWindows({"MercenaryNewInfoUIMC", "mercenaryNewEvolveUIMC", "MercenaryImageMC", "MsgRegisterUI",
                          "FullAttrUIMC", "goodsDetailUIMC", "goodsBarUIMC"},
                         {"ui/Common/common.atf", "ui/Common/common2.atf", "ui/mercenaryUI/mercenaryUI.atf"}));
        showLayer();
        ui::KvUIManager::setUiEffects(&effects);
        // The parsed documents are members, not locals, because the managers receive them by
        // address and hand out rows from them during the whole test.
        heroes = json(kHeroes);
        MercenaryManager::initConfig(&heroes);
        itemRows = json(items());
        game::GameItemManager::addItemConfig(&itemRows);
        iconTables.itemRows = [](std::string_view code) { return game::GameItemManager::getItemConfig(code); };
        setPlayer(1000, 10);
        // The deleter does nothing because m_run is a member of the fixture. A normal shared
        // pointer would try to delete an object that was not allocated on its own.
        run = std::shared_ptr<World>(&m_run, [](auto*) {});
        panel = ui::KvUIBase::create<MercenaryNewEvolveUI>(run);
        // The detail screen is not given the panel directly. It is registered under its name, and
        // a tap on a slot then brings this same instance onto the stage.
        ui::KvUIManager::regUI(MercenaryNewEvolveUI::REG_UI_NAME, panel);
        info = ui::KvUIBase::create<MercenaryNewInfoUI>(nullptr, nullptr);
        info->setEquipSurroundings(run);
        ui::KvUIManager::regUI(MercenaryNewInfoUI::REG_UI_NAME, info);
        ui::KvUIManager::regUI(FullAttrUI::REG_UI_NAME, ui::KvUIBase::create<FullAttrUI>());
        // The limiters count from the windows' making.
        m_stage.loop.advance(2000);
    }
    void TearDown() override
    {
        panel.reset();
        info.reset();
        // The manager holds the address of a fixture member, so it is cleared before that member
        // is destroyed.
        ui::KvUIManager::setUiEffects(nullptr);
        HeroWindowsFixture::TearDown();
    }
    // What the hero wears, kind to item code, as the world's notification gives it.
    static MercenaryEquipmentCheckNotify wearing(const char* hero,
                                                 std::vector<std::pair<std::uint32_t, std::string>> set)
    {
        // Builds the notification, lets the hero model take it in and also returns it, so that a
        // test can pass the same message on to the open screen. Ids join hero and kind, as in
        // "a1-11", and so differ between the pieces of one hero.
        auto entry = std::make_shared<MercEquipmentInfo>();
        entry->mercenaryId = hero;
        for (const auto& [kind, code] : set) {
            auto item = std::make_shared<EquipmentItemInfo>();
            item->equipKind = kind;
            item->itemInfo = piece(std::string(hero) + "-" + std::to_string(kind), code);
            // The item store learns of the piece before the model receives the notification that
            // refers to it.
            game::GameItemManager::addItemInfo(item->itemInfo);
            entry->equipments.push_back(item);
        }
        MercenaryEquipmentCheckNotify notify;
        notify.mercEquipments.push_back(entry);
        MercenaryManager::onEquipmentCheck(notify);
        return notify;
    }
    static std::vector<std::pair<std::uint32_t, std::string>> sixOf(const char* prefix)
    {
        std::vector<std::pair<std::uint32_t, std::string>> out;
        // Kinds run from 11 to 16, so position 0 in the list is kind 11. The test that evolves the
        // first piece relies on this when it replaces entry 0.
        for (std::uint32_t kind = 11; kind <= 16; ++kind)
            out.emplace_back(kind, prefix + std::to_string(kind));
        return out;
    }
    void open(const char* id, std::shared_ptr<MercenaryInfo> shown)
    {
        // The record is listed first because setMerInfo looks it up in the model by the hero's
        // type. Clearing before the new data lets one test open several heroes in turn without
        // state left from the previous one.
        list({shown});
        ui::KvUIManager::centerShowUI(MercenaryNewInfoUI::REG_UI_NAME, true);
        info->clearUI();
        info->setMerInfo(MercenaryManager::allMercenaryInfoMapByType(MercenaryManager::getMercenaryType(id)));
        info->refeshInfo(id, MercenaryManager::getMercenaryConfig(id));
    }
    std::string toast() const
    {
        auto frame = std::dynamic_pointer_cast<ui::MsgRegisterFrameUI>(
            ui::KvUIManager::getRegedUIInstance(ui::MsgRegisterFrameUI::REG_UI_NAME));
        // Gives empty text when the message frame is not registered, not on the stage or without
        // its text field, so a missing toast fails a comparison instead of crashing the test.
        return frame && frame->parent() && frame->textmsgframe() ? frame->textmsgframe()->text() : "";
    }
    static std::string str(std::string_view section, std::string_view key, const std::string& arg = {})
    {
        const std::string args[] = {arg};
        return ui::DiversityManager::getString(section, key, args);
    }
    // An absent slot, an empty one and one holding another kind of icon all give empty text.
    std::string slotCode(std::size_t index) const
    {
        auto* slot = info->equipSlot(index);
        auto* icon = slot ? dynamic_cast<ui::IconItem*>(slot->uiIcon().get()) : nullptr;
        return icon ? icon->itemCode() : "";
    }
    void tapSlot(std::size_t index, std::int32_t taps = 1)
    {
        info->onClickIcon(info->equipSlot(index)->uiIcon(), taps);
    }
    void advance(double seconds)
    {
        // Both clocks move together in steps of 50 milliseconds, the loop first and then the UI
        // juggler. The small margin guards against rounding: a sum of 0.05 steps that lands a hair
        // below the target would otherwise add a step. A call with 0.2 makes four steps.
        for (double t = 0; t < seconds - 1e-9; t += 0.05) {
            m_stage.loop.advance(50);
            engine::JugglerManager::uiJuggler()->advanceTime(0.05);
        }
    }
    static void tap(scene::DisplayObject* target) { kv::test::tapOn(target); }
    FullAttrUI* comparison() const
    {
        // Being registered is not enough: the window counts when it is shown, so null means that
        // no comparison is on the screen. The manager keeps the ownership.
        auto pop = std::dynamic_pointer_cast<FullAttrUI>(ui::KvUIManager::getRegedUIInstance(FullAttrUI::REG_UI_NAME));
        return pop && pop->thisUiIsShow() ? pop.get() : nullptr;
    }

    rapidjson::Document heroes, itemRows;
    Effects effects;
    World m_run;
    std::shared_ptr<World> run;
    std::shared_ptr<MercenaryNewEvolveUI> panel;
    std::shared_ptr<MercenaryNewInfoUI> info;
    // The icons read the item store's rows.
    kv::test::TestIconTables iconTables;
};

// --- slots and rank-up-all -----------------------------------------------------------------------------------------

TEST_F(HeroEquipTest, SlotsFillInAscendingKindOrderAndASeventhKindIsIgnored)
{
    // The kinds arrive out of order, with 17 in the middle of them. Slots must follow the kind and
    // not the order of arrival, and 17 must not push out one of the six.
    wearing("a1", {{16, "r16"}, {12, "r12"}, {17, "r17"}, {11, "r11"}, {15, "r15"}, {13, "r13"}, {14, "r14"}});
    open("a1", record("a1", 10, 1));
    const std::vector<std::string> shown{slotCode(0), slotCode(1), slotCode(2), slotCode(3), slotCode(4), slotCode(5)};
    EXPECT_EQ(shown, (std::vector<std::string>{"r11", "r12", "r13", "r14", "r15", "r16"}));
    EXPECT_TRUE(info->equipAllUp()->visible());
    EXPECT_TRUE(info->upButtonGlows());
}

TEST_F(HeroEquipTest, OnePieceNotReadyHidesTheRankUpAllButtonAndStopsItsGlow)
{
    struct Case {
        const char* hero;
        std::vector<std::pair<std::uint32_t, std::string>> set;
        bool shown;
    };
    // The shown case comes first on purpose: the next hero state has to take the button and its
    // glow away again on the same screen. In the second set w12 is the piece that is not ready.
    const std::vector<Case> cases{{"a1", sixOf("r"), true},
                                  {"a1", {{11, "r11"}, {12, "w12"}, {13, "r13"}}, false},
                                  {"b1", sixOf("r"), false}}; // a row without "initEquipments"
    for (const auto& c : cases) {
        wearing(c.hero, c.set);
        open(c.hero, record(c.hero, 10, 1));
        EXPECT_EQ(info->equipAllUp()->visible(), c.shown) << c.hero << " " << c.set.size();
        EXPECT_EQ(info->upButtonGlows(), c.shown) << c.hero << " " << c.set.size();
    }
}

TEST_F(HeroEquipTest, TheUpgradeBadgeMarksOnlyPiecesWhoseRuleCanBeDone)
{
    wearing("a1", sixOf("w"));
    // Set before the screen opens, because the badges are judged when the slots are filled. Rule
    // 12 belongs to w12, which sits in slot 1.
    m_run.canbe = 12;
    open("a1", record("a1", 10, 1));
    for (std::size_t i = 0; i < 6; ++i) {
        auto* icon = dynamic_cast<ui::IconItem*>(info->equipSlot(i)->uiIcon().get());
        EXPECT_EQ(icon->subIconImage() != nullptr, i == 1) << i;
    }
}

TEST_F(HeroEquipTest, AtTheHighestRankTheButtonToastsAndSendsNothing)
{
    wearing("a1", sixOf("r"));
    open("a1", record("a1", 10, 7));
    info->onClickEquipAllUp();
    // A full second passes the half-second delay of a normal press, so a request scheduled by
    // mistake would have gone out by now.
    advance(1);
    EXPECT_EQ(toast(), str("EquipBagUI", "maxAllRank"));
    EXPECT_TRUE(m_run.sentOf<EquipmentUpRankRequest>().empty());
}

TEST_F(HeroEquipTest, TwoTapsWithinHalfASecondSendOneRankUpForTheHeroAsAHeroOwner)
{
    wearing("a1", sixOf("r"));
    open("a1", record("a1", 10, 1));
    // The delay runs from the first tap. Taps come at 0 and 0.2 seconds; at 0.45 nothing has been
    // sent, and at 0.55 there is one request. Counted from the second tap it would come at 0.7,
    // after the check.
    info->onClickEquipAllUp();
    advance(0.2);
    info->onClickEquipAllUp();
    advance(0.25);
    EXPECT_TRUE(m_run.sentOf<EquipmentUpRankRequest>().empty());
    advance(0.1);
    const auto sent = m_run.sentOf<EquipmentUpRankRequest>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->ownerId, "a1");
    EXPECT_EQ(sent[0]->ownerType, 2u);
    EXPECT_TRUE(info->isEquipUpRank());
    EXPECT_EQ(effects.count(MercenaryNewInfoUI::MERCENARY_AND_ROLE_RANK_EFF), 1u);

    // A tap whose screen closes before the half second sends nothing.
    m_run.sent.clear();
    // The request sent above was not answered, so the screen still waits for it. Clearing ends
    // that wait, and the hero is then filled in again for a new tap.
    info->clearUI();
    info->refeshInfo("a1", MercenaryManager::getMercenaryConfig("a1"));
    info->onClickEquipAllUp();
    ui::KvUIManager::closeUI(MercenaryNewInfoUI::REG_UI_NAME);
    advance(1);
    EXPECT_TRUE(m_run.sentOf<EquipmentUpRankRequest>().empty());
}

TEST_F(HeroEquipTest, ASuccessPlaysTheEffectZoomsTheEmblemAndShowsTheAdvanceComparison)
{
    wearing("a1", sixOf("r"));
    open("a1", record("a1", 10, 1));
    info->onClickEquipAllUp();
    advance(0.55);
    ASSERT_EQ(m_run.sentOf<EquipmentUpRankRequest>().size(), 1u);
    // The world's new figures come before its answer.
    auto after = record("a1", 10, 2);
    after->hp = 140;
    list({after});
    EquipmentUpRankAnswer answer;
    answer.ownerId = "a1";
    answer.ownerType = 2;
    answer.isSuccess = true;
    info->onUpRankAnswer(answer);
    EXPECT_EQ(effects.count(MercenaryNewInfoUI::C_ITEM_LEVEL_UP_EFF), 1u);
    // Times from the answer: at 0.45 seconds the old emblem still stands and the wait goes on; at
    // 0.55 the zoom has begun and the wait is over; at 0.85 the emblem is back at normal size.
    advance(0.45);
    EXPECT_DOUBLE_EQ(info->pointMerRank()->scaleX(), 1.0);
    EXPECT_TRUE(info->isEquipUpRank());
    advance(0.1);
    // The new emblem zooms in from four times its size.
    EXPECT_GT(info->pointMerRank()->scaleX(), 2.0);
    EXPECT_FALSE(info->isEquipUpRank());
    advance(0.3);
    EXPECT_NEAR(info->pointMerRank()->scaleX(), 1.0, 1e-6);
    // This reaches 1.45 seconds after the answer, just before the comparison opens. The next step
    // to 1.55 must show it, which pins the delay to about a second and a half.
    advance(0.6);
    EXPECT_EQ(comparison(), nullptr);
    advance(0.1);
    ASSERT_NE(comparison(), nullptr);
    EXPECT_EQ(comparison()->type(), game::FullAttrTypeList::ADVANCE);
}

TEST_F(HeroEquipTest, ARefusalAndClearingForAnotherHeroEndTheWaitForTheRankUp)
{
    wearing("a1", sixOf("r"));
    open("a1", record("a1", 10, 1));
    info->onClickEquipAllUp();
    advance(0.55);
    ASSERT_TRUE(info->isEquipUpRank());
    EquipmentUpRankAnswer refused;
    // The success flag is left at its default, which the screen takes as a refusal. Unlike a
    // success, a refusal ends the wait at once, without the half second before the emblem changes.
    refused.ownerId = "a1";
    info->onUpRankAnswer(refused);
    EXPECT_FALSE(info->isEquipUpRank());
    // Two seconds are longer than the second and a half after which a success opens the
    // comparison, so its absence here is conclusive.
    advance(2);
    EXPECT_EQ(comparison(), nullptr);

    info->onClickEquipAllUp();
    advance(0.55);
    ASSERT_TRUE(info->isEquipUpRank());
    info->clearUI();
    EXPECT_FALSE(info->isEquipUpRank());
}

TEST_F(HeroEquipTest, TappingAPieceSlidesTheEvolvePanelOutAndANotificationMakingItReadyClosesIt)
{
    wearing("a1", sixOf("w"));
    open("a1", record("a1", 10, 1));
    tapSlot(0);
    ASSERT_NE(panel->parent(), nullptr);
    // Compares addresses, so the panel must hold the very row of rule 11 and not an equal copy.
    EXPECT_EQ(panel->ruleConfig(), m_run.assembleRule(11));
    EXPECT_EQ(info->currentEquipAch(), info->equipSlot(0));

    // A bag change refreshes the panel's counts for the same piece.
    m_run.hold("st2", 3);
    EXPECT_EQ(panel->text("haveMateria1"), "0");
    info->onBagCheck(PlayerBagItemCheckNotify{});
    EXPECT_EQ(panel->text("haveMateria1"), "3");

    // The world evolves the piece into one ready for the rank-up: the panel goes, the portrait comes back.
    auto set = sixOf("w");
    set[0].second = "r11";
    // The call to wearing is an argument and runs first, so the hero model already has the new
    // piece when the screen handles the notification.
    info->onEquipCheck(wearing("a1", set));
    EXPECT_EQ(panel->parent(), nullptr);
    EXPECT_TRUE(info->portrait()->visible());

    // A ready piece tapped shows the maximum state.
    tapSlot(0);
    // r11 names no next rule, so the panel has no rule to hold, hides the evolve button and shows
    // the text of the maximum state.
    EXPECT_EQ(panel->ruleConfig(), nullptr);
    EXPECT_TRUE(panel->childVisible("txt_NeedLv_1"));
    EXPECT_FALSE(panel->childVisible("btnEvole"));
}

// --- evolve panel ---------------------------------------------------------------------------------------------------

class EvolveTest : public HeroEquipTest {
protected:
    // Puts the panel on the layer by itself, without the detail screen. The listed record has
    // level 10, which is below the 30 that rule 12 asks for.
    void show(std::int32_t rule, const char* hero = "a1")
    {
        list({record("a1", 10, 1)});
        m_layer->addChild(panel);
        panel->setShow(rule, hero);
    }
};

TEST_F(EvolveTest, ThreeMaterialsWithTheSecondShortShowGreenRedGreenAndThePressNamesIt)
{
    m_run.hold("st1", 2);
    // Two stacks of one st2 add up to 2 of the 3 needed. With st1 at 2 of 2 and st3 at 4 of 1, an
    // exact amount counts as enough and st2 is the one short material that the toast can name.
    m_run.hold("st2", 1);
    m_run.hold("st2", 1);
    m_run.hold("st3", 4);
    show(11);
    EXPECT_EQ(panel->text("haveMateria0") + panel->text("needMateria0"), "2/2");
    EXPECT_EQ(panel->text("haveMateria1") + panel->text("needMateria1"), "2/3");
    EXPECT_EQ(panel->text("haveMateria2") + panel->text("needMateria2"), "4/1");
    EXPECT_EQ(panel->textColour("haveMateria0"), MercenaryNewEvolveUI::HELD_COLOUR);
    EXPECT_EQ(panel->textColour("haveMateria1"), MercenaryNewEvolveUI::SHORT_COLOUR);
    EXPECT_EQ(panel->textColour("haveMateria2"), MercenaryNewEvolveUI::HELD_COLOUR);
    EXPECT_FALSE(panel->childVisible("haveMateria3"));
    EXPECT_FALSE(panel->matchAssembleItems());
    panel->onClickFit();
    EXPECT_EQ(toast(), str("AssembleUI", "needItems", "Stone Two"));
    advance(1);
    EXPECT_TRUE(m_run.sent.empty());
}

TEST_F(EvolveTest, AMaximumLevelRuleCountsOnlyPiecesAtTheirMaximumLevel)
{
    m_run.hold("w14", 1, 5);
    m_run.hold("w14", 1, 4);
    m_run.hold("st1", 7);
    // Of the two w14 pieces the one at level 5 meets the row's "maxLevel" and the one at level 4
    // does not, giving 1. Stones have no maximum level in their rows, so the strict count still
    // includes all 7.
    EXPECT_EQ(panel->getHaveItemsNum("w14", true), 1);
    EXPECT_EQ(panel->getHaveItemsNum("w14", false), 2);
    EXPECT_EQ(panel->getHaveItemsNum("st1", true), 7);
    show(13);
    EXPECT_EQ(panel->text("haveMateria0"), "1");
}

TEST_F(EvolveTest, AttributeLinesShowAtMostThreeEntriesWithTheirGains)
{
    show(11);
    EXPECT_EQ(panel->text("txt_attrNum1"), "+10");
    EXPECT_EQ(panel->text("txt_attrUpNum1"), "+15");
    EXPECT_EQ(panel->text("txt_attrNum2"), "+4");
    EXPECT_EQ(panel->text("txt_attrUpNum2"), "+5");
    // w11 has two attributes, so the third line must be blank.
    EXPECT_EQ(panel->text("txt_attr3"), "");
    EXPECT_EQ(panel->text("txt_attrNum3"), "");

    // Four entries: the fourth is not shown.
    auto ready = piece("x", "r11");
    // A piece at its maximum has no successor, so the gains are empty. The third line shows 3 from
    // r11's third attribute, and its fourth has no line.
    panel->setMaxShow(ready, "a1");
    EXPECT_EQ(panel->text("txt_attrNum3"), "+3");
    EXPECT_EQ(panel->text("txt_attrUpNum1"), "");
}

TEST_F(EvolveTest, TheMarkerStandsTwentyEightUnitsRightPerStarOfTheEvolvedPiece)
{
    show(11);
    ASSERT_NE(panel->starBar(), nullptr);
    EXPECT_EQ(panel->starBar()->starNum(), 5);
    // The width comes from the texture's frame when it has one and from the texture itself
    // otherwise. The marker at zero stars stands half that width, less 1, from the star bar; v11
    // has two stars, and 2 times 28 gives 56.
    const double w = panel->currStarPoint()->texture()->frame() ? panel->currStarPoint()->texture()->frame()->width
                                                                : panel->currStarPoint()->texture()->width();
    const double atZero = panel->starBar()->x() + w * 0.5 - 1;
    EXPECT_DOUBLE_EQ(panel->currStarPoint()->x() - atZero, 56);
    EXPECT_EQ(panel->currStarPoint()->parent(), panel->findChild("pointStars"));
}

TEST_F(EvolveTest, WithoutANextRuleThePanelSaysSoAndThePressSendsNothing)
{
    // Both indices have no row in kRules: 0 as the mark of no rule and 99 as an index that simply
    // is not there. The panel must treat them alike.
    for (const std::int32_t rule : {0, 99}) {
        show(rule);
        EXPECT_EQ(panel->text("txt_NeedLv"), str("AssembleUI", "maxAssemble")) << rule;
        panel->onClickFit();
        advance(1);
        EXPECT_TRUE(m_run.sent.empty()) << rule;
    }
}

TEST_F(EvolveTest, PressesHalfASecondApartSendOneRequestDecodingToTheRuleAndTheHero)
{
    m_run.hold("st1", 2);
    m_run.hold("st2", 3);
    m_run.hold("st3", 1);
    show(11);
    ASSERT_TRUE(panel->matchAssembleItems());
    panel->onClickFit();
    advance(0.5);
    panel->onClickFit();
    // The panel moves on to another piece meanwhile: the press keeps its own rule and hero.
    panel->setShow(12, "b1");
    advance(1);
    const auto sent = m_run.sentOf<AssembleItemRequest>();
    ASSERT_EQ(sent.size(), 1u);
    // The request goes through its byte form and back, so the test also covers the writing and
    // reading of its fields and not just the values set by the panel.
    net::ByteArrayEx body = sent[0]->toBytes();
    AssembleItemRequest decoded;
    decoded.fromBytes(body);
    EXPECT_EQ(decoded.assembleRuleIndex, 11);
    EXPECT_EQ(decoded.ownerId, "a1");
    EXPECT_EQ(decoded.ownerType, 2u);
    EXPECT_TRUE(decoded.addedItems.empty());
    EXPECT_TRUE(decoded.baseItemIds.empty());
    EXPECT_EQ(effects.count(MercenaryNewEvolveUI::EVOLVE_EFFECT), 1u);

    // A press whose panel is taken off before the send sends nothing.
    m_stage.loop.advance(2000);
    m_run.sent.clear();
    panel->setShow(11, "a1");
    panel->onClickFit();
    // The panel leaves the stage after the press and before the delayed send, so the send has to
    // look again whether the panel is still there.
    panel->removeFromParent(false);
    advance(1);
    EXPECT_TRUE(m_run.sent.empty());
}

TEST_F(EvolveTest, ChecksBeforeTheMaterialsStopThePress)
{
    // Two st1 cover the single one that rule 12 needs. The materials therefore cannot be what
    // stops the press; the level of 10 against 30 is.
    m_run.hold("st1", 2);
    show(12);
    panel->onClickFit();
    EXPECT_EQ(toast(), ui::DiversityManager::getString("MercenaryUI", "needMerLv", std::vector<std::string>{"30"}));
    advance(1);
    EXPECT_TRUE(m_run.sent.empty());
}

TEST_F(EvolveTest, OnlyAMaterialWithSourcesOpensThePopUp)
{
    m_run.hold("st1", 2);
    show(11);
    // The stone without sources is tapped first. Had it opened the pop-up, st2 would stand before
    // st1 in the list.
    for (const char* slot : {"MaterialItem1", "MaterialItem0"}) {
        auto* anchor = panel->slot(slot);
        ASSERT_NE(anchor, nullptr);
        tap(anchor);
    }
    EXPECT_EQ(m_run.sources, std::vector<std::string>{"st1"});
}

TEST_F(EvolveTest, TheLocatorFindsChildrenMaterialsOrNothing)
{
    show(11);
    EXPECT_TRUE(panel->getElementPoint("btnEvole").has_value());
    const auto material = panel->getElementPoint("st2");
    ASSERT_TRUE(material.has_value());
    // A found material must give a real place, so its height is compared with -1000, the value
    // that stands for nothing found.
    EXPECT_LT(material->x, 0);
    EXPECT_GT(material->y, -1000);
    scene::Point into;
    // An unknown name still returns a value: the point 0, -1000. Callers have to test the
    // coordinates, as an empty result does not mark this case. The same point is written to the
    // one passed in.
    const auto none = panel->getElementPoint("nothing", &into);
    ASSERT_TRUE(none.has_value());
    EXPECT_DOUBLE_EQ(into.x, 0);
    EXPECT_DOUBLE_EQ(into.y, -1000);
}

} // namespace
} // namespace kv::heroes
