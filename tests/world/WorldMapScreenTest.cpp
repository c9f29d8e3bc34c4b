// The world map and the elite stages over the demo layouts and language pack: the layouts' children, the elite
// rows, the elite window (awards, enemies, battlefield, sweep and challenge checks, the sweep's end), the world
// map's paging and list, and the level-map gates.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/Environment.h"
#include "base/JSONUtil.h"
#include "engine/basic/KvEng.h"
#include "engine/core/JugglerManager.h"
#include "game/item/GameItemManager.h"
#include "game/macro/ClientActionMacro.h"
#include "game/map/ActMapManager.h"
#include "game/player/ConditionManager.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/NumberSetting.h"
#include "kit/Scale9Image.h"
#include "net/messages/login/player.h"
#include "net/messages/map/actMap.h"
#include "net/messages/records/player.h"
#include "scene/animation/Juggler.h"
#include "scene/display/Stage.h"
#include "tests/scene/core/SceneGraphTestSupport.h"
#include "tests/support/FeatureRun.h"
#include "tests/ui/TestIconServices.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/KvUIManager.h"
#include "ui/WindowName.h"
#include "ui/box/ConfirmBoxUI.h"
#include "ui/box/MsgRegisterFrameUI.h"
#include "ui/controls/KvTextField.h"
#include "ui/icon/IconItem.h"
#include "ui/icon/IconItemAnchorage.h"
#include "ui/icon/UIIconAnchorage.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/list/KvCommonList.h"
#include "ui/text/DiversityManager.h"
#include "world/EliteBar.h"
#include "world/EliteSurroundings.h"
#include "world/EliteUI.h"
#include "world/VoskTollGate.h"
#include "world/VoskWorldMapUI.h"
#include "world/WorldMapAreaPicture.h"
#include "world/WorldServices.h"

namespace kv::world {
namespace {

using namespace net::messages;

// Areas A (two elite level maps and one without), B (one, open from level 1), C (one, disabled), D (one).
constexpr const char* TABLE = R"({"eliteActChallengeNum":3,"worldMap":[
  {"areaCode":"wm02","areaName":"Green","levelMapList":[
    {"levelMapCode":"L0","levelMapName":"Path","playerLevel":1,"mapRes":"map/actMap/field0.png",
     "onceItemAward":{"i1":1},
     "eliteAct":{"eliteActCode":"E0","eliteActName":"Path elite","spCost":2,"openCondition":{"hasPassActMap":"L0"},
                 "condition":{"bagSpaceGE":2},
                 "showItems":["i1","x1","i2","x2","i3","i4","i5"],
                 "monsterCodes":["f0","f1","f2","f3","f4","f5"],"middleMonsterCodes":["m0","m1","m2","m3","m4"],
                 "backMonsterCodes":["b0","b1","b2","b3","b4"]},
     "actMapList":[{"actMapCode":"a0","actType":1},{"actMapCode":"a1","actType":1}]},
    {"levelMapCode":"L1","levelMapName":"Glade","playerLevel":5,"onceItemAward":{},
     "eliteAct":{"eliteActCode":"E1","eliteActName":"Glade elite","spCost":2,"openCondition":{"hasPassActMap":"L1"}},
     "actMapList":[{"actMapCode":"b0","actType":1}]},
    {"levelMapCode":"L2","levelMapName":"Plain","actMapList":[{"actMapCode":"c0","actType":1}]}]},
  {"areaCode":"zz","areaName":"Grey","levelMapList":[
    {"levelMapCode":"L3","levelMapName":"Pass","eliteAct":{"eliteActCode":"E3","eliteActName":"Pass elite"},
     "actMapList":[{"actMapCode":"d0","actType":1}]}]},
  {"areaCode":"wm04","areaName":"Cold","isDisabled":true,"levelMapList":[
    {"levelMapCode":"L4","eliteAct":{"eliteActCode":"E4"},"actMapList":[{"actMapCode":"e0","actType":1}]}]},
  {"areaCode":"wm05","areaName":"Far","levelMapList":[
    {"levelMapCode":"L5","eliteAct":{"eliteActCode":"E5"},"actMapList":[{"actMapCode":"f0","actType":1}]}]}]})";

// Five rows back the codes i1 to i5. E0's showItems also names x1 and x2, which have no row here,
// so the award test can prove that codes without a row take no slot.
constexpr const char* ITEMS = R"([{"code":"i1","type":1,"name":"One"},{"code":"i2","type":1,"name":"Two"},
  {"code":"i3","type":1,"name":"Three"},{"code":"i4","type":1,"name":"Four"},{"code":"i5","type":1,"name":"Five"}])";

// A single sweep asks for VIP level 1 and a tenfold one for level 2. Each round uses one ticket,
// and a missing ticket can be bought for 5 money, so ten rounds with 3 tickets cost 7 * 5 = 35.
constexpr const char* NUMBERS = R"({"vipSetting":{"clearEliteVipLv":1,"clearEliteTenVipLv":2},
  "clearSetting":{"needItemCode":"ticket","needItemCount":1,"needMoney":5}})";

// Stands in for everything the windows reach outside themselves. It records each request and mode
// change in order and answers queries from plain fields, so a test sets `tickets` or `jump` first
// and reads the vectors afterwards.
struct Surroundings : EliteSurroundings {
    void sweepMode(bool on, bool) override { sweeping.push_back(on); }
    void openVipIntroduction() override { ++vip; }
    void openStamina() override { ++stamina; }
    void attachTopBar(std::string_view) override { }
    // The figure carries its monster code as its name, which lets a test read the drawing order
    // back from the child list.
    std::shared_ptr<scene::DisplayObject> makeMonster(const std::string& code) override
    {
        auto figure = std::make_shared<scene::Sprite>();
        figure->setName(code);
        return figure;
    }
    // The item code is ignored: whichever item is asked for, the count is `tickets`.
    std::int32_t bagItemCount(std::string_view) override { return tickets; }
    void handToFormation(std::shared_ptr<net::NetCommand> request) override { formation.push_back(std::move(request)); }
    void send(std::shared_ptr<net::NetCommand> request) override { sent.push_back(std::move(request)); }
    engine::KvTextureManager* mapTextures() override { return nullptr; }
    bool isItemSourceJump() override { return jump; }
    // Clears the flag as the jump ends, so a later isItemSourceJump() answers false. The vector
    // keeps one entry per call, which shows both how often the jump was ended and which way back
    // was asked for.
    void endItemSourceJump(bool backToHero) override
    {
        jump = false;
        ended.push_back(backToHero);
    }

