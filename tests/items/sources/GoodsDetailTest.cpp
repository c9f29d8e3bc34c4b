// The item-source pop-up built from the demo layouts: one row per source in order, the opened elite stages
// reachable and the rest masked, a used row's macros and the hero screen's selection it records.
#include <gtest/gtest.h>
#include <optional>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "base/JSONUtil.h"
#include "base/res/ResourceLoaderContext.h"
#include "base/res/ResourceManager.h"
#include "game/RunContext.h"
#include "game/item/GameItemManager.h"
#include "game/macro/ClientActionMacro.h"
#include "game/macro/MacroRunner.h"
#include "game/map/ActMapManager.h"
#include "items/sources/GoodsDetailBar.h"
#include "items/sources/GoodsDetailUI.h"
#include "items/sources/SourcesSurroundings.h"
#include "kit/Scale9Image.h"
#include "net/messages/map/actMap.h"
#include "tests/items/ItemsTestSupport.h"
#include "tests/scene/core/SceneGraphTestSupport.h"
#include "tests/support/DemoWindowsFixture.h"
#include "tests/support/FeatureRun.h"
#include "tests/support/TestJson.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/KvUIManager.h"
#include "ui/box/MessageManager.h"
#include "ui/box/MsgRegisterFrameUI.h"
#include "ui/common/CommonComponentManager.h"
#include "ui/common/CommonSkins.h"
#include "ui/controls/KvSTLTextField.h"
#include "ui/controls/KvTextField.h"
#include "ui/icon/IconItem.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/list/KvCommonList.h"
#include "ui/text/DiversityManager.h"

namespace kv::items {
namespace {

using namespace net::messages;

using kv::test::json;

// Each macro ends in its own number, 1 to 4, so the recorded numbers tell which row ran and in
// what order. The second source has two macros, which shows that a row runs its whole list. The
// area codes e1 to e3 have to match the eliteActCode values of the campaign rows in SetUp, since
// that is how a source finds its stage.
constexpr std::string_view kItems = R"([{"code": "st1", "name": "Stone One", "type": 2, "rank": 1, "getWay": [
    {"title1": "Area 1", "title2": "Stage 1", "otherIcon": "", "areaCode": "e1", "clientMacro": ["CALLFUNCTION probe hit 1"]},
    {"title1": "Area 1", "title2": "Stage 2", "otherIcon": "", "areaCode": "e2",
     "clientMacro": ["CALLFUNCTION probe hit 2", "CALLFUNCTION probe hit 3"]},
    {"title1": "Area 2", "title2": "Stage 1", "otherIcon": "", "areaCode": "e3", "clientMacro": ["CALLFUNCTION probe hit 4"]}]}])";

// The window the sources' macros call into.
class Probe : public ui::KvUIBase { };

// Stands in for the hero screen. The selection is empty until a test assigns one, so a test that
// sets nothing covers the case without a selected slot.
class Selection : public SourcesSurroundings {
public:
    std::optional<Selected> selectedEquipment() const override { return selected; }
    std::optional<Selected> selected;
};

// The case's run; the sources' macros run on its interpreter.
class SourcesBase : public kv::test::DemoWindowsFixture<> {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(startWindows({"MsgRegisterUI", "goodsDetailUIMC", "goodsBarUIMC"},
                                             {"ui/Common/common.atf", "ui/Common/common2.atf"}));
        m_layer = std::make_shared<scene::Sprite>();
        ui::KvUIManager::initUI(m_layer);
        ui::MessageManager::init();
        itemRows = json(kItems);
        game::GameItemManager::addItemConfig(&itemRows);
    }
    // Gives the message's text once the frame is registered, has a parent and has its text field,
    // and an empty string otherwise. A toast that never came therefore fails a comparison instead
    // of dereferencing null.
    std::string toast() const
    {
        auto frame = std::dynamic_pointer_cast<ui::MsgRegisterFrameUI>(
            ui::KvUIManager::getRegedUIInstance(ui::MsgRegisterFrameUI::REG_UI_NAME));
        return frame && frame->parent() && frame->textmsgframe() ? frame->textmsgframe()->text() : "";
    }

    std::shared_ptr<scene::Sprite> m_layer;
    rapidjson::Document itemRows;
};

class SourcesTest : public SourcesBase {
protected:
    void SetUp() override
    {
        SourcesBase::SetUp();
        // The pointer has a deleter that does nothing, because the selection is a member of the
        // fixture and must not be deleted through it. The member is declared before the pointer
        // and the window, so it outlives both.
        selection = std::shared_ptr<Selection>(&m_selection, [](auto*) {});
        goods = ui::KvUIBase::create<GoodsDetailUI>(selection);
        ui::KvUIManager::regUI(GoodsDetailUI::REG_UI_NAME, goods);
        // Positions count from zero: e1 is area 0 stage 0, e2 is area 0 stage 1, and e3 is area 1
        // stage 0. Opening (1, 0) thus reaches all three sources, and opening (0, 1) leaves e3
        // closed.
        campaignConfig = json(R"({"worldMap": [
            {"areaCode": "A", "levelMapList": [{"levelMapCode": "l1", "eliteAct": {"eliteActCode": "e1"}},
                                               {"levelMapCode": "l2", "eliteAct": {"eliteActCode": "e2"}}]},
            {"areaCode": "B", "levelMapList": [{"levelMapCode": "l3", "eliteAct": {"eliteActCode": "e3"}}]}]})");
        campaign.initConfig(&campaignConfig);
        ui::KvUIManager::regUI("probe", ui::KvUIBase::create<Probe>());
        // The macro's trailing words arrive as arguments and are appended in call order, so
        // "CALLFUNCTION probe hit 2" adds "2".
        game::ClientActionMacro::regMacroMethod("probe", "hit", [this](const std::vector<std::string>& args) {
            hits.insert(hits.end(), args.begin(), args.end());
            return true;
        });
    }
    void TearDown() override
    {
        goods.reset();
        SourcesBase::TearDown();
    }
    // The opened stage is reported first, then the window is shown and filled, so the rows are
    // built against the new progress. It can be called again after a used row has closed the
    // window.
    void openStone(std::uint32_t area, std::uint32_t act)
    {
        EliteActInfoCheckNotify open;
        open.openEliteAreaIndex = area;
        open.openEliteActIndex = act;
        campaign.onEliteActInfo(open);
        ui::KvUIManager::centerShowUI(GoodsDetailUI::REG_UI_NAME, true);
        goods->showUI(game::GameItemManager::getGameItemIcon("st1"));
    }
    // Gives null if the entry is no GoodsDetailBar. Call it while the list is filled: using a row
    // empties the list.
    GoodsDetailBar* row(std::int32_t i) const
    {
        return dynamic_cast<GoodsDetailBar*>(goods->goodsList()->list()->at(static_cast<std::size_t>(i)).get());
    }

    Selection m_selection;
    std::shared_ptr<Selection> selection;
    std::shared_ptr<GoodsDetailUI> goods;
    rapidjson::Document campaignConfig;
    game::CampaignModel campaign{{}, 7};
    std::vector<std::string> hits;
};

