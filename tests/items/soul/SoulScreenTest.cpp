/*
 * Drives the soul screen against a real SoulManager and the layouts that startWindows loads.
 * soul() and equips() hand one notification to the model and then to the screen, so the screen
 * refreshes from current state. Requests and message boxes land in Recorder; toasts, questions and
 * the attribute comparison land in Links, which also supplies player level, money and bag. run()
 * advances the UI juggler by hand, so a case decides how much time an animation gets.
 */
#include <gtest/gtest.h>
#include <optional>

#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/Environment.h"
#include "base/JSONUtil.h"
#include "base/res/ResourceLoaderContext.h"
#include "base/res/ResourceManager.h"
#include "engine/core/JugglerManager.h"
#include "game/GameContext.h"
#include "game/item/GameItemManager.h"
#include "game/player/ConditionManager.h"
#include "items/soul/SoulBoxUI.h"
#include "items/soul/SoulEquipBarUI.h"
#include "items/soul/SoulManager.h"
#include "items/soul/SoulScreenLinks.h"
#include "kit/ProgressBar.h"
#include "kit/Scale9Image.h"
#include "net/messages/hero/Martix.h"
#include "net/messages/records/soul.h"
#include "net/messages/shop/soul.h"
#include "scene/animation/Juggler.h"
#include "scene/display/Image.h"
#include "scene/text/TextField.h"
#include "tests/items/ItemsTestSupport.h"
#include "tests/scene/core/SceneGraphTestSupport.h"
#include "tests/support/DemoWindowsFixture.h"
#include "tests/support/FeatureRun.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/KvUIManager.h"
#include "ui/common/CommonComponentManager.h"
#include "ui/common/CommonSkins.h"
#include "ui/controls/KvButton.h"
#include "ui/effect/IUiEffects.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/text/DiversityManager.h"

namespace kv::items {
namespace {

using testkit::parse;

std::map<std::string, std::string> params(const std::string& layout) { return testkit::layoutParams(layout); }

using namespace net::messages;

using Effects = kv::test::NamedEffects;

struct Recorder : SoulSurroundings {
    std::vector<net::NetCommandPtr> sent;
    std::vector<std::string> boxes;
    void send(const net::NetCommandPtr& command) override { sent.push_back(command); }
    void playEffectSound(std::string_view) override { }
    void showMessageBox(const std::string& text) override { boxes.push_back(text); }
};

// The defaults let a feed through: level 20 is above the table's highest soul level of 3, money
// suffices, and the empty bag means paying in coins. A question's callback is kept until the case
// calls it, which allows a check between asking and confirming.
struct Links : SoulScreenLinks {
    std::int32_t level = 20;
    bool money = true;
    std::string leader = "h1";
    std::map<std::string, std::int32_t, std::less<>> bag;
    std::vector<std::string> toasts;
    std::vector<std::function<void(bool)>> questions;
    std::vector<std::int32_t> fullAttrs;
    std::int32_t playerLevel() const override { return level; }
    std::int32_t bagItemCount(std::string_view code) const override
    {
        const auto it = bag.find(code);
        return it == bag.end() ? 0 : it->second;
    }
    bool checkPlayerMoney(std::int32_t) override { return money; }
    std::string leaderMerId() const override { return leader; }
    void showSoulFullAttr(const AttrValues&, const AttrValues&, std::int32_t lv) override { fullAttrs.push_back(lv); }
    void raiseTopBar(std::string_view) override { }
    void showLiteMessage(const std::string& text) override { toasts.push_back(text); }
    void showConfirmMessage(const std::string&, std::function<void(bool)> answer) override
    {
        questions.push_back(std::move(answer));
    }
};

// Ranks 1 and 3 only; the second equip needs no fragments at all.
constexpr std::string_view kTable = R"({"openLevel": 1, "maxSoulLevel": 3, "maxStars": 4,
    "soulLevelExp": [100, 200, 300], "soulLevelUpCoin": [5, 6, 7], "soulExpItems": ["stoneA", "stoneB"],
    "soulEquipList": [
        {"soulEquipCode": "s1", "soulEquipName": "One", "soulEquipRank": 1, "fragmentItemCode": "f1",
         "enableSoulEquipFragmentCount": 10},
        {"soulEquipCode": "s0", "soulEquipName": "Free", "soulEquipRank": 3, "fragmentItemCode": "f0",
         "enableSoulEquipFragmentCount": 0},
        {"soulEquipCode": "s3", "soulEquipName": "Three", "soulEquipRank": 3, "fragmentItemCode": "f3",
         "enableSoulEquipFragmentCount": 5}],
    "soulLevelAttr": [
        {"baseAttr": [{"attr": 170, "value": 10}, {"attr": 999, "value": 1}], "eachStarAttr": [{"attr": 140, "value": 2}]},
        {"baseAttr": [{"attr": 170, "value": 30}]},
        {"baseAttr": [{"attr": 170, "value": 50}]}]})";

