/*
 * Drives the trial list, the trial detail window and the record model over a table of three
 * trials, and reads back texts, monsters, bar order and red marks. SetUp registers layouts and
 * atlases first, then the skins, then the tables, and creates the windows last. Records reach the
 * windows through the model and a list refresh, or straight through the detail window. Sweep, VIP
 * and level-up requests end up as strings in one recorder, so a case can compare which came and in
 * what order.
 */
#include <gtest/gtest.h>
#include <optional>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/JSONUtil.h"
#include "base/res/ResourceLoaderContext.h"
#include "base/res/ResourceManager.h"
#include "engine/basic/KvEng.h"
#include "game/hero/MercenaryCopyManager.h"
#include "game/hero/MercenaryManager.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/NumberSetting.h"
#include "game/player/PeriodCounterManager.h"
#include "heroes/trials/MercenaryCopyBarUI.h"
#include "heroes/trials/MercenaryCopyDetailUI.h"
#include "heroes/trials/MercenaryCopyUI.h"
#include "heroes/trials/TrialSurroundings.h"
#include "kit/ProgressBar.h"
#include "net/messages/hero/mercenary.h"
#include "net/messages/login/player.h"
#include "net/messages/records/counter.h"
#include "net/messages/records/mercenaryCopy.h"
#include "net/messages/records/player.h"
#include "scene/display/Image.h"
#include "scene/display/Sprite.h"
#include "scene/display/Stage.h"
#include "tests/scene/core/SceneGraphTestSupport.h"
#include "tests/support/DemoWindowsFixture.h"
#include "tests/support/FeatureRun.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/KvUIManager.h"
#include "ui/box/ConfirmBoxUI.h"
#include "ui/box/MessageManager.h"
#include "ui/box/MsgRegisterFrameUI.h"
#include "ui/common/CommonComponentManager.h"
#include "ui/common/CommonSkins.h"
#include "ui/controls/KvSTLTextField.h"
#include "ui/controls/KvTextField.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/text/DiversityManager.h"

namespace kv::heroes {
namespace {

using net::messages::MercCopyRecord;

// Stands in for the game around the windows. The requests share one vector, so expecting it empty
// shows that no sweep, VIP page or announcement was started.
class Around : public TrialSurroundings {
public:
    void sweepMode(bool on) override { calls.push_back(on ? "sweep on" : "sweep off"); }
    void openVipIntroduction() override { calls.push_back("vip"); }
    void announceLevelUp(std::int32_t code) override { calls.push_back("forenotice " + std::to_string(code)); }
    void attachTopBar(std::string_view) override { }
    std::shared_ptr<scene::DisplayObject> makeMonster(const std::string& code) override
    {
        auto monster = std::make_shared<scene::Sprite>();
        // The name carries the monster's code, which is how the formation test tells c3 from c1.
        monster->setName(code);
        return monster;
    }
    std::shared_ptr<scene::DisplayObject> makeMapPicture() override
    {
        ++maps;
        return std::make_shared<scene::Sprite>();
    }
    std::vector<std::string> calls;
    int maps = 0;
};

// Trial 1 runs 100..300 at difficulty 1; trial 2 is on the last difficulty (300, total 500); wave 3 has five
// front monsters.
constexpr std::string_view kTable = R"({"restoreTimesEachDay": 3, "mercCopyItems": [
  {"copyCode": 1, "copyName": "One", "totalFinishedValue": 500,
   "difficultySetting": [{"needSpCost": 5, "needFinishedValue": 0, "monsterWave": 1},
                         {"needSpCost": 6, "needFinishedValue": 100, "monsterWave": 2},
                         {"needSpCost": 7, "needFinishedValue": 300, "monsterWave": 3},
                         {"needSpCost": 8, "needFinishedValue": 400}],
   "showAwardItems": {"p1": 2}, "monsterCodes": [{"monsters": ["a"]}, {"monsters": ["b"]},
                                                  {"monsters": ["c0", "c1", "c2", "c3", "c4"]}]},
  {"copyCode": 2, "copyName": "Two", "totalFinishedValue": 500,
   "difficultySetting": [{"needSpCost": 5, "needFinishedValue": 0}, {"needSpCost": 6, "needFinishedValue": 300,
                          "isDisabled": true}]},
  {"copyCode": 3, "copyName": "Three", "totalFinishedValue": 500}]})";

