/*
 * Drives the news window and the friend screen headlessly: a test fills a FriendManager, builds
 * rows or cards from it, dispatches events on them and checks what was recorded. Commands go to a
 * recording environment instead of a network, so what the world would answer is fed in by hand
 * through the manager. Time is equally manual, because the app clock reads a fixture field that a
 * test advances before it dispatches a frame. The friend screen fixture extends the news one and
 * shares its manager, environment and clock, so its own window has to be released before the base
 * tears down.
 */
#include <gtest/gtest.h>
#include <optional>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "base/Environment.h"
#include "base/JSONUtil.h"
#include "base/res/ResourceLoaderContext.h"
#include "base/res/ResourceManager.h"
#include "engine/basic/KvEng.h"
#include "game/player/NumberSetting.h"
#include "kit/Button.h"
#include "net/messages/hero/battle.h"
#include "net/messages/social/friend.h"
#include "net/messages/social/friendInviteBattle.h"
#include "net/messages/social/friendNearBy.h"
#include "scene/display/Stage.h"
#include "scene/text/TextField.h"
#include "scene/touch/Touch.h"
#include "scene/touch/TouchEvent.h"
#include "scene/touch/TouchPhase.h"
#include "scene_events/Event.h"
#include "social/SocialServices.h"
#include "social/friends/FriendBarUI.h"
#include "social/friends/FriendManager.h"
#include "social/friends/FriendMenuUI.h"
#include "social/friends/FriendUI.h"
#include "social/friends/ReceiveAddFriendMCUI.h"
#include "social/news/BattleNewsMCUI.h"
#include "social/news/BattleReportMCUI.h"
#include "social/news/NewsEnvironment.h"
#include "social/news/NewsListUI.h"
#include "social/news/PresentSpBar.h"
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
#include "ui/controls/KvImageButton.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/list/KvCommonList.h"
#include "ui/text/DiversityManager.h"