TEST_F(SourcesTest, ThreeSourcesGiveThreeRowsAndTheSecondRunsOnlyItsMacros)
{
    // Set before the window opens, so the selection is in place whenever the ids are read.
    m_selection.selected = SourcesSurroundings::Selected{11, "a1"};
    openStone(1, 0);
    ASSERT_EQ(goods->goodsList()->listSize(), 3);
    EXPECT_EQ(row(0)->actText()->text(), "Stage 1");
    EXPECT_EQ(row(1)->actText()->text(), "Stage 2");
    EXPECT_EQ(row(2)->areaText()->text(), "Area 2");
    EXPECT_EQ(goods->nameText()->text(), game::GameItemManager::getGameItemIcon("st1")->tipsNameText());
    goods->goodsList()->setSelectBar(1);
    EXPECT_EQ(hits, (std::vector<std::string>{"2", "3"}));
    // A used row closes the window and clears its list, yet the choice and the recorded ids can
    // still be read afterwards.
    EXPECT_FALSE(goods->thisUiIsShow());
    EXPECT_TRUE(goods->isSelect());
    EXPECT_EQ(goods->currentIconRuleId(), 11);
    EXPECT_EQ(goods->currentMerId(), "a1");
    EXPECT_EQ(goods->goodsList()->listSize(), 0);
}

TEST_F(SourcesTest, AStageIsReachableUpToTheOpenedOne)
{
    struct Case {
        std::int32_t a, l;
        bool reachable;
    };
    // The opened position is area 2, stage 5. That stage itself counts as reachable and stage 6
    // does not. An earlier area is open even at stage 99, and a later one is closed even at stage
    // 0, so the stage matters only within the same area.
    for (const Case& c : {Case{2, 5, true}, Case{2, 6, false}, Case{1, 0, true}, Case{1, 99, true}, Case{3, 0, false},
                          Case{3, 99, false}})
        EXPECT_EQ(GoodsDetailBar::reachable(c.a, c.l, 2, 5), c.reachable) << c.a << "," << c.l;
}

TEST_F(SourcesTest, ALockedRowCarriesTheMaskAndRefusesWithAToast)
{
    openStone(0, 1);
    ASSERT_EQ(goods->goodsList()->listSize(), 3);
    EXPECT_TRUE(row(0)->isJion());
    EXPECT_TRUE(row(1)->isJion());
    EXPECT_FALSE(row(2)->isJion());
    EXPECT_EQ(row(0)->maks(), nullptr);
    ASSERT_NE(row(2)->maks(), nullptr);
    EXPECT_DOUBLE_EQ(row(2)->maks()->alpha(), GoodsDetailBar::MASK_ALPHA);
    const auto* bg = row(2)->getChildByName("barBgImage");
    ASSERT_NE(bg, nullptr);
    // The mask is 4 taller than the row's background, so a change to either height has to keep
    // that difference.
    EXPECT_DOUBLE_EQ(row(2)->maks()->height(), bg->height() + 4);
    // A refused row shows the toast, leaves the window open and runs no macro.
    goods->goodsList()->setSelectBar(2);
    EXPECT_EQ(toast(), ui::DiversityManager::getString("goodsDetailUI", "notJoinText"));
    EXPECT_TRUE(goods->thisUiIsShow());
    EXPECT_TRUE(hits.empty());
}

TEST_F(SourcesTest, IdsAreRecordedOnlyFromASelectedSlotWithAnIcon)
{
    openStone(1, 0);
    // With nothing selected the row still counts as used, but the ids keep their starting values,
    // 0 and an empty string.
    goods->goodsList()->setSelectBar(0);
    EXPECT_TRUE(goods->isSelect());
    EXPECT_EQ(goods->currentIconRuleId(), 0);
    EXPECT_EQ(goods->currentMerId(), "");

    m_selection.selected = SourcesSurroundings::Selected{12, "a1"};
    openStone(1, 0);
    goods->goodsList()->setSelectBar(0);
    // Emptying the selection does not wipe what was recorded: the last use finds no slot, so 12
    // and "a1" from the use before remain.
    m_selection.selected.reset();
    openStone(1, 0);
    goods->goodsList()->setSelectBar(0);
    EXPECT_EQ(goods->currentIconRuleId(), 12);
    EXPECT_EQ(goods->currentMerId(), "a1");
}

} // namespace
} // namespace kv::items