class HeroTrialsTest : public kv::test::FeatureScreenFixture<> {
protected:
    // Optional because the skins are built only after SetUp has registered the atlases; a plain
    // member would be constructed before SetUp runs.
    std::optional<ui::CommonSkins> skins;
    void SetUp() override
    {
        FeatureScreenFixture::SetUp();
        layer = std::make_shared<scene::Sprite>();
        engine::KvEng::instance().sceneGraph()->stage()->addChild(layer);
        ui::KvUIManager::initUI(layer);
        // A fatal assertion inside a helper leaves only that helper; the macro makes SetUp stop
        // here too.
        ASSERT_NO_FATAL_FAILURE(
            kv::test::loadDemoLayouts({"MercenaryCopyUIMC", "MercenaryCopyBarUIMC", "MercenaryCopyDetailUIMC"}));
        auto context = std::make_shared<base::ResourceLoaderContext>();
        context->setPlatform(m_stage.loop, nullptr);
        base::ResourceManager::initializeInstance(R"({"baseURL":"","isReleaseVersion":false,"resources":[]})", context);
        for (const std::string res :
             {"ui/Common/common.atf", "ui/Common/common2.atf", "ui/mercenaryCopy/MercenaryCopy.atf"}) {
            const std::string bytes = kv::test::demoContent(res);
            kv::test::UiResources::add(res, std::make_shared<base::Bytes>(bytes.begin(), bytes.end()));
            std::string xml = kv::test::demoContent(res + ".xml");
            // By default the pair is empty and matches none of the three atlases, so their frames
            // stay complete.
            if (res == m_withoutFrame.first) {
                // The closing quote is part of the search text: looking for frame 1 must not stop
                // at a name that merely begins with 1.
                const auto at = xml.find("<SubTexture name=\"" + m_withoutFrame.second + "\"");
                ASSERT_NE(at, std::string::npos) << m_withoutFrame.second;
                // Cuts the element with its two closing characters. With the element at 200 and
                // its end mark at 260, 260 + 2 - 200 = 62 characters go.
                xml.erase(at, xml.find("/>", at) + 2 - at);
            }
            kv::test::UiResources::add(res + ".xml", xml);
        }
        skins.emplace();
        ASSERT_EQ(base::JSONUtil::parse(table, kTable), "");
        model.init(&table);
        ASSERT_EQ(base::JSONUtil::parse(heroes, R"([{"id": "h1", "type": 1, "row": 0}, {"id": "h2", "type": 2,
            "row": 2}, {"id": "h3", "type": 3, "row": 0}])"),
                  "");
        game::MercenaryManager::initConfig(&heroes);
        // h3 is left out: trial 3 is in the table while its hero is not summoned, which the order
        // and red mark cases rely on.
        summon({"h1", "h2"});
        ASSERT_EQ(base::JSONUtil::parse(numbers, R"({"vipSetting": {"clearMercCopyVipLv": 3}})"), "");
        game::NumberSetting::init(&numbers);
        detail = ui::KvUIBase::create<MercenaryCopyDetailUI>(nullptr, around);
        ui::KvUIManager::regUI(MercenaryCopyDetailUI::REG_UI_NAME, detail);
        list = ui::KvUIBase::create<MercenaryCopyUI>(nullptr, around);
        ui::KvUIManager::regUI(MercenaryCopyUI::REG_UI_NAME, list);
    }
    void TearDown() override
    {
        detail.reset();
        list.reset();
        base::ResourceManager::clearInstance();
        // A prompt may hold a lambda that refers to a test's local vector; left installed, it
        // would outlive that vector.
        game::LocalPlayerManager::setPrompts({});
    }
    static void summon(std::initializer_list<const char*> ids)
    {
        net::messages::MercenaryCheckNotify notify;
        for (const char* id : ids) {
            auto info = std::make_shared<net::messages::MercenaryInfo>();
            info->mercenaryId = id;
            info->starNum = 1;
            notify.mercenaryList.push_back(info);
        }
        game::MercenaryManager::applyCheck(notify);
    }
    // One rank serves as both highest and current difficulty; a case that needs them apart
    // overwrites doingDifficultyRank afterwards.
    static std::shared_ptr<MercCopyRecord> record(std::int32_t code, std::uint32_t rank, std::uint32_t value,
                                                  std::uint32_t wave = 0)
    {
        auto r = std::make_shared<MercCopyRecord>();
        r->copyCode = code;
        r->maxDifficultyRank = rank;
        r->doingDifficultyRank = rank;
        r->currFinishedValue = value;
        r->maxMonsterWave = wave;
        return r;
    }
    void notice(std::initializer_list<std::shared_ptr<MercCopyRecord>> records)
    {
        net::messages::MercCopyCheckNotify n;
        n.records = records;
        // The model has to hold the records before the list refreshes, as the tests read the bars
        // right after this.
        model.onMercenaryCopyCheckNotify(n);
        list->refreshBarsShow();
    }
    std::vector<std::int32_t> shownCodes() const
    {
        std::vector<std::int32_t> codes;
        for (const auto* bar : list->shownBars())
            codes.push_back(bar->mercenaryType());
        return codes;
    }

    // An atlas and one of its frames left out of what the fixture serves.
    std::pair<std::string, std::string> m_withoutFrame;
    std::shared_ptr<scene::Sprite> layer;
    // Passed on by pointer, hence members and not locals of SetUp. Declared before the model, they
    // are destroyed after it.
    rapidjson::Document table, heroes, numbers;
    game::MercenaryCopyManager model;
    Around around;
    std::shared_ptr<MercenaryCopyDetailUI> detail;
    std::shared_ptr<MercenaryCopyUI> list;
};