namespace kv::social {
namespace {

using namespace net::messages;

// Keeps the commands in the order they were sent, so a test can check order as well as number.
// Nothing answers them: any effect seen after a send is the window's own doing or a notify the
// test delivers itself.
struct Sent : NewsEnvironment {
    std::vector<net::NetCommandPtr> sent;
    void send(net::NetCommandPtr request) override { sent.push_back(std::move(request)); }
    // Picks the recorded commands of one type, so a count is not disturbed by other requests sent
    // in between.
    template <class T>
    std::vector<std::shared_ptr<T>> of() const
    {
        return kv::test::allOf<T>(sent);
    }
};

// leftTime is in the clock's unit, where the tests treat 1000 as a second. The name goes into
// sourcePlayerId, the field by which replies and removals are matched.
std::shared_ptr<InviteBattleInfo> invitation(const std::string& name, std::int32_t leftTime = 30'000)
{
    auto info = std::make_shared<InviteBattleInfo>();
    info->sourcePlayerId = name;
    info->level = 12;
    info->sex = 1;
    info->leftTime = leftTime;
    return info;
}

// The war id is derived from the message id, so the default "1" gives "war1", the value the report
// test looks for in requests and in selectBattleId.
std::shared_ptr<PlayerCompareMsg> report(std::uint32_t type, bool isWin, const std::string& id = "1")
{
    auto m = std::make_shared<PlayerCompareMsg>();
    m->msgId = id;
    m->type = type;
    m->isWin = isWin;
    m->attackerName = "Bob";
    m->warId = "war" + id;
    return m;
}

// The news list and its rows over the demo layouts, atlases and language pack, on a headless stage.
class NewsWindows : public kv::test::DemoWindowsFixture<social::SocialServices> {
protected:
    // The app clock's reading. It moves only when a test adds to it, so expiry can be checked to
    // the millisecond without waiting.
    std::int64_t now = 5'000;
    void SetUp() override
    {
        // The lambda captures this fixture, so the clock must be replaced before the fixture is
        // destroyed; TearDown does that as its last step.
        base::Environment::setAppClock([this] { return now; });
        // A fatal failure inside startWindows leaves only that call, so the wrapper is what stops
        // SetUp here and keeps the later lines from using a stage that was never made.
        ASSERT_NO_FATAL_FAILURE(startWindows(
            {"NewsListUIMC", "BattleNewsMC", "BattleReportMC", "PresentSpMC", "ReceiveAddFriendMC", "MsgRegisterUI",
             "ConfirmBoxUIMC", "MessageBoxUIMC", "FriendUIMC", "FriendBarUIMC", "FriendMenuUIMC"},
            {"ui/Common/common.atf", "ui/Common/common2.atf", "ui/news/news.atf", "ui/friend/friend.atf"}));
        stage = engine::KvEng::instance().sceneGraph()->stage();
        ASSERT_TRUE(stage);
        layer = stageLayer();
        ui::MessageManager::init();
        // The window is given the fixture's own manager and environment, and tests go on changing
        // both after this point. They are declared ahead of the window, so they also outlive this
        // reference to it.
        window = ui::KvUIBase::create<NewsListUI>(friends, env);
        ui::KvUIManager::regUI(NewsListUI::REG_UI_NAME, window);
    }
    // Drops the fixture's reference before the base class takes the windows down, and resets the
    // clock after that, so teardown code can still read a valid time.
    void TearDown() override
    {
        window.reset();
        DemoWindowsFixture::TearDown();
        base::Environment::setAppClock({});
    }
    // Returns the rows of one class in list order and skips the others, or nothing while there is
    // no list. Comparing its size with listSize() therefore shows whether rows of another kind
    // were left behind.
    template <class Row>
    std::vector<std::shared_ptr<Row>> rows() const
    {
        std::vector<std::shared_ptr<Row>> out;
        if (const auto& list = window->listPoint()->list())
            for (const auto& row : *list)
                if (auto typed = std::dynamic_pointer_cast<Row>(row))
                    out.push_back(typed);
        return out;
    }
    // The event is dispatched on the target itself, which may be the stage or an object inside the
    // window; the close test depends on that difference.
    void touchStage(std::string_view phase, scene::DisplayObject* target)
    {
        auto touch = std::make_shared<scene::Touch>(0);
        touch->setPhase(phase);
        touch->setTarget(target);
        scene::TouchEvent event(scene::TouchEvent::TOUCH, {touch});
        target->dispatchEvent(event);
    }
    // Sends one frame event to the window without moving the clock, so a test has to advance now
    // first if it wants time to have passed.
    void frame() { window->dispatchEventWith(scene::Event::ENTER_FRAME); }
    void show() { ui::KvUIManager::showUI(NewsListUI::REG_UI_NAME); }
    // The assertion returns from this helper only. A null button marks the test as failed, but the
    // calling test goes on with its next line.
    static void trigger(kit::Button* button)
    {
        ASSERT_TRUE(button);
        button->dispatchEventWith(scene::Event::TRIGGERED);
    }

    scene::Stage* stage = nullptr;
    std::shared_ptr<scene::Sprite> layer;
    FriendManager friends;
    Sent env;
    std::shared_ptr<NewsListUI> window;
};

TEST_F(NewsWindows, EachRefreshReplacesTheRowsWithItsKind)
{
    friends.InviteBattleArray = {invitation("Ann"), invitation("Bob")};
    friends.CompareReportArray = {report(0, true)};
    friends.receivePresentSp.set("7", "Cid");
    show();
    window->refreshBattleNewsList(NewsListUI::BATTLENEWS);
    EXPECT_EQ(rows<BattleNewsMCUI>().size(), 2u);
    EXPECT_EQ(window->stateType(), "BattleNews");
    // Holding a shared pointer keeps the row alive past the next refresh, so its parent can still
    // be inspected once the list has let it go.
    const auto kept = rows<BattleNewsMCUI>()[0];
    window->refreshBattleReportList(NewsListUI::BATTLEREPORT);
    EXPECT_EQ(window->listPoint()->listSize(), 1);
    EXPECT_EQ(rows<BattleReportMCUI>().size(), 1u);
    EXPECT_FALSE(kept->parent()); // removed, not destroyed
    window->refreshPresentSpList(NewsListUI::PRESENTSP);
    EXPECT_EQ(rows<PresentSpBar>().size(), 1u);
    // With no requests waiting, the refresh must still clear the present row of the previous kind,
    // which is why zero rows is the expected result.
    friends.receiveAddFriendList.clear();
    window->refreshAddFriendList(NewsListUI::ADDFRIEND);
    EXPECT_EQ(window->listPoint()->listSize(), 0);
}

// Both timers start at 5000 and fall due at 35000. The frame at 6000 sends nothing; the one at
// 35500 reports Ann. Cid's timer, set at 35500 with no time left, is passed over at 36000, because
// only 500 has gone by since the last check, and is reported at 36600. The frame at 41600 adds
// nothing, since a reported timer is gone.
TEST_F(NewsWindows, AnInvitationExpiresOnceAfterItsTimeAndNotWhenAnswered)
{
    show();
    window->timeInvitation("Ann", 30'000);
    window->timeInvitation("Bob", 30'000);
    now += 1000;
    frame();
    EXPECT_TRUE(env.sent.empty());
    // Bob's is answered: its timer goes with it.
    friends.InviteBattleArray = {invitation("Bob")};
    // Only Bob gets a row here. Ann has a timer but no entry in the array, and her expiry is still
    // sent below, so expiry follows the timers and not the rows.
    window->refreshBattleNewsList(NewsListUI::BATTLENEWS);
    trigger(rows<BattleNewsMCUI>().at(0)->noButton());
    ASSERT_EQ(env.of<PlayerInviteBattleReply>().size(), 1u);
    EXPECT_FALSE(env.of<PlayerInviteBattleReply>()[0]->isAgreed);

    now += 29'500;
    frame();
    ASSERT_EQ(env.of<PlayerInviteBattleExpireRequest>().size(), 1u);
    EXPECT_EQ(env.of<PlayerInviteBattleExpireRequest>()[0]->targetPlayerId, "Ann");
    // Empty because Ann's timer left when it expired and Bob's when he was refused.
    EXPECT_TRUE(window->battleNewsTimeObj().empty());
    // Within a second nothing is checked again, and later nothing is left to tell.
    window->timeInvitation("Cid", 0);
    now += 500;
    frame();
    EXPECT_EQ(env.of<PlayerInviteBattleExpireRequest>().size(), 1u);
    now += 600;
    frame();
    EXPECT_EQ(env.of<PlayerInviteBattleExpireRequest>().size(), 2u);
    now += 5000;
    frame();
    EXPECT_EQ(env.of<PlayerInviteBattleExpireRequest>().size(), 2u);
}

// Ann has invited twice. One refusal sends a single reply and removes both of her entries from the
// manager, leaving Bob, and the change is announced once.
TEST_F(NewsWindows, RefusingRemovesEveryInvitationOfThatPlayer)
{
    friends.InviteBattleArray = {invitation("Ann"), invitation("Bob"), invitation("Ann")};
    int barRefreshes = 0;
    friends.changed = [&](FriendManager::Change c, const std::vector<std::string>&) {
        // Adds the comparison's result, so the counter grows by one for an invitation change and
        // by zero for any other kind.
        barRefreshes += c == FriendManager::Change::Invitations;
    };
    show();
    window->refreshBattleNewsList(NewsListUI::BATTLENEWS);
    const auto row = rows<BattleNewsMCUI>().at(0);
    EXPECT_EQ(row->okButton()->label(), "确定");
    EXPECT_EQ(row->noButton()->label(), "取消");
    trigger(row->noButton());
    const auto replies = env.of<PlayerInviteBattleReply>();
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0]->sourcePlayerId, "Ann");
    EXPECT_FALSE(replies[0]->isAgreed);
    EXPECT_TRUE(row->canDelete());
    ASSERT_EQ(friends.InviteBattleArray.size(), 1u);
    EXPECT_EQ(friends.InviteBattleArray[0]->sourcePlayerId, "Bob");
    // Three rows become two: just the answered row leaves the window, while Ann's second row stays
    // although its entry is already gone from the manager. The row count and the array size may
    // differ until the next refresh.
    EXPECT_EQ(window->listPoint()->listSize(), 2);
    EXPECT_EQ(window->selectedIndex(), -1);
    EXPECT_EQ(barRefreshes, 1);
}

TEST_F(NewsWindows, ReportRowsByTypeAndOutcome)
{
    struct Case {
        std::uint32_t type;
        // The outcome as seen by the attacker: true goes with the remark that the player lost,
        // false with the one that the player won.
        bool isWin;
        const char* remark;
        const char* view;
        const char* control;
        // The last two fields name the request each button should send, in the words produced by
        // the kind lambda below; an empty string means that nothing is sent.
        const char* viewSends;
        const char* controlSends;
    };
    // Type 0 is worded by outcome and offers a replay plus a counter move. Type 1 offers accept,
    // which sends a compare request, and give up. Type 2 has no remark, and neither of its buttons
    // may send anything.
    const Case cases[] = {
        {0, true, "Bob与你切磋，你输了", "回放", "复仇", "view", "compare"},
        {0, false, "Bob与你切磋，你赢了", "回放", "挑衅", "view", "provoke"},
        {1, false, "Bob向你发起了挑衅", "接受", "放弃", "compare", "giveUp"},
        {2, true, "", "", "", "", ""},
    };
    show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Requests and the selected battle carry over between cases unless cleared, and the checks
        // below compare the whole list of requests.
        env.sent.clear();
        friends.selectBattleId.clear();
        friends.CompareReportArray = {report(c.type, c.isWin)};
        window->refreshBattleReportList(NewsListUI::BATTLEREPORT);
        const auto row = rows<BattleReportMCUI>().at(0);
        EXPECT_EQ(row->txtRemark()->text(), c.remark);
        if (*c.view) {
            EXPECT_EQ(row->viewButton()->label(), c.view);
            EXPECT_EQ(row->contorlButton()->label(), c.control);
        }
        // Both buttons are pressed even for type 2, where the expected list is empty, so a stray
        // request would fail the case.
        trigger(row->viewButton());
        trigger(row->contorlButton());
        // Turns a request into a word and checks its key field on the way. A wrong target or war
        // id yields a word with a question mark, which matches no expected entry and shows up in
        // the failure text.
        const auto kind = [](const net::NetCommandPtr& sent) -> std::string {
            if (std::dynamic_pointer_cast<PlayerWarViewRequest>(sent))
                return "view";
            if (auto compare = std::dynamic_pointer_cast<PlayerCompareRequest>(sent))
                return compare->targetPlayerId == "Bob" ? "compare" : "compare?";
            if (auto provoke = std::dynamic_pointer_cast<PlayerProvokeRequest>(sent))
                return provoke->targetPlayerId == "Bob" ? "provoke" : "provoke?";
            if (auto giveUp = std::dynamic_pointer_cast<PlayerGiveupProvokeRequest>(sent))
                return giveUp->warId == "war1" ? "giveUp" : "giveUp?";
            return "other";
        };
        std::vector<std::string> kinds;
        for (const auto& sent : env.sent)
            kinds.push_back(kind(sent));
        std::vector<std::string> expected;
        for (const char* k : {c.viewSends, c.controlSends})
            if (*k)
                expected.push_back(k);
        EXPECT_EQ(kinds, expected);
        // Viewing a replay is the one action here that records the battle id; the other cases must
        // leave it empty as cleared above.
        EXPECT_EQ(friends.selectBattleId, std::string(c.viewSends) == "view" ? "war1" : "");
        EXPECT_EQ(window->listPoint()->listSize(), 1);
    }
}

// Which button a present row shows depends on whether a present has already gone to that friend.
// Dan is in presentedSpFriends, so his row offers fetching, while Cid's offers presenting in
// return.
TEST_F(NewsWindows, APresentRowShowsOneButtonAndCollectingRemovesIt)
{
    friends.receivePresentSp.set("7", "Cid");
    friends.receivePresentSp.set("8", "Dan");
    friends.presentedSpFriends = {"Dan"};
    int presents = 0;
    friends.changed = [&](FriendManager::Change c, const std::vector<std::string>&) {
        presents += c == FriendManager::Change::Presents;
    };
    show();
    window->refreshPresentSpList(NewsListUI::PRESENTSP);
    const auto list = rows<PresentSpBar>();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_TRUE(list[0]->buttonPresent()->visible());
    EXPECT_FALSE(list[0]->buttonFetch()->visible());
    EXPECT_FALSE(list[1]->buttonPresent()->visible());
    EXPECT_TRUE(list[1]->buttonFetch()->visible());

    // The getter's type is not Button, hence the cast. If the object were something else the cast
    // would give null and trigger would fail the test.
    trigger(dynamic_cast<kit::Button*>(list[1]->buttonFetch()));
    const auto fetched = env.of<PlayerFetchPresentSpRequest>();
    ASSERT_EQ(fetched.size(), 1u);
    // The request carries the key the present was stored under, not the giver's name.
    EXPECT_EQ(fetched[0]->id, "8");
    EXPECT_EQ(friends.receivePresentSpSize(), 1);
    EXPECT_EQ(window->listPoint()->listSize(), 1);
    EXPECT_EQ(presents, 1);
}

// Ann asks twice, yet one answer sends one reply and clears both of her entries, leaving Bob's.
// Ids are made different from names, so the expected "Ann" shows that the reply is addressed by
// name and not by "idAnn".
TEST_F(NewsWindows, FriendRequestsAnsweredByNameAndRefusedAtTheMostFriends)
{
    for (const char* name : {"Ann", "Ann", "Bob"}) {
        auto n = std::make_shared<NearByInfo>();
        n->friendName = name;
        n->playerId = std::string("id") + name;
        friends.receiveAddFriendList.push_back(n);
    }
    show();
    window->refreshAddFriendList(NewsListUI::ADDFRIEND);
    rows<ReceiveAddFriendMCUI>().at(0)->answer(true);
    const auto replies = env.of<PlayerProcessAddFriendRequestReply>();
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0]->sourcePlayerId, "Ann");
    EXPECT_TRUE(replies[0]->isAgreed);
    ASSERT_EQ(friends.receiveAddFriendList.size(), 1u);

