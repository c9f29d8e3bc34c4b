// The campaign's pop-ups over the demo layouts and language pack: the level-map pass window (its award row, the
// next level map, the caption and the delayed request), the chest window (its items and buttons, the fetch) and
// the gains panel (its lines, icons and the rise that closes it).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/JSONUtil.h"
#include "engine/basic/KvEng.h"
#include "engine/core/JugglerManager.h"
#include "game/item/GameItemManager.h"
#include "game/map/ActMapManager.h"
#include "game/player/LocalPlayerManager.h"
#include "net/messages/login/player.h"
#include "net/messages/map/actMap.h"
#include "net/messages/records/player.h"
#include "scene/animation/Juggler.h"
#include "scene/display/Image.h"
#include "scene/display/Stage.h"
#include "scene/text/TextField.h"
#include "tests/scene/core/SceneGraphTestSupport.h"
#include "tests/support/FeatureRun.h"
#include "tests/ui/TestIconServices.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/KvUIManager.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvTextField.h"
#include "ui/icon/IconItem.h"
#include "ui/icon/UIIconAnchorage.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/text/DiversityManager.h"
#include "world/ActLevelMapPassUI.h"
#include "world/ActShowMessUI.h"
#include "world/ChestMapUI.h"
#include "world/WorldServices.h"

namespace kv::world {
namespace {

using namespace net::messages;

// Area A: L0 (three awards, one without an item row) and L1 (one award, level 5); area B: L2, the campaign's
// last level map (level 9). L3 of area B holds four items with rows.
constexpr const char* TABLE = R"({"worldMap":[
  {"areaCode":"A","areaName":"Green","levelMapList":[
    {"levelMapCode":"L0","levelMapName":"Path","playerLevel":1,"onceGoldAward":200,"onceCoinAward":5,
     "onceItemAward":{"i1":1,"i2":2,"i3":3},
     "actMapList":[{"actMapCode":"a0","actType":1},{"actMapCode":"a1","actType":1}]},
    {"levelMapCode":"L1","levelMapName":"Glade","playerLevel":5,"onceItemAward":{"i2":4},
     "actMapList":[{"actMapCode":"b0","actType":1},{"actMapCode":"b1","actType":1}]}]},
  {"areaCode":"B","areaName":"Grey","levelMapList":[
    {"levelMapCode":"L2","levelMapName":"Pass","playerLevel":9,"onceItemAward":{"i1":1,"zz":1,"i2":1,"i3":1,"i4":1},
     "onceGoldAward":50,
     "actMapList":[{"actMapCode":"c0","actType":1},{"actMapCode":"c1","actType":1}]}]}]})";

// The code zz, which the table above lists among L2's awards, has no row here, so it is the code
// both windows must skip.
constexpr const char* ITEMS = R"([{"code":"i1","type":1,"name":"One"},{"code":"i2","type":1,"name":"Two"},
  {"code":"i3","type":1,"name":"Three"},{"code":"i4","type":1,"name":"Four"}])";

// Holds the three windows on one headless stage over one campaign model. Members are destroyed in
// reverse order, so the windows go before the run and the stage, and the juggler goes last.
class CampaignWindowsTest : public ::testing::Test {
protected:
    // Outlives the windows, whose tweens run on it until the run drops them.
    scene::Juggler juggler;
    kv::test::HeadlessStageFixture m_stage{1152, 768};
    kv::test::FeatureRun<world::WorldServices> m_caseRun;

