// The own ranks, their conditions, and the ranking window over the demo layouts and language pack.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>

#include "base/JSONUtil.h"
#include "game/friend/FriendModel.h"
#include "game/item/GameItemManager.h"
#include "game/player/ConditionManager.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/NumberSetting.h"
#include "net/messages/login/login.h"
#include "net/messages/login/player.h"
#include "net/messages/mail/rank.h"
#include "net/messages/records/player.h"
#include "scene/display/Image.h"
#include "scene/display/Sprite.h"
#include "scene/text/TextField.h"
#include "social/SocialServices.h"
#include "social/friends/FriendNewInfoUI.h"
#include "social/friends/FriendsEnvironment.h"
#include "social/rank/RankBar.h"
#include "social/rank/RankManager.h"
#include "social/rank/RankUI.h"
#include "tests/scene/core/SceneGraphTestSupport.h"
#include "tests/support/FeatureRun.h"
#include "tests/ui/TestIconServices.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/KvUIManager.h"
#include "ui/WindowName.h"
#include "ui/controls/KvButton.h"
#include "ui/icon/IconItemAnchorage.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/list/KvCommonList.h"
#include "ui/text/DiversityManager.h"

namespace kv::social {
namespace {

using namespace net::messages;

// Feeds inline JSON to the number settings, so a case states the settings it depends on in its own
// body; "{}" stands for a table with no entries.
void settings(const char* json)
{
    rapidjson::Document doc;
    base::JSONUtil::parse(doc, json);
    game::NumberSetting::init(&doc);
}

TEST(RankManager, SettingsDefaultToNothingAndRanksAreReplacedWhole)
{
    // The run whose tables the case fills.
    kv::test::FeatureRun<social::SocialServices> run;
    settings("{}");
    // With nothing configured the size and level read as zero and the ranking as closed, so a
    // missing section is an ordinary state for callers and not an error.
    EXPECT_EQ(RankManager::rankMaxNum(), 0);
    EXPECT_EQ(RankManager::rankOpenLv(), 0);
    EXPECT_FALSE(RankManager::rankIsOpen());
    settings(R"({"rankingSetting": {"maxRankingSize": 50, "arenaRankingOpenLevel": 15}, "functionSwitch":
                 {"useRanking": true}})");
    EXPECT_EQ(RankManager::rankMaxNum(), 50);
    EXPECT_EQ(RankManager::arenaRankOpenLv(), 15);
    EXPECT_TRUE(RankManager::rankIsOpen());
    // Empty settings again: the notices below are handled without any ranking settings.
    settings("{}");
    RankManager model;
    SelfRankInfoNotify n;
    // The notice keys its ranks by text and the model by number, so "0" here is read back as at(0)
    // below.
    n.selfRankInfo.set("0", 3);
    n.selfRankInfo.set("2", 150);
    model.selfRankInfoNotify(n);
    // The second notice leaves out "2". A model that merged would hold {0: 2, 2: 150}; the size of
    // 1 shows that the old entry went with the old notice.
    SelfRankInfoNotify m;
    m.selfRankInfo.set("0", 2);
    model.selfRankInfoNotify(m);
    EXPECT_EQ(model.selfRankObj()->size(), 1U);
    EXPECT_EQ(model.selfRankObj()->at(0), 2);
    // More ranks than the notice before had: each notice's ranks are its own, the earlier ones gone.
    SelfRankInfoNotify more;
    more.selfRankInfo.set("1", 7);
    more.selfRankInfo.set("5", 9);
    more.selfRankInfo.set("9", 11);
    model.selfRankInfoNotify(more);
    // Comparing the whole map also catches a leftover 0 from the notice before, which looking up
    // 1, 5 and 9 alone would miss.
    EXPECT_EQ(*model.selfRankObj(), (std::map<std::int32_t, std::int32_t>{{1, 7}, {5, 9}, {9, 11}}));
}

TEST(RankManager, TheConditionsTestByTheNamesTheyAreRegisteredUnder)
{
    // The run whose tables the case fills.
    kv::test::FeatureRun<social::SocialServices> run;
    {
        RankManager model;
        // The checks below reach the model through ConditionManager by condition name, so its
        // conditions have to be registered first.
        model.regCondition();
        // Evaluates one condition map through the manager instead of calling the model, which
        // covers the registered name and the comparison together.
        const auto check = [](const char* json) {
            rapidjson::Document doc;
            base::JSONUtil::parse(doc, json);
            return game::ConditionManager::checkConditionMap(&doc).result;
        };
        // An empty condition fails while no notice has arrived. The last row of the table below
        // repeats it after the notice, where it holds.
        EXPECT_FALSE(check(R"({"mercScoreRankGE": {}})")) << "no ranks yet";
        SelfRankInfoNotify n;
        // Kind 4 stands at rank 12, which decides the table: 12 is within 20 but not 10 for LE,
        // and reaches 10 but not 13 for GE. Kind 2 has no rank, so even a bound of 1 fails.
        n.selfRankInfo.set("4", 12);
        model.selfRankInfoNotify(n);
        struct Case {
            const char* condition;
            bool holds;
        };
        for (const Case& c :
             {Case{R"({"mercScoreRankLE": {"4": 20}})", true}, Case{R"({"mercScoreRankLE": {"4": 10}})", false},
              Case{R"({"mercScoreRankGE": {"4": 10}})", true}, Case{R"({"mercScoreRankGE": {"4": 13}})", false},
              Case{R"({"mercScoreRankGE": {"2": 1}})", false}, Case{R"({"mercScoreRankGE": {}})", true}})
            EXPECT_EQ(check(c.condition), c.holds) << c.condition;
        // Ranks are present and the argument is an empty object, which holds under
        // mercScoreRankGE, so the false result here comes from the name alone.
        EXPECT_FALSE(model.LocalPlayerConditionFun("selfRankGE", rapidjson::Value(rapidjson::kObjectType)).result);
    }
}

// Keeps the window's requests in a list instead of sending them, so a case can count them and then
// hand the window an answer at the moment it chooses.
struct RecordingEnvironment : RankEnvironment {
    std::vector<net::NetCommandPtr> sent;
    void send(net::NetCommandPtr request) override { sent.push_back(std::move(request)); }
    // Picks out the requests of one type, so a count isn't disturbed by other kinds the window
    // sent in between.
    template <class T>
    std::vector<std::shared_ptr<T>> of() const
    {
        return kv::test::allOf<T>(sent);
    }
};

// Makes one list row. Name follows from the id ("p1" gives "np1"), while level and head are the
// same for each row, so rows differ only in what the caller passes.
std::shared_ptr<RankingInfo> info(const std::string& id, std::int32_t value, const std::string& str = "")
{
    auto row = std::make_shared<RankingInfo>();
    row->objectId = id;
    row->name = "n" + id;
    row->level = 5;
    row->headIndex = -1;
    row->intValue = value;
    row->strValue = str;
    return row;
}

// Shows a RankUI over the demo content with the player "me" at level 10. The stage is declared
// before the run and the run before the window: members are destroyed in reverse, so the run ends
// while its stage still stands.
class RankWindow : public ::testing::Test {
protected:
    kv::test::HeadlessStageFixture m_stage{1152, 768};
    kv::test::FeatureRun<social::SocialServices> m_caseRun;