    // Fills the friend list with 100 entries. From then on accepting sends nothing and the request
    // stays, but refusing still has to work.
    PlayerFriendCheckNotify many;
    for (int i = 0; i < 100; ++i) {
        auto f = std::make_shared<FriendInfo>();
        f->friendName = "f" + std::to_string(i);
        many.friends.push_back(f);
    }
    friends.onFriendCheck(many);
    // Index 1, not 2: the answered row has left the list, so Ann's second row is at 0 and Bob's at
    // 1.
    const auto bob = rows<ReceiveAddFriendMCUI>().at(1);
    bob->answer(true);
    EXPECT_EQ(env.of<PlayerProcessAddFriendRequestReply>().size(), 1u);
    bob->answer(false);
    ASSERT_EQ(env.of<PlayerProcessAddFriendRequestReply>().size(), 2u);
    EXPECT_FALSE(env.of<PlayerProcessAddFriendRequestReply>()[1]->isAgreed);
    EXPECT_TRUE(friends.receiveAddFriendList.empty());
}

// Closing takes both a began phase and a target outside the window: a touch beginning on a row and
// a touch ending on the stage each leave it open.
TEST_F(NewsWindows, ATouchBeganOutsideClosesOnce)
{
    friends.InviteBattleArray = {invitation("Ann")};
    show();
    window->refreshBattleNewsList(NewsListUI::BATTLENEWS);
    ASSERT_TRUE(window->parent());
    touchStage(scene::TouchPhase::BEGAN, rows<BattleNewsMCUI>().at(0).get());
    EXPECT_TRUE(window->parent());
    touchStage(scene::TouchPhase::ENDED, stage);
    EXPECT_TRUE(window->parent());
    touchStage(scene::TouchPhase::BEGAN, stage);
    EXPECT_FALSE(window->parent());
    // This touch arrives with the window already closed. It must leave nothing behind that would
    // keep the following show() from opening the window again.
    touchStage(scene::TouchPhase::BEGAN, stage);
    show();
    EXPECT_TRUE(window->parent());
}