    // The order matters: the engine must run before its stage can take the layer, the UI manager
    // needs that layer, and the layouts, map table and item rows are in place before the first
    // window is created. The parsed documents are members, so the pointers handed out here stay
    // good for the whole case.
    void SetUp() override
    {
        kv::test::startEngine(m_stage);
        layer = std::make_shared<scene::Sprite>();
        engine::KvEng::instance().sceneGraph()->stage()->addChild(layer);
        ui::KvUIManager::initUI(layer);
        ASSERT_NO_FATAL_FAILURE(kv::test::loadDemoLayouts({"ActLevelMapPassUIMC", "ChestMapUIMC"}));
        ASSERT_EQ(base::JSONUtil::parse(table, TABLE), "");
        model.initConfig(&table);
        ASSERT_EQ(base::JSONUtil::parse(items, ITEMS), "");
        game::GameItemManager::addItemConfig(&items);
        iconTables.itemRows = [](std::string_view code) { return game::GameItemManager::getItemConfig(code); };
        // The pass and chest windows both get this function, so the requests of either land in the
        // one list.
        const auto send = [this](std::shared_ptr<net::NetCommand> c) { sent.push_back(std::move(c)); };
        pass = ui::KvUIBase::create<ActLevelMapPassUI>(model, &juggler, send, [this] { ++leftLevelMap; });
        ui::KvUIManager::regUI(ActLevelMapPassUI::REG_UI_NAME, pass);
        chest = ui::KvUIBase::create<ChestMapUI>(model, send);
        ui::KvUIManager::regUI(ChestMapUI::REG_UI_NAME, chest);
        gains = ui::KvUIBase::create<ActShowMessUI>(&juggler);
        ui::KvUIManager::regUI(ActShowMessUI::REG_UI_NAME, gains);
    }
    void TearDown() override
    {
        pass.reset();
        chest.reset();
        gains.reset();
    }
    // The position reaches the model through its notify handler, while the level is that of the
    // local player set up on entering the world. It is called before a window opens, because the
    // verdict is worked out from the state at the showing.
    void standAt(const std::string& code, std::uint32_t level)
    {
        ActMapInfoCheckNotify n;
        n.playerAtActMapCode = code;
        model.onActMapInfo(n);
        kv::game::test::enterWorld([&](net::messages::LocalPlayerInfo& info) { info.level = level; });
    }
    void chests(std::vector<std::string> fetched, std::vector<std::string> canFetch)
    {
        FetchLevleMapAwardNotify n;
        n.fetchedLevelMaps = std::move(fetched);
        n.canFetchLevelMaps = std::move(canFetch);
        model.onFetchLevelMapAward(n);
    }
    void openPass(const std::string& code, const std::string& bigCode)
    {
        ui::KvUIManager::showUI(ActLevelMapPassUI::REG_UI_NAME, true, true, ui::KvUIManager::UI_LIST_1);
        pass->setAtActMapCode(code, bigCode);
    }
    std::vector<double> slotXs() const
    {
        std::vector<double> xs;
        for (const auto& slot : *pass->getIconAnchorage())
            xs.push_back(slot->x());
        return xs;
    }
    static std::string gainText(const char* kind, const char* value)
    {
        const std::string args[] = {value};
        return ui::DiversityManager::getString("ActShowMessUI", kind, args);
    }
    std::string text(const char* section, const char* key) const
    {
        return ui::DiversityManager::getString(section, key);
    }

    std::shared_ptr<scene::Sprite> layer;
    rapidjson::Document table, items;
    game::CampaignModel model{{}, 7};
    std::vector<std::shared_ptr<net::NetCommand>> sent;
    std::shared_ptr<ActLevelMapPassUI> pass;
    std::shared_ptr<ChestMapUI> chest;
    std::shared_ptr<ActShowMessUI> gains;
    int leftLevelMap = 0;
    // The icons read the item store's rows.
    kv::test::TestIconTables iconTables;
};

// Places are 130 apart and the first is at -50 - 65 * (n - 1), n being the number of award codes:
// three codes start at -180, one at -50, five at -310. A code without a row still counts in n, so
// it shifts the start.
TEST_F(CampaignWindowsTest, TheAwardRowIsCentredAndACodeWithoutAnItemTakesNoPlace)
{
    standAt("a1", 5);
    openPass("a1", "L0");
    EXPECT_EQ(slotXs(), (std::vector<double>{-180, -50, 80}));
    ASSERT_TRUE(pass->button());
    pass->onClickNext();
    juggler.advanceTime(1.0);
    openPass("b1", "L1");
    EXPECT_EQ(slotXs(), (std::vector<double>{-50}));
    EXPECT_EQ(pass->goodsPoint()->numChildren(), 1) << "the earlier slots were removed with the tap";
    // Five codes, one without a row: four slots in a row laid out for five, with no gap for the missing one.
    openPass("c1", "L2");
    // zz is second in the list, yet i2 takes the second place at -180; the unused fifth place,
    // 210, is at the end.
    EXPECT_EQ(slotXs(), (std::vector<double>{-310, -180, -50, 80}));
}