    void SetUp() override
    {
        m_layer = kv::test::startWindowLayer(m_stage);
        // The macro makes SetUp return when the loader fails fatally; a plain call would carry on
        // and build the window without its layouts.
        ASSERT_NO_FATAL_FAILURE(kv::test::loadDemoLayouts({"rankUIMC", "rankBarMC"}));
        kv::test::ensureUiJuggler();
        // Fills the item store that the icon lookup below reads. A table whose parse returns a
        // message is left out.
        for (const std::string_view table : game::GameItemManager::TABLES) {
            rapidjson::Document doc;
            if (base::JSONUtil::parse(doc, kv::test::demoContent(std::string(table))).empty())
                game::GameItemManager::addItemConfig(&doc);
        }
        iconTables.itemRows = [](std::string_view code) { return game::GameItemManager::getItemConfig(code); };
        // The settings come before the window is created, as its row count depends on them: a size
        // of 50 goes with the 51 rows the first case finds, one of them for the player's own
        // place.
        settings(R"({"rankingSetting": {"maxRankingSize": 50, "arenaRankingOpenLevel": 15}})");
        // Level 10 is below the arena's 15, so the window starts without the arena list; a case
        // that wants it enters again at a higher level.
        enter(10);
        window = ui::KvUIBase::create<RankUI>(env);
        // The cases open the window through the manager by this name, so it has to be registered
        // before the first showUI.
        ui::KvUIManager::regUI(RankUI::REG_UI_NAME, window);
    }
    void TearDown() override { window.reset(); }
    // The id "me" has to match the one answer() gives the own row. Cases call this again to change
    // the level in the middle of a run.
    static void enter(std::uint32_t level)
    {
        kv::game::test::enterWorld([&](net::messages::LocalPlayerInfo& info) {
            info.playerId = "me";
            info.level = level;
        });
    }
    // Builds a list whose values fall from 100, with the player in place `self`, counted from 1.
    // For 3 rows and self 2 that gives p0 with 100, me with 99 and p2 with 98. A self of 0, or one
    // past the rows, puts no "me" in the list; `own` decides whether the player's row is sent
    // separately.
    static RankingListViewAnswer answer(std::int32_t kind, std::int32_t rows, std::int32_t self, bool own = true)
    {
        RankingListViewAnswer a;
        a.rankingListType = kind;
        for (std::int32_t i = 0; i < rows; ++i)
            a.rankingList.push_back(info(i + 1 == self ? "me" : "p" + std::to_string(i), 100 - i,
                                         kind == RankingListType::MERCENARY_SCORE ? "potionRed" : ""));
        a.selfRank = self;
        if (own)
            a.selfRankInfo = info("me", 1);
        return a;
    }
    std::shared_ptr<scene::Sprite> m_layer;
    RecordingEnvironment env;
    std::shared_ptr<RankUI> window;
    // The icons read the item store's rows.
    kv::test::TestIconTables iconTables;
};

TEST_F(RankWindow, APlayerPastTheListGetsAnOwnRowAfterIt)
{
    ASSERT_EQ(window->allRankBarArr().size(), 51U);
    ui::KvUIManager::showUI(RankUI::REG_UI_NAME, true, true);
    ASSERT_EQ(env.of<RankingListViewRequest>().size(), 1U);
    EXPECT_EQ(env.of<RankingListViewRequest>()[0]->rankingListType, RankingListType::ROLE_LEVEL);
    // Place 73 is past the 50 rows, so the player's row comes from selfRankInfo and is appended as
    // the 51st.
    window->rankingListAnswer(answer(RankingListType::ROLE_LEVEL, 50, 73));
    ASSERT_EQ(window->currentRankBarArr().size(), 51U);
    RankBar* own = window->currentRankBarArr().back();
    EXPECT_EQ(own->text("txtRank")->text(), "73");
    EXPECT_EQ(own->skin(), "9s_8");
    // Places 0 to 2 show an image and hide the number, and place 3 is the first to do the
    // opposite, so four rows cover both sides of the limit.
    for (int place = 0; place < 4; ++place) {
        RankBar* row = window->currentRankBarArr()[static_cast<std::size_t>(place)];
        EXPECT_EQ(row->rankImage()->visible(), place < 3) << place;
        EXPECT_EQ(row->text("txtRank")->visible(), place >= 3) << place;
    }
    EXPECT_FALSE(window->currentRankBarArr()[0]->merAnchor()->visible());
    // Now the player is inside the list: the extra row has to go, and index 11, the 12th place,
    // takes the own skin. Its neighbour is checked to show that the skin marks that row and
    // doesn't spread.
    window->rankingListAnswer(answer(RankingListType::ROLE_LEVEL, 50, 12));
    ASSERT_EQ(window->currentRankBarArr().size(), 50U);
    EXPECT_EQ(window->currentRankBarArr()[11]->skin(), "9s_8");
    EXPECT_EQ(window->currentRankBarArr()[10]->skin(), "9s_3");
}

TEST_F(RankWindow, EachListIsAskedOncePerOpeningAndLateAnswersStayUnderTheirOwnButton)
{
    ui::KvUIManager::showUI(RankUI::REG_UI_NAME, true, true);
    ASSERT_EQ(window->currTaberButton().size(), 3U) << "below the arena's level: no arena list";
    // Switching before the level list was answered leaves two requests open, which the
    // out-of-order answers below rely on.
    window->setButtonSelected(window->currTaberButton()[1]);
    ASSERT_EQ(env.of<RankingListViewRequest>().size(), 2U);
    // The gold list's answer, then the late level list's: the gold list stays on screen.
    window->rankingListAnswer(answer(RankingListType::GOLD, 3, 0, false));
    window->rankingListAnswer(answer(RankingListType::ROLE_LEVEL, 5, 0, false));
    EXPECT_EQ(window->currentRankBarArr().size(), 3U);
    EXPECT_EQ(window->title()->text(), RankingListType::getRankName(RankingListType::GOLD));
    // Going back shows the five rows that arrived while the gold list was on screen. The request
    // count stays at 2, so they were kept and not asked for again.
    window->setButtonSelected(window->currTaberButton()[0]);
    EXPECT_EQ(window->currentRankBarArr().size(), 5U);
    EXPECT_EQ(env.of<RankingListViewRequest>().size(), 2U);
    // The hero list names its heroes.
    window->setButtonSelected(window->currTaberButton()[2]);
    // Rows of this kind carry an item code in strValue, which answer() fills with "potionRed"; the
    // icon check below needs that code to be found in the item store.
    window->rankingListAnswer(answer(RankingListType::MERCENARY_SCORE, 2, 0, false));
    EXPECT_TRUE(window->currentRankBarArr()[0]->merAnchor()->visible());
    EXPECT_TRUE(window->currentRankBarArr()[0]->merAnchor()->uiIcon());
    window->onClose();
    // Level 20 passes the arena's 15, so the next opening offers a fourth button.
    enter(20);
    ui::KvUIManager::showUI(RankUI::REG_UI_NAME, true, true);
    // Level, gold and hero lists made three requests in the first opening; the fourth shows that
    // closing discards the kept answers.
    EXPECT_EQ(env.of<RankingListViewRequest>().size(), 4U) << "a new opening asks again";
    ASSERT_EQ(window->currTaberButton().size(), 4U);
    EXPECT_EQ(window->currTaberButton()[3]->label(), RankingListType::getRankRightButName(RankingListType::ARENA));
}

TEST_F(RankWindow, TheSpecialGroupOffersTheComboAndFriendListsStartingWithTheCombos)
{
    ui::KvUIManager::showUI(RankUI::REG_UI_NAME, true, true);
    // Swaps the buttons for the second group, so the indexes below no longer mean the lists of the
    // first.
    window->showListByRank(1);
    ASSERT_EQ(window->currTaberButton().size(), 3U);
    const std::int32_t kinds[] = {RankingListType::MAX_HIT_COMBO, RankingListType::MAX_HIT_COMBO_DAMAGE,
                                  RankingListType::FRIEND_RRAISED_NUM};
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(window->currTaberButton()[i]->label(), RankingListType::getRankRightButName(kinds[i])) << i;
    window->setButtonSelected(window->currTaberButton()[0]);
    // Stops the case before back() is called on an empty vector, which would be undefined.
    ASSERT_FALSE(env.of<RankingListViewRequest>().empty());
    EXPECT_EQ(env.of<RankingListViewRequest>().back()->rankingListType, RankingListType::MAX_HIT_COMBO);
    // Two rows with the player second: the values are 100 and 99, so the own row's score text ends
    // in ":99".
    window->rankingListAnswer(answer(RankingListType::MAX_HIT_COMBO, 2, 2));
    ASSERT_EQ(window->currentRankBarArr().size(), 2U);
    EXPECT_EQ(window->currentRankBarArr()[1]->text("txtScore")->text(),
              RankingListType::getRankRightButName(RankingListType::MAX_HIT_COMBO) + ":99");
    EXPECT_EQ(window->currentRankBarArr()[1]->skin(), "9s_8");
}

TEST_F(RankWindow, ATapOnARowAsksForThatPlayer)
{
    ui::KvUIManager::showUI(RankUI::REG_UI_NAME, true, true);
    window->rankingListAnswer(answer(RankingListType::ROLE_LEVEL, 3, 0, false));
    // Selecting a row in the list stands for the tap. Index 1 is the second row, and as the ids
    // count from 0 it belongs to "p1".
    window->playerCommonList()->setSelectBar(1);
    ASSERT_EQ(env.of<PlayerViewRemoteRequest>().size(), 1U);
    EXPECT_EQ(env.of<PlayerViewRemoteRequest>()[0]->remotePlayerId, "p1");
}

// Gives the pop-up the environment it is built with while doing nothing: time stands at 0,
// requests are dropped and there is no board.
struct QuietFriends : FriendsEnvironment {
    std::int64_t nowMs() const override { return 0; }
    void send(net::NetCommandPtr) override { }
    void startBattle(net::NetCommandPtr) override { }
    std::unique_ptr<FriendBoard> makeBoard() override { return nullptr; }
    void attachTopBar() override { }
};

TEST_F(RankWindow, ARowOpensThePlayersBoardAsALookOnlyPopUp)
{
    // Only this case shows the pop-up, so its layout is loaded here and not in SetUp.
    ASSERT_TRUE(ui::LayoutLibrary::add("friendNewInfoUIMC", kv::test::demoContent("ui/layout/friendNewInfoUIMC.json")));
    // The own id is "me", so the "p1" looked at below is somebody else.
    game::FriendModel friends([] { return std::string("me"); });
    QuietFriends quiet;
    auto popUp = ui::KvUIBase::create<FriendNewInfoUI>(friends, quiet);
    ui::KvUIManager::regUI(ui::WindowName::FriendNewInfoUI, popUp);
    ui::KvUIManager::showUI(RankUI::REG_UI_NAME, true, true);
    window->rankingListAnswer(answer(RankingListType::ROLE_LEVEL, 3, 0, false));
    window->playerCommonList()->setSelectBar(1);
    // The tap alone sets the mark, before any answer has come; the pop-up depends on it to tell
    // this asking from the friends screen's.
    EXPECT_TRUE(popUp->isOpenFromRankUI());

    PlayerViewRemoteAnswer shown;
    shown.remotePlayerInfo = std::make_shared<RemotePlayerViewInfo>();
    shown.remotePlayerInfo->playerId = "p1";
    // The pop-up reads the answer ahead of the window, which then shows it.
    popUp->onRemoteFriendAnswer(shown);
    window->onRemoteFriendAnswer(shown);
    ASSERT_TRUE(popUp->parent());
    // A button may be missing from the layout or merely hidden; either way the player can't use
    // it.
    for (const char* button : {"btn_compare", "btn_delFriend", "btn_addFriend"}) {
        const scene::DisplayObject* found = popUp->findChild(button);
        EXPECT_TRUE(!found || !found->visible()) << button;
    }
    EXPECT_EQ(popUp->pivotX(), FriendNewInfoUI::PANEL_WIDTH / 2) << "centred on the panel's middle";

    // An answer of the friends screen's own asking leaves it alone.
    ui::KvUIManager::closeUI(ui::WindowName::FriendNewInfoUI);
    // With the mark cleared, the same answer that opened the pop-up before must now leave it off
    // the stage.
    popUp->setIsOpenFromRankUI(false);
    window->onRemoteFriendAnswer(shown);
    EXPECT_FALSE(popUp->parent());
    // The pop-up was built on `friends` and `quiet`, which end with this case, so the manager has
    // to let go of it first.
    ui::KvUIManager::unregUI(ui::WindowName::FriendNewInfoUI);
}

} // namespace
} // namespace kv::social
