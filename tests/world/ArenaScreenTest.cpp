// The arena's windows over the demo layouts and language pack, on a headless stage.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "base/JSONUtil.h"
#include "game/arena/ArenaManager.h"
#include "game/player/CountDownManager.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/NumberSetting.h"
#include "game/player/PeriodCounterManager.h"
#include "net/messages/hero/battle.h"
#include "net/messages/login/login.h"
#include "net/messages/login/player.h"
#include "net/messages/map/arena.h"
#include "scene/display/Image.h"
#include "scene/display/Sprite.h"
#include "scene/text/TextField.h"
#include "tests/scene/core/SceneGraphTestSupport.h"
#include "tests/support/FeatureRun.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/KvUIManager.h"
#include "ui/box/ConfirmBoxUI.h"
#include "ui/box/MessageManager.h"
#include "ui/box/MsgRegisterFrameUI.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvImageButton.h"
#include "ui/controls/KvSTLTextField.h"
#include "ui/layout/LayoutChild.h"
#include "ui/layout/LayoutDef.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/text/DiversityManager.h"
#include "ui/widgets/PlayerShowBoothBox.h"
#include "world/WorldServices.h"
#include "world/arena/ArenaEnvironment.h"
#include "world/arena/ArenaReportNewUI.h"
#include "world/arena/ArenaReportbarUI.h"
#include "world/arena/ArenaUI.h"

namespace kv::world {
namespace {

using namespace net::messages;

// Takes the place of the arena's real surroundings and keeps what the windows ask for. Ordinary
// requests land in `sent` and fights in `battles`, so a test can tell a message to the server from
// a challenge handed on to the formation screen. Nothing here answers, so state changes come from
// the test's own calls.
struct RecordingEnvironment : ArenaEnvironment {
    std::vector<net::NetCommandPtr> sent, battles;
    std::vector<bool> markers;
    int shops = 0;
    void send(net::NetCommandPtr request) override { sent.push_back(std::move(request)); }
    void startBattle(net::NetCommandPtr request) override { battles.push_back(std::move(request)); }
    void attachTopBar() override { }
    void openPointsShop() override { ++shops; }
    void showArenaMarker(bool on) override { markers.push_back(on); }
};

// Builds one list entry whose name derives from its id, so `record("r4", 4)` is called "nr4".
// Entries are robots unless told otherwise; the tests pass false for the local player and for a
// human opponent.
std::shared_ptr<RemotePlayerInfo> record(const std::string& id, std::int32_t rank, bool robot = true)
{
    auto info = std::make_shared<RemotePlayerInfo>();
    info->playerId = id;
    info->name = "n" + id;
    info->arenaRank = rank;
    info->isRobot = robot;
    info->level = 9;
    info->currHeadIndex = -1;
    return info;
}

// One period counter as the manager holds it: which counter it is and how often it has been used.
game::PeriodCounterManager::ItemPtr counter(std::string_view flag, std::uint32_t timing)
{
    auto item = std::make_shared<game::PeriodCounterManager::Item>();
    item->itemFlag = std::string(flag);
    item->numOfTiming = timing;
    return item;
}

// The windows work on the fixture's own `model` and `env`, so a change to either between two taps
// is seen by the next tap. Both are declared before the windows and therefore outlive them, as do
// the stage and the services at the top.
class ArenaScreen : public ::testing::Test {
protected:
    kv::test::HeadlessStageFixture m_stage{1152, 768};
    kv::test::FeatureRun<world::WorldServices> m_caseRun;