    bool jump = false;
    std::vector<bool> ended;
    std::vector<bool> sweeping;
    int vip = 0, stamina = 0;
    std::int32_t tickets = 0;
    std::vector<std::shared_ptr<net::NetCommand>> formation, sent;
};

// Collects what a gate asks of its owner. Money checks pass unconditionally, so a gate's choice in
// these tests depends on its open state, the player's position and the confirmation.
struct GateOwner : TollGateOwner {
    void selectLevelMap(std::shared_ptr<net::NetCommand> request) override { selected.push_back(std::move(request)); }
    void send(std::shared_ptr<net::NetCommand> request) override { sent.push_back(std::move(request)); }
    bool checkMoney(std::int32_t) override { return true; }
    std::vector<std::shared_ptr<net::NetCommand>> selected, sent;
};

// Builds the real windows over the demo layouts and the small tables above, with a hand-driven
// clock. The windows receive the model, the choice and the surroundings from this fixture, so
// those members must outlive them; SetUp makes the windows last and TearDown drops them first.
class WorldMapScreenTest : public ::testing::Test {
protected:
    // Outlives the windows, which stand on the layer until the fixture goes.
    scene::Juggler juggler;
    kv::test::HeadlessStageFixture m_stage{1152, 768};
    kv::test::FeatureRun<world::WorldServices> m_caseRun;

    void SetUp() override
    {
        // The clock reads `now`, so time stands still until later() moves it. The lambda captures
        // the fixture, which is why TearDown replaces it with an empty function.
        base::Environment::setAppClock([this] { return now; });
        kv::test::startEngine(m_stage);
        layer = std::make_shared<scene::Sprite>();
        engine::KvEng::instance().sceneGraph()->stage()->addChild(layer);
        ui::KvUIManager::initUI(layer);
        // The layouts have to be loaded before the first create() below, because the windows take
        // their children from them. A failed load stops SetUp here instead of surfacing as missing
        // children in each test.
        ASSERT_NO_FATAL_FAILURE(kv::test::loadDemoLayouts(
            {"VoskWorldMapUIMC", "EliteUIMC", "EliteBarUIMC", "VoskTollGateMC", "ConfirmBoxUIMC", "MsgRegisterUI"}));
        // The parsed documents are fixture members, so the addresses handed over here and below
        // remain valid for the whole test.
        ASSERT_EQ(base::JSONUtil::parse(table, TABLE), "");
        model.initConfig(&table);
        ASSERT_EQ(base::JSONUtil::parse(items, ITEMS), "");
        game::GameItemManager::addItemConfig(&items);
        iconTables.itemRows = [](std::string_view code) { return game::GameItemManager::getItemConfig(code); };
        ASSERT_EQ(base::JSONUtil::parse(numbers, NUMBERS), "");
        game::NumberSetting::init(&numbers);
        // A level map counts as passed when its code is in `opened`, which starts with L0 alone.
        // Hence E0 is open and E1, which asks for L1, is locked; E3 has no open condition at all.
        game::ConditionManager::regConditionFunction(
            "hasPassActMap", [this](const std::string&, const base::JsonValue& v) {
                return game::ConditionResult(v.IsString() && opened.contains(v.GetString()));
            });
        // Mirrors the bag rule: the required cells triple while the shared choice is marked as a
        // tenfold sweep. E0 asks for 2, so a challenge or single sweep needs 2 and ten rounds need
        // 6. Every request is recorded, so a test can see the factor in force at the moment of
        // asking.
        game::ConditionManager::regConditionFunction(
            "bagSpaceGE", [this](const std::string&, const base::JsonValue& v) {
                const std::int32_t need = (choice.tenTimesClear ? 3 : 1) * (v.IsNumber() ? v.GetInt() : 0);
                askedCells.push_back(need);
                return game::ConditionResult(freeCells >= need, "bag full");
            });
        // The message and confirmation windows are registered under their own names before the
        // screens that report through them, so their texts can be read back by the tests.
        toast = ui::KvUIBase::create<ui::MsgRegisterFrameUI>();
        ui::KvUIManager::regUI(ui::MsgRegisterFrameUI::REG_UI_NAME, toast);
        confirm = ui::KvUIBase::create<ui::ConfirmBoxUI>();
        ui::KvUIManager::regUI(ui::ConfirmBoxUI::REG_UI_NAME, confirm);
        // The window gets the same `choice` object that the bagSpaceGE function above reads. A
        // flag set by the window is therefore seen by the condition during the same attempt.
        elite = ui::KvUIBase::create<EliteUI>(model, choice, nullptr, surroundings);
        ui::KvUIManager::regUI(EliteUI::REG_UI_NAME, elite);
        // The map runs its timed steps on the fixture's juggler, so they advance when a test calls
        // later().
        map = ui::KvUIBase::create<VoskWorldMapUI>(model, nullptr, surroundings, &juggler);
        ui::KvUIManager::regUI(VoskWorldMapUI::REG_UI_NAME, map);
        // The default player meets the requirements for sweeps: VIP level 2 is enough for ten
        // rounds, 100 stamina covers the 20 they cost, and 50 money buys up to ten tickets.
        playerIs(10, 100, 50, 2);
    }
    // Releases the fixture's references to the windows, then detaches the clock, whose function
    // still points at this object.
    void TearDown() override
    {
        map.reset();
        elite.reset();
        confirm.reset();
        toast.reset();
        base::Environment::setAppClock({});
    }
    // Enters the world anew with the given values, so a test can change the player between cases
    // without rebuilding the windows.
    void playerIs(std::uint32_t level, std::int32_t sp, std::int32_t money, std::uint32_t vipLevel)
    {
        kv::game::test::enterWorld([&](net::messages::LocalPlayerInfo& info) {
            info.level = level;
            info.sp = sp;
            info.money = money;
            info.vipLevel = vipLevel;
        });
    }
    // Puts a server state straight into the model. `openArea` and `openIndex` give the furthest
    // open elite stage, `at` the stage the player stands on, and `beaten` the finished ones. Tests
    // that need an open window to react call its onEliteActNotify() or onActmapCMD() themselves.
    void eliteState(std::uint32_t openArea, std::uint32_t openIndex, const std::string& openCode, const std::string& at,
                    std::vector<std::string> beaten)
    {
        EliteActInfoCheckNotify n;
        n.openEliteAreaIndex = openArea;
        n.openEliteActIndex = openIndex;
        n.openEliteActCode = openCode;
        n.atEliteActCode = at;
        n.fetchedEliteActs = std::move(beaten);
        model.onEliteActInfo(n);
    }
    // The window is shown first and given its stage afterwards; setElitCode() then fills the
    // window that is already on the stage.
    void openElite(const std::string& code)
    {
        ui::KvUIManager::showUI(EliteUI::REG_UI_NAME, true, true);
        elite->setElitCode(code);
    }
    // Moves the application clock and the juggler by the same span, so throttles measured on the
    // clock and delays run by the juggler agree. The clock goes first, so a callback fired by the
    // juggler already reads the new time. The juggler counts in seconds: 1500 ms advances it by
    // 1.5.
    void later(std::int64_t ms)
    {
        now += ms;
        juggler.advanceTime(static_cast<double>(ms) / 1000.0);
    }
    // Expected texts come from the loaded language pack by section and key, so the tests check
    // which message is chosen and its arguments instead of fixed wording.
    std::string text(const char* section, const char* key, std::vector<std::string> args = {}) const
    {
        return ui::DiversityManager::getString(section, key, args);
    }
    // Gives an empty string when the confirmation has no content field.
    std::string confirmText() const { return confirm->txtContent() ? confirm->txtContent()->text() : ""; }