class SoulScreenTest : public kv::test::DemoWindowsFixture<> {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(
            startWindows({"SoulBoxUIMC", "SoulEquipBarUIMC"}, {"ui/Common/common.atf", "ui/Common/common2.atf"}));
        ui::KvUIManager::setUiEffects(&m_effects);
        const auto table = parse(std::string(kTable));
        m_model.initConfig(&table);
        m_model.regCondition();
    }
    void TearDown() override
    {
        // The screen goes first, while the effects object and the window support are still in
        // place. The effects pointer is cleared next because m_effects dies with the fixture.
        m_screen.reset();
        ui::KvUIManager::setUiEffects(nullptr);
        DemoWindowsFixture::TearDown();
    }
    SoulBoxUI& screen()
    {
        // Made on first use, so a case can prepare the model before the screen exists. The screen
        // gets a plain pointer to m_links, which must outlive it.
        if (!m_screen)
            m_screen = ui::KvUIBase::create<SoulBoxUI>(m_model, nullptr, &m_links);
        return *m_screen;
    }
    void soul(std::int32_t level, std::int32_t star, std::int32_t exp = 0, const char* used = "")
    {
        SoulCheckNotify n;
        n.soulLevel = level;
        n.starLevel = star;
        n.soulExp = exp;
        n.usedSoulEquipCode = used;
        // The model comes first, or the screen would refresh from the old state. On a first call
        // screen() also builds the window, from a model that is already updated.
        m_model.onSoulCheck(n);
        screen().onSoulCheck(n);
    }
    void equips(std::vector<std::tuple<const char*, std::int32_t, bool>> list)
    {
        SoulEquipCheckNotify n;
        for (const auto& [code, count, has] : list) {
            auto r = std::make_shared<SoulEquipInfo>();
            r->soulEquipCode = code;
            r->fragmentCount = count;
            r->hasSoulEquip = has;
            n.soulEquips.push_back(r);
        }
        m_model.onSoulEquipCheck(n);
        screen().onSoulEquipCheck(n);
    }
    void run(double seconds)
    {
        // The 1e-9 absorbs rounding in the summed t: for 0.6 it keeps the count at twelve steps
        // even if the sum lands just under 0.6. Without a juggler no time passes.
        if (scene::Juggler* juggler = engine::JugglerManager::uiJuggler())
            for (double t = 0; t < seconds - 1e-9; t += 0.05)
                juggler->advanceTime(0.05);
    }
    std::string text(std::string_view name) { return screen().field(name) ? screen().field(name)->text() : "?"; }
    // A touch that ends on the bar: the end-of-touch hook, then the selection, as the row base does.
    void tap(SoulEquipBarUI& bar)
    {
        // The hook runs before the selection, so on a first tap the bar is still unselected when
        // its touch ends. Swapped, a first tap would act instead of previewing.
        bar.onTouchDownEnd();
        bar.setIsSelected(true);
    }

    Effects m_effects;
    Recorder m_env;
    Links m_links;
    SoulManager m_model{m_env};
    std::shared_ptr<SoulBoxUI> m_screen;
};

