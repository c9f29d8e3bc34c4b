// The PvP opponent list built from the demo content's layouts and atlas: the stamina balls and the purchase
// price, the four opponent cards filled from a list, and which taps send an attack.
#include <gtest/gtest.h>

#include <string>

#include "battle/config/BattleConfig.h"
#include "battle/config/BattleTables.h"
#include "battle/screens/BatterMatchUI.h"
#include "battle/screens/MatchPlayerInfoUI.h"
#include "engine/core/JugglerManager.h"
#include "game/player/ConditionManager.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/NumberSetting.h"
#include "game/player/PeriodCounterManager.h"
#include "net/messages/hero/battle.h"
#include "net/messages/login/player.h"
#include "net/messages/records/counter.h"
#include "net/messages/records/player.h"
#include "net/messages/records/remotePlayer.h"
#include "scene/display/Image.h"
#include "scene/textures/SubTexture.h"
#include "tests/battle/DemoScreenFixture.h"
#include "tests/scene/SceneTestSupport.h"
#include "tests/support/TestRun.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/KvUIManager.h"
#include "ui/controls/KvImageButton.h"
#include "ui/controls/KvTextField.h"
#include "ui/text/DiversityManager.h"
#include "ui/texture/UITextureCache.h"

#include <rapidjson/document.h>

namespace kv::battle {
namespace {

using namespace net::messages;

// Level 7 and server "3" are the same for every rival, so tests can expect them in any filled row.
// A head of -1 stands for no portrait.
std::shared_ptr<RemotePlayerInfo> rival(const std::string& id, const std::string& name, std::int32_t head)
{
    auto info = std::make_shared<RemotePlayerInfo>();
    info->playerId = id;
    info->name = name;
    info->level = 7;
    info->vServerId = "3";
    info->currHeadIndex = head;
    return info;
}

class BatterMatchUITest : public test::DemoScreenTest {
protected:
    kv::test::UiRun m_run;
    // The run's battle tables, fresh for each case.
    BattleTables tables;

    // The settings, conditions and player data are put in place before the window is created. A
    // failed ASSERT ends SetUp, and gtest then skips the test body.
    void SetUp() override
    {
        ASSERT_TRUE(test::addDemoLayouts({"BattleMatchUIMC", "MatchPlayerUIMC"}));
        ASSERT_TRUE(test::addDemoAtlas(BatterMatchUI::UI_RES));
        ASSERT_TRUE(test::loadDemoLanguagePack());
        rapidjson::Document numbers;
        // A maximum of 5 gives five stamina balls, and the three prices belong to the first,
        // second and third purchase of the day.
        numbers.Parse(R"({"spSetting":{"maxMatchSp":5,"buyMatchSpCostGold":[10,20,40]}})");
        game::NumberSetting::init(&numbers);
        // The third match asks for level 9.
        rapidjson::Document battle;
        battle.Parse(R"({"refreshListCostGold":10,"battleCost":{"spCost":1},
                         "fixBattleTarget":[{"battleTimes":3,"battleCondition":{"playerLevelGE":9}}]})");
        BattleConfig::initConfig(&battle);
        game::LocalPlayerManager::init();
        game::LocalPlayerManager::regCondition();
        engine::JugglerManager::initJuggler();
        ui::KvUIManager::initUI(std::make_shared<scene::Sprite>());
        // Starts with 3 match stamina, no battles fought and 100 gold, which the stamina and
        // purchase checks rely on.
        player(3, 0, 100);
        // Requests go into a list instead of over a connection, so a test can check both what was
        // sent and that nothing was.
        window = ui::KvUIBase::create<BatterMatchUI>(
            nullptr, [this](const std::shared_ptr<net::NetCommand>& request) { sent.push_back(request); });
        ui::KvUIManager::regUI(BatterMatchUI::REG_UI_NAME, window);
    }
    // Enters the world again with new values, so a test can change the player's state halfway
    // through. The level is always 4, below the 9 that the third match asks for.
    static void player(std::int32_t matchSp, std::int32_t battleCount, std::int32_t gold)
    {
        auto enter = std::make_shared<EnterWorldAnswer>();
        enter->playerInfo = std::make_shared<LocalPlayerInfo>();
        enter->playerInfo->playerName = "Me";
        enter->playerInfo->level = 4;
        enter->playerInfo->matchSp = matchSp;
        enter->playerInfo->battleCount = battleCount;
        enter->playerInfo->gold = gold;
        game::LocalPlayerManager::onPlayerEnterWorld(*enter);
    }
    // Replaces the counters with a single one for buying match stamina, giving the period and the
    // day the same count.
    static void purchases(std::uint32_t count)
    {
        auto item = std::make_shared<PeriodCounterItemInfo>();
        item->itemFlag = BatterMatchUI::BUY_MATCH_SP_FLAG;
        item->numOfTiming = count;
        item->numOfDay = count;
        game::PeriodCounterManager::setCounterMap({item});
    }
    // Picks out the attack requests and skips every other kind, so a test about attacks is not
    // disturbed by other traffic. The cast yields null for the other kinds.
    std::vector<std::string> attacks() const
    {
        std::vector<std::string> ids;
        for (const auto& request : sent)
            if (const auto* attack = dynamic_cast<const BattleAttackPlayerRequest*>(request.get()))
                ids.push_back(attack->playerId);
        return ids;
    }