    std::shared_ptr<scene::Sprite> layer;
    rapidjson::Document table, items, numbers;
    game::CampaignModel model{{}, 7};
    // Shared between the elite window and the bagSpaceGE function; declared ahead of `elite` so
    // that it is destroyed after it.
    EliteChoice choice;
    std::int64_t now = 100000;
    Surroundings surroundings;
    std::set<std::string> opened{"L0"};
    std::int32_t freeCells = 10;
    // The cell counts asked for by bagSpaceGE, in order. Tests clear it before the attempt they
    // want to measure.
    std::vector<std::int32_t> askedCells;
    std::shared_ptr<ui::MsgRegisterFrameUI> toast;
    std::shared_ptr<ui::ConfirmBoxUI> confirm;
    std::shared_ptr<EliteUI> elite;
    std::shared_ptr<VoskWorldMapUI> map;
    // The icons read the item store's rows.
    kv::test::TestIconTables iconTables;
};

// One layout child as its JSON declares it. The parameters are a vector of pairs and not a map, so
// comparisons also check their order.
struct Child {
    std::string name, kind;
    std::vector<std::pair<std::string, std::string>> params;
};

// Reads a layout's JSON directly, without building a window, and returns its children in
// declaration order. That order is the "declared" list when the file has one and otherwise the
// order of the "children" array.
std::vector<Child> declared(const std::string& layout)
{
    rapidjson::Document doc;
    EXPECT_EQ(base::JSONUtil::parse(doc, kv::test::demoContent("ui/layout/" + layout + ".json")), "");
    // Holds pointers into `doc`, so both must live until the copies in `out` are made. If two
    // children share a name, the later one wins.
    std::map<std::string, const rapidjson::Value*> byName;
    for (const auto& c : doc["children"].GetArray())
        byName[c["name"].GetString()] = &c;
    std::vector<std::string> order;
    if (doc.HasMember("declared"))
        for (const auto& n : doc["declared"].GetArray())
            order.emplace_back(n.GetString());
    else
        for (const auto& c : doc["children"].GetArray())
            order.emplace_back(c["name"].GetString());
    std::vector<Child> out;
    for (const std::string& name : order) {
        // Each name in the "declared" list must match an entry of "children", because the
        // looked-up pointer is dereferenced directly.
        const rapidjson::Value& c = *byName[name];
        Child child{name, c["kind"].GetString(), {}};
        // Values are turned into text, so flags and strings can be compared in the same way. A
        // child without parameters keeps an empty list.
        if (c.HasMember("params"))
            for (const auto& p : c["params"].GetObject())
                child.params.emplace_back(p.name.GetString(), base::JSONUtil::toText(p.value));
        out.push_back(std::move(child));
    }
    return out;
}