// Progress runs from the current difficulty's threshold to the next one: (150 - 100) / (300 - 100)
// = 25 %. The stamina cost of 6 comes from the same entry.
TEST_F(HeroTrialsTest, DetailProgressWithinTheReachedDifficulty)
{
    const auto* one = model.getMercenaryConfigByType(1);
    detail->refreshShow(one, record(1, 1, 150));
    EXPECT_EQ(detail->txtProgressBar()->text(),
              ui::DiversityManager::getString("mercenaryCopyUI", "currentFinishper", std::vector<std::string>{"25.0"}));
    EXPECT_DOUBLE_EQ(detail->progressBar()->value(), 25);
    EXPECT_EQ(detail->txtSp()->text(), "6");
    // Rank 0 starts at 0 and here ends at 500, so a value of 500 fills the bar: 500 / 500 = 100 %.
    detail->refreshShow(model.getMercenaryConfigByType(2), record(2, 0, 500));
    EXPECT_DOUBLE_EQ(detail->progressBar()->value(), 100) << "the next difficulty is disabled: up to the total";
    EXPECT_EQ(around.maps, 1) << "one map display for every trial";
}

// Waves count from 1, so wave 3 takes the third formation, c0 to c4. Children with a lower index
// are drawn earlier and lie further back, which puts c3 and c1, the fourth and the second, behind
// the others.
TEST_F(HeroTrialsTest, TheReachedWavesMonstersStandWithTwoAndFourBehind)
{
    const auto* one = model.getMercenaryConfigByType(1);
    detail->refreshShow(one, record(1, 0, 0, 3));
    ASSERT_EQ(detail->monsters().size(), 5U);
    auto* sprite = detail->monstersSprite();
    EXPECT_EQ(sprite->getChildAt(0)->name(), "c3");
    EXPECT_EQ(sprite->getChildAt(1)->name(), "c1");
    // Wave 0 falls back to the first formation, which holds a alone.
    detail->refreshShow(one, record(1, 0, 0, 0));
    ASSERT_EQ(detail->monsters().size(), 1U);
    EXPECT_EQ(detail->monsters()[0]->name(), "a");
    // The table has three formations, so 9 is past the end; the monster of the previous call must
    // be gone as well.
    detail->refreshShow(one, record(1, 0, 0, 9));
    EXPECT_TRUE(detail->monsters().empty()) << "a wave the table lacks has no formation";
}

// Stamina 50 covers the cost of 6, which leaves VIP 2 against the needed 3 as the reason for the
// refusal. The empty recorder shows that the press itself neither turned sweep mode on nor opened
// the VIP page.
TEST_F(HeroTrialsTest, ASweepBelowTheVipLevelAsksForVipAndSendsNothing)
{
    kv::game::test::enterWorld([&](net::messages::LocalPlayerInfo& info) {
        info.vipLevel = 2;
        info.sp = 50;
    });
    detail->refreshShow(model.getMercenaryConfigByType(1), record(1, 1, 150));
    detail->onSweepButton();
    EXPECT_FALSE(detail->isClearCopy());
    EXPECT_TRUE(around.calls.empty());
}