    // Declared before the window, whose send callback writes here, so it is destroyed after the
    // fixture has let go of the window.
    std::vector<std::shared_ptr<net::NetCommand>> sent;
    std::shared_ptr<BatterMatchUI> window;
};

// Leaving brings back the main interface the window was made with, once per leave, and closes the window.
TEST_F(BatterMatchUITest, LeavingBringsTheMainInterfaceBack)
{
    int mainShown = 0;
    // This window has the callback for leaving, which the one from SetUp was made without.
    // Registered under the same name, it is the one that showUI then opens.
    window = ui::KvUIBase::create<BatterMatchUI>(nullptr, BatterMatchUI::Send{}, [&mainShown] { ++mainShown; });
    ui::KvUIManager::regUI(BatterMatchUI::REG_UI_NAME, window);
    ui::KvUIManager::showUI(BatterMatchUI::REG_UI_NAME);
    ASSERT_TRUE(window->thisUiIsShow());
    window->onClickBack();
    EXPECT_EQ(mainShown, 1);
    EXPECT_FALSE(window->thisUiIsShow());
    // A second opening and leaving has to call back again, so the callback is kept after its first
    // use.
    ui::KvUIManager::showUI(BatterMatchUI::REG_UI_NAME);
    window->onClickBack();
    EXPECT_EQ(mainShown, 2);
}

TEST_F(BatterMatchUITest, StaminaBallsAndThePurchasePriceFollowTheSettingsAndCounters)
{
    ui::KvUIManager::showUI(BatterMatchUI::REG_UI_NAME);
    ASSERT_EQ(window->spBallList().size(), 5U);
    // Which frame of the atlas a ball shows.
    auto frameOf = [](const scene::Image& ball) {
        // The balls show regions of an atlas, so the region's rectangle tells a full ball from an
        // empty one. A texture that is no sub-texture gives an empty rectangle and so counts as
        // not lit.
        const auto* sub = dynamic_cast<const scene::SubTexture*>(ball.texture().get());
        return sub ? sub->clipping() : scene::Rectangle{};
    };
    const auto full = std::dynamic_pointer_cast<scene::SubTexture>(
        ui::UITextureCache::getSubUITextureByRes(BatterMatchUI::UI_RES, "fullSp", false, 1.0));
    ASSERT_NE(full, nullptr);
    std::vector<bool> lit;
    for (const auto& ball : window->spBallList())
        lit.push_back(frameOf(*ball) == full->clipping());
    // 3 stamina out of 5 light the balls from the front of the list.
    EXPECT_EQ(lit, (std::vector<bool>{true, true, true, false, false}));
    std::vector<std::string> prices;
    // The count of purchases picks the price: 0, 1 and 2 give 10, 20 and 40. A count of 3 lies
    // past the end of the list and stays at the last price, though buying is no longer possible
    // then.
    for (std::uint32_t bought = 0; bought <= 3; ++bought) {
        purchases(bought);
        window->refreshMatchSp();
        prices.push_back(window->txtBuySpGold()->text());
    }
    EXPECT_EQ(prices, (std::vector<std::string>{"10", "20", "40", "40"}));
    EXPECT_EQ(window->txtRereshGold()->text(), "10");
    EXPECT_EQ(window->txtMyName()->text(), "Me");
    EXPECT_EQ(window->txtMyLevel()->text(), "4");
    // Three purchases today: a fourth is refused.
    window->onClickBuySp();
    EXPECT_TRUE(sent.empty());
    // With two bought the third is still open. It costs 40, which the player's 100 gold covers, so
    // exactly one request goes out.
    purchases(2);
    window->onClickBuySp();
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_NE(dynamic_cast<const PlayerBuyMatchSpRequest*>(sent[0].get()), nullptr);
}

TEST_F(BatterMatchUITest, AListFillsItsRowsAndEmptiesTheRestAndOnlyAFilledRowAttacks)
{
    // Rows 2 and 3 are mirrored, their texts further right only as far as the card leaves room for (the demo's
    // layout fills its card).
    const auto& rows = window->rolesInfo();
    // A horizontal scale of -1 flips the card's background, and the texts are moved to suit it
    // instead of being flipped along.
    EXPECT_DOUBLE_EQ(rows[0]->bgButton()->scaleX(), 1);
    EXPECT_DOUBLE_EQ(rows[2]->bgButton()->scaleX(), -1);
    const double shift = rows[2]->txtName()->x() - rows[0]->txtName()->x();
    EXPECT_GE(shift, 0);
    EXPECT_LE(shift, MatchPlayerInfoUI::MIRROR_SHIFT);

    // A list of four comes first so that all the rows hold data. The list of two that follows must
    // then clear rows 2 and 3, not just leave them alone.
    auto four = std::make_shared<ListBattlePlayerNotify>();
    four->players = {rival("a", "Ann", 2), rival("b", "Bo", 3), rival("c", "Cy", 4), rival("d", "Di", 5)};
    window->onBattleListNotify(*four);
    auto two = std::make_shared<ListBattlePlayerNotify>();
    two->players = {rival("e", "Eve", -1), rival("f", "Fay", 1)};
    // Taken between the two lists, this is the picture left by "Ann". "Eve" has a head of -1, so
    // the row's texture must still be the same object afterwards.
    const scene::Texture* before = rows[0]->pointHead()->texture().get();
    window->onBattleListNotify(*two);
    EXPECT_EQ(rows[0]->playerId(), "e");
    EXPECT_EQ(rows[0]->txtName()->text(), "Eve");
    EXPECT_EQ(rows[0]->txtLevel()->text(), "7");
    // The expected text is built from the same language entry, so the check does not depend on the
    // pack's wording.
    EXPECT_EQ(rows[0]->txtSevrel()->text(), ui::DiversityManager::getString("BatterMatchUI", "server", {{"3"}}));
    EXPECT_EQ(rows[0]->pointHead()->texture().get(), before) << "no portrait: the last one stays";
    EXPECT_EQ(rows[1]->playerId(), "f");
    for (std::size_t i : {2U, 3U}) {
        EXPECT_EQ(rows[i]->playerId(), "");
        EXPECT_EQ(rows[i]->txtName()->text(), "");
    }
    // The row had "Di" in it before the second list, so an attack here would mean that the old id
    // had survived.
    rows[3]->onBgclick();
    EXPECT_TRUE(attacks().empty()) << "an empty row sends nothing";
    rows[1]->onBgclick();
    EXPECT_EQ(attacks(), (std::vector<std::string>{"f"}));
}

TEST_F(BatterMatchUITest, EveryCardKeepsItsPortraitAndTextsOnItMirroredOrNot)
{
    // Only this test loads the portrait atlas, since it has to see real pictures: the check below
    // refuses the empty texture.
    ASSERT_TRUE(test::addDemoAtlas("ui/headUI/headIcon.atf"));
    auto four = std::make_shared<ListBattlePlayerNotify>();
    four->players = {rival("a", "Ann", 2), rival("b", "Bo", 3), rival("c", "Cy", 4), rival("d", "Di", 5)};
    window->onBattleListNotify(*four);
    for (const auto& card : window->rolesInfo()) {
        SCOPED_TRACE(card->name());
        ASSERT_NE(card->pointHead()->texture(), ui::UITextureCache::emptyTexture()) << "no portrait shown";
        // Bounds are taken in the card's own space, where a flipped background still has its left
        // edge at x and a positive width. The same comparison therefore works for plain and
        // mirrored cards.
        const scene::Rectangle bounds = card->bgButton()->getBounds(card.get());
        ASSERT_GT(bounds.width, 0);
        for (const scene::DisplayObject* child : {static_cast<const scene::DisplayObject*>(card->pointHead()),
                                                  static_cast<const scene::DisplayObject*>(card->txtName()),
                                                  static_cast<const scene::DisplayObject*>(card->txtSevrel())}) {
            // Only the horizontal extent is compared, the direction in which mirroring moves
            // things.
            const scene::Rectangle inside = child->getBounds(card.get());
            EXPECT_GE(inside.x, bounds.x) << child->name();
            EXPECT_LE(inside.x + inside.width, bounds.x + bounds.width) << child->name();
        }
    }
}

TEST_F(BatterMatchUITest, AnAttackNeedsMatchStaminaAndAnAllowedBattleNumber)
{
    auto list = std::make_shared<ListBattlePlayerNotify>();
    list->players = {rival("a", "Ann", 2)};
    window->onBattleListNotify(*list);
    const auto& row = window->rolesInfo()[0];
    // 0 stamina against a cost of 1 for each battle. The list is not sent again after this, so the
    // row keeps its opponent while the player's state changes.
    player(0, 0, 100);
    row->onBgclick();
    EXPECT_TRUE(attacks().empty()) << "no match stamina";
    // Two battles fought make the next one the third, which needs level 9 while the player has 4.
    // Stamina is 1, enough for the cost, so only the level can stop the attack.
    player(1, 2, 100);
    row->onBgclick();
    EXPECT_TRUE(attacks().empty()) << "the third match asks for a level the player lacks";
    // Three fought make the next one the fourth. The settings hold no condition for it, so the
    // same player at the same level may attack, and the list of attacks shows that the two earlier
    // taps sent none.
    player(1, 3, 100);
    row->onBgclick();
    EXPECT_EQ(attacks(), (std::vector<std::string>{"a"}));
}

} // namespace
} // namespace kv::battle