// The player id is the name with "id" in front, so a later check for "Eve" in targetPlayerId
// proves that requests carry the name and not the id.
std::shared_ptr<FriendInfo> friendOf(const std::string& name, bool online, std::uint32_t level)
{
    auto f = std::make_shared<FriendInfo>();
    f->friendName = name;
    f->playerId = "id" + name;
    f->isOnline = online;
    f->level = level;
    f->currHeadIndex = -1;
    return f;
}

class FriendScreen : public NewsWindows {
protected:
    void SetUp() override
    {
        NewsWindows::SetUp();
        // An assertion that fails in the base SetUp returns from that function only. Without this
        // check the screen would be built on a stage or layout that may not exist.
        if (HasFatalFailure())
            return;
        screen = ui::KvUIBase::create<FriendUI>(friends, env);
        ui::KvUIManager::regUI(FriendUI::REG_UI_NAME, screen);
        PlayerFriendCheckNotify notify;
        notify.friends = {friendOf("Ann", true, 5), friendOf("Bob", false, 9), friendOf("Cid", true, 7),
                          friendOf("Dan", false, 2), friendOf("Eve", true, 6)};
        // The friends are delivered before the screen is shown, so the cards are already there
        // when a test body starts.
        friends.onFriendCheck(notify);
        ui::KvUIManager::showUI(FriendUI::REG_UI_NAME);
    }
    void TearDown() override
    {
        // The screen works on the manager and environment owned by the base fixture, so its
        // reference goes first.
        screen.reset();
        NewsWindows::TearDown();
    }
    std::vector<std::string> cardNames() const
    {
        std::vector<std::string> out;
        for (const auto& card : screen->friendBarList())
            out.push_back(card->name());
        return out;
    }
    std::shared_ptr<FriendUI> screen;
};