    // The order matters: the stage layer and layouts come first, then the message manager, the
    // local player and the arena's settings, and last the two windows that are built from them.
    void SetUp() override
    {
        m_layer = kv::test::startWindowLayer(m_stage);
        // A fatal assertion inside a helper leaves just that helper. The wrapper makes a failed
        // layout load end the set-up as well, before a window is created from a missing layout.
        ASSERT_NO_FATAL_FAILURE(
            kv::test::loadDemoLayouts({"ArenaUIMC", "ArenaPlayerBarMC", "ArenaReportUIMC", "arenaReportbarUIMC",
                                       "RemotePlayerBoothUIMC", "ConfirmBoxUIMC", "MessageBoxUIMC", "MsgRegisterUI"}));
        ui::MessageManager::init();
        kv::test::ensureUiJuggler();
        // The id "me" is what the list tests use to mark the local player's row. The 100 money
        // covers the cool-down price of 10 set below; tests that need a shortage lower it to 5.
        kv::game::test::enterWorld([&](net::messages::LocalPlayerInfo& info) {
            info.playerId = "me";
            info.playerName = "Me";
            info.level = 20;
            info.money = 100;
        });
        // The reward tables are read by rank, first place first. `gainGolds` has seven entries and
        // `gainCoins` twelve, so a rank such as 12 earns coins but lies past the end of the gold
        // table.
        configure(R"({"challengeNum": 5, "maxBuyTimes": 2, "buyNumCost": [10, 20, 50], "cdTimeCost": 10,
                      "winGainCoin": 20, "gainGolds": [900, 800, 700, 600, 500, 400, 300], "gainCoins": [90, 80, 70,
                      60, 50, 40, 30, 20, 10, 9, 8, 7]})");
        window = ui::KvUIBase::create<ArenaUI>(model, env);
        reports = ui::KvUIBase::create<ArenaReportNewUI>(model, env);
    }
    // The windows go while the model, the environment, the stage and the services are still there,
    // ahead of the members' own destruction.
    void TearDown() override
    {
        window.reset();
        reports.reset();
    }
    // Feeds settings to the model as JSON text. The document dies when this returns, so the model
    // must not keep a pointer into it. Tests may call it again to change prices midway.
    void configure(const char* json)
    {
        rapidjson::Document cfg;
        ASSERT_EQ(base::JSONUtil::parse(cfg, json), "");
        model.initConfig(&cfg);
    }
    // Replaces the counters as a set: challenges used, challenges bought and challenges granted.
    // With `challengeNum` at 5, `counters(1)` still leaves challenges, while `counters(5)` leaves
    // none.
    void counters(std::uint32_t used, std::uint32_t bought = 0, std::uint32_t granted = 0)
    {
        using Flag = game::SystemCounterFlag;
        game::PeriodCounterManager::setCounterMap({counter(Flag::ARENA_COUNT, used),
                                                   counter(Flag::BUY_ARENA_COUNT, bought),
                                                   counter(Flag::ARENA_COUNT_INACT, granted)});
    }
    // Hands the notification straight to the window, with no network between, so the rows can be
    // read as soon as this returns. Without a second argument the top list is empty.
    void list(std::vector<std::shared_ptr<RemotePlayerInfo>> challengers,
              std::vector<std::shared_ptr<RemotePlayerInfo>> top = {})
    {
        PlayerArenaListNotify notify;
        notify.challengeList = std::move(challengers);
        notify.topList = std::move(top);
        window->onArenaList(notify);
    }
    // The text of the message frame registered with the UI manager, or an empty string while no
    // such frame is registered.
    std::string toast() const
    {
        auto frame = std::dynamic_pointer_cast<ui::MsgRegisterFrameUI>(
            ui::KvUIManager::getRegedUIInstance(ui::MsgRegisterFrameUI::REG_UI_NAME));
        return frame ? frame->textvalue() : std::string();
    }
    // The confirmation box currently registered, or null when none is. Its yes button is pressed
    // through `onClickYes`, which is how the tests accept a prompt.
    std::shared_ptr<ui::ConfirmBoxUI> confirm() const
    {
        return std::dynamic_pointer_cast<ui::ConfirmBoxUI>(
            ui::KvUIManager::getRegedUIInstance(ui::ConfirmBoxUI::REG_UI_NAME));
    }
    // Expected wording is taken from the language pack, so a reworded text does not break a test
    // but a wrong key does.
    static std::string text(std::string_view key) { return ui::DiversityManager::getString("ArenaUI", key); }
    // Picks the requests of one type out of a recorded list, in the order they were made. Other
    // types are skipped, so unrelated traffic does not disturb the counts.
    template <class T>
    std::vector<std::shared_ptr<T>> sentOf(const std::vector<net::NetCommandPtr>& from) const
    {
        std::vector<std::shared_ptr<T>> out;
        for (const auto& c : from)
            if (auto t = std::dynamic_pointer_cast<T>(c))
                out.push_back(t);
        return out;
    }