// Pins the layout files themselves: order, kinds and parameters. The other tests look children up
// by name, so a renamed or dropped child would show up here as a plain list difference.
TEST_F(WorldMapScreenTest, TheLayoutsDeclareTheirChildrenKindsAndParameters)
{
    const auto world = declared("VoskWorldMapUIMC");
    const std::vector<std::pair<std::string, std::string>> worldChildren = {{"pointList", "UILocationPoint"},
                                                                            {"pointPre", "UILocationPoint"},
                                                                            {"pointNextArena", "UILocationPoint"},
                                                                            {"txtNum", "TextField"},
                                                                            {"pointListBg2", "UIScale9Image"},
                                                                            {"cmdClose", "UICommonButtonPT"},
                                                                            {"areaName", "TextField"},
                                                                            {"titleBg", "UICommonImageTP"},
                                                                            {"numBg", "UIScale9Image"},
                                                                            {"rightImg", "UICommonImageTP"},
                                                                            {"pointListBg", "UIScale9Image"},
                                                                            {"leftImg", "UICommonImageTP"},
                                                                            {"pointCurrArena", "UILocationPoint"},
                                                                            {"pointNext2Arena", "UILocationPoint"},
                                                                            {"pointPre2", "UILocationPoint"}};
    // The size is asserted, not merely expected, because the loop uses the same index for both
    // lists.
    ASSERT_EQ(world.size(), worldChildren.size());
    for (std::size_t i = 0; i < world.size(); ++i) {
        EXPECT_EQ(world[i].name, worldChildren[i].first);
        EXPECT_EQ(world[i].kind, worldChildren[i].second) << world[i].name;
    }
    const auto gate = declared("VoskTollGateMC");
    // The count must hold before gate[4] may be read; the same goes for the bar and the elite
    // window below.
    ASSERT_EQ(gate.size(), 6u);
    EXPECT_EQ(gate[4].name, "iconBag");
    const std::vector<std::pair<std::string, std::string>> iconBag = {
        {"iconAnchorType", "default"}, {"autoShowIconLabel", "false"},
        {"autoShowIconBg", "false"},   {"iconLabelPosition", "请选择位置"},
        {"lockDrag", "true"},          {"autoShowAnchorageBg", "false"},
        {"hideRankBg", "true"}};
    // Compares names, values and order at once, so a parameter added, removed or moved fails the
    // test.
    EXPECT_EQ(gate[4].params, iconBag);
    const auto bar = declared("EliteBarUIMC");
    ASSERT_EQ(bar.size(), 5u);
    EXPECT_EQ(bar[0].name, "img_mask");
    EXPECT_EQ(bar[1].name, "bg_9s_3");
    const auto pop = declared("EliteUIMC");
    ASSERT_EQ(pop.size(), 43u);
    std::set<std::string> names;
    // Collects the backgrounds as they are declared, so the check after the loop covers their
    // order as well as their names.
    std::vector<std::string> bgs;
    for (const Child& c : pop) {
        names.insert(c.name);
        if (c.name.starts_with("bg_"))
            bgs.push_back(c.name);
        if (c.name.starts_with("pos")) {
            EXPECT_EQ(c.params, (std::vector<std::pair<std::string, std::string>>{{"imageName", "position"}}))
                << c.name;
        }
        if (c.name.starts_with("itemIcon")) {
            // Looks at the last parameter alone; the ones before it are left free to vary between
            // slots.
            EXPECT_EQ(c.params.back(), (std::pair<std::string, std::string>{"hideRankBg", "false"})) << c.name;
        }
    }
    // Three rows of five figure places and five award slots, each numbered 0 to 4. The window test
    // further down fills all of them.
    for (const char* row : {"posFront", "posCenter", "posBehind", "itemIcon"})
        for (int i = 0; i < 5; ++i)
            EXPECT_TRUE(names.contains(row + std::to_string(i))) << row << i;
    EXPECT_EQ(bgs, (std::vector<std::string>{"bg_map", "bg_nameTitle", "bg_bg", "bg_Line", "bg_bg1"}));
    // Index 2 is the sweep button, told by its red type and its label.
    EXPECT_EQ(pop[2].params,
              (std::vector<std::pair<std::string, std::string>>{{"buttonType", "redButton"}, {"label", "扫荡"}}));
}

// Checks the built windows, as opposed to the JSON: the stacking of children, the places taken
// from slots that make no object, and the chest icon of a level-map gate.
TEST_F(WorldMapScreenTest, TheWindowsTakeTheirChildrenAsTheLayoutsSay)
{
    // The flattened background is the lowest child of the window; the figures' layer is above every child.
    EXPECT_EQ(elite->getChildIndex(elite->bgCon()), 0);
    EXPECT_GT(elite->getChildIndex(elite->monstersSprite()),
              elite->getChildIndex(elite->find<scene::DisplayObject>("posBehind4")));
    // The three picture slots yield nothing, but their places are read.
    EXPECT_EQ(map->findChild("pointCurrArena"), nullptr);
    // The places survive although findChild() gives null for the slot. The three points share y
    // 250 and run to the right, from the current area to the second next.
    EXPECT_EQ(map->pointCurrArena(), (scene::Point{576, 250}));
    EXPECT_EQ(map->pointNextArena(), (scene::Point{902, 250}));
    EXPECT_EQ(map->pointNext2Arena(), (scene::Point{1042, 250}));
    GateOwner owner;
    // The last argument picks the kind of gate: 0 goes with a level map code such as L0, while the
    // cooldown test passes 1 with the elite code E0.
    auto gate = std::make_shared<VoskTollGate>(model, owner, "L0", 0);
    ASSERT_TRUE(gate->iconBag());
    EXPECT_TRUE(gate->iconBag()->disableRankBG());
    EXPECT_DOUBLE_EQ(gate->iconBag()->scaleX(), 0.9);
    EXPECT_TRUE(gate->iconBag()->uiIcon()) << "the first item of the level map's chest";
    auto empty = std::make_shared<VoskTollGate>(model, owner, "L1", 0);
    EXPECT_FALSE(empty->iconBag()->uiIcon()) << "an empty chest shows no icon";
}

// Follows one row through its states: open and new, open and beaten, locked by its condition, and
// locked because the condition is unknown. A new EliteBar is made after each change of state, so
// each check looks at a row built from the current model.
TEST_F(WorldMapScreenTest, AnOpenRowHasNoVeilAndItsNewMarkerFollowsTheBeatenList)
{
    // Nothing is beaten yet. E0 opens through hasPassActMap L0, and with E0 missing from the
    // beaten list the new marker shows.
    eliteState(0, 0, "E0", "E0", {});
    auto open = std::make_shared<EliteBar>(model, "E0");
    EXPECT_TRUE(open->isOpenRow());
    EXPECT_TRUE(open->isArriveRow());
    EXPECT_FALSE(open->imgLock()->visible());
    EXPECT_TRUE(open->imgNew()->visible());
    eliteState(0, 0, "E0", "E0", {"E0"});
    auto beaten = std::make_shared<EliteBar>(model, "E0");
    EXPECT_FALSE(beaten->imgNew()->visible());
    // E1 asks for L1, which is not in `opened`, so the lock covers the row.
    auto locked = std::make_shared<EliteBar>(model, "E1");
    EXPECT_FALSE(locked->isOpenRow());
    EXPECT_FALSE(locked->isArriveRow()) << "the veil is on";
    EXPECT_TRUE(locked->imgLock()->visible());
    // A condition nobody registered gives no answer: the row stays locked and a tap names the level map.
    m_caseRun.context()->conditions().clear();
    auto unknown = std::make_shared<EliteBar>(model, "E0");
    EXPECT_FALSE(unknown->isOpenRow());
    // Selecting the locked row leads to a message and not to the elite window. The message carries
    // "Path", the name of level map L0, and not the elite stage's own name.
    unknown->setIsSelected(true);
    EXPECT_EQ(toast->textvalue(), text("WorldMapUI", "needPassAct", {"Path"}));
    EXPECT_FALSE(elite->thisUiIsShow());
}