// Online friends come first by falling level, Cid 7, Eve 6, Ann 5, then the offline ones, Bob 9
// and Dan 2. Bob's level is the highest of all, yet he stays behind everyone online.
TEST_F(FriendScreen, SixCardsOnlineSortedThenOfflineGreyed)
{
    // Five friends make six cards because a leading card holds position 0. friendBarList() leaves
    // that card out, so its index is one lower than the position in the list: Ann is 2 here and 3
    // there.
    EXPECT_EQ(screen->friendMCPoint()->listSize(), 6);
    EXPECT_EQ(cardNames(), (std::vector<std::string>{"Cid", "Eve", "Ann", "Bob", "Dan"}));
    EXPECT_FALSE(screen->friendBarList()[2]->filter());
    EXPECT_TRUE(screen->friendBarList()[3]->filter());
    EXPECT_EQ(screen->txtMessageNumtext()->text(), "0");
    EXPECT_EQ(screen->txtNewNumtext()->text(), "0");
}

TEST_F(FriendScreen, TheMenuOfAFriendStacksFiveButtonsAndActsOnThatCard)
{
    // Position 2 is the second friend, Eve, since position 0 is the leading card and Cid is at 1.
    screen->friendMCPoint()->setSelectBar(2);
    ASSERT_TRUE(screen->menuUI()->visible());
    EXPECT_EQ(screen->selectedFriendName(), "Eve");
    const auto shown = screen->menuUI()->shown();
    std::vector<std::string> names;
    std::vector<double> ys;
    for (auto* b : shown) {
        names.push_back(b->name());
        ys.push_back(b->y());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"consultAttack", "attack", "lookOver", "delete", "presentSp"}));
    // Each shown button sits 65 below the previous one's y value, starting from 0, so the
    // positions follow the order of the shown buttons.
    EXPECT_EQ(ys, (std::vector<double>{0, -65, -130, -195, -260}));
    EXPECT_EQ(FriendUI::friendControlFlag(0), 61);
    EXPECT_EQ(FriendUI::friendControlFlag(1), 14);
    EXPECT_EQ(FriendUI::friendControlFlag(7), 12);

    // Two buttons are used in a row without selecting again, so the menu has to keep its card
    // after the first action.
    screen->menuUI()->button("consultAttack")->dispatchEventWith(scene::Event::TRIGGERED);
    screen->menuUI()->button("delete")->dispatchEventWith(scene::Event::TRIGGERED);
    ASSERT_EQ(env.of<PlayerInviteBattleRequest>().size(), 1u);
    EXPECT_EQ(env.of<PlayerInviteBattleRequest>()[0]->targetPlayerId, "Eve");
    ASSERT_EQ(env.of<PlayerRemoveFriendRequest>().size(), 1u);
    EXPECT_TRUE(env.of<PlayerPresentSpRequest>().empty());
}