TEST_F(SoulScreenTest, TheLayoutsCarryTheirParameters)
{
    auto box = params("SoulBoxUIMC");
    // The size is checked before any operator[] lookup, because that operator adds a missing key
    // with an empty text and would change the counts below.
    EXPECT_EQ(box.size(), 61u);
    EXPECT_EQ(box["tabBar"], "imageSkin=tabButton;direction=vertical;dataProvider=all,first,second,third,fourth,fifth;"
                             "spacex=-74;");
    std::size_t bare = 0, fields = 0;
    for (const auto& [name, text] : box) {
        if (!text.empty())
            continue;
        ++bare;
        fields += name.starts_with("txt") ? 1 : 0;
        EXPECT_TRUE(name.starts_with("txt") || name == "listPoint" || name == "rolePoint") << name;
    }
    EXPECT_EQ(bare, 25u);
    EXPECT_EQ(fields, 23u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(box["imageStar" + std::to_string(i)], "imageName=star;");
        EXPECT_EQ(box["imageStar_" + std::to_string(i)], "imageName=star_;");
    }
    auto bar = params("SoulEquipBarUIMC");
    EXPECT_EQ(bar.size(), 6u);
    EXPECT_EQ(bar["soulItemIcon"], "iconAnchorType=default;autoShowIconLabel=false;autoShowIconBg=false;"
                                   "iconLabelPosition=请选择位置;lockDrag=true;autoShowAnchorageBg=true;"
                                   "hideRankBg=false;");
    EXPECT_EQ(bar["imageControl"], "buttonType=scrollBarQuadButton;label=装备;");
    EXPECT_EQ(bar["txtFragment"], "");
}

