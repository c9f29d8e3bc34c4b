/*
 * Feeds server answers and button presses into the friend windows on a headless stage and checks
 * what they show and what they request. Requests land in the lists of a recording environment
 * instead of on a network. Where both the friend model and the window take the same message, the
 * model is told first, so the window redraws from data that has already changed. Time moves only
 * by hand, through the environment's clock and the UI juggler. Settings, counters and the local
 * player are static state, filled by SetUp or by the test before the windows read them.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "base/JSONUtil.h"
#include "engine/basic/KvEng.h"
#include "engine/core/JugglerManager.h"
#include "game/friend/FriendModel.h"
#include "game/hero/MercenaryManager.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/NumberSetting.h"
#include "game/player/PeriodCounterManager.h"
#include "net/messages/hero/mercenary.h"
#include "net/messages/login/login.h"
#include "net/messages/login/player.h"
#include "net/messages/social/friend.h"
#include "net/messages/social/friendNearBy.h"
#include "net/messages/social/friendNew.h"
#include "scene/animation/Juggler.h"
#include "scene/core/SceneGraph.h"
#include "scene/display/Sprite.h"
#include "scene/display/Stage.h"
#include "scene/text/TextField.h"
#include "scene/touch/Touch.h"
#include "scene/touch/TouchEvent.h"
#include "scene/touch/TouchPhase.h"
#include "social/SocialServices.h"
#include "social/friends/FriendNameEntry.h"
#include "social/friends/FriendNewInfoUI.h"
#include "social/friends/FriendNewTipsUI.h"
#include "social/friends/FriendNewUI.h"
#include "social/friends/FriendsEnvironment.h"
#include "tests/scene/core/SceneGraphTestSupport.h"
#include "tests/support/FeatureRun.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/KvUIManager.h"
#include "ui/box/ConfirmBoxUI.h"
#include "ui/box/MessageManager.h"
#include "ui/box/MsgRegisterFrameUI.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvImageButton.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/list/KvCommonList.h"
#include "ui/text/DiversityManager.h"

namespace kv::social {
namespace {

using namespace net::messages;

// A board without art. It keeps the callback that came with setMatrix, so a test plays a touch by
// calling touched(type, site) itself.
struct FakeBoard : FriendBoard {
    std::shared_ptr<scene::Sprite> sprite = std::make_shared<scene::Sprite>();
    std::function<void(std::int32_t, std::int32_t)> touched;
    Sites matrix;
    std::shared_ptr<scene::DisplayObject> display() override { return sprite; }
    void setMatrix(const Sites& m, const Sites&, std::function<void(std::int32_t, std::int32_t)> fun,
                   std::int32_t) override
    {
        matrix = m;
        touched = std::move(fun);
    }
    // Maps a site number to a point that is easy to predict: site 4 gives (40, 20), the local
    // point the hero test converts to stage coordinates.
    std::optional<scene::Point> site(std::int32_t site) const override { return scene::Point{10.0 * site, 20}; }
};

// Records requests in two lists, because a spar must go through startBattle and not through send;
// one shared list could not tell the two routes apart.
struct RecordingEnvironment : FriendsEnvironment {
    std::vector<net::NetCommandPtr> sent, battles;
    // Milliseconds, moved only when a test adds to it, so a time-out can be reached exactly and
    // without waiting.
    std::int64_t now = 1000;
    // Not owned: it points into the board handed out by makeBoard and is valid only while the
    // receiver keeps that board. It is null until a board has been made, hence the ASSERT before
    // its first use.
    FakeBoard* board = nullptr;
    std::int64_t nowMs() const override { return now; }
    void send(net::NetCommandPtr request) override { sent.push_back(std::move(request)); }
    void startBattle(net::NetCommandPtr request) override { battles.push_back(std::move(request)); }
    std::unique_ptr<FriendBoard> makeBoard() override
    {
        auto made = std::make_unique<FakeBoard>();
        // Taken before the return, since returning made gives the ownership away.
        board = made.get();
        return made;
    }
    void attachTopBar() override { }
    template <class T>
    std::vector<std::shared_ptr<T>> of() const
    {
        return kv::test::allOf<T>(sent);
    }
};

// Builds a friend who may still be praised and robbed of stamina. The praise button that a test
// later finds hidden therefore started from a record that allowed praising.
std::shared_ptr<FriendInfo> friendRecord(const std::string& id, const std::string& name)
{
    auto info = std::make_shared<FriendInfo>();
    info->playerId = id;
    info->friendName = name;
    info->level = 5;
    info->currHeadIndex = -1;
    info->canPraiseFri = true;
    info->canRobFriSp = true;
    return info;
}

std::shared_ptr<NearByInfo> nearRecord(const std::string& id)
{
    auto info = std::make_shared<NearByInfo>();
    info->playerId = id;
    // The name differs from the id, "n2" being named "nn2", so a lookup by id cannot succeed by
    // matching the name.
    info->friendName = "n" + id;
    info->currHeadIndex = -1;
    return info;
}

// The friend windows over the demo layouts and language pack, on a headless stage.
class FriendWindows : public ::testing::Test {
protected:
    kv::test::HeadlessStageFixture m_stage{1152, 768};
    kv::test::FeatureRun<social::SocialServices> m_caseRun;

    void SetUp() override
    {
        m_layer = kv::test::startWindowLayer(m_stage);
        // A fatal assertion inside a helper only leaves that helper. The wrapper makes SetUp stop
        // as well, before windows are built on layouts that did not load.
        ASSERT_NO_FATAL_FAILURE(
            kv::test::loadDemoLayouts({"friendNewUIMC", "friendNewBarMC", "friendNewInfoUIMC", "friendNewTipsUIMC",
                                       "ConfirmBoxUIMC", "MessageBoxUIMC", "MsgRegisterUI"}));
        ui::MessageManager::init();
        // The tests count against these numbers: "12/50" uses maxFriendNumber, the praise cap is
        // friendSpMax 100 and removals stop at removeNumLimit 5.
        settings(R"({"friendSetting": {"maxFriendNumber": 50, "friendSpMax": 100, "praiseNumLimit": 10,
                     "removeNumLimit": 5, "fetchFriendSpLimit": 10, "oneFetchFriendSp": 2}})");
        kv::test::ensureUiJuggler();
        kv::game::test::enterWorld([&](net::messages::LocalPlayerInfo& info) {
            info.playerId = "me";
            info.playerName = "Me";
        });
        rapidjson::Document heroes;
        // The hero answer in the tests carries only the id "h1"; the name "Hero One" that the tip
        // shows comes from this entry.
        heroes.Parse(R"([{"id":"h1","type":1,"name":"Hero One","rank":2}])");
        game::MercenaryManager::initConfig(&heroes);
        tips = ui::KvUIBase::create<FriendNewTipsUI>();
        // The info panel is not handed the tip when it is created. Registering it under its UI
        // name lets the hero test read the position and texts from this same instance.
        ui::KvUIManager::regUI(FriendNewTipsUI::REG_UI_NAME, tips);
        info = ui::KvUIBase::create<FriendNewInfoUI>(friends, env);
        // Created last, because it takes the info panel as an argument, and after the layouts,
        // settings and local player are in place.
        window = ui::KvUIBase::create<FriendNewUI>(friends, env, info);
    }
    // Lets go of the windows in the reverse order of their creation, while the model and the
    // environment they were built with still exist.
    void TearDown() override
    {
        window.reset();
        info.reset();
        tips.reset();
    }
    // Replaces the number settings, also in the middle of a test. A key left out of the new JSON
    // is then missing; it does not keep its earlier value.
    void settings(const char* json)
    {
        rapidjson::Document s;
        ASSERT_EQ(base::JSONUtil::parse(s, json), "");
        game::NumberSetting::init(&s);
    }
    // Gives an empty string when no message frame is registered, so a missing toast fails the
    // comparison instead of dereferencing null.
    std::string toast() const
    {
        auto frame = std::dynamic_pointer_cast<ui::MsgRegisterFrameUI>(
            ui::KvUIManager::getRegedUIInstance(ui::MsgRegisterFrameUI::REG_UI_NAME));
        return frame ? frame->textvalue() : std::string();
    }
    // Null when no confirm box is registered or when the registered window is of another type;
    // tests assert it before the first click.
    std::shared_ptr<ui::ConfirmBoxUI> confirm() const
    {
        return std::dynamic_pointer_cast<ui::ConfirmBoxUI>(
            ui::KvUIManager::getRegedUIInstance(ui::ConfirmBoxUI::REG_UI_NAME));
    }
    // Tells only the model. Tests that need rows call show() afterwards, so the window builds them
    // from a model that already holds these friends.
    void addFriends(std::initializer_list<std::pair<const char*, const char*>> list)
    {
        PlayerFriendCheckNotify notify;
        for (const auto& [id, name] : list)
            notify.friends.push_back(friendRecord(id, name));
        friends.onFriendCheck(notify);
    }
    // Points the info panel at a player by way of the server's answer, without attaching the panel
    // to the stage. The matrix gets one entry, "2" to 1, the same pair the hero test touches first
    // as touched(1, 2).
    void view(const std::string& id, const std::string& name)
    {
        PlayerViewRemoteAnswer answer;
        answer.remotePlayerInfo = std::make_shared<RemotePlayerViewInfo>();
        answer.remotePlayerInfo->playerId = id;
        answer.remotePlayerInfo->playerName = name;
        answer.remotePlayerInfo->matrix.set("2", 1);
        info->onRemoteFriendAnswer(answer);
    }
    // Writes straight into the local player's record, so it needs the world that SetUp has
    // entered.
    void setFriendSp(std::uint32_t sp) { game::LocalPlayerManager::localPlayerInfo()->friendSp = sp; }
    // Expected texts are looked up in the language pack, so a change of wording there does not
    // break the tests; only the key and the arguments are pinned.
    std::string text(std::string_view key, const std::vector<std::string>& args = {})
    {
        return ui::DiversityManager::getString("FriendNewUI", key, args);
    }
    void show()
    {
        m_layer->addChild(window);
        window->onShowUI();
    }

    std::shared_ptr<scene::Sprite> m_layer;
    // The same id that SetUp enters the world with. The nearby test puts "me" in the server's list
    // and expects no row for it.
    game::FriendModel friends{[] { return std::string("me"); }};
    // Declared before the windows, like the model, so that both are destroyed after the fixture's
    // window pointers.
    RecordingEnvironment env;
    std::shared_ptr<FriendNewTipsUI> tips;
    std::shared_ptr<FriendNewInfoUI> info;
    std::shared_ptr<FriendNewUI> window;
};

ui::KvButton* button(ui::KvUIBase& w, std::string_view name) { return w.find<ui::KvButton>(name); }

TEST_F(FriendWindows, InfoOffersDeleteAndSparToFriendsOnly)
{
    addFriends({{"f1", "Twin"}});
    struct Case {
        const char* id;
        const char* name;
        bool rank;
        bool shown;
    };
    // A stranger who shares a friend's shown name is still a stranger.
    for (const Case& c : {Case{"f1", "Twin", false, true}, Case{"s1", "Twin", false, false},
                          Case{"s2", "Other", false, false}, Case{"f1", "Twin", true, false}}) {
        // Set again for each case because the panel outlives the loop turn, and before view()
        // because that call fills the panel. Friend f1 gets the buttons when opened normally and
        // loses them when opened from the ranking.
        info->setIsOpenFromRankUI(c.rank);
        view(c.id, c.name);
        EXPECT_EQ(button(*info, "btn_delFriend")->visible(), c.shown) << c.id << c.rank;
        EXPECT_EQ(button(*info, "btn_compare")->visible(), c.shown) << c.id << c.rank;
        // The add button stays hidden in all four cases, for strangers as well as for the friend.
        EXPECT_FALSE(button(*info, "btn_addFriend")->visible());
    }
}

TEST_F(FriendWindows, DeleteStopsAtTheConfiguredLimitAndCancelSendsNothing)
{
    addFriends({{"f1", "Ann"}});
    view("f1", "Ann");
    // The day's removals used up: the toast names the configured limit.
    auto removals = std::make_shared<game::PeriodCounterManager::Item>();
    removals->itemFlag = std::string(game::SystemCounterFlag::REMOVE_FRIEND_TIMES);
    // Equal to removeNumLimit, which shows that the limit itself already refuses: five removals
    // done of five allowed means no sixth.
    removals->numOfDay = 5;
    game::PeriodCounterManager::setCounterMap({removals});
    info->onDleFriend();
    EXPECT_EQ(toast(), text("removeLimits", {"5"}));
    EXPECT_TRUE(env.sent.empty());

    // With no counter in the map the day counts as having no removals, so the same call now gets
    // as far as the confirm box.
    game::PeriodCounterManager::setCounterMap({});
    info->onDleFriend();
    ASSERT_TRUE(confirm());
    confirm()->onClickNo();
    EXPECT_TRUE(env.sent.empty());
    // Answering No ended the first attempt; a new call has to open the question again before Yes
    // can send the request.
    info->onDleFriend();
    confirm()->onClickYes();
    ASSERT_EQ(env.of<PlayerRemoveFriendRequest>().size(), 1u);
    EXPECT_EQ(env.of<PlayerRemoveFriendRequest>()[0]->targetPlayerId, "f1");

    // Without a limit in the settings every removal is refused.
    settings(R"({"friendSetting": {}})");
    // A missing limit counts as 0, and zero removals already reach it. The toast now names 0, so
    // the earlier toast with 5 cannot satisfy this check.
    info->onDleFriend();
    EXPECT_EQ(toast(), text("removeLimits", {"0"}));
}

TEST_F(FriendWindows, SparGoesThroughTheFormationScreen)
{
    addFriends({{"f1", "Ann"}});
    view("f1", "Ann");
    info->onCompareFriend();
    // The request is handed to startBattle and sent stays empty, so the panel does not also send
    // the spar itself.
    ASSERT_EQ(env.battles.size(), 1u);
    auto spar = std::dynamic_pointer_cast<PlayerCompareRequest>(env.battles[0]);
    ASSERT_TRUE(spar);
    EXPECT_EQ(spar->targetPlayerId, "f1");
    EXPECT_TRUE(env.sent.empty());
}

TEST_F(FriendWindows, OneHeroRequestAtATimeUntilAnswerOrTimeOut)
{
    view("f1", "Ann");
    ASSERT_TRUE(env.board);
    env.board->touched(1, 2);
    // Swallowed, because the request for type 1 is still waiting for its answer. The checks below
    // see one request, and it is the first one.
    env.board->touched(3, 4);
    ASSERT_EQ(env.of<MercenaryViewRequest>().size(), 1u);
    EXPECT_EQ(env.of<MercenaryViewRequest>()[0]->mercenaryType, 1u);
    // An answer that never comes stops holding the next one back after a while.
    env.now += FriendNewInfoUI::HERO_TIMEOUT_MS;
    env.board->touched(3, 4);
    EXPECT_EQ(env.of<MercenaryViewRequest>().size(), 2u);

    // The tip opens at the site of the request answered (the last one, site 4), 120 to its right.
    m_layer->addChild(info);
    info->setTipLayer([this] { return m_layer.get(); });
    MercenaryViewAnswer answer;
    answer.info = std::make_shared<MercenaryInfo>();
    answer.info->mercenaryId = "h1";
    answer.info->starNum = 3;
    answer.info->score = 1234;
    // A rank below zero must not reach the frame name: -1 shows the frame of rank 0.
    answer.info->equipRank = -1;
    info->onMercenaryViewAnswer(answer);
    // Site 4 in the board's own coordinates, 10 * 4 and 20. The tip lives on another layer, so the
    // point is compared after conversion to global coordinates.
    const scene::Point site = env.board->sprite->localToGlobal({40, 20});
    EXPECT_DOUBLE_EQ(tips->x(), site.x + FriendNewTipsUI::OFFSET_X);
    EXPECT_DOUBLE_EQ(tips->y(), site.y);
    EXPECT_EQ(tips->nameText()->text(), "Hero One");
    EXPECT_EQ(tips->fightingNum()->text(), "1234");
    EXPECT_EQ(tips->equipRankFrame(), "equipRank0");
}

TEST_F(FriendWindows, TipOutlivesTheTouchThatFollowsItsOpeningUntilThatTouchEnds)
{
    m_layer->addChild(tips);
    tips->onShowUI();
    ASSERT_TRUE(tips->isOpen());
    scene::DisplayObject* stage = engine::KvEng::instance().sceneGraph()->stage();
    // Builds a one-finger touch event in the given phase and calls onTouch directly, without the
    // stage's own dispatch. The target is the stage, so the touch falls outside the tip.
    const auto step = [&](std::string_view phase) {
        auto touch = std::make_shared<scene::Touch>(1);
        touch->setPhase(phase);
        touch->setTarget(stage);
        scene::TouchEvent event(scene::TouchEvent::TOUCH, {touch});
        tips->onTouch(event);
    };
    step(scene::TouchPhase::BEGAN);
    EXPECT_FALSE(tips->isOpen());
    // Closing has two steps: at BEGAN the tip counts as closed but stays on its layer, and only
    // ENDED detaches it. Code that asks isOpen() and code that asks parent() get different answers
    // in between.
    EXPECT_TRUE(tips->parent());
    step(scene::TouchPhase::ENDED);
    EXPECT_FALSE(tips->parent());
}

// Seconds become minutes with at most one decimal: 300 / 60 is written "5" without ".0", 90 / 60
// is "1.5", and 100 / 60 = 1.666... is rounded to "1.7".
TEST(FriendTips, MinutesAndTheAmountLeft)
{
    EXPECT_EQ(FriendNewUI::minutesText(300), "5");
    EXPECT_EQ(FriendNewUI::minutesText(90), "1.5");
    EXPECT_EQ(FriendNewUI::minutesText(100), "1.7");
}

// The last two arguments are the limit and the amount used. 10 - 10 leaves 0, in red; 10 - 4
// leaves 6, in green. The third check wants the pack's sentence at position 0, so the tip must
// begin with it.
TEST_F(FriendWindows, StaminaTipColoursWhatIsLeft)
{
    EXPECT_NE(FriendNewUI::spTips(300, 3, 10, 10).find("<font color='#cc0000'>0</font>"), std::string::npos);
    EXPECT_NE(FriendNewUI::spTips(300, 3, 10, 4).find("<font color='#00ff00'>6</font>"), std::string::npos);
    EXPECT_EQ(FriendNewUI::spTips(90, 3, 10, 4).find(text("sptips", {"1.5", "3"})), 0u);
}

TEST_F(FriendWindows, PagesPoolRowsSkipSelfAndReuseTheNearbyPage)
{
    PlayerFriendCheckNotify many;
    for (int i = 0; i < 12; ++i)
        many.friends.push_back(friendRecord("f" + std::to_string(i), "F" + std::to_string(i)));
    friends.onFriendCheck(many);
    show();
    EXPECT_EQ(window->friendNum()->text(), "12/50");
    EXPECT_EQ(window->listedCount(), 12u);
    // Rows only for the friends in the list's view.
    EXPECT_GT(window->friendList()->listSize(), 0);
    EXPECT_LT(window->friendList()->listSize(), 12);
    // The number of row objects made so far. The page changes below must get by with these, so the
    // pool may neither grow nor shrink.
    const std::size_t pool = window->barArray().size();
    EXPECT_EQ(pool, static_cast<std::size_t>(window->friendList()->listSize()));

    // The first switch asks and keeps the friends' rows until the answer.
    window->clickPageButton(0);
    EXPECT_EQ(env.of<PlayerGetNearByPlayerRequest>().size(), 1u);
    // Page 0 is the nearby page and 1 the friends' page. The current page changes only when the
    // answer arrives, not at the click.
    EXPECT_EQ(window->currentBag(), 1);
    PlayerGetNearByPlayerAnswer near;
    // The player's own id stands second, so skipping it must also close the gap: n0, n2 and n3
    // become three rows and n2 moves up to index 1.
    for (const char* id : {"n0", "me", "n2", "n3"})
        near.roleList.push_back(nearRecord(id));
    friends.onGetNearByAnswer(near);
    window->onGetNearByAnswer(near);
    EXPECT_EQ(window->currentBag(), 0);
    EXPECT_EQ(window->friendList()->listSize(), 3);
    EXPECT_FALSE(window->nearAllListObj()->contains("me"));
    // The map and the pool must hold the same object; a row that was re-targeted but left under
    // its old id would fail here.
    EXPECT_EQ(window->nearAllListObj()->at("n2"), window->barArray()[1]);
    EXPECT_EQ(window->barArray()[1]->thisfriendInfo()->playerId, "n2");
    EXPECT_EQ(window->barArray().size(), pool);

    // Back and forth again: no new request, the rows re-targeted.
    window->clickPageButton(1);
    window->clickPageButton(0);
    EXPECT_EQ(env.of<PlayerGetNearByPlayerRequest>().size(), 1u);
    EXPECT_EQ(window->friendList()->listSize(), 3);
    EXPECT_EQ(window->barArray().size(), pool);
}

TEST_F(FriendWindows, NewFriendNoticesActOnlyWhenShort)
{
    addFriends({{"f1", "Ann"}});
    show();
    window->clickPageButton(0);
    PlayerGetNearByPlayerAnswer near;
    for (const char* id : {"n0", "n1", "n2"})
        near.roleList.push_back(nearRecord(id));
    friends.onGetNearByAnswer(near);
    window->onGetNearByAnswer(near);

    PlayerFriendCheckNotify three;
    for (const char* id : {"n0", "n1", "n2"})
        three.friends.push_back(friendRecord(id, id));
    // Given to the window alone, so the model still knows none of the three as friends. A notice
    // of three leaves the nearby rows as they are, while the single one below takes its row away.
    window->onFriendCheck(three);
    EXPECT_EQ(window->friendList()->listSize(), 3);
    PlayerFriendCheckNotify one;
    one.friends.push_back(friendRecord("n1", "n1"));
    friends.onFriendCheck(one);
    window->onFriendCheck(one);
    EXPECT_EQ(window->friendList()->listSize(), 2);
    EXPECT_FALSE(window->nearAllListObj()->contains("n1"));
}

TEST_F(FriendWindows, PraiseConfirmsAtTheCapAndItsAnswerHidesOrFloats)
{
    addFriends({{"f1", "Ann"}, {"f2", "Bob"}});
    show();
    const auto& rows = window->friendAllListObj();
    // Exactly friendSpMax, where more stamina would be wasted, so a question comes first. At 99
    // the request goes out at once.
    setFriendSp(100);
    window->onPraise(*rows.at("f1"));
    EXPECT_TRUE(env.of<PlayerPraiseFriendRequest>().empty());
    ASSERT_TRUE(confirm());
    confirm()->onClickYes();
    ASSERT_EQ(env.of<PlayerPraiseFriendRequest>().size(), 1u);
    setFriendSp(99);
    window->onPraise(*rows.at("f2"));
    EXPECT_EQ(env.of<PlayerPraiseFriendRequest>().size(), 2u);

    PlayerPraiseFriendSpAnswer none;
    // The amount is not set, so the answer only hides the button; with an amount of 3 a "+3"
    // floats up as well.
    none.praiseObjectId = "f1";
    window->onPlayeFriendAnswer(none);
    EXPECT_FALSE(rows.at("f1")->btnPraise()->visible());
    EXPECT_TRUE(window->floats().empty());
    PlayerPraiseFriendSpAnswer some;
    some.praiseObjectId = "f2";
    some.praiseFriendSp = 3;
    window->onPlayeFriendAnswer(some);
    ASSERT_EQ(window->floats().size(), 1u);
    EXPECT_EQ(window->floats()[0]->text(), "+3");
    // Steps just past the end of the float by hand, since no frames run in the test. It has to be
    // the UI juggler, the one SetUp made sure of.
    engine::JugglerManager::uiJuggler()->advanceTime(FriendNewUI::FLOAT_SECONDS + 0.01);
    EXPECT_TRUE(window->floats().empty());

    // A new day restores the buttons.
    PlayerFriendStatusResetNotify reset;
    reset.resetFlg = true;
    window->onFriendStatueCheck(reset);
    EXPECT_TRUE(window->friendAllListObj().at("f1")->btnPraise()->visible());
}

TEST_F(FriendWindows, RemovalDetachesTheInfoPanelAndTheRow)
{
    addFriends({{"f1", "Ann"}, {"f2", "Bob"}});
    show();
    view("f1", "Ann");
    // view() has already filled the panel; the empty answer is passed only so that the window
    // attaches it to the stage.
    window->onRemoteFriendAnswer({});
    EXPECT_TRUE(info->parent());
    PlayerRemovedFriendNotify removed;
    removed.removedPlayerId = "f1";
    // The model drops f1 before the window hears of it, so the count the window shows afterwards
    // is 1/50.
    friends.onRemoveFriendAnswer(removed);
    window->onRemoveFriendAnswer(removed);
    EXPECT_FALSE(info->parent());
    EXPECT_FALSE(window->friendAllListObj().contains("f1"));
    EXPECT_EQ(window->friendList()->listSize(), 1);
    EXPECT_EQ(window->friendNum()->text(), "1/50");
}

TEST_F(FriendWindows, EmptyMaximumDrawsAnEmptyBar)
{
    // With a maximum of 0 the share 40 / 0 has no usable value; the bar must be clipped to width 0
    // instead.
    settings(R"({"friendSetting": {"friendSpMax": 0}})");
    window->drawFriendSp(40);
    ASSERT_TRUE(window->spRecoverPiont()->clipRect());
    EXPECT_EQ(window->spRecoverPiont()->clipRect()->width, 0);
}

TEST_F(FriendWindows, NamesFollowTheWidthRule)
{
    struct Case {
        const char* name;
        bool valid;
    };
    // The cases fit a width of 1 for a small letter and 2 for a capital or a Chinese character,
    // with 2 to 10 accepted: "abcdef" is 6, "ABCDEF" 12, five Chinese characters 10 and six 12. A
    // space or an underscore is refused at whatever width.
    for (const Case& c :
         {Case{"AB", true}, Case{"ab", true}, Case{"a", false}, Case{"ABCDEF", false}, Case{"abcdef", true},
          Case{"一二三四五", true}, Case{"一二三四五六", false}, Case{"ab cd", false}, Case{"ab_cd", false}}) {
        const std::string refused = FriendNameEntry::refusal(c.name, "placeholder", "Me", &friends);
        EXPECT_EQ(refused.empty(), c.valid) << c.name << ": " << refused;
        if (!c.valid) {
            EXPECT_EQ(refused, text("invalliName")) << c.name;
        }
    }
    // Added only now, so that the width cases above ran against an empty friend list. "Me" and
    // "Ann" have an acceptable width, so their refusals come from the later rules, each with its
    // own text.
    addFriends({{"f1", "Ann"}});
    EXPECT_EQ(FriendNameEntry::refusal("Me", "placeholder", "Me", &friends), text("isMine"));
    EXPECT_EQ(FriendNameEntry::refusal("Ann", "placeholder", "Me", &friends), text("havenFriend", {"Ann"}));
    EXPECT_EQ(FriendNameEntry::refusal("placeholder", "placeholder", "Me", &friends),
              ui::DiversityManager::getString("CreateRolePage", "enterName"));
}

} // namespace
} // namespace kv::social