// Takes the obstacles one after another: too little stamina, then the confirmation that holds a
// sweep back, then used-up attempts. Only one condition changes from step to step, so each refusal
// can be put down to its cause.
TEST_F(HeroTrialsTest, RefusalsBeforeAnAttemptSpeakAndStartNothing)
{
    for (const char* layout : {"ConfirmBoxUIMC", "MsgRegisterUI"})
        kv::test::fixtureLayout(layout);
    ui::MessageManager::init();
    std::vector<std::string> staminaPrompts;
    game::LocalPlayerManager::Prompts prompts;
    prompts.confirm = [&staminaPrompts](const std::string& text, const std::string&) {
        staminaPrompts.push_back(text);
    };
    game::LocalPlayerManager::setPrompts(prompts);
    const auto enter = [](std::uint32_t sp) {
        kv::game::test::enterWorld([&](net::messages::LocalPlayerInfo& info) {
            info.vipLevel = 3;
            info.sp = sp;
        });
    };
    // Yields an empty string when the box is not registered, is of another type or has no text
    // field, so a toast that never came fails the comparison instead of dereferencing null.
    const auto toast = [] {
        auto shown = std::dynamic_pointer_cast<ui::MsgRegisterFrameUI>(
            ui::KvUIManager::getRegedUIInstance(ui::MsgRegisterFrameUI::REG_UI_NAME));
        return shown && shown->textmsgframe() ? shown->textmsgframe()->text() : std::string();
    };
    // Highest difficulty 2, the current one 1 (stamina 6).
    auto reached = record(1, 2, 350);
    // Keeps the two ranks distinguishable: rank 1 costs 6 and gives the confirmation its name,
    // whereas rank 2 would cost 7.
    reached->doingDifficultyRank = 1;
    net::messages::MercCopyCheckNotify n;
    n.records = {reached};
    model.onMercenaryCopyCheckNotify(n);
    detail->refreshShow(model.getMercenaryConfigByType(1), reached);

    enter(5);
    detail->checkAndEnterWorld(false);
    ASSERT_EQ(staminaPrompts.size(), 1U) << "too little stamina: the player state's prompt";

    enter(50);
    detail->onSweepButton();
    const std::string name = ui::DiversityManager::getString("equipLevel", "1");
    auto confirm =
        std::dynamic_pointer_cast<ui::ConfirmBoxUI>(ui::KvUIManager::getRegedUIInstance(ui::ConfirmBoxUI::REG_UI_NAME));
    ASSERT_TRUE(confirm && confirm->txtContent());
    EXPECT_EQ(confirm->txtContent()->text(),
              ui::DiversityManager::getString("mercenaryCopyUI", "confirmClear", std::vector<std::string>{name, name}))
        << "the sweep names the current difficulty twice";
    EXPECT_TRUE(around.calls.empty()) << "nothing starts before the confirmation";

    net::messages::PlayerCounterCheckNotify counters;
    counters.isCheckAll = true;
    auto used = std::make_shared<net::messages::PeriodCounterItemInfo>();
    used->itemFlag = "$challenge_1";
    // Three used of the three that restoreTimesEachDay grants leave none. Stamina is still 50, so
    // the next refusal is down to the attempts.
    used->numOfTiming = used->numOfDay = 3;
    counters.counterItems.push_back(used);
    game::LocalPlayerManager::onCounterCheck(counters);
    detail->checkAndEnterWorld(false);
    EXPECT_EQ(toast(), ui::DiversityManager::getString("mercenaryCopyUI", "noLeftTimes"));
    // Still the single prompt of the first step: a lack of attempts speaks through the toast
    // instead.
    EXPECT_EQ(staminaPrompts.size(), 1U);
    detail->onSweepButton();
    EXPECT_TRUE(around.calls.empty());
}

// Neither the login answer nor the first notification after it may end the sweep; the second one
// does. The final comparison also shows that sweep mode goes on once and off once, with no repeats
// in between.
TEST_F(HeroTrialsTest, ASweepStaysOnAcrossAReLoginUntilItsAnswer)
{
    detail->refreshShow(model.getMercenaryConfigByType(1), record(1, 1, 150));
    detail->sendChallengeRequest(true);
    EXPECT_TRUE(detail->isClearCopy());
    detail->onMercenaryCopyCheckNotify(true); // the login answer
    detail->onMercenaryCopyCheckNotify(false); // the entry's records
    EXPECT_TRUE(detail->isClearCopy());
    detail->onMercenaryCopyCheckNotify(false);
    EXPECT_FALSE(detail->isClearCopy());
    EXPECT_EQ(around.calls, (std::vector<std::string>{"sweep on", "sweep off"}));
}