// Opens E0, whose lists are longer than the window has room for, and checks what is kept, where it
// stands in the child list, and that closing clears it.
TEST_F(WorldMapScreenTest, TheWindowFillsFiveAwardsAndStandsFifteenFiguresInTheirDrawingOrder)
{
    openElite("E0");
    std::vector<std::string> shown;
    for (int i = 0; i < 5; ++i) {
        auto* slot = elite->find<ui::UIIconAnchorage>("itemIcon" + std::to_string(i));
        // Stops at an empty slot, since the cast below needs an icon.
        ASSERT_TRUE(slot && slot->uiIcon()) << i;
        auto item = std::dynamic_pointer_cast<ui::IconItem>(slot->uiIcon());
        ASSERT_TRUE(item) << i;
        shown.push_back(item->itemCode());
    }
    // showItems lists seven codes: i1, x1, i2, x2, i3, i4, i5. The two without an item row are
    // passed over and the rest move up, so the five slots are filled without a gap.
    EXPECT_EQ(shown, (std::vector<std::string>{"i1", "i2", "i3", "i4", "i5"}));
    // The table gives six front, five middle and five back codes. Each row has five places, so f5
    // is dropped and 3 * 5 = 15 figures stand.
    ASSERT_EQ(elite->monsters().size(), 15u) << "a sixth front figure is left out";
    std::vector<std::string> order;
    for (std::int32_t i = 0; i < elite->monstersSprite()->numChildren(); ++i)
        order.push_back(elite->monstersSprite()->getChildAt(i)->name());
    // Child order is drawing order, with later children on top. The odd places come first, from
    // the back row to the front and from 3 down to 1; then f0, f2, f4; then the even places of the
    // middle and back rows. So b3 is drawn lowest and b4 highest.
    EXPECT_EQ(order, (std::vector<std::string>{"b3", "b1", "m3", "m1", "f3", "f1", "f0", "f2", "f4", "m0", "m2", "m4",
                                               "b0", "b2", "b4"}));
    EXPECT_EQ(elite->txtSpCost()->text(), "2");
    EXPECT_EQ(elite->txtActName()->text(), "Path elite");
    // For a 1024 by 768 map the region is the bottom strip, since 298 + 470 = 768. It is scaled to
    // 785 by 320, with factors of about 0.77 across and 0.68 down, so the two directions are not
    // scaled alike.
    const EliteUI::Crop crop = EliteUI::battlefieldCrop(1024, 768);
    EXPECT_EQ(crop.region, (scene::Rectangle{0, 298, 1024, 470}));
    EXPECT_DOUBLE_EQ(crop.scaleX * 1024, 785);
    EXPECT_DOUBLE_EQ(crop.scaleY * 470, 320);
    ui::KvUIManager::closeUI(EliteUI::REG_UI_NAME);
    // Closing must empty both the list and the display layer; otherwise the next stage opened
    // would stand its figures among the old ones.
    EXPECT_TRUE(elite->monsters().empty());
    EXPECT_EQ(elite->monstersSprite()->numChildren(), 0);
}