    std::shared_ptr<scene::Sprite> m_layer;
    game::ArenaManager model;
    RecordingEnvironment env;
    std::shared_ptr<ArenaUI> window;
    std::shared_ptr<ArenaReportNewUI> reports;
};

TEST_F(ArenaScreen, TheOwnRowIsFoundByIdHasItsSkinAndIsNeverChallenged)
{
    counters(0);
    // Another player who shares the local player's name is an opponent all the same.
    auto twin = record("other", 4, false);
    twin->name = "Me";
    list({record("r3", 3), twin, record("me", 5, false)});
    ASSERT_EQ(window->rows().size(), 3u);
    // Rows keep the order of the list here, so the third record gives the third row.
    ArenaPlayerBar& own = *window->rows()[2];
    ASSERT_EQ(window->playerRoleBar(), &own);
    // The own row has a skin apart from the opponents'. The twin's "9s_3" shows that an equal name
    // alone does not earn it.
    EXPECT_EQ(own.skin(), "9s_8");
    EXPECT_EQ(window->rows()[1]->skin(), "9s_3");
    // A first tap selects a row and a second one on the selected row challenges. On the own row
    // the first shows no charge button, and the second brings a message instead of a battle.
    own.setIsSelected(true);
    EXPECT_FALSE(own.btnCharge()->visible());
    own.setIsSelected(true);
    EXPECT_EQ(toast(), text("canNotCLGSelf"));
    EXPECT_TRUE(env.battles.empty());
    // The medal replaces the number for the first three.
    EXPECT_TRUE(window->rows()[0]->rankImage()->visible());
    EXPECT_FALSE(window->rows()[0]->txtRank()->visible());
    EXPECT_TRUE(own.txtRank()->visible());
}

// A list of 100,000 challengers makes rows for the bound, the player's own row among them wherever it stands.
TEST_F(ArenaScreen, AFloodOfChallengersMakesRowsUpToTheBoundAndTheOwnRow)
{
    counters(0);
    std::vector<std::shared_ptr<RemotePlayerInfo>> flood;
    // Ids run from r0 to r99999 with ranks from 10 to 100009. The own record is appended after
    // them, far beyond the bound, so a plain cut of the list would lose it.
    for (int i = 0; i < 100000; ++i)
        flood.push_back(record("r" + std::to_string(i), i + 10));
    flood.push_back(record("me", 100010, false));
    list(std::move(flood));
    // The extra one is the own row, added on top of the bounded opponents and placed last.
    ASSERT_EQ(window->rows().size(), ArenaUI::MAX_CHALLENGERS + 1);
    ASSERT_NE(window->playerRoleBar(), nullptr);
    EXPECT_EQ(window->playerRoleBar(), window->rows().back().get());
}

TEST_F(ArenaScreen, ASecondTapHandsTheChallengeToTheFormationScreen)
{
    // Two different ranks arrive, 8 and then 6, so that the later check on `lastRank` can tell the
    // newest rank from an outdated one.
    PlayerArenaRankNotify rank;
    rank.arenaRanking = 8;
    model.onArenaRank(rank);
    rank.arenaRanking = 6;
    model.onArenaRank(rank);
    // One of five challenges is used and no cool-down is set, so neither stands in the way of the
    // second tap.
    counters(1);
    list({record("r4", 4), record("me", 6, false)});
    ArenaPlayerBar& row = *window->rows()[0];
    row.setIsSelected(true);
    // After one tap the row merely looks selected: charge button shown, skin changed, nothing
    // handed on yet.
    EXPECT_TRUE(row.btnCharge()->visible());
    EXPECT_EQ(row.skin(), "9s_2");
    EXPECT_TRUE(env.battles.empty());
    row.setIsSelected(true);
    const auto sent = sentOf<PlayerArenaAttackRequest>(env.battles);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->playerId, "r4");
    EXPECT_EQ(sent[0]->arenaRank, 4u);
    EXPECT_TRUE(sent[0]->isRobot);
    // An ordinary challenge spends nothing; the flag is true when a cool-down is skipped, as the
    // next test shows.
    EXPECT_FALSE(sent[0]->isSpend);
    EXPECT_EQ(model.lastRank, 6);
    // None left: refused before anything else.
    counters(5);
    // The row is still selected from before, so this single call already counts as the challenging
    // tap.
    row.setIsSelected(true);
    EXPECT_EQ(toast(), text("hasNotTimes"));
    EXPECT_EQ(env.battles.size(), 1u);
}