// Trial 3 has the highest value, 450, yet comes last because h3 is not summoned. Of the summoned,
// trial 2 with 400 goes before trial 1 with 50.
TEST_F(HeroTrialsTest, ListOrdersSummonedFirstByProgressAndKeepsTheTabFilter)
{
    notice({record(1, 0, 50), record(2, 0, 400), record(3, 0, 450)});
    EXPECT_EQ(shownCodes(), (std::vector<std::int32_t>{2, 1, 3}));
    EXPECT_TRUE(list->bar(1)->getRedImg());
    EXPECT_FALSE(list->bar(3)->getRedImg()) << "not summoned";
    EXPECT_TRUE(list->haveRedImg());
    // Tab 1 keeps row 0, that is h1 and h3; h2 stands in row 2 and drops out. The unsummoned h3
    // stays, so the tab filters by row alone.
    list->tabChanged(1);
    EXPECT_EQ(shownCodes(), (std::vector<std::int32_t>{1, 3}));
    notice({record(1, 0, 60)});
    EXPECT_EQ(shownCodes(), (std::vector<std::int32_t>{1, 3})) << "an update keeps the front-row filter";
    // Going to tab 0 and back shows that filtering hides bars without losing them.
    list->tabChanged(0);
    EXPECT_EQ(shownCodes().size(), 3U);
    list->tabChanged(1);
    EXPECT_EQ(shownCodes(), (std::vector<std::int32_t>{1, 3}));
}

// The bar is selected while its trial is at rank 1, then a record with rank 2 arrives. The first
// checkLevelUp announces the rise and uses it up, so the second adds nothing.
TEST_F(HeroTrialsTest, ADifficultyRiseAfterOpeningIsAnnouncedOnce)
{
    notice({record(1, 1, 150)});
    list->bar(1)->setIsSelected(true);
    notice({record(1, 2, 300)});
    list->checkLevelUp();
    list->checkLevelUp();
    EXPECT_EQ(std::count(around.calls.begin(), around.calls.end(), "forenotice 1"), 1);
    // Resetting the list empties the model's records as well, and the bar returns to the frame of
    // rank 0 with no record attached.
    list->recoveryToInit();
    EXPECT_TRUE(model.mercenaryRecord().empty());
    EXPECT_EQ(list->bar(1)->nameRankFrame(), "nameRank0");
    EXPECT_FALSE(list->bar(1)->info());
}

using MissingFrame = std::pair<const char*, const char*>;

class HeroTrialsMissingFrameTest : public HeroTrialsTest, public ::testing::WithParamInterface<MissingFrame> {
protected:
    // Has to happen in the constructor: SetUp, which strips the frame from the atlas, runs after
    // it.
    HeroTrialsMissingFrameTest() { m_withoutFrame = {GetParam().first, GetParam().second}; }
};

// A missing frame may cost the picture only. The red mark and the rank name are the bar's state
// and hold even where their own frame is the one removed. Trial 2 got no record but is still among
// the three bars.
TEST_P(HeroTrialsMissingFrameTest, TheRowDrawsTheFrameBlankAndKeepsItsState)
{
    notice({record(1, 1, 150), record(3, 0, 0)});
    ASSERT_NE(list->bar(1), nullptr);
    EXPECT_TRUE(list->bar(1)->getRedImg());
    ASSERT_NE(list->bar(1)->redPoint(), nullptr);
    EXPECT_TRUE(list->bar(1)->redPoint()->visible());
    EXPECT_EQ(list->bar(1)->nameRankFrame(), "nameRank1");
    EXPECT_FALSE(list->bar(3)->getRedImg()) << "not summoned";
    EXPECT_EQ(shownCodes().size(), 3U);
}

// Each pair must name a frame its atlas really has, or the search in SetUp finds nothing and the
// case fails there. The cases take one frame from each of the three atlases.
INSTANTIATE_TEST_SUITE_P(Frames, HeroTrialsMissingFrameTest,
                         ::testing::Values(MissingFrame{"ui/Common/common.atf", "redPoint"},
                                           MissingFrame{"ui/Common/common2.atf", "nameRank1"},
                                           MissingFrame{"ui/mercenaryCopy/MercenaryCopy.atf", "1"}));

} // namespace
} // namespace kv::heroes