// Runs each check that can stop a sweep or a challenge on the same window. Each row breaks at most
// one requirement, so the message shown tells which check answered.
TEST_F(WorldMapScreenTest, SweepAndChallengeChecksAsATable)
{
    struct Case {
        const char* what;
        std::int32_t rounds; // 0: a challenge
        std::int32_t tickets;
        std::uint32_t vipLevel;
        std::int32_t sp;
        bool beaten;
        const char* asked; // the confirmation's text key, "" for none
        bool sent;
        std::uint32_t clearTime;
        // The cells the bag condition must have been asked for; compared in the rows where a
        // request goes out.
        std::int32_t cells;
    };
    // E0 costs 2 stamina a round, so ten rounds need 20 and the row with 19 is one short. The
    // challenge row has VIP level 0 and no tickets, which shows that neither is needed for a
    // challenge; its 2 stamina is exactly the cost.
    const Case cases[] = {
        {"one round with exactly the tickets", 1, 1, 2, 100, true, "", true, 1, 2},
        {"one round, one ticket short", 1, 0, 2, 100, true, "notEnoughClearCoins", false, 0, 0},
        {"ten rounds, three tickets", 10, 3, 2, 100, true, "notEnoughClearCoins", false, 0, 0},
        {"ten rounds, ten tickets: three times the bag", 10, 10, 2, 100, true, "", true, 10, 6},
        {"a stage never beaten", 1, 5, 2, 100, false, "", false, 0, 0},
        {"ten rounds below their VIP level", 10, 10, 1, 100, true, "needVipLevel", false, 0, 0},
        {"ten rounds short of ten times the stamina", 10, 10, 2, 19, true, "sp", false, 0, 0},
        {"a challenge goes to the formation screen", 0, 0, 0, 2, false, "", true, 1, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Player, stage state, tickets and recorders are all set again for each row, because the
        // windows and the fixture live on from one row to the next.
        playerIs(10, k.sp, 50, k.vipLevel);
        eliteState(0, 0, "E0", "E0", k.beaten ? std::vector<std::string>{"E0"} : std::vector<std::string>{});
        surroundings.tickets = k.tickets;
        surroundings.sent.clear();
        surroundings.formation.clear();
        askedCells.clear();
        // The old message and confirmation texts are wiped too. Without this, a row that shows
        // nothing could pass on the text left by the row before.
        toast->setTextvalue("");
        ui::KvUIManager::closeUI(ui::ConfirmBoxUI::REG_UI_NAME);
        confirm->txtContent()->setText("");
        openElite("E0");
        if (k.rounds == 0)
            elite->onClickEnter();
        else if (k.rounds == 1)
            elite->onClickClear();
        else
            elite->onClickClearTen();
        // A challenge is handed to the formation screen and a sweep is sent directly, so the
        // request is looked for in the matching list.
        const auto& out = k.rounds == 0 ? surroundings.formation : surroundings.sent;
        // Also guards out[0] below, and proves that a refused attempt sends nothing.
        ASSERT_EQ(out.size(), k.sent ? 1u : 0u);
        if (k.sent) {
            auto request = std::dynamic_pointer_cast<EliteActSelectRequest>(out[0]);
            ASSERT_TRUE(request);
            EXPECT_EQ(request->eliteAreaIndex, 0u);
            EXPECT_EQ(request->eliteActIndex, 0u);
            EXPECT_EQ(request->isClear, k.rounds != 0);
            EXPECT_EQ(request->clearTime, k.clearTime);
            // One entry means the condition was asked exactly once: for 2 cells on a single round
            // or a challenge, and for 2 * 3 = 6 on ten rounds.
            EXPECT_EQ(askedCells, std::vector<std::int32_t>{k.cells});
        }
        if (std::string(k.asked) == "notEnoughClearCoins") {
            // The price covers the missing tickets alone: one round with none costs (1 - 0) * 5 =
            // 5, and ten rounds with three cost (10 - 3) * 5 = 35.
            const std::int32_t cost = ((k.rounds == 10 ? 10 : 1) - k.tickets) * 5;
            EXPECT_EQ(confirmText(), text("EliteUI", "notEnoughClearCoins", {std::to_string(cost)}));
        } else if (std::string(k.asked) == "needVipLevel") {
            EXPECT_EQ(confirmText(), text("Common", "needVipLevel", {"2"}));
        } else if (std::string(k.asked) == "sp") {
            // The text names the shortfall, not the total: 20 - 19 = 1.
            EXPECT_EQ(confirmText(), text("MessageTitle", "sp", {std::to_string(20 - k.sp)}));
        }
        // Picks out the row of the unbeaten stage. It opens no confirmation and answers with a
        // message, although the five tickets would cover the round.
        if (!k.beaten && k.rounds > 0 && std::string(k.asked).empty()) {
            EXPECT_EQ(toast->textvalue(), text("EliteUI", "needClearThis"));
        }
        ui::KvUIManager::closeUI(EliteUI::REG_UI_NAME);
    }
}

// Covers the path where the sweep is sent from the confirmation's answer instead of from the click
// itself, and the round count has to survive the wait.
TEST_F(WorldMapScreenTest, APaidTenRoundSweepStillSendsTenRounds)
{
    eliteState(0, 0, "E0", "E0", {"E0"});
    surroundings.tickets = 7;
    openElite("E0");
    elite->onClickClearTen();
    // Three tickets are missing at 5 each, which makes 15; the player's 50 money covers it.
    EXPECT_EQ(confirmText(), text("EliteUI", "notEnoughClearCoins", {"15"}));
    confirm->onClickYes();
    ASSERT_EQ(surroundings.sent.size(), 1u);
    EXPECT_EQ(std::dynamic_pointer_cast<EliteActSelectRequest>(surroundings.sent[0])->clearTime, 10u);
    EXPECT_FALSE(choice.tenTimesClear) << "the tripled bag space ends with the attempt";
    // The flag stays with the attempt: a later challenge asks for the single bag space again.
    askedCells.clear();
    // If the flag outlived the sweep, this challenge would ask for 6 cells instead of 2.
    elite->onClickEnter();
    EXPECT_EQ(askedCells, std::vector<std::int32_t>{2});
    EXPECT_FALSE(choice.tenTimesClear);
}

// onActmapCMD(false) is the ordinary state push and onActmapCMD(true) the login answer. The window
// has to tell the push that answers its sweep from one that comes from a new login.
TEST_F(WorldMapScreenTest, OnlyTheStatePushAfterASentSweepEndsItAndARelogsPushIsSkipped)
{
    eliteState(0, 0, "E0", "E0", {"E0"});
    surroundings.tickets = 3;
    openElite("E0");
    elite->onActmapCMD(false);
    EXPECT_TRUE(surroundings.sweeping.empty()) << "no sweep was sent: the push only refreshes";
    // Sending the sweep turns the sweep mode on and marks the window as waiting.
    elite->onClickClear();
    EXPECT_EQ(surroundings.sweeping, std::vector<bool>{true});
    EXPECT_TRUE(elite->isClearElite());
    // A connection loss: the login answer, then the entry's push, are not the sweep's answer.
    elite->onActmapCMD(true);
    elite->onActmapCMD(false);
    EXPECT_TRUE(elite->isClearElite());
    // The count changes before the push, so the text checked at the end proves that the finished
    // sweep reads the tickets again.
    surroundings.tickets = 2;
    elite->onActmapCMD(false);
    EXPECT_FALSE(elite->isClearElite());
    EXPECT_EQ(surroundings.sweeping, (std::vector<bool>{true, false}));
    EXPECT_EQ(elite->txtClearCoins()->text(), "2");
}

// The furthest open elite stage is E3 in area zz, while the player stands on E0 in wm02. The two
// areas differ, so the test can tell which of them the map picked.
TEST_F(WorldMapScreenTest, FromTheCampaignTheMapShowsTheHighestOpenEliteAreaWithItsArrows)
{
    eliteState(1, 0, "E3", "E0", {"E0", "E1"});
    // Holds for one opening: the second showUI() below is made without it and lands on the
    // player's own area.
    map->setToMaxAct(true);
    ui::KvUIManager::showUI(VoskWorldMapUI::REG_UI_NAME);
    EXPECT_EQ(map->areaCode(), "zz");
    EXPECT_TRUE(map->leftShown());
    EXPECT_FALSE(map->rightShown()) << "the open elite area's right arrow is hidden";
    ASSERT_TRUE(map->pieceCurr());
    EXPECT_EQ(map->pieceCurr()->areaCode(), "wm01") << "a code without a picture shows the first one";
    EXPECT_EQ(map->piecePre()->areaCode(), "wm02");
    // After zz comes wm04, which is disabled, so no picture is prepared for it.
    EXPECT_FALSE(map->pieceNext()) << "the next area is disabled";
    ui::KvUIManager::closeUI(VoskWorldMapUI::REG_UI_NAME);
    // Opened otherwise: the player's current elite area; a state push while closed still rebuilds it.
    ui::KvUIManager::showUI(VoskWorldMapUI::REG_UI_NAME);
    EXPECT_EQ(map->areaCode(), "wm02");
    EXPECT_FALSE(map->leftShown());
    EXPECT_TRUE(map->rightShown());
    ui::KvUIManager::closeUI(VoskWorldMapUI::REG_UI_NAME);
    // The player now stands on E3. The push moves the closed map to zz and leaves one row, since
    // that area has a single elite stage.
    eliteState(1, 0, "E3", "E3", {"E0", "E1"});
    map->onEliteActNotify();
    EXPECT_EQ(map->areaCode(), "zz");
    EXPECT_EQ(map->bars().size(), 1u);
}

// Plain windows stand in for the three screens around the map, so what closing brings back can be
// read from their shown state.
TEST_F(WorldMapScreenTest, ClosingTheMapBringsBackWhatItWasOpenedOver)
{
    class Plain : public ui::KvUIBase { };
    auto tasks = ui::KvUIBase::create<Plain>();
    auto topBar = ui::KvUIBase::create<Plain>();
    auto campaign = ui::KvUIBase::create<Plain>();
    ui::KvUIManager::regUI(ui::WindowName::taskUI, tasks);
    ui::KvUIManager::regUI(ui::WindowName::commonTopSprite, topBar);
    ui::KvUIManager::regUI(ui::WindowName::actMapUI, campaign);
    eliteState(1, 0, "E3", "E0", {"E0", "E1"});
    struct Case {
        const char* what;
        bool tasksShown;
        bool topBarBack, campaignBack;
    } cases[] = {
        {"over the task screen: only the top bar", true, true, false},
        {"from the campaign: the campaign screen", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.tasksShown)
            ui::KvUIManager::showUI(ui::WindowName::taskUI);
        // Whether the task screen is on show when the map opens is the one thing that differs
        // between the two cases.
        ui::KvUIManager::showUI(VoskWorldMapUI::REG_UI_NAME);
        map->onClose();
        EXPECT_FALSE(map->thisUiIsShow());
        EXPECT_EQ(topBar->thisUiIsShow(), c.topBarBack);
        EXPECT_EQ(campaign->thisUiIsShow(), c.campaignBack);
        // Closing the map must leave the task screen as it was.
        EXPECT_EQ(tasks->thisUiIsShow(), c.tasksShown);
        // Closes all three again, so that a screen brought back in one case is not counted in the
        // next.
        for (const std::string_view name :
             {ui::WindowName::taskUI, ui::WindowName::commonTopSprite, ui::WindowName::actMapUI})
            ui::KvUIManager::closeUI(name);
    }
}

// An item source's macros open the map at the source's area and point at its stage; the jump keeps that area
// through state pushes, and closing the map (or the return to the login scene) ends it, the finger gone.
TEST_F(WorldMapScreenTest, AnItemSourceJumpShowsItsStageUntilTheMapClosesAndHandsTheWayBack)
{
    class Plain : public ui::KvUIBase { };
    auto campaign = ui::KvUIBase::create<Plain>();
    ui::KvUIManager::regUI(ui::WindowName::actMapUI, campaign);
    // The player stands on E0 in wm02. Without the jump a state push would lead the map there,
    // which is what makes the checks for zz meaningful.
    eliteState(1, 0, "E3", "E0", {"E0", "E1"});
    struct Case {
        const char* what;
        bool closed;
    };
    for (const Case& c : {Case{"closing the map", true}, Case{"back to the login scene", false}}) {
        SCOPED_TRACE(c.what);
        // Set again for each case, because ending the jump clears it.
        surroundings.jump = true;
        surroundings.ended.clear();
        ui::KvUIManager::showUI(VoskWorldMapUI::REG_UI_NAME);
        // The area comes first: E3 is a row of zz, so its list has to be shown before the second
        // macro can point at the row.
        for (const char* line : {"CALLFUNCTION VoskWorldMapUI setArea zz", "CALLFUNCTION VoskWorldMapUI actLaction E3"})
            EXPECT_TRUE(game::ClientActionMacro::doClientActionMacro(line)) << line;
        ASSERT_EQ(map->areaCode(), "zz");
        // Stops here if the list is not the single row of zz, as bars()[0] is read below.
        ASSERT_EQ(map->bars().size(), 1u);
        EXPECT_TRUE(map->bars()[0]->isPlayFiger());
        map->onEliteActNotify();
        EXPECT_EQ(map->areaCode(), "zz") << "the jump keeps its area";
        EXPECT_TRUE(surroundings.ended.empty());
        // The finger goes although the pointed row was never selected.
        if (c.closed)
            map->onClose();
        else
            map->recoveryToInit();
        EXPECT_FALSE(map->bars()[0]->isPlayFiger());
        // Exactly one end is reported: closing the map asks for the way back to the hero screen,
        // and the return to the login scene does not.
        EXPECT_EQ(surroundings.ended, std::vector<bool>{c.closed});
        EXPECT_FALSE(campaign->thisUiIsShow()) << "the hero screen is the way back, not the campaign";
        ui::KvUIManager::closeUI(VoskWorldMapUI::REG_UI_NAME);
    }
    // Either macro without its argument is refused, and the caller learns of it from the false
    // result.
    for (const char* bad : {"CALLFUNCTION VoskWorldMapUI actLaction", "CALLFUNCTION VoskWorldMapUI setArea"})
        EXPECT_FALSE(game::ClientActionMacro::doClientActionMacro(bad)) << bad;
}

// dealLeft() pages forward and dealRight() back; state() is 0 at rest, 1 while moving forward and
// 2 while moving back. The steps of later() are chosen to fall just inside or on the one-second
// limit.
TEST_F(WorldMapScreenTest, SwipesPageByOnePixelThrottledForASecondEvenWhenRefused)
{
    eliteState(1, 0, "E3", "E0", {"E0", "E1"});
    ui::KvUIManager::showUI(VoskWorldMapUI::REG_UI_NAME);
    ASSERT_EQ(map->areaCode(), "wm02");
    ASSERT_EQ(map->bars().size(), 2u);
    later(1000);
    // The first area has nothing before it, so nothing moves, but this refused request still
    // starts the second.
    map->dealRight(nullptr);
    EXPECT_EQ(map->state(), 0) << "no area before the first";
    later(500);
    map->dealLeft(nullptr);
    EXPECT_EQ(map->state(), 0) << "within a second of the last request";
    // 500 + 500 ms is exactly one second after the dealRight() above, and the request is accepted.
    // The dealLeft() refused halfway therefore did not start a new second of its own.
    later(500);
    map->dealLeft(nullptr);
    EXPECT_EQ(map->state(), 1);
    EXPECT_TRUE(map->isMoveed());
    later(1000);
    // Once its second has run, this call completes the move: the area changes and the state
    // returns to rest.
    map->onUpData();
    EXPECT_EQ(map->areaCode(), "zz");
    EXPECT_EQ(map->state(), 0);
    EXPECT_FALSE(map->isMoveed());
    // Forward into a disabled area: refused before any animation, and the second still counts.
    later(1000);
    map->dealLeft(nullptr);
    EXPECT_EQ(map->state(), 0);
    EXPECT_FALSE(map->isMoveed());
    // One millisecond short of the limit is refused; the single millisecond added next makes the
    // full 1000 and the page turns back.
    later(999);
    map->dealRight(nullptr);
    EXPECT_EQ(map->state(), 0);
    later(1);
    map->dealRight(nullptr);
    EXPECT_EQ(map->state(), 2);
    later(1000);
    map->onUpData();
    EXPECT_EQ(map->areaCode(), "wm02");
}

// The second argument is the text "true", in the form a macro line would pass it. The move waits
// 1500 ms, then takes the usual second.
TEST_F(WorldMapScreenTest, SetAreaWithMovePagesForwardOneAndAHalfSecondsLater)
{
    eliteState(1, 0, "E3", "E0", {"E0", "E1"});
    later(1000);
    map->setArea("wm02", "true");
    later(1400);
    EXPECT_EQ(map->state(), 0);
    later(100);
    EXPECT_EQ(map->state(), 1);
    // Here the juggler alone finishes the move; unlike in the swipe test, onUpData() is not called
    // by hand.
    later(1000);
    EXPECT_EQ(map->areaCode(), "zz");
}

// The starting position depends on the open stage's index in the shown area: 5 scrolls the list, 3
// leaves it at the start.
TEST_F(WorldMapScreenTest, TheListStartsAtTheOpenActWhenItIsFourOrMoreInTheShownArea)
{
    eliteState(0, 5, "E0", "E0", {});
    map->setArea("wm02");
    // At index 5 the list is expected at 116 plus one row's width, but no further than it can
    // scroll, since wm02 has just two rows.
    const double w = map->bars().back()->width();
    EXPECT_DOUBLE_EQ(map->list()->horizontalScrollPosition(),
                     std::min(116 + w, map->list()->maxHorizontalScrollPosition()));
    eliteState(0, 3, "E0", "E0", {});
    // Goes to another area and back, so that wm02 is entered again with the new index.
    map->setArea("zz");
    map->setArea("wm02");
    EXPECT_DOUBLE_EQ(map->list()->horizontalScrollPosition(), 0);
}

// A gate is told whether it is open through setIsOpen() and reacts when selected: it asks its
// owner for the level map, asks the player first, or explains why it is closed.
TEST_F(WorldMapScreenTest, GatesChooseTheirLevelMapAndReportTheirCooldown)
{
    GateOwner owner;
    ActMapInfoCheckNotify at;
    at.openAreaIndex = 0;
    at.openLevelMapIndex = 1;
    // The player stands on a0, the first stage of L0, so L0 is the current level map and L1 is a
    // different one.
    at.playerAtActMapCode = "a0";
    model.onActMapInfo(at);
    auto here = std::make_shared<VoskTollGate>(model, owner, "L0", 0);
    here->setIsOpen(true);
    here->setIsSelected(true);
    ASSERT_EQ(owner.selected.size(), 1u) << "the player's level map on its first stage needs no confirmation";
    auto select = std::dynamic_pointer_cast<ActLevelMapSelectRequest>(owner.selected[0]);
    EXPECT_EQ(select->areaIndex, 0u);
    EXPECT_EQ(select->levelMapIndex, 0u);
    auto other = std::make_shared<VoskTollGate>(model, owner, "L1", 0);
    other->setIsOpen(true);
    other->setIsSelected(true);
    // Choosing L1 would give up the current level map, so nothing more is requested until the
    // player agrees.
    EXPECT_EQ(owner.selected.size(), 1u);
    EXPECT_EQ(confirmText(), text("actMapUI", "confirmDiscardActMap"));
    confirm->onClickYes();
    ASSERT_EQ(owner.selected.size(), 2u);
    EXPECT_EQ(std::dynamic_pointer_cast<ActLevelMapSelectRequest>(owner.selected[1])->levelMapIndex, 1u);
    // The same level map as above, but without setIsOpen(true): the gate answers with the message
    // and makes no request.
    auto closed = std::make_shared<VoskTollGate>(model, owner, "L1", 0);
    closed->setIsSelected(true);
    EXPECT_EQ(toast->textvalue(), text("WorldMapUI", "needClearBefore"));
    // The kind 1 makes this an elite gate, named by an elite code. Only such a gate accepts the
    // cooldown here, and its skin changes with it; the normal gate below ignores the same call.
    auto eliteGate = std::make_shared<VoskTollGate>(model, owner, "E0", 1);
    eliteGate->setIsOpen(true);
    eliteGate->setIsHaveTime(true);
    EXPECT_TRUE(eliteGate->isHaveTime());
    EXPECT_EQ(eliteGate->skin(), "9s_8");
    other->setIsHaveTime(true);
    EXPECT_FALSE(other->isHaveTime()) << "a normal gate never has a cooldown";
}

} // namespace
} // namespace kv::world