TEST_F(SoulScreenTest, ListsGroupByRankTwoToARow)
{
    auto& s = screen();
    EXPECT_EQ(s.showedSoulRank(), 0);
    EXPECT_EQ(s.listedRows(), (std::vector<std::vector<std::string>>{{"s1", "s0"}, {"s3"}}));
    struct Case {
        std::int32_t tab;
        std::vector<std::vector<std::string>> rows;
    };
    // The first case moves away from rank 0, which is on show already, and the last returns to it,
    // as the repeated call below needs. Ranks 2 and 5 have no equip in the table and give no rows;
    // rank 3 fits s0 and s3 in one.
    const Case cases[] = {{2, {}}, {3, {{"s0", "s3"}}}, {1, {{"s1"}}}, {5, {}}, {0, {{"s1", "s0"}, {"s3"}}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        s.showSoulEquipBarByRank(c.tab);
        EXPECT_EQ(s.listedRows(), c.rows);
    }
    s.getSoulEquipBarByCode("s1")->setIsSelected(true);
    s.showSoulEquipBarByRank(0); // already on show: the selection stays
    EXPECT_TRUE(s.getSoulEquipBarByCode("s1")->isSelected());
}

TEST_F(SoulScreenTest, BarsFollowFragmentsAndOwnership)
{
    auto& s = screen();
    SoulEquipBarUI& bar = *s.getSoulEquipBarByCode("s1");
    EXPECT_EQ(bar.txtFragment()->text(), "0/10");
    EXPECT_TRUE(bar.mask()->visible());
    equips({{"s1", 10, false}});
    // At 10 of 10 the count and its bar give way to the glow. The later 12 of 10 is complete too,
    // so the rule is at least, not equal.
    EXPECT_FALSE(bar.txtFragment()->visible());
    EXPECT_FALSE(bar.fragmentBar()->visible());
    EXPECT_TRUE(bar.glowing());
    EXPECT_EQ(bar.imageBG()->color(), 0xFFFFFFu);
    equips({{"s1", 4, false}});
    EXPECT_FALSE(bar.glowing());
    EXPECT_EQ(bar.imageBG()->color(), 0x666666u);
    EXPECT_TRUE(bar.txtFragment()->visible()) << "the count shows again once fragments fall short";
    EXPECT_EQ(bar.txtFragment()->text(), "4/10");
    equips({{"s1", 12, false}});
    EXPECT_TRUE(bar.glowing());
    equips({{"s1", 12, true}});
    EXPECT_FALSE(bar.glowing()) << "owned";
    EXPECT_FALSE(bar.mask()->visible());

    SoulEquipBarUI& free = *s.getSoulEquipBarByCode("s0");
    // No record was sent for s0, yet 0 of 0 counts as full and the bar stands at 100, where a
    // plain 0 / 0 would give no usable ratio.
    EXPECT_FALSE(free.txtFragment()->visible()) << "a need of none is complete";
    EXPECT_EQ(free.fragmentBar()->value(), 100);
    EXPECT_TRUE(free.glowing());
}

TEST_F(SoulScreenTest, TapsPreviewThenActOnTheSelectedBar)
{
    auto& s = screen();
    SoulEquipBarUI& bar = *s.getSoulEquipBarByCode("s3");
    tap(bar);
    EXPECT_TRUE(m_links.toasts.empty()) << "the first tap only previews";
    // The bar is now selected, so this tap tries to act. s3 holds 0 of 5 fragments, which gives a
    // toast with the needed count and no request.
    tap(bar);
    ASSERT_EQ(m_links.toasts.size(), 1u);
    EXPECT_EQ(m_links.toasts[0],
              ui::DiversityManager::getString("SoulUI", "fragmentNotEnough", std::vector<std::string>{"5"}));
    EXPECT_TRUE(m_env.sent.empty());

    equips({{"s3", 5, false}});
    EXPECT_EQ(bar.controlStatus(), SoulEquipBarUI::ACTIVATE);
    EXPECT_TRUE(bar.imageControl()->visible());
    tap(bar);
    ASSERT_EQ(m_env.sent.size(), 1u);
    EXPECT_EQ(dynamic_cast<const SoulEquipGetRequest&>(*m_env.sent[0]).soulEquipCode, "s3");

    // Ownership decides the status, not the count: with 0 fragments the owned equip still offers
    // EQUIP.
    equips({{"s3", 0, true}});
    EXPECT_EQ(bar.controlStatus(), SoulEquipBarUI::EQUIP);
    tap(bar);
    ASSERT_EQ(m_env.sent.size(), 2u);
    EXPECT_EQ(dynamic_cast<const SoulEquipUseRequest&>(*m_env.sent[1]).soulEquipCode, "s3");
    soul(1, 0, 0, "s3");
    EXPECT_EQ(bar.controlStatus(), SoulEquipBarUI::IN_USE);
    EXPECT_TRUE(bar.isUsing());
    EXPECT_EQ(s.usingSoulEquipBar(), &bar);
    tap(bar);
    EXPECT_EQ(m_env.sent.size(), 2u) << "the worn equip asks nothing";
    const std::int32_t refreshes = bar.refreshCount();
    // The bar is in use already, so setting the same value again must not refresh it.
    bar.setIsUsing(true);
    EXPECT_EQ(bar.refreshCount(), refreshes);
    soul(1, 0, 0, "nothing");
    EXPECT_FALSE(bar.isUsing());
    EXPECT_EQ(s.usingSoulEquipBar(), nullptr);
}

TEST_F(SoulScreenTest, TheAttributePanelAndTheFeedCost)
{
    auto& s = screen();
    // Level 0 has no attribute row, so the texts are blank and the refresh flag stays set, which
    // leaves the panel due for another refresh.
    soul(0, 0);
    s.refreshSoulAttr();
    EXPECT_EQ(text("txtSoulLevel_attr"), "等级 0");
    for (std::int32_t attr : SoulBoxUI::ATTRS)
        EXPECT_EQ(s.attrText(attr)->text(), "") << attr;
    EXPECT_TRUE(s.needRefreshAttr());

    // Two stars make star(1) the last lit one, as the index starts at zero. Attribute 140 has no
    // base value at level 1 and shows through its star share, 2 * 2 = 4; attribute 300 is absent
    // from the table and stays blank.
    soul(1, 2, 50);
    s.refreshSoulAttr();
    EXPECT_FALSE(s.needRefreshAttr());
    EXPECT_EQ(text("txtSoulLevel_attr"), "等级 1");
    EXPECT_NE(s.attrText(170)->text(), "");
    EXPECT_NE(s.attrText(140)->text(), "");
    EXPECT_EQ(s.attrText(300)->text(), "");
    EXPECT_TRUE(s.star(1)->visible());
    EXPECT_FALSE(s.star(2)->visible());

    // Items pay before coins: a feed takes 5 of the 7 stoneA, and the coin cost reads 0. With the
    // bag empty the cost switches to the 5 coins listed for level 1.
    m_links.bag = {{"stoneA", 7}, {"stoneB", 2}};
    s.refreshUpStarCost();
    EXPECT_EQ(text("txtSoulUpItemCost"), "5");
    EXPECT_EQ(text("txtSoulUpCoinCost"), "0");
    s.onClickUpgradeSoul();
    ASSERT_EQ(m_env.sent.size(), 1u);
    const auto& fed = dynamic_cast<const SoulStarUpRequest&>(*m_env.sent[0]);
    EXPECT_EQ(fed.useItemCode, "stoneA");
    EXPECT_EQ(fed.useItemCount, 5u);
    m_links.bag.clear();
    s.refreshUpStarCost();
    EXPECT_EQ(text("txtSoulUpItemCost"), "0");
    EXPECT_EQ(text("txtSoulUpCoinCost"), "5");
}

TEST_F(SoulScreenTest, TheFirstMoneyFeedAsksUntilAnItemFeed)
{
    auto& s = screen();
    soul(1, 0);
    s.onClickUpgradeSoul();
    ASSERT_EQ(m_links.questions.size(), 1u);
    EXPECT_TRUE(m_env.sent.empty());
    // Confirming sends the feed that was held back, and the answer is remembered: the next coin
    // feed goes out without a question.
    m_links.questions[0](true);
    EXPECT_EQ(m_env.sent.size(), 1u);
    s.onClickUpgradeSoul();
    EXPECT_EQ(m_links.questions.size(), 1u) << "confirmed once";
    EXPECT_EQ(m_env.sent.size(), 2u);
    // A single item turns the click into an item feed, which resets the remembered answer.
    m_links.bag = {{"stoneB", 1}};
    s.onClickUpgradeSoul();
    EXPECT_FALSE(s.isShowClew());
    m_links.bag.clear();
    s.onClickUpgradeSoul();
    EXPECT_EQ(m_links.questions.size(), 2u) << "an item feed asks again";
    // Confirming again gives recoveryToInit an answer to forget; the flag was false after the item
    // feed, so the check would otherwise show nothing.
    m_links.questions[1](true);
    s.recoveryToInit();
    EXPECT_FALSE(s.isShowClew()) << "the next account is asked again";

    struct Case {
        const char* what;
        std::int32_t level, playerLevel;
        const char* toast;
    };
    // In the first case both limits apply, as soul level 3 equals the player's level and the
    // table's highest, and the player-level toast wins. With player level 20 the highest level is
    // what stops the feed.
    const Case cases[] = {{"at the player's level, even at the highest", 3, 3, "lvCantGtPlayer"},
                          {"at the highest level", 3, 20, "isMaxLevel"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_links.toasts.clear();
        m_links.level = c.playerLevel;
        const std::size_t sent = m_env.sent.size();
        soul(c.level, 0);
        s.onClickUpgradeSoul();
        EXPECT_EQ(m_links.toasts, (std::vector<std::string>{ui::DiversityManager::getString("SoulUI", c.toast)}));
        EXPECT_EQ(m_env.sent.size(), sent);
    }
}

TEST_F(SoulScreenTest, TheExperienceBarGrowsFromEmptyAfterALevelUp)
{
    auto& s = screen();
    soul(1, 0, 50);
    run(0.6);
    EXPECT_DOUBLE_EQ(s.expP(), 0.5);
    EXPECT_EQ(text("txtSoulExp"), "50/100");
    // Two levels at once: the bar jumps to empty and grows to the new ratio in half a second.
    soul(3, 0, 60);
    // The target is 60 of the 300 needed at level 3, which is 0.2. Moving there straight from 0.5
    // would show a shrinking bar after a gain, so it restarts from empty.
    EXPECT_DOUBLE_EQ(s.expP(), 0);
    run(0.25);
    EXPECT_GT(s.expP(), 0);
    EXPECT_LT(s.expP(), 0.2);
    run(0.35);
    EXPECT_DOUBLE_EQ(s.expP(), 0.2);
    EXPECT_FALSE(s.expTweenRunning());
    // Without a need the bar is empty, and full at the highest level; never a number that is not finite.
    struct Case {
        std::int32_t level;
        const char* shown;
        double bar;
    };
    // Levels 0 and 4 both lie outside the three entries, so the need is 0 for each. The level
    // tells them apart: empty below the list, full above it.
    const Case cases[] = {{0, "0/0", 0}, {4, "10/0", 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        soul(c.level, 0, c.level == 0 ? 0 : 10);
        run(0.6);
        EXPECT_EQ(text("txtSoulExp"), c.shown);
        EXPECT_DOUBLE_EQ(s.progressBar()->value(), c.bar);
    }
}

TEST_F(SoulScreenTest, ALevelUpFliesFiveStarsAndComparesLater)
{
    auto& s = screen();
    soul(2, 0);
    // Building the screen and the first notification may have made effects; emptying the list
    // makes the count of five belong to the level-up.
    m_effects.made.clear();
    SoulLevelUpNotify up;
    up.soulLevel = 2;
    s.onSoulOrStarLevelUp(&up);
    EXPECT_EQ(std::count(m_effects.made.begin(), m_effects.made.end(), SoulBoxUI::SOUL_LEVEL_UP_STAR_EFF_CODE), 5);
    run(1.5);
    // The comparison leaves time for the stars: absent after 1.5 s, there by 1.7 s, with the new
    // level 2.
    EXPECT_TRUE(m_links.fullAttrs.empty());
    run(0.2);
    EXPECT_EQ(m_links.fullAttrs, (std::vector<std::int32_t>{2}));

    struct Case {
        std::uint32_t upType;
        std::vector<std::string> effects;
    };
    // Types 3 and 4 add their own effect after the plain one and do not replace it. The lists are
    // compared whole, so order counts.
    const Case cases[] = {{1, {"C_SoulAddExp"}},
                          {3, {"C_SoulAddExp", "C_SoulAddExpCrit"}},
                          {4, {"C_SoulAddExp", "C_SoulAddExpHighCrit"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.upType);
        m_effects.made.clear();
        SoulStarUpAnswer answer;
        answer.upType = c.upType;
        answer.addExp = 25;
        s.onSoulExpUp(answer);
        EXPECT_EQ(m_effects.made, c.effects);
    }
}

TEST_F(SoulScreenTest, TheLeaderIsMadeAgainOnlyWhereItShows)
{
    auto& s = screen();
    const std::int32_t made = s.modelBuilds();
    soul(1, 0);
    EXPECT_EQ(s.modelBuilds(), made) << "a hidden screen makes its leader at the next show";
    ui::KvUIManager::regUI(SoulBoxUI::REG_UI_NAME, m_screen);
    ui::KvUIManager::showUI(SoulBoxUI::REG_UI_NAME, true);
    const std::int32_t shown = s.modelBuilds();
    EXPECT_GT(shown, made);
    PlayerChangeMatrixAnswer failed;
    failed.isSuccessed = false;
    s.onChangeMatrixAnswer(failed);
    EXPECT_EQ(s.modelBuilds(), shown);
    PlayerChangeMatrixAnswer done;
    done.isSuccessed = true;
    s.onChangeMatrixAnswer(done);
    EXPECT_EQ(s.modelBuilds(), shown + 1);
    // These are the same values as in the first notification, yet now the leader is rebuilt: what
    // differs is that the screen is on show.
    soul(1, 0);
    EXPECT_EQ(s.modelBuilds(), shown + 2);
}

} // namespace
} // namespace kv::items