TEST_F(ArenaScreen, DuringTheCoolDownTheConfirmedSkipIsSentAfterTheMoneyCheck)
{
    counters(1);
    list({record("r4", 4), record("me", 6, false)});
    game::CountDownManager::setItemCD(game::CountDownCDCodeEnemy::ARENA_CD_TIME, 60000);
    // Makes sure the countdown really runs; otherwise the taps below would start a plain challenge
    // and the box would be missing.
    ASSERT_GT(game::ArenaManager::ArenaCountDwon(), 0);
    ArenaPlayerBar& row = *window->rows()[0];
    row.setIsSelected(true);
    row.setIsSelected(true);
    ASSERT_TRUE(confirm());
    // The challenge waits for the answer to the prompt; opening the box must not hand it on.
    EXPECT_TRUE(env.battles.empty());
    confirm()->onClickYes();
    auto sent = sentOf<PlayerArenaAttackRequest>(env.battles);
    ASSERT_EQ(sent.size(), 1u);
    // The flag tells the receiver that this challenge skips the cool-down.
    EXPECT_TRUE(sent[0]->isSpend);
    // Too little money: the shortage prompt, nothing handed on.
    game::LocalPlayerManager::localPlayerInfo()->money = 5;
    // The row stays selected, so one tap reopens the prompt. Money is checked after the yes: 5 is
    // less than the price of 10, and the battle count stays at one.
    row.setIsSelected(true);
    confirm()->onClickYes();
    EXPECT_EQ(env.battles.size(), 1u);
    // A free skip asks for no money.
    configure(R"({"challengeNum": 5, "cdTimeCost": 0})");
    // Money is still 5 here. With a price of 0 the challenge goes through, and it is still marked
    // as a skip.
    row.setIsSelected(true);
    confirm()->onClickYes();
    sent = sentOf<PlayerArenaAttackRequest>(env.battles);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_TRUE(sent[1]->isSpend);
}

TEST_F(ArenaScreen, BuyingNeedsUsedChallengesStaysWithinTheLimitAndChecksMoney)
{
    // One purchase attempt: the counters and money before it, the message expected if there is
    // one, and whether a request goes out.
    struct Case {
        std::uint32_t used, bought, granted;
        std::int32_t money;
        const char* toastKey;
        bool sent;
    };
    // Bought and granted challenges are set against the used ones. Three used against two bought
    // and one granted leaves nothing to refill, so the count is full. Five used against two bought
    // leaves three, so the case gets past that check and meets the limit of two purchases. The
    // last two cases differ in money alone.
    for (const Case& c : {Case{0, 1, 0, 100, "challengeTimesFull", false},
                          Case{3, 2, 1, 100, "challengeTimesFull", false}, Case{5, 2, 0, 100, "maxBuyTimes", false},
                          Case{5, 1, 0, 100, nullptr, true}, Case{5, 1, 0, 5, nullptr, false}}) {
        // The same window and environment serve every case, so requests from the case before must
        // not be counted again.
        env.sent.clear();
        counters(c.used, c.bought, c.granted);
        game::LocalPlayerManager::localPlayerInfo()->money = c.money;
        window->buyTimes();
        // A null key means no message is compared, since the frame may still show the text of an
        // earlier case.
        if (c.toastKey) {
            // The purchase limit's wording sits in the shared "Common" section, the other one in
            // the arena's own.
            EXPECT_EQ(toast(), std::string(c.toastKey) == "maxBuyTimes"
                                   ? ui::DiversityManager::getString("Common", "maxBuyTimes")
                                   : text(c.toastKey))
                << c.used << "/" << c.bought;
        }
        EXPECT_EQ(sentOf<PlayerArenaBuyTimesRequest>(env.sent).size(), c.sent ? 1u : 0u) << c.used << "/" << c.bought;
    }
}

TEST_F(ArenaScreen, TheTopListFillsAtMostThreePedestals)
{
    // Two entries leave a pedestal empty, and five must not spill past the third. Both rounds use
    // one window, so the second also shows that a new list refills it.
    for (const auto& [top, filled] : {std::pair{2u, 2u}, std::pair{5u, 3u}}) {
        std::vector<std::shared_ptr<RemotePlayerInfo>> best;
        for (std::uint32_t i = 1; i <= top; ++i)
            best.push_back(record("t" + std::to_string(i), static_cast<std::int32_t>(i)));
        list({}, best);
        std::uint32_t shown = 0;
        // A pedestal counts as filled when its box exists and carries a player id; a box without
        // an id is an empty place.
        for (const auto& box : window->topBoxs())
            shown += box && !box->playerId().empty();
        EXPECT_EQ(shown, filled) << top;
    }
}

