/*
 * Checks the local player's record from entering the world to leaving it. An EnterWorldAnswer
 * brings the record, later notifications change it through the static manager's handlers, and the
 * shortage checks and player conditions read it. What goes out is caught by recorders: analytics
 * and platform calls as text, prompts and opened windows through callbacks. The cases also cover
 * server time, the plot for new players, and what is dropped when a player leaves or a run ends.
 * Most cases enter the world first; those that do not check that nothing happens without a record.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "base/Environment.h"
#include "engine/core/JugglerManager.h"
#include "game/GameContext.h"
#include "game/player/ConditionManager.h"
#include "game/player/CountDownManager.h"
#include "game/player/DynamicVars.h"
#include "game/player/LocalPlayer.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/NumberSetting.h"
#include "game/player/PeriodCounterManager.h"
#include "net/messages/bag/playerBag.h"
#include "net/messages/login/player.h"
#include "net/messages/records/player.h"
#include "net/messages/shop/GM.h"
#include "net/messages/social/friendNew.h"
#include "scene/animation/Juggler.h"
#include "scene_events/EventDispatcher.h"
#include "shell/LoginGameCompleteEvent.h"
#include "shell/services/AnalyticsService.h"
#include "shell/services/DataCollecterManager.h"
#include "shell/services/IDataCollecter.h"
#include "shell/services/IPlatformAdapter.h"
#include "shell/services/PlatformManager.h"
#include "tests/game/TestRunContext.h"
#include "tests/shell/services/ServicesFakes.h"
#include "tests/support/TestRun.h"
#include "ui/box/ConfirmBoxReturnInfo.h"
#include "ui/text/DiversityManager.h"

namespace kv::game {
namespace {

using namespace net::messages;

// Writes each reported reward and purchase as one line, in the order of the calls, so that a case
// can compare the whole list at once. Amounts are cut to whole numbers for the text.
struct RecordingCollecter : shell::test::SilentCollecter {
    void onReward(double amount, const std::string& reason) override
    {
        calls.push_back("reward " + std::to_string(static_cast<int>(amount)) + " " + reason);
    }
    void onPurchase(const std::string& item, std::int32_t n, double price) override
    {
        calls.push_back("purchase " + item + " " + std::to_string(n) + " " + std::to_string(static_cast<int>(price)));
    }
    std::string getDeviceId() override { return "d"; }
    std::vector<std::string> calls;
};

// The store SDK's keyed calls, as text.
struct RecordingPlatform : shell::IPlatformAdapter {
    void init() override { }
    void login() override { }
    void exitSDK() override { }
    bool pay(double, double, const std::string&, const std::string&, const std::string&, const std::string&,
             const std::string&) override
    {
        return false;
    }
    void showCenterView() override { }
    void doPlatformFunc(const std::string& key, std::any data) override
    {
        // The pointer form of any_cast gives null for data of another type instead of throwing, so
        // such a call is recorded by its key alone.
        const auto* text = std::any_cast<std::string>(&data);
        calls.push_back(key + (text ? " " + *text : std::string()));
    }
    std::vector<std::string> calls;
};

class LocalPlayerManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Clears what an earlier case may have left in the static managers before this one sets up
        // its own.
        reset();
        // The device clock reads m_deviceMs, so a case moves time by changing the field. TearDown
        // has to reset the environment because the function refers to this fixture.
        base::Environment::setWallClock([this] { return m_deviceMs; });
        auto pack = std::make_shared<rapidjson::Document>();
        ASSERT_EQ(base::JSONUtil::parse(*pack, R"({
            "MessageTitle": {"gold": "差_%0_金币", "money": "差_%0_钻石", "sp": "差_%0_体力",
                             "shotofBeer": "啤酒不足", "shotofexpedition": "远征币不足", "shotOfIntegral": "积分不足"},
            "Condition": {"playerLevelGE": "需要等级_%0_", "goldGE": "需要金币_%0_", "need": "需要",
                          "not": "不需要", "hasFreeAttrPoint": "_%0_自由属性点"}})"),
                  "");
        ui::DiversityManager::init(pack);
        m_collecter = std::make_shared<RecordingCollecter>();
        shell::DataCollecterManager::setCollecter(m_collecter);
        // The four callbacks keep what the player would see. A confirm box is noted as its text
        // and the window it offers, joined by a bar; toasts and plain boxes get a word in front;
        // opened windows have a list of their own. With these in place no real window is needed.
        LocalPlayerManager::setPrompts({
            [this](const std::string& text, const std::string& window) { prompts.push_back(text + "|" + window); },
            [this](const std::string& text) { prompts.push_back("toast " + text); },
            [this](const std::string& text) { prompts.push_back("box " + text); },
            [this](const std::string& window) { opened.push_back(window); },
        });
        LocalPlayerManager::regCondition();
    }
    void TearDown() override { reset(); }
    static void reset()
    {
        LocalPlayerManager::clearLocalPlayerInfo();
        base::Environment::reset();
    }

    // Enters the world with a record built by `fill`.
    static std::shared_ptr<LocalPlayerInfo> enter(const std::function<void(LocalPlayerInfo&)>& fill = {})
    {
        auto answer = std::make_shared<EnterWorldAnswer>();
        answer->playerInfo = std::make_shared<LocalPlayerInfo>();
        // Every case starts from level 10 and 40 gold unless fill changes them, and fill runs last
        // so that its values win.
        answer->playerInfo->level = 10;
        answer->playerInfo->gold = 40;
        // Calling an empty std::function would throw, hence the test before the call.
        if (fill)
            fill(*answer->playerInfo);
        LocalPlayerManager::onPlayerEnterWorld(*answer);
        // The manager keeps this same object, so a case can watch the record change through the
        // returned pointer.
        return answer->playerInfo;
    }

    static ConditionResult condition(const char* name, const char* json)
    {
        rapidjson::Document doc;
        EXPECT_EQ(base::JSONUtil::parse(doc, json), "");
        auto r = ConditionManager::checkCondition(name, doc);
        // An unregistered name is reported here with its name, and the fallback below lets the
        // case go on instead of reading an empty optional.
        EXPECT_TRUE(r.has_value()) << name;
        return r.value_or(ConditionResult(false, "unregistered"));
    }

    double m_deviceMs = 1700000000000.0;
    std::shared_ptr<RecordingCollecter> m_collecter;
    shell::PlatformService m_platform;
    shell::AnalyticsService m_analytics;
    test::TestRunContext m_run;
    kv::test::UiRun m_caseRun;
    std::vector<std::string> prompts;
    std::vector<std::string> opened;
};

TEST_F(LocalPlayerManagerTest, ServerTimeFollowsTheNotifyAndFallsBackToTheDeviceClock)
{
    // Before the server has told its time: the device's clock, never NaN.
    EXPECT_EQ(LocalPlayerManager::serverTimeMS(), m_deviceMs);
    EXPECT_FALSE(LocalPlayerManager::hasServerTime());

    // The server sends whole seconds, and the device is set 5000 ms ahead of it. The manager keeps
    // the difference, device minus server, and subtracts it from the device clock on each
    // question. When the device moves on by 2000 ms, the server time therefore does so too,
    // without another notification.
    const std::int32_t t = 1700000000;
    m_deviceMs = t * 1000.0 + 5000;
    auto notify = std::make_shared<ServerTimeNotify>();
    notify->time = t;
    LocalPlayerManager::timeNotifyFun(*notify);
    EXPECT_EQ(LocalPlayerManager::cServerTimeRatio(), 5000);
    m_deviceMs += 2000;
    EXPECT_EQ(LocalPlayerManager::serverTimeMS(), t * 1000.0 + 2000);
    EXPECT_TRUE(LocalPlayerManager::hasServerTime());
}

TEST_F(LocalPlayerManagerTest, ServerSecondsPast2038AreReadUnsigned)
{
    auto notify = std::make_shared<ServerTimeNotify>();
    // The field is a signed 32-bit number. Read as signed, -1 would mean one second before 1970;
    // read as unsigned it is 2^32 - 1 seconds, the moment the device clock is set to below, so the
    // difference is 0.
    notify->time = -1; // 4294967295 s on the wire
    m_deviceMs = 4294967295000.0;
    LocalPlayerManager::timeNotifyFun(*notify);
    EXPECT_EQ(LocalPlayerManager::cServerTimeRatio(), 0);
    EXPECT_EQ(LocalPlayerManager::serverTimeMS(), 4294967295000.0);
}

TEST_F(LocalPlayerManagerTest, HandlersWithoutARecordChangeNothing)
{
    // Each handler takes only its own class (a listener of another class does not compile), so what is left
    // to check is that none of them acts on a player who has not entered the world.
    PlayerGoldCheckNotify gold;
    // The change is not zero on purpose: with a record, a gain of 5 would be reported as a reward,
    // and the empty call list at the end would show it.
    gold.gold = 5;
    gold.goldChange = 5;
    PlayerAttributeCheckNotify attr;
    attr.attrMap.set("0", 3);
    LocalPlayerManager::onPlayerEnterWorld(EnterWorldAnswer()); // refused: no record
    LocalPlayerManager::onPlayerAttrCheck(attr);
    LocalPlayerManager::onPlayerGoldCheck(gold);
    LocalPlayerManager::onPlayerMoneyCheck(PlayerMoneyChangeNotify());
    LocalPlayerManager::onPlayerExpCheck(PlayerExpCheckNotify());
    LocalPlayerManager::onPlayerSpCheck(PlayerSpCheckNotify());
    LocalPlayerManager::onFetchSpAnswer(PlayerFetchSpAnswer());
    LocalPlayerManager::onPlayerLevelUp(PlayerLevelUpNotify());
    LocalPlayerManager::onPlayerFightingNumCheck(PlayerScoreChangeNotify());
    LocalPlayerManager::onFriendSpChange(PlayerFriendSpChangeNotify());
    LocalPlayerManager::onChangeHead(ChangeHeadIconNotify());
    LocalPlayerManager::onVipLevelChange(PlayerVipCheckNotify());
    LocalPlayerManager::onLeaderChangeCheck(PlayerLeaderChangeNotify());
    LocalPlayerManager::onCounterCheck(PlayerCounterCheckNotify());
    LocalPlayerManager::onDoClientMacro(PlayerDoClientMacroNotify());
    LocalPlayerManager::onPlayerBagCommand(PlayerBagItemCheckNotify());
    EXPECT_EQ(LocalPlayerManager::localPlayerInfo(), nullptr);
    EXPECT_EQ(LocalPlayerManager::fightingNum(), 0);
    // Neither analytics nor the prompts may hear of a player who is not there.
    EXPECT_TRUE(m_collecter->calls.empty());
    EXPECT_TRUE(prompts.empty());
}

TEST_F(LocalPlayerManagerTest, NotificationsKeepTheRecordCurrent)
{
    const auto info = enter();
    EXPECT_EQ(LocalPlayerManager::localPlayerInfo(), info); // the parsed record itself
    auto sp = std::make_shared<PlayerSpCheckNotify>();
    sp->sp = 7;
    sp->maxSP = 80;
    sp->spInSlot = 3;
    // The change is only information: the record takes the new total of 7 and does not add 99 to
    // anything.
    sp->spChange = 99;
    LocalPlayerManager::onPlayerSpCheck(*sp);
    EXPECT_EQ(info->sp, 7);
    EXPECT_EQ(info->maxSP, 80);
    EXPECT_EQ(info->spInSlot, 3);
    auto level = std::make_shared<PlayerLevelUpNotify>();
    level->newLevel = 11;
    LocalPlayerManager::onPlayerLevelUp(*level);
    EXPECT_EQ(info->level, 11u);
    auto score = std::make_shared<PlayerScoreChangeNotify>();
    score->totalScore = 1234;
    LocalPlayerManager::onPlayerFightingNumCheck(*score);
    EXPECT_EQ(LocalPlayerManager::fightingNum(), 1234);
    auto money = std::make_shared<PlayerMoneyChangeNotify>();
    money->moneyChanged = 3;
    // Here too the current amount counts, so the record ends at 33 whatever it held before.
    money->moneyCurrent = 33;
    LocalPlayerManager::onPlayerMoneyCheck(*money);
    EXPECT_EQ(info->money, 33);
    auto fetch = std::make_shared<PlayerFetchSpAnswer>();
    fetch->lastFetchTime = "12:00";
    fetch->fetchedSp = 30;
    LocalPlayerManager::onFetchSpAnswer(*fetch);
    EXPECT_EQ(info->lastFetchSpTime, "12:00");

    // A refused answer keeps the record.
    LocalPlayerManager::onPlayerEnterWorld(EnterWorldAnswer());
    // An answer without a record is taken as a refusal. It must not replace or clear the player
    // who is already in the world.
    EXPECT_EQ(LocalPlayerManager::localPlayerInfo(), info);
}

// Entering the world tells the main module (which hands it to the start-up shell) who entered where, and the
// store SDK where payments are confirmed.
TEST_F(LocalPlayerManagerTest, EnteringTheWorldRaisesLoginGameCompleteAndSetsThePayNotifyUrl)
{
    rapidjson::Document servers;
    ASSERT_EQ(base::JSONUtil::parse(servers, R"([{"sid":"7","serverIndex":1,"name":"Local","host":"h","port":1}])"),
              "");
    GameContext::initServerList(servers);
    // 0 is the position in the list, not the entry's serverIndex, which is 1. The event must carry
    // that entry's sid and name.
    GameContext::setLoginServerIndex(0);
    auto platform = std::make_shared<RecordingPlatform>();
    shell::PlatformService service;
    shell::PlatformManager::setPlatformAdapter(platform);
    scene::EventDispatcher mainModule;
    std::vector<std::string> raised;
    mainModule.addEventListener(shell::LoginGameCompleteEvent::LOGIN_GAME_COMPLETE, [&raised](scene::Event& event) {
        // The cast to a reference throws for an event of another class, so a wrong event type
        // cannot pass unnoticed.
        const auto& done = dynamic_cast<const shell::LoginGameCompleteEvent&>(event);
        // All five values go into one text, so one comparison covers them. The level is the 10
        // that enter sets by default.
        raised.push_back(done.playerId + " " + done.playerName + " " + std::to_string(done.playerLevel) + " " +
                         done.serverId + " " + done.serverName);
    });
    // The first function passes events on to the main module, the second supplies the address for
    // payment notices. They have to be in place before enter, since both are used while the world
    // is being entered.
    LocalPlayerManager::setSurroundings({[&mainModule](scene::Event& event) { mainModule.dispatchEvent(event); },
                                         [] { return std::string("http://pay.example/notify"); }});
    enter([](LocalPlayerInfo& info) {
        info.playerId = "100001";
        info.playerName = "Alice";
    });
    // The service lets go of the recorder, but the case keeps its own pointer and can still read
    // the calls.
    shell::PlatformManager::setPlatformAdapter(nullptr);
    // The run ends here while mainModule and the list still exist. Left to the fixture it would
    // end later, after the locals that the functions above refer to are gone.
    m_run.end();
    EXPECT_EQ(raised, (std::vector<std::string>{"100001 Alice 10 7 Local"}));
    // Only the presence of this call is checked, so other platform calls made on entering do not
    // disturb the case.
    EXPECT_NE(std::find(platform->calls.begin(), platform->calls.end(), "setPayNotifyUrl http://pay.example/notify"),
              platform->calls.end())
        << ::testing::PrintToString(platform->calls);
}

TEST_F(LocalPlayerManagerTest, GoldChangesAreReportedUnderThePurchaseLabelOnce)
{
    const auto info = enter();
    // Takes the new total and the change separately, as the notification does; the handler does
    // not work out one from the other.
    const auto gold = [](std::int32_t now, std::int32_t change) {
        auto n = std::make_shared<PlayerGoldCheckNotify>();
        n->gold = now;
        n->goldChange = change;
        LocalPlayerManager::onPlayerGoldCheck(*n);
    };
    // The label serves one expense. The loss of 30 uses it up and is reported as one purchase at
    // 30; the loss of 5 finds no label and is not reported. A change of 0 gives no report either,
    // and the gain of 20 is a reward with the fallback reason.
    LocalPlayerManager::recordPurchaseTemp("商城消费");
    gold(10, -30);
    gold(5, -5);
    gold(5, 0);
    gold(25, 20);
    // The last total sent, not a sum of the changes.
    EXPECT_EQ(info->gold, 25);
    EXPECT_EQ(m_collecter->calls, (std::vector<std::string>{"purchase 商城消费 1 30", "reward 20 unkonwn"}));
}

TEST_F(LocalPlayerManagerTest, ShortageChecks)
{
    // The amounts are chosen so that each shortage below is a different number, which makes a
    // mix-up of two currencies visible in the texts.
    enter([](LocalPlayerInfo& i) {
        i.gold = 40;
        i.money = 50;
        i.sp = 2;
        i.beer = 1;
        i.lotteryIntegral = 5;
    });
    // A price of zero or less is always met, and owning exactly the price is enough, as with 50 of
    // 50 money.
    EXPECT_TRUE(LocalPlayerManager::checkPlayerGold(0));
    EXPECT_TRUE(LocalPlayerManager::checkPlayerGold(-5));
    EXPECT_TRUE(LocalPlayerManager::checkPlayerMoney(50));
    EXPECT_TRUE(prompts.empty());
    // With false as the second argument the answer is the same, but the player is told nothing.
    EXPECT_FALSE(LocalPlayerManager::checkPlayerGold(100, false));
    EXPECT_TRUE(prompts.empty());

    // The first three texts give the gap, not the price: 100 - 40 = 60 gold, 51 - 50 = 1 money and
    // 12 - 2 = 10 sp. Each comes with the window where more can be had. The other three only show
    // a toast without a number.
    EXPECT_FALSE(LocalPlayerManager::checkPlayerGold(100));
    EXPECT_FALSE(LocalPlayerManager::checkPlayerMoney(51));
    EXPECT_FALSE(LocalPlayerManager::checkPlayerSp(12));
    EXPECT_FALSE(LocalPlayerManager::checkPlayerBeer(3, true));
    EXPECT_FALSE(LocalPlayerManager::checkPlayerEXPEGOLD(1));
    EXPECT_FALSE(LocalPlayerManager::checkPlayerIntegral(10));
    EXPECT_EQ(prompts,
              (std::vector<std::string>{"差60金币|coinToDiamondUI", "差1钻石|VipChargeUI", "差10体力|playerSpUI",
                                        "toast 啤酒不足", "toast 远征币不足", "toast 积分不足"}));

    // The box hands back the name of the window it offered, and only a confirmed answer opens it.
    // A declined one leaves the list of opened windows empty.
    ui::ConfirmBoxReturnInfo declined{false, std::string("coinToDiamondUI")};
    LocalPlayerManager::onConfirmToShop(declined);
    EXPECT_TRUE(opened.empty());
    ui::ConfirmBoxReturnInfo confirmed{true, std::string("coinToDiamondUI")};
    LocalPlayerManager::onConfirmToShop(confirmed);
    EXPECT_EQ(opened, std::vector<std::string>{"coinToDiamondUI"});
}

TEST_F(LocalPlayerManagerTest, PlayerConditionsBeforeTheWorldFailWithoutText)
{
    // Without a record the level must not be taken as 0, since 0 <= 100 would hold. The condition
    // fails instead, and with no text to show.
    const auto r = condition("playerLevelLE", "100");
    EXPECT_FALSE(r.result);
    EXPECT_EQ(r.failDetail, "");
}

TEST_F(LocalPlayerManagerTest, PlayerConditions)
{
    // Every value a condition reads is set here, so each row below can sit at the limit or one
    // step beside it. Free attribute points are not part of this list; they arrive by a
    // notification of their own.
    enter([](LocalPlayerInfo& i) {
        i.level = 10;
        i.battleCount = 3;
        i.gold = 40;
        i.matchSp = 2;
        i.coin = 6;
        i.lotteryIntegral = 5;
        i.vipLevel = 2;
        i.money = 50;
        i.sp = 20;
        i.friendSp = 4;
        i.monthCardDays = 30;
        i.onlineDays = 8;
        i.createRoleDays = 9;
        i.duritionOnlineDays = 1;
    });
    struct Case {
        const char* name;
        const char* value;
        bool result;
        const char* failDetail;
    };
    // Limits are inclusive: level 10 meets both GE 10 and LE 10. Values may be numbers, texts or
    // booleans, so "10" reads as 10 and true as 1, which 4 friendSp satisfies. "ten" is no number
    // and fails GE and LE alike, though only GE has a text, which shows the value as written.
    // Fractions are kept, so 40 gold is below 40.5. Most conditions fail without a text.
    const Case cases[] = {
        {"playerLevelGE", "10", true, ""},
        {"playerLevelGE", "\"10\"", true, ""},
        {"playerLevelGE", "\"ten\"", false, "需要等级ten"},
        {"playerLevelGE", "11", false, "需要等级11"},
        {"playerLevelLE", "\"ten\"", false, ""},
        {"playerLevelLE", "10", true, ""},
        {"battleCountLE", "2", false, ""},
        {"battleCountGE", "3", true, ""},
        {"goldGE", "41", false, "需要金币41"},
        {"goldLE", "40.5", true, ""},
        {"matchSpGE", "2", true, ""},
        {"matchSpLE", "1", false, ""},
        {"coinLE", "6", true, ""},
        {"coinGE", "7", false, ""},
        {"integralLE", "4", false, ""},
        {"integralGE", "5", true, ""},
        {"vipLevelGE", "3", false, ""},
        {"vipLevelLE", "2", true, ""},
        {"moneyLE", "49", false, ""},
        {"moneyGE", "50", true, ""},
        {"spLE", "20", true, ""},
        {"spGE", "21", false, ""},
        {"friendSpLE", "3", false, ""},
        {"friendSpGE", "true", true, ""},
        {"monthCardDaysGE", "30", true, ""},
        {"monthCardDaysLE", "29", false, ""},
        {"onlineDaysGE", "9", false, ""},
        {"onlineDaysLE", "8", true, ""},
        {"createRoleDaysGE", "10", false, ""},
        {"createRoleDaysLE", "9", true, ""},
        {"durOnlineDaysGE", "2", false, ""},
        {"durOnlineDaysLE", "1", true, ""},
        {"hasFreeAttrPoint", "true", false, "需要自由属性点"},
        {"hasFreeAttrPoint", "1", false, "不需要自由属性点"},
        {"hasFreeAttrPoint", "false", true, ""},
        {"hasFreeAttrPoint", "0", true, ""},
    };
    for (const Case& c : cases) {
        // Names the row in each failure message, as the loop would otherwise not tell which one
        // broke.
        SCOPED_TRACE(std::string(c.name) + " " + c.value);
        const ConditionResult r = condition(c.name, c.value);
        EXPECT_EQ(r.result, c.result);
        EXPECT_EQ(r.failDetail, c.failDetail);
    }
    auto points = std::make_shared<PlayerAttributePointCheckNotify>();
    // Up to here there were no free points, so false and 0 held. With 2 points the answers turn
    // round without entering the world again.
    points->freePoint = 2;
    LocalPlayerManager::onPlayerAttrPointCheck(*points);
    EXPECT_TRUE(condition("hasFreeAttrPoint", "true").result);
    EXPECT_TRUE(condition("hasFreeAttrPoint", "1").result);
    EXPECT_FALSE(condition("hasFreeAttrPoint", "false").result);
}

TEST_F(LocalPlayerManagerTest, TimeOfDayConditions)
{
    enter();
    // 2023-11-14 22:13:20 UTC; the window is read in the time zone's local time, so test one that spans the day.
    const auto in = condition("inTimeDuring", "\"00:00~23:59\"");
    EXPECT_TRUE(in.result);
    // The opposite condition has to fail for the same window, and it gives no text.
    const auto notIn = condition("notInTimeDuring", "\"00:00~23:59\"");
    EXPECT_FALSE(notIn.result);
    EXPECT_EQ(notIn.failDetail, "");
}

TEST_F(LocalPlayerManagerTest, LeavingForTheLoginSceneDropsEverythingOfThePlayer)
{
    enter();
    // Fills each store that belongs to the player, one after another: a counter, a variable, a
    // paused cooldown and free points. A store that the clearing forgot would show its old value
    // below.
    auto counter = std::make_shared<PeriodCounterManager::Item>();
    counter->itemFlag = "$buySp";
    counter->numOfDay = 2;
    PeriodCounterManager::setCounterMap({counter});
    DynamicVarManager::playerVar().addIntVar("task", 3);
    DynamicVarManager::systemVar().addIntVar("event", 1);
    CountDownManager::setItemCD("$arenacdtime", 5000);
    CountDownManager::pauseCountDown("$arenacdtime");
    auto points = std::make_shared<PlayerAttributePointCheckNotify>();
    points->freePoint = 2;
    LocalPlayerManager::onPlayerAttrPointCheck(*points);

    // One call has to empty the other managers as well, since the next player would otherwise take
    // over these values.
    LocalPlayerManager::clearLocalPlayerInfo();
    EXPECT_EQ(LocalPlayerManager::localPlayerInfo(), nullptr);
    EXPECT_EQ(PeriodCounterManager::getCounter("$buySp"), nullptr);
    EXPECT_EQ(DynamicVarManager::playerVar().getIntVar("task"), 0);
    EXPECT_FALSE(CountDownManager::checkItemCD("$arenacdtime"));
    // The pause is kept apart from the cooldown itself, so it is checked separately.
    EXPECT_FALSE(CountDownManager::isPaused("$arenacdtime"));
    EXPECT_EQ(LocalPlayerManager::playerFreeAttrPoint(), 0);
    // The server's variables belong to the server, not to the player.
    EXPECT_EQ(DynamicVarManager::systemVar().getIntVar("event"), 1);
    // Partial counter updates wait for the next player's complete list.
    PeriodCounterManager::setOneCounter(counter);
    EXPECT_EQ(PeriodCounterManager::getCounter("$buySp"), nullptr);
}

} // namespace
} // namespace kv::game

namespace kv::game {
namespace {

// The welcome plot of a new player: one second of UI time after entering, once, only at level 1 with the flag
// set, and never for a player who left before it came.
TEST_F(LocalPlayerManagerTest, TheEnterWorldPlotStartsOneSecondAfterANewPlayerEnters)
{
    // The delay before the plot runs on the UI juggler, which the case moves by hand instead of
    // waiting for real time.
    engine::JugglerManager::initJuggler();
    rapidjson::Document settings;
    // The id of the plot comes from the settings, so the recorded id shows that this entry was
    // read.
    settings.Parse(R"({"enterWorldPlot":"welcome"})");
    NumberSetting::init(&settings);
    std::vector<std::string> started;
    // Stands in for the plot player: it notes the id and answers that the plot was started. It
    // refers to the local list, which is why the last line of the case takes it out again.
    LocalPlayerManager::setStartPlot([&started](const std::string& id) {
        started.push_back(id);
        return true;
    });
    struct Case {
        const char* what;
        std::uint32_t level;
        bool flag;
        bool leaves;
        std::size_t plays;
    };
    // The first row is the only one that meets all conditions; each other row breaks exactly one
    // of them, so a check that is left out shows up as one plot too many.
    const Case cases[] = {
        {"a new player", 1, true, false, 1},
        {"a player past level 1", 2, true, false, 0},
        {"a player who already saw it", 1, false, false, 0},
        {"a player who leaves within the second", 1, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        started.clear();
        // The flag has to be set before entering, and anew for each row, because a plot that has
        // played clears it.
        GameContext::setEnterWorldPlot(c.flag);
        enter([&c](LocalPlayerInfo& info) { info.level = c.level; });
        // 0.9 s lies before the due time of one second, and the further 0.2 s below makes 1.1 s
        // and passes it. The two steps show both that nothing comes early and that it does come.
        engine::JugglerManager::uiJuggler()->advanceTime(0.9);
        EXPECT_TRUE(started.empty()) << "not before a second";
        // Leaving falls between the two steps, when the plot is already waiting but not yet due,
        // so the clearing has to cancel it.
        if (c.leaves)
            LocalPlayerManager::clearLocalPlayerInfo();
        engine::JugglerManager::uiJuggler()->advanceTime(0.2);
        EXPECT_EQ(started.size(), c.plays);
        if (c.plays) {
            EXPECT_EQ(started[0], "welcome");
        }
        // This looks only at level 1 players who stay. For them the flag must be down afterwards,
        // or the plot would come again at the next entry; the other rows pass whatever the flag
        // is.
        EXPECT_FALSE(GameContext::isEnterWorldPlot() && c.level == 1 && !c.leaves) << "the flag is cleared";
    }
    LocalPlayerManager::setStartPlot(nullptr);
}

// Between runs there is no player: the notifications go nowhere and the checks pass only for nothing; the next
// run's player starts without the first one's record, score or purchase.
TEST(LocalPlayerRun, ASecondRunKeepsNothingOfTheFirstPlayer)
{
    RunContext context;
    // The answer is made outside the block so that the record outlives the first player. Nothing
    // below can then pass just because the record was destroyed.
    auto answer = std::make_shared<EnterWorldAnswer>();
    answer->playerInfo = std::make_shared<LocalPlayerInfo>();
    answer->playerInfo->playerName = "First";
    answer->playerInfo->gold = 40;
    {
        // Building a LocalPlayer makes it the one the static manager works on, and the end of the
        // block leaves the manager without any.
        LocalPlayer first;
        LocalPlayerManager::onPlayerEnterWorld(*answer);
        PlayerScoreChangeNotify score;
        score.totalScore = 900;
        LocalPlayerManager::onPlayerFightingNumCheck(score);
        LocalPlayerManager::recordPurchaseTemp("shop");
        ASSERT_NE(LocalPlayerManager::localPlayerInfo(), nullptr);
        EXPECT_EQ(LocalPlayerManager::fightingNum(), 900);
        // The 40 gold cover the price exactly here; the same question to the second player fails
        // at the end of the case.
        EXPECT_TRUE(LocalPlayerManager::checkPlayerGold(40, false));
    }
    EXPECT_EQ(LocalPlayerManager::player(), nullptr);
    EXPECT_EQ(LocalPlayerManager::localPlayerInfo(), nullptr);
    LocalPlayerManager::onPlayerEnterWorld(*answer);
    EXPECT_EQ(LocalPlayerManager::localPlayerInfo(), nullptr) << "a record between runs is kept nowhere";
    // With no player nothing is owned, so a price of 1 is not met while 0 still is.
    EXPECT_FALSE(LocalPlayerManager::checkPlayerGold(1, false));
    EXPECT_TRUE(LocalPlayerManager::checkPlayerGold(0, false));

    // The new player starts empty although the same answer was delivered twice before: once to the
    // first player and once between the runs.
    LocalPlayer second;
    EXPECT_EQ(LocalPlayerManager::localPlayerInfo(), nullptr);
    EXPECT_EQ(LocalPlayerManager::fightingNum(), 0);
    // A label left over from the first player would be put on the second one's first expense.
    EXPECT_EQ(LocalPlayerManager::purchaseTemp(), "");
    EXPECT_FALSE(LocalPlayerManager::checkPlayerGold(40, false));
}

} // namespace
} // namespace kv::game