// Pressing the button only sends the request. The confirm box and the disabled, greyed button have
// to wait for the world's notify.
TEST_F(FriendScreen, APresentIsConfirmedWhenTheWorldSaysItWentAndGreysTheButton)
{
    screen->friendMCPoint()->setSelectBar(1);
    auto* present = screen->menuUI()->button("presentSp");
    ASSERT_TRUE(present->isEnabled());
    present->dispatchEventWith(scene::Event::TRIGGERED);
    ASSERT_EQ(env.of<PlayerPresentSpRequest>().size(), 1u);
    EXPECT_EQ(env.of<PlayerPresentSpRequest>()[0]->targetPlayerId, "Cid");
    auto box =
        std::dynamic_pointer_cast<ui::ConfirmBoxUI>(ui::KvUIManager::getRegedUIInstance(ui::ConfirmBoxUI::REG_UI_NAME));
    // The box may not be registered yet, so a null pointer counts as not shown, just like a box
    // without a parent.
    EXPECT_FALSE(box && box->parent());

    PlayerPresentFriendsNotify given;
    given.friends = {"Cid"};
    // The manager records the present first and the screen is told afterwards; the test makes both
    // calls itself.
    friends.onPlayerPresentFriendsNotify(given);
    screen->onPresented(given.friends);
    box =
        std::dynamic_pointer_cast<ui::ConfirmBoxUI>(ui::KvUIManager::getRegedUIInstance(ui::ConfirmBoxUI::REG_UI_NAME));
    ASSERT_TRUE(box && box->parent());
    EXPECT_FALSE(present->isEnabled());
    EXPECT_TRUE(present->filter());
    // Already presented today: nothing more is sent.
    present->dispatchEventWith(scene::Event::TRIGGERED);
    EXPECT_EQ(env.of<PlayerPresentSpRequest>().size(), 1u);
    // A new day's full list opens it again at the next opening.
    PlayerPresentFriendsNotify reset;
    // With isCheckAll set, the notify's list replaces what was recorded instead of adding to it.
    // The list is empty here, so Cid counts as not yet presented.
    reset.isCheckAll = true;
    friends.onPlayerPresentFriendsNotify(reset);
    // Moving to Eve and back makes the menu open afresh for Cid, which is when the button's state
    // is worked out again.
    screen->friendMCPoint()->setSelectBar(2);
    screen->friendMCPoint()->setSelectBar(1);
    EXPECT_TRUE(present->isEnabled());
    EXPECT_FALSE(present->filter());
}

