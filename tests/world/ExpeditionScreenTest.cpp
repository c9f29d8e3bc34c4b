// The expedition's tower screen, target pop-up and box award pop-up over the demo layouts and language pack,
// their tweens on a juggler the test advances.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "base/JSONUtil.h"
#include "engine/core/KvActDirDisplay.h"
#include "game/hero/MercenaryManager.h"
#include "game/item/GameItemManager.h"
#include "game/map/GameRole.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/PeriodCounterManager.h"
#include "net/messages/login/login.h"
#include "net/messages/login/player.h"
#include "net/messages/map/expedition.h"
#include "net/messages/records/player.h"
#include "scene/animation/Juggler.h"
#include "scene/display/Image.h"
#include "scene/display/Quad.h"
#include "scene/display/Sprite.h"
#include "scene/text/TextField.h"
#include "scene/touch/Touch.h"
#include "scene/touch/TouchEvent.h"
#include "scene/touch/TouchPhase.h"
#include "tests/scene/core/SceneGraphTestSupport.h"
#include "tests/support/FeatureRun.h"
#include "tests/ui/TestIconServices.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/KvUIManager.h"
#include "ui/box/ConfirmBoxUI.h"
#include "ui/box/MessageManager.h"
#include "ui/box/MsgRegisterFrameUI.h"
#include "ui/controls/KvTextField.h"
#include "ui/icon/IconItemAnchorage.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/text/DiversityManager.h"
#include "world/WorldServices.h"
#include "world/expedition/ExpeditionAwardUI.h"
#include "world/expedition/ExpeditionEnvironment.h"
#include "world/expedition/ExpeditionInfoUI.h"
#include "world/expedition/ExpeditionManager.h"
#include "world/expedition/ExpeditionUI.h"
#include "world/expedition/MerHeaderBar.h"