// The window looks for the level map after the current one, crossing into the next area when its
// own has none left, and compares that map's playerLevel with the player's level. This one verdict
// drives the caption, the leave callback and the request a second later.
TEST_F(CampaignWindowsTest, TheNextLevelMapsLevelDecidesTheCaptionAndTheDelayedRequest)
{
    struct Case {
        const char* what;
        const char* at;
        const char* levelMap;
        std::uint32_t level;
        bool leadsOn;
        const char* firstAct;
    };
    // L1 asks for level 5 and L2 for level 9, so 5 and 9 are just enough while 4 and 8 fall one
    // short. Level 60 at L2 shows that no level helps when nothing follows.
    const Case cases[] = {
        {"the next level map of the area, level equal", "a1", "L0", 5, true, "b0"},
        {"one level lower", "a1", "L0", 4, false, ""},
        {"the next area's first level map", "b1", "L1", 9, true, "c0"},
        {"the next area's first level map, too low", "b1", "L1", 8, false, ""},
        {"after the campaign's last level map", "c1", "L2", 60, false, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The cases share one fixture, so records left by the case before would count in this one.
        sent.clear();
        leftLevelMap = 0;
        standAt(k.at, k.level);
        openPass(k.at, k.levelMap);
        EXPECT_EQ(pass->canPassLevel(), k.leadsOn);
        EXPECT_EQ(pass->button()->label(), text("actMapUI", k.leadsOn ? "buttonNextLevelMap" : "sure"));
        pass->onClickNext();
        EXPECT_FALSE(pass->thisUiIsShow()) << "closed at the tap";
        EXPECT_TRUE(sent.empty()) << "nothing leaves at once";
        EXPECT_EQ(pass->goodsPoint()->numChildren(), 0);
        EXPECT_EQ(leftLevelMap, k.leadsOn ? 1 : 0);
        // The two advances bracket the delay: nothing at 0.99 s, the request by 1.01 s.
        juggler.advanceTime(0.99);
        EXPECT_TRUE(sent.empty());
        juggler.advanceTime(0.02);
        if (!k.leadsOn) {
            EXPECT_TRUE(sent.empty());
            continue;
        }
        ASSERT_EQ(sent.size(), 1u);
        auto request = std::dynamic_pointer_cast<PassActMapRequest>(sent[0]);
        ASSERT_TRUE(request);
        // The request names the first act map of the next level map, such as b0 of L1 after L0,
        // and not the level map's own code.
        EXPECT_EQ(request->actMapCode, k.firstAct);
        EXPECT_FALSE(request->fastPass);
    }
    // Too low once, enough later: the second showing leads on.
    standAt("a1", 4);
    openPass("a1", "L0");
    // This tap at level 4 leaves no request pending. The next showing must work its verdict out
    // again and not keep the refusal: 6 is at least L1's 5.
    pass->onClickNext();
    standAt("a1", 6);
    openPass("a1", "L0");
    EXPECT_EQ(pass->button()->label(), text("actMapUI", "buttonNextLevelMap"));
}

// L2's award lists i1, zz, i2, i3, i4. The window skips zz without using up a slot and stops after
// three, so i4 is left out.
TEST_F(CampaignWindowsTest, TheChestShowsItsFirstThreeItemsAndTheFetchOnlyWhileItWaits)
{
    standAt("c1", 9);
    struct Case {
        const char* what;
        std::vector<std::string> fetched, canFetch;
        bool draw;
    };
    // The second case puts L2 in both lists, where having been fetched wins. The third lists only
    // L0, which must not open the chest of L2.
    const Case cases[] = {
        {"waiting", {}, {"L2"}, true},
        {"fetched, though also listed as waiting", {"L2"}, {"L2"}, false},
        {"neither", {}, {"L0"}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        chests(k.fetched, k.canFetch);
        ui::KvUIManager::showUI(ChestMapUI::REG_UI_NAME, true, true);
        chest->showChest("L2");
        EXPECT_EQ(chest->cmdDraw()->visible(), k.draw);
        EXPECT_EQ(chest->cmdClose()->visible(), !k.draw);
        std::vector<std::string> shown;
        for (const auto& slot : chest->iconArr()) {
            auto* icon = slot ? dynamic_cast<ui::IconItem*>(slot->uiIcon().get()) : nullptr;
            // An empty slot, or one with another kind of icon, is recorded as an empty code, so it
            // fails the comparison and does not crash the loop.
            shown.push_back(icon ? icon->itemCode() : "");
        }
        EXPECT_EQ(shown, (std::vector<std::string>{"i1", "i2", "i3"})) << "the code without a row is skipped";
        EXPECT_EQ(chest->txtGold()->text(), "50");
        EXPECT_EQ(chest->txtMoney()->text(), "") << "no money award";
    }
    // The last case above left L2 out of the waiting list, so it is put back before the tap. The
    // loop sent nothing, which is why one command in all is expected.
    chests({}, {"L2"});
    chest->showChest("L2");
    chest->onClickDraw();
    ASSERT_EQ(sent.size(), 1u);
    auto request = std::dynamic_pointer_cast<FetchLevelMapAwardRequest>(sent[0]);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->levelMapCode, "L2");
    EXPECT_FALSE(chest->thisUiIsShow());
}

TEST_F(CampaignWindowsTest, TheGainsPanelShowsOneLinePerKindThatIsNotZeroAndClosesAfterItsRise)
{
    ui::KvUIManager::showUI(ActShowMessUI::REG_UI_NAME);
    gains->showData({});
    EXPECT_EQ(gains->dataSprite()->numChildren(), 0);
    EXPECT_FALSE(juggler.contains(gains->tween()));

    gains->showData({120, 0, 5});
    ASSERT_EQ(gains->dataSprite()->numChildren(), 2);
    // Each line is a sprite with its icon as child 0 and its text as child 1. Another shape gives
    // null, which the assertion below catches before the text is read.
    const auto texts = [&](std::int32_t line) {
        auto* sprite = dynamic_cast<scene::Sprite*>(gains->dataSprite()->getChildAt(line));
        return sprite ? dynamic_cast<scene::TextField*>(sprite->getChildAt(1)) : nullptr;
    };
    ASSERT_TRUE(texts(0) && texts(1));
    EXPECT_EQ(texts(0)->text(), gainText("exp", "120"));
    EXPECT_EQ(texts(1)->text(), gainText("sp", "5"));
    // The experience line's icon is smaller and its text lower than the other kinds'.
    auto* expLine = dynamic_cast<scene::Sprite*>(gains->dataSprite()->getChildAt(0));
    auto* spLine = dynamic_cast<scene::Sprite*>(gains->dataSprite()->getChildAt(1));
    EXPECT_DOUBLE_EQ(expLine->getChildAt(0)->scaleX(), 0.8);
    EXPECT_DOUBLE_EQ(spLine->getChildAt(0)->scaleX(), 1.0);
    EXPECT_DOUBLE_EQ(texts(0)->y(), 4);
    EXPECT_DOUBLE_EQ(texts(1)->y(), 0);

    // The fourth kind is arena challenges, a kind of its own.
    const auto arena = gains->showSprite(3, 2);
    auto* arenaText = dynamic_cast<scene::TextField*>(arena->getChildAt(1));
    ASSERT_TRUE(arenaText);
    EXPECT_EQ(arenaText->text(), gainText("arenaTimes", "2"));
    EXPECT_NE(arenaText->text(), gainText("sp", "2"));

    EXPECT_TRUE(gains->thisUiIsShow());
    // The juggler has not moved since showData, so time counts from there: 1.4 s is short of the
    // end, and 1.4 + 0.11 = 1.51 s is just past it.
    juggler.advanceTime(1.4);
    EXPECT_TRUE(gains->thisUiIsShow());
    juggler.advanceTime(0.11);
    EXPECT_FALSE(gains->thisUiIsShow()) << "closed 1.5 s after the data";
}

} // namespace
} // namespace kv::world