TEST_F(ArenaScreen, TheRewardGoesByTheAwardRankOrElseTheCurrentOne)
{
    PlayerArenaRankNotify rank;
    rank.arenaRanking = 12;
    rank.arenaAwardRanking = 0;
    model.onArenaRank(rank);
    window->refreshRank();
    // With no award rank, rank 12 is used: the twelfth coin entry is 7, and the gold table ends at
    // seven entries, which gives 0.
    EXPECT_EQ(window->find<scene::TextField>("txtIntegral")->text(), "7");
    EXPECT_EQ(window->find<scene::TextField>("txtPrizeGoldText")->text(), "0");
    rank.arenaAwardRanking = 7;
    model.onArenaRank(rank);
    window->refreshRank();
    // Award rank 7 now picks the seventh entries, 30 coins and 300 gold, while the displayed rank
    // stays at the current 12.
    EXPECT_EQ(window->find<scene::TextField>("txtIntegral")->text(), "30");
    EXPECT_EQ(window->find<scene::TextField>("txtPrizeGoldText")->text(), "300");
    EXPECT_EQ(window->find<scene::TextField>("txtRankText")->text(), "12");
}

TEST_F(ArenaScreen, TheLayoutKeepsBothPointsFramesAndTheExchangeCaption)
{
    // Two children whose names differ in one letter's case: a frame and an icon, each found by its own name.
    const ui::LayoutDefPtr layout = ui::LayoutLibrary::find("ArenaUIMC");
    ASSERT_TRUE(layout);
    // Compares names exactly, case included. The pointer leads into the layout's own list and is
    // good for as long as `layout` is held.
    const auto child = [&](std::string_view name) -> const ui::LayoutChild* {
        for (const ui::LayoutChild& c : layout->children)
            if (c.name == name)
                return &c;
        return nullptr;
    };
    ASSERT_TRUE(child("bg_IntegralOnce") && child("bg_integralOnce"));
    EXPECT_EQ(child("bg_IntegralOnce")->kind, "UIScale9Image");
    EXPECT_EQ(child("bg_integralOnce")->kind, "UICommonImageTP");
    const auto* caption = child("btnExchange")->param("label");
    ASSERT_TRUE(caption);
    // The label in the layout keeps its leading spaces. The button on the window is compared with
    // the language pack instead, as the two texts have separate sources.
    EXPECT_EQ(std::get<std::string>(*caption), "   兑换");
    EXPECT_EQ(window->find<ui::KvButton>("btnExchange")->label(), text("btnExchange"));
    // A freshly created window, with no list or rank received, shows neither button.
    EXPECT_FALSE(window->find<ui::KvButton>("refreshButton")->visible());
    EXPECT_FALSE(window->find<ui::KvButton>("receivePrizeButton")->visible());
}

TEST_F(ArenaScreen, ReportsNewestFirstAndReplayByWarId)
{
    PlayerArenaMsgNotify notify;
    // The times arrive out of order, so neither the arrival order nor its reverse would pass for
    // newest first.
    for (const std::int32_t at : {100, 300, 200}) {
        auto msg = std::make_shared<WarMsg>();
        msg->msgType = 2;
        msg->atTime = at;
        msg->warId = "w" + std::to_string(at);
        // A player's name that carries markup of its own. The report's text must not contain that
        // tag as written, which is checked on the first row below.
        msg->defendName = "<font color='#f00'>x";
        notify.arenaMsgs.push_back(msg);
    }
    model.onArenaMsg(notify);
    // The rows are read after the window is shown, with the messages already in the model.
    reports->onShowUI();
    ASSERT_EQ(reports->rows().size(), 3u);
    EXPECT_EQ(reports->rows()[0]->msg()->atTime, 300);
    EXPECT_EQ(reports->rows()[2]->msg()->atTime, 100);
    EXPECT_EQ(reports->rows()[0]->reportInfo()->text().find("<font color='#f00'>"), std::string::npos);
    // The middle row holds time 200, so the replay must ask for "w200"; a request by arrival
    // position would name "w300".
    reports->rows()[1]->onCheckRob();
    const auto views = sentOf<PlayerWarViewRequest>(env.sent);
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0]->warId, "w200");
}

TEST_F(ArenaScreen, RecoveryWithoutACountdownDoesNothingAndWithOneEndsIt)
{
    // With no countdown set, the call must not create a timer as a side effect.
    window->recoveryToInit();
    EXPECT_EQ(game::CountDownManager::gettimerObj(game::CountDownCDCodeEnemy::ARENA_CD_TIME), nullptr);
    game::CountDownManager::setItemCD(game::CountDownCDCodeEnemy::ARENA_CD_TIME, 60000);
    window->recoveryToInit();
    // The remaining time may be zero or below; either means that the cool-down is over.
    EXPECT_LT(game::ArenaManager::ArenaCountDwon(), 1);
}

} // namespace
} // namespace kv::world