namespace kv::world {
namespace {

using namespace net::messages;
using Dir = engine::KvActDirDisplay;

// Sends a finished touch straight to the object with no hit test, so a case can tap it wherever it
// lies and whatever covers it.
void tap(scene::DisplayObject& target)
{
    auto t = std::make_shared<scene::Touch>(0);
    t->setPhase(scene::TouchPhase::ENDED);
    t->setTarget(&target);
    scene::TouchEvent event(scene::TouchEvent::TOUCH, {t});
    target.dispatchEvent(event);
}

// A file that cannot be opened gives an empty string and no error here, so callers have to check
// what they make of it.
std::string readContent(const std::string& relative)
{
    std::ifstream in(kv::test::sourceDir() / "demo" / "world" / "content" / relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Keeps requests and battles in lists for the case to read. Nothing answers them, so a case calls
// the answer handlers itself. redPoint stays empty until the window sets it, which tells a missing
// call from a call with false.
struct RecordingEnvironment : ExpeditionEnvironment {
    std::vector<net::NetCommandPtr> sent, battles;
    std::map<std::int32_t, double> hp;
    std::optional<bool> redPoint;
    void send(net::NetCommandPtr request) override { sent.push_back(std::move(request)); }
    bool startBattle(net::NetCommandPtr request, const std::map<std::int32_t, double>& mercHp) override
    {
        battles.push_back(std::move(request));
        hp = mercHp;
        return true;
    }
    void endExpeditionMode() override { }
    std::string leaderMerId() override { return leader; }
    std::string usedSoulEquipCode() override { return {}; }
    std::string defaultLeaderMerId() override { return "m01"; }
    void openExpeditionShop() override { ++shops; }
    void showRules(const std::string&, const std::string&) override { }
    void setTownRedPoint(bool visible) override { redPoint = visible; }
    std::string leader = "m01";
    int shops = 0;
};

// Heroes are stored under their type as a string, the same keys the target hit points use, so an
// entry {"1", 0.35} belongs to the hero of type 1.
std::shared_ptr<TargetPlayerInfo> target(const std::string& name, std::vector<std::uint32_t> types = {1, 2})
{
    auto info = std::make_shared<TargetPlayerInfo>();
    info->name = name;
    info->leaderId = "m02";
    info->level = 7;
    info->score = 900;
    for (const std::uint32_t type : types) {
        auto hero = std::make_shared<TargetPlayerMercInfo>();
        hero->type = type;
        hero->rank = 2;
        hero->starNum = 2;
        info->mercInfo.set(std::to_string(type), hero);
    }
    return info;
}

// The two pop-ups are made in SetUp but the tower window in show, once the model holds the
// progress it is laid out from. All three share the model, and the tower and the target pop-up
// share the environment. The tower's walks and scrolls run on the case's own juggler, so they
// stand still until run is called.
class ExpeditionScreen : public ::testing::Test {
protected:
    // Outlives the windows, whose figures walk on it until the run drops them.
    scene::Juggler juggler;
    kv::test::HeadlessStageFixture m_stage{1152, 768};
    kv::test::FeatureRun<world::WorldServices> m_caseRun;

    // Layouts, textures and the language pack come before the windows that are built from them,
    // and the model gets its floor table and targets before a window can ask for them.
    void SetUp() override
    {
        m_layer = kv::test::startWindowLayer(m_stage);
        for (const char* layout : {"ExpeditionUIMC", "ExpeditionBarMC", "ExpeInfoUIMC", "ExpeAwardUIMC",
                                   "MerHeaderBarMC", "MessageBoxUIMC", "MsgRegisterUI", "ConfirmBoxUIMC"})
            ASSERT_TRUE(ui::LayoutLibrary::add(layout, readContent(std::string("ui/layout/") + layout + ".json")))
                << layout;
        m_resources.emplace();
        for (const std::string res :
             {"ui/Common/common.atf", "ui/Common/common2.atf", "ui/expeditionUI/expedition.atf"}) {
            const std::string bytes = readContent(res);
            kv::test::UiResources::add(res, std::make_shared<base::Bytes>(bytes.begin(), bytes.end()));
            kv::test::UiResources::add(res + ".xml", readContent(res + ".xml"));
        }
        ASSERT_NO_FATAL_FAILURE(kv::test::loadDemoPack());
        ui::MessageManager::init();
        kv::test::ensureUiJuggler();
        rapidjson::Document heroes;
        ASSERT_EQ(base::JSONUtil::parse(heroes, readContent("config/mercenaryConfig.inf")), "");
        game::MercenaryManager::initConfig(&heroes);
        for (const std::string_view table : game::GameItemManager::TABLES) {
            rapidjson::Document doc;
            // An item table that does not parse is left out and the others still load, unlike the
            // hero and floor tables, which must parse.
            if (base::JSONUtil::parse(doc, readContent(std::string(table))).empty())
                game::GameItemManager::addItemConfig(&doc);
        }
        iconTables.itemRows = [](std::string_view code) { return game::GameItemManager::getItemConfig(code); };
        kv::game::test::enterWorld([&](net::messages::LocalPlayerInfo& info) {
            info.playerName = "Ann";
            info.level = 30;
        });
        rapidjson::Document cfg;
        ASSERT_EQ(base::JSONUtil::parse(cfg, readContent("config/expeditionConfig.inf")), "");
        model.initConfig(&cfg);
        // Floors 1 to 15 get targets named T1 to T15, so the name in a pop-up tells which floor it
        // was opened for.
        TargetPlayerInfoCheckNotify targets;
        for (int floor = 1; floor <= 15; ++floor)
            targets.targetPlayerInfos.set(std::to_string(floor), target("T" + std::to_string(floor)));
        model.onTargetInfoCheckNotify(targets);
        info = ui::KvUIBase::create<ExpeditionInfoUI>(model, env);
        ui::KvUIManager::regUI(ExpeditionInfoUI::REG_UI_NAME, info);
        award = ui::KvUIBase::create<ExpeditionAwardUI>(model);
        ui::KvUIManager::regUI(ExpeditionAwardUI::REG_UI_NAME, award);
    }
    // The layer lets go of its children first, then the fixture of its windows, so the textures in
    // m_resources are dropped after what shows them.
    void TearDown() override
    {
        m_layer->removeChildren();
        window.reset();
        info.reset();
        award.reset();
        m_resources.reset();
    }
    // Hero 1 has half its hit points in each notify, which the battle case looks for. A target
    // hero without an entry in targetHp counts as full.
    void progress(std::uint32_t pass, std::uint32_t awarded, std::map<std::string, double> targetHp = {})
    {
        ExpeditionCheckNotify n;
        n.passMaxIndex = pass;
        n.awardMaxIndex = awarded;
        n.mercHpInfo.set("1", 0.5);
        for (const auto& [key, hp] : targetHp)
            n.targetMercHpInfo.set(key, hp);
        model.onExpeCheckNotify(n);
    }
    // Progress goes in before the window is created and shown, so the role starts at the point the
    // counts ask for.
    void show(std::uint32_t pass = 0, std::uint32_t awarded = 0)
    {
        progress(pass, awarded);
        window = ui::KvUIBase::create<ExpeditionUI>(model, env, &juggler);
        ui::KvUIManager::regUI(ExpeditionUI::REG_UI_NAME, window);
        ui::KvUIManager::showUI(ExpeditionUI::REG_UI_NAME);
    }
    // Moves time in steps of 0.05 s, so a tween started when another ends gets steps of its own.
    // The 0.5 rounds to the nearest count: 1.1 s gives 22 steps even if the product falls just
    // below 22.
    void run(double seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds * 20 + 0.5); ++i)
            juggler.advanceTime(0.05);
    }
    // Gives an empty string when no message frame is registered, so a missing toast fails the
    // comparison and does not crash.
    std::string toast() const
    {
        auto frame = std::dynamic_pointer_cast<ui::MsgRegisterFrameUI>(
            ui::KvUIManager::getRegedUIInstance(ui::MsgRegisterFrameUI::REG_UI_NAME));
        return frame ? frame->textvalue() : std::string();
    }
    static std::string say(std::string_view key) { return ui::DiversityManager::getString("expedition", key); }
    static std::shared_ptr<game::PeriodCounterManager::Item> counter(const char* flag, std::uint32_t n)
    {
        auto item = std::make_shared<game::PeriodCounterManager::Item>();
        item->itemFlag = flag;
        item->numOfTiming = n;
        return item;
    }
    static std::string label(ExpeditionBar* bar, int which) { return bar->label(which)->text(); }

    std::optional<kv::test::UiResources> m_resources;
    std::shared_ptr<scene::Sprite> m_layer;
    RecordingEnvironment env;
    ExpeditionManager model;
    std::shared_ptr<ExpeditionUI> window;
    std::shared_ptr<ExpeditionInfoUI> info;
    std::shared_ptr<ExpeditionAwardUI> award;
    // The icons read the item store's rows.
    kv::test::TestIconTables iconTables;
};

// One segment carries two floors: point 0 is the start, floor 1's target stands at point 1 and
// floor 2's at point 4. The number labels straddle segments: 1 is on the previous segment's second
// label, 2 on the current one's first.
TEST_F(ExpeditionScreen, AFreshTowerPutsTheRoleTheFirstTwoTargetsTheLabelsAndTheArrow)
{
    show();
    ExpeditionBar* cur = window->curExpeBar();
    ASSERT_TRUE(cur && window->role());
    EXPECT_EQ(window->curExpeIndex(), 1);
    EXPECT_EQ(window->curRolePointIndex(), 0);
    EXPECT_EQ(window->curDir(), Dir::DIR_RIGHT);
    EXPECT_DOUBLE_EQ(window->role()->x(), cur->point(0)->x());
    // The role is placed in the space the segment itself lies in, so the segment's y is added to
    // the point's.
    EXPECT_DOUBLE_EQ(window->role()->y(), cur->point(0)->y() + cur->y());
    EXPECT_EQ(cur->getTargetPointByIndex(1)->numChildren(), 1) << "floor 1's target";
    EXPECT_EQ(cur->getTargetPointByIndex(4)->numChildren(), 1) << "floor 2's target";
    EXPECT_EQ(label(window->prevExpeBar(), 1), "");
    EXPECT_EQ(label(window->prevExpeBar(), 2), "1");
    EXPECT_EQ(label(cur, 1), "2");
    EXPECT_EQ(label(cur, 2), "");
    ASSERT_TRUE(cur->arrow());
    EXPECT_DOUBLE_EQ(cur->arrow()->x(), cur->getTargetPointByIndex(1)->x() - 180);
    EXPECT_DOUBLE_EQ(cur->arrow()->y(), cur->getTargetPointByIndex(1)->y() - 50);
    EXPECT_DOUBLE_EQ(cur->y(), ExpeditionUI::GAP + cur->pictureHeight());
    // Closing and showing again keeps the role where it was.
    ui::KvUIManager::closeUI(ExpeditionUI::REG_UI_NAME);
    ui::KvUIManager::showUI(ExpeditionUI::REG_UI_NAME);
    EXPECT_EQ(window->curRolePointIndex(), 0);
}

// The step starts a walk that takes time, and the floor refuses taps from that moment, so a tap
// cannot start a second walk meanwhile. Arrival opens the pop-up for floor 1, and the lost fight's
// answer gives the taps back.
TEST_F(ExpeditionScreen, AWalkToATargetOpensThePopUpAndAMaskTapStepsBack)
{
    show();
    window->step();
    EXPECT_FALSE(window->pointFloor()->touchable());
    run(1.1);
    EXPECT_EQ(window->curRolePointIndex(), 1);
    EXPECT_TRUE(info->thisUiIsShow());
    EXPECT_EQ(info->text("textName")->text(), "T1");
    info->onFight();
    ASSERT_EQ(env.battles.size(), 1U);
    EXPECT_EQ(std::dynamic_pointer_cast<ExpeditionChallengeRequest>(env.battles[0])->expeMapIndex, 1U);
    // The battle gets the hit points of the player's own heroes, 0.5 for hero 1 from progress.
    EXPECT_DOUBLE_EQ(env.hp.at(1), 0.5);
    // A lost fight steps the role back and lets the tower take taps again; the start stays the start.
    window->onChallengeAnswer(ExpeditionChallengeAnswer{});
    EXPECT_EQ(window->curRolePointIndex(), 0);
    EXPECT_TRUE(window->pointFloor()->touchable());
    window->continuaBack();
    EXPECT_EQ(window->curRolePointIndex(), 0);
}

// The counts decide where the role stands and what a step does. With floor 1 beaten and its box
// closed it stands at point 1, and the step walks to the box and asks for it. With the box taken,
// the next step climbs to point 3 while the tower scrolls.
TEST_F(ExpeditionScreen, ABoxIsAskedForThenTheStairScrollsHalfASegmentAndRecyclesTheTop)
{
    show(1, 0);
    EXPECT_EQ(window->curRolePointIndex(), 1) << "floor 1 beaten, its box closed";
    window->step();
    run(1.1);
    ASSERT_EQ(env.sent.size(), 1U);
    EXPECT_EQ(std::dynamic_pointer_cast<ExpeditionGetAwardRequest>(env.sent[0])->expeMapIndex, 1U);
    // The new counts come before the answer, so the model already has box 1 as opened when the
    // window goes on from there.
    progress(1, 1);
    ExpeditionGetAwardAnswer answer;
    answer.expeMapIndex = 1;
    answer.awardInfo.set("potionRed", 2);
    window->onGetAwardAnswer(answer);
    EXPECT_TRUE(award->thisUiIsShow());
    EXPECT_EQ(award->goods().size(), 1U);
    const double roleY = window->role()->y();
    std::vector<double> before;
    for (const auto& bar : window->expeBars())
        before.push_back(bar->y());
    const double bgBefore = window->pointBg()->y();
    window->step();
    EXPECT_EQ(window->curDir(), Dir::DIR_LEFT);
    run(1.0);
    // Each segment rises by half its own picture, one of its two floors, and the background by
    // 100. The role's climb and the scroll cancel out, so its y ends where it was.
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_NEAR(window->expeBars()[i]->y(), before[i] - window->expeBars()[i]->pictureHeight() / 2, 0.01);
    EXPECT_NEAR(window->pointBg()->y(), bgBefore - 100, 0.01);
    EXPECT_NEAR(window->role()->y(), roleY, 0.01);
    EXPECT_EQ(window->curRolePointIndex(), 3);
    // The segment has not been recycled when the scroll ends, so its y is read here and again 1.6
    // s later. A larger y is further down.
    const double top = window->expeBars()[0]->y();
    run(1.6);
    EXPECT_GT(window->expeBars()[0]->y(), top) << "the segment that left the top goes to the bottom";
}

// With all 15 floors beaten and opened, a step has nowhere to go. sendOnceAgin takes the user's
// choice: false sends nothing, true sends one request.
TEST_F(ExpeditionScreen, TheResetAsksWhileResetsAreLeftAndTheDoneTowerOnlyToasts)
{
    show(15, 15);
    window->step();
    EXPECT_EQ(toast(), say("maxTier"));
    // Every reset used, the bought ones too: the price list has none left to sell.
    game::PeriodCounterManager::setCounterMap({counter("$expeclgtms", 3), counter("$expeclgbuytms", 2)});
    // One reset a day plus two bought less three used leaves none, so neither a reset nor a
    // purchase can be offered.
    window->onClickOnceAgin();
    EXPECT_EQ(toast(), say("noLeftTimes"));
    window->sendOnceAgin(false);
    EXPECT_TRUE(env.sent.empty());
    window->sendOnceAgin(true);
    ASSERT_EQ(env.sent.size(), 1U);
    progress(0, 0);
    // A default answer has isSuccess false. The counts are already back at 0 here, so the role
    // staying at point 5 shows that the window waits for a successful answer and does not follow
    // the counts alone.
    window->expeditionResetAnswer(ExpeditionResetAnswer{});
    EXPECT_EQ(window->curRolePointIndex(), 5) << "a failed reset changes nothing";
    game::PeriodCounterManager::setCounterMap({});
    ExpeditionResetAnswer ok;
    ok.isSuccess = true;
    window->expeditionResetAnswer(ok);
    EXPECT_EQ(window->curRolePointIndex(), 0);
    EXPECT_EQ(env.redPoint, std::optional<bool>(false));
}

// Used is 1 + bought in each case, so the day's reset and the bought ones are gone and a purchase
// is what remains. The number already bought picks the price: 0 gives 20, 1 gives 50. Money equal
// to the price is enough, as with 20; one less, 49 for 50, is not.
TEST_F(ExpeditionScreen, WithNoResetLeftTheNextOneIsOfferedAtItsPriceAndBoughtFromTheWorld)
{
    show();
    auto confirm = ui::KvUIBase::create<ui::ConfirmBoxUI>();
    ui::KvUIManager::regUI(ui::ConfirmBoxUI::REG_UI_NAME, confirm);
    std::vector<std::string> prompts;
    const auto record = [&prompts](const std::string& text) { prompts.push_back(text); };
    // Three of the prompt functions write to one list, so a prompt is seen whichever of them the
    // money check uses.
    game::LocalPlayerManager::setPrompts(
        {[&prompts](const std::string& text, const std::string&) { prompts.push_back(text); }, record, record, {}});
    // The demo table sells the first at 20, the second at 50.
    struct Case {
        const char* what;
        std::int32_t bought, money;
        const char* price; // "" when the money check stops it
    } cases[] = {
        {"the first", 0, 20, "20"},
        {"the second", 1, 60, "50"},
        {"the second without the money", 1, 49, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        env.sent.clear();
        game::LocalPlayerManager::localPlayerInfo()->money = c.money;
        game::PeriodCounterManager::setCounterMap(
            {counter("$expeclgtms", 1 + c.bought), counter("$expeclgbuytms", c.bought)});
        // Clears the question of the case before, so that an old one cannot be taken for a new
        // one.
        confirm->txtContent()->setText("");
        window->onClickOnceAgin();
        if (!*c.price) {
            EXPECT_EQ(confirm->txtContent()->text(), "");
            // The list is not cleared between cases, so a count of 1 also shows that the two paid
            // cases raised no prompt.
            EXPECT_EQ(prompts.size(), 1U) << "the money check's own prompt";
            continue;
        }
        EXPECT_EQ(confirm->txtContent()->text(),
                  ui::DiversityManager::getString("expedition", "buyOnceAgin", std::vector<std::string>{c.price}));
        confirm->onClickYes();
        ASSERT_EQ(env.sent.size(), 1U);
        EXPECT_TRUE(std::dynamic_pointer_cast<ExpeditionBuyTimesRequest>(env.sent[0]));
    }
}

TEST_F(ExpeditionScreen, TheTargetRowClipsHpDarkensTheDeadAndStopsAtSix)
{
    TargetPlayerInfoCheckNotify targets;
    targets.targetPlayerInfos.set("1", target("Bob", {1, 2, 3, 4, 5, 6, 7}));
    model.onTargetInfoCheckNotify(targets);
    progress(0, 0, {{"1", 0.35}, {"2", 0}});
    ui::KvUIManager::showUI(ExpeditionInfoUI::REG_UI_NAME, true, true);
    // No floor is beaten, so setInfo takes the target of floor 1, which is Bob.
    info->setInfo();
    scene::Sprite* row = info->pointMerHeader();
    ASSERT_EQ(row->numChildren(), 6);
    auto* first = dynamic_cast<MerHeaderBar*>(row->getChildAt(0));
    auto* second = dynamic_cast<MerHeaderBar*>(row->getChildAt(1));
    auto* third = dynamic_cast<MerHeaderBar*>(row->getChildAt(2));
    ASSERT_TRUE(first && second && third);
    ASSERT_TRUE(first->hpFill() && first->pointHpUp()->clipRect());
    EXPECT_NEAR(first->pointHpUp()->clipRect()->width, first->hpFill()->width() * 0.35, 0.01);
    EXPECT_EQ(first->deadCover(), nullptr);
    ASSERT_TRUE(second->deadCover());
    EXPECT_DOUBLE_EQ(second->deadCover()->alpha(), 0.4);
    EXPECT_EQ(second->pointImgDie()->numChildren(), 1);
    EXPECT_EQ(third->pointHpUp()->clipRect(), nullptr) << "no key: full";
    EXPECT_NEAR(second->x(), first->x() + first->width() + 20, 0.01);
    // The mask closes the pop-up and then steps back; the first back function stays.
    int backs = 0, others = 0;
    info->setBackFunc([&backs] { ++backs; });
    info->setBackFunc([&others] { ++others; });
    info->setpopUpBGEvent();
    ASSERT_TRUE(info->popUpBG());
    tap(*info->popUpBG());
    EXPECT_FALSE(info->thisUiIsShow());
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(others, 0);
}

// Items stand at i * (w + 86), w being the width of one: 0, w + 86, 2 * (w + 86). The second
// argument of setInfo names the floor whose grants fill the fixed slots, whatever the progress set
// at the top.
TEST_F(ExpeditionScreen, TheAwardRowSpacesItsItemsAndFillsTheFixedSlotsInOrder)
{
    progress(3, 3);
    base::KeyedMap<std::uint32_t> goods;
    goods.set("potionRed", 2);
    goods.set("potionBlue", 1);
    goods.set("oreIron", 3);
    ui::KvUIManager::showUI(ExpeditionAwardUI::REG_UI_NAME, true, true);
    // The row of the box the answer names: floor 3 grants expedition gold, gold and experience.
    award->setInfo(goods, 3);
    ASSERT_EQ(award->goods().size(), 3U);
    const double w = award->goods()[0]->width();
    EXPECT_DOUBLE_EQ(award->goods()[0]->x(), 0);
    EXPECT_NEAR(award->goods()[1]->x(), w + 86, 0.01);
    EXPECT_NEAR(award->goods()[2]->x(), 2 * (w + 86), 0.01);
    ASSERT_EQ(award->icons().size(), 3U);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(award->icons()[i]->visible()) << i;
    EXPECT_EQ(award->funds()[0]->text(), "40");
    // Floor 1 grants no experience: two slots, the third hidden; the items show without a row too.
    award->setInfo(goods, 1);
    // Slots fill from the front, so two grants leave the third hidden. It was visible after the
    // call for floor 3, so each call must also turn off what it does not use.
    EXPECT_TRUE(award->icons()[1]->visible());
    EXPECT_FALSE(award->icons()[2]->visible());
    // There is no floor 99, so no row of grants and no slot to show, but the items come from goods
    // and still appear. Three items after three calls also mean that a call replaces the row and
    // does not add to it.
    award->setInfo(goods, 99);
    EXPECT_EQ(award->goods().size(), 3U);
    EXPECT_FALSE(award->icons()[0]->visible());
}

} // namespace
} // namespace kv::world