TEST_F(FriendScreen, TheNearbyTabAsksTheWorldAndOffersAddAttackAndLook)
{
    // Choosing the tab sends the request at once, but cards appear only after the answer has
    // reached the manager and createNearByList() has run, in that order.
    screen->selectTab(1);
    ASSERT_EQ(env.of<PlayerGetNearByPlayerRequest>().size(), 1u);
    PlayerGetNearByPlayerAnswer answer;
    for (const char* name : {"Gus", "Hal"}) {
        auto n = std::make_shared<NearByInfo>();
        n->friendName = name;
        n->currHeadIndex = 3;
        answer.roleList.push_back(n);
    }
    friends.onGetNearByAnswer(answer);
    screen->createNearByList();
    ASSERT_EQ(screen->nearByBarList().size(), 2u);
    // Gus is at 1 and Hal at 2, after the leading card. No player id was set for either, so the
    // "Hal" in the request below can only come from the name.
    screen->friendMCPoint()->setSelectBar(2);
    std::vector<std::string> names;
    for (auto* b : screen->menuUI()->shown())
        names.push_back(b->name());
    EXPECT_EQ(names, (std::vector<std::string>{"addfriend", "attack", "lookOver"}));
    screen->menuUI()->button("attack")->dispatchEventWith(scene::Event::TRIGGERED);
    ASSERT_EQ(env.of<PlayerCompareRequest>().size(), 1u);
    EXPECT_EQ(env.of<PlayerCompareRequest>()[0]->targetPlayerId, "Hal");
    // The leading card hides the menu.
    screen->friendMCPoint()->setSelectBar(0);
    EXPECT_FALSE(screen->menuUI()->visible());
}

} // namespace
} // namespace kv::social
