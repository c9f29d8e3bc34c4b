/*
 * Drives the formation widgets directly, without a server or real textures, and reads back the
 * frame names, visibility, texts and callbacks they produce. The fixture loads the demo layouts
 * and a small language pack, and puts a recording object in place of the UI effects. The widgets
 * share the static formation manager with the cases: a case sets the open screen, the link records
 * or the number of open sites there, acts on a widget, and then checks both sides. Hero ownership
 * and player level are fed in as server messages, before the widget that depends on them is filled
 * or created.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "battle/formation/DetilSkillPageUI.h"
#include "battle/formation/HeadBar.h"
#include "battle/formation/MartixUI.h"
#include "battle/formation/SkillDetilBar.h"
#include "net/messages/login/player.h"
#include "scene/display/Image.h"
#include "tests/battle/formation/FormationFixture.h"
#include "tests/scene/SceneTestSupport.h"
#include "tests/support/TestRun.h"
#include "tests/support/TestSupport.h"
#include "ui/KvUIManager.h"
#include "ui/controls/KvTextField.h"
#include "ui/effect/IUiEffects.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/text/DiversityManager.h"
#include "ui/texture/UITextureCache.h"

namespace kv::battle::test {
namespace {

using M = ContinualSkillManager;

// Every effect asked for, by code, shown as an empty sprite.
class RecordingEffects : public ui::IUiEffects {
public:
    std::shared_ptr<scene::DisplayObject> getEffectByCode(std::string_view effCode, std::int32_t,
                                                          engine::KvTextureManager*) override
    {
        // Copied into a string, because the view need not outlive the call. The code is noted at
        // lookup, so an effect counts even if it is never played.
        codes.emplace_back(effCode);
        auto effect = std::make_shared<scene::Sprite>();
        effect->setName(std::string(effCode));
        return effect;
    }
    void playEffect(const std::shared_ptr<scene::DisplayObject>&, std::int32_t, scene::Juggler*) override { }
    std::vector<std::string> codes;
};

// The widgets built from the demo world's own layouts and link table (no atlas: the frames they would show
// are what is checked).
class FormationWidgets : public FormationFixture {
protected:
    void SetUp() override
    {
        FormationFixture::SetUp();
        for (const char* layout :
             {"MercenayHeadUIMC", "MatrixUIMC", "DetilSkillPageUIMC", "DetilSkillUIMC", "HeadNumBarUIMC"}) {
            std::ifstream in(kv::test::sourceDir() / "demo/world/content/ui/layout" / (std::string(layout) + ".json"));
            std::stringstream text;
            text << in.rdbuf();
            // A fatal failure in SetUp keeps the case body from running, so a layout that did not
            // load is reported here and not as a broken widget later.
            ASSERT_TRUE(ui::LayoutLibrary::add(layout, text.str())) << layout;
        }
        auto pack = std::make_shared<rapidjson::Document>();
        // The detail page case compares its button label with the first two of these texts.
        pack->Parse(R"({"continual": {"detilTxt": "效果", "btn_condition": "条件", "onLevelOpen": "_%0_级开启"}})");
        ui::DiversityManager::init(pack);
        ui::KvUIManager::setUiEffects(&effects);
        M::setOpenUIEemStr(1);
    }
    void TearDown() override
    {
        // The effects object is a member of this fixture, so the manager has to let go of its
        // pointer before the fixture is destroyed.
        ui::KvUIManager::setUiEffects(nullptr);
        FormationFixture::TearDown();
    }

    static void playerAtLevel(std::uint32_t level)
    {
        // Entering the world again replaces the level, which lets a case raise it halfway through.
        auto enter = std::make_shared<net::messages::EnterWorldAnswer>();
        enter->playerInfo = std::make_shared<net::messages::LocalPlayerInfo>();
        enter->playerInfo->level = level;
        game::LocalPlayerManager::onPlayerEnterWorld(*enter);
    }

    // Textures need a render host; the recording one draws nothing.
    kv::test::RecordingScene scene;
    // Declared after the scene, so it is built once the scene exists and is destroyed before it.
    kv::test::UiRun m_run;
    RecordingEffects effects;
};

TEST_F(FormationWidgets, SideMarksFollowColourRankAndLink)
{
    own({{"h1", 0}});
    auto head = HeadBar::create();
    head->setInfo("h1");
    // h1: up colour 9, down 2, left 3, right 4 needing rank 2 (h1 has rank 0).
    EXPECT_EQ(head->sideFrame(0), "hmc_9_1");
    // A frame name is the side's colour followed by its state: 1 for open, 0 for linked, 2 for
    // closed by rank. Sides count up, down, left, right from 0, so the down side with colour 2
    // gives hmc_2_1.
    EXPECT_EQ(head->sideFrame(1), "hmc_2_1");
    EXPECT_EQ(head->sideFrame(3), "hmc_4_2");
    head->setSkillIsOn(0, HeadBar::LINKED);
    EXPECT_EQ(head->sideFrame(0), "hmc_9_0");
    head->setSkillIsOn(3, HeadBar::LINKED);
    EXPECT_EQ(head->sideFrame(3), "hmc_4_2") << "a side the rank has not opened never lights";
    head->resetAllSkill();
    EXPECT_EQ(head->sideFrame(0), "hmc_9_1");
    auto ranked = HeadBar::create();
    // The rank passed in is used instead of the owned hero's 0, and 2 meets the right side's
    // equipRank of 2 exactly.
    ranked->setInfo("h1", true, 2);
    EXPECT_EQ(ranked->sideFrame(3), "hmc_4_1") << "another player's rank opens it";
    // useFul is 1 for a hero the player owns; h2 was not listed by own(), so its head gets 0.
    EXPECT_EQ(head->useFul, 1);
    auto stranger = HeadBar::create();
    stranger->setInfo("h2");
    EXPECT_EQ(stranger->useFul, 0);
}

TEST_F(FormationWidgets, HitPointsShowOnlyForOwnedHeroes)
{
    own({{"h1", 0}});
    struct Case {
        const char* id;
        double hp;
        bool dead;
        bool bars;
        double fill;
    };
    // The h2 row shows that the fill is set to 0.5 even when the bars stay hidden for a hero the
    // player does not own.
    const Case cases[] = {{"h1", 0.5, false, true, 0.5}, {"h2", 0.5, false, false, 0.5}, {"h1", 0, true, true, 0}};
    for (const Case& c : cases) {
        auto head = HeadBar::create();
        head->setInfo(c.id);
        head->setBloodInfo(c.hp);
        EXPECT_EQ(head->cover()->visible(), c.dead);
        EXPECT_EQ(head->deathMark()->visible(), c.dead);
        EXPECT_EQ(head->touchable(), !c.dead);
        // isDie holds 0 once the hit points are gone and 1 while some are left.
        EXPECT_EQ(head->isDie, c.dead ? 0 : 1);
        EXPECT_EQ(head->bloodUp()->visible(), c.bars);
        EXPECT_DOUBLE_EQ(head->bloodUp()->scaleX(), c.fill);
        // Asked for after setBloodInfo, since the answer depends on the hit points already set.
        head->showEff(true);
        EXPECT_EQ(head->hasHeadEffect(), !c.dead) << "a dead hero never glows";
    }
}

TEST_F(FormationWidgets, TapsAndDragsCallTheOwnerInOrder)
{
    own({{"h1", 0}, {"h2", 0}});
    M::setConUIIsOpen(true);
    M::creatMatrixClone();
    // With h1 already up, the tap on the roster's h2 below reports site 1.
    M::merUpMatrix(1, "h1");
    std::vector<std::string> calls;
    // All three callbacks write to one list, so the order between them is checked too. The list is
    // declared before the heads and therefore outlives the references they hold.
    const auto install = [&](HeadBar& head) {
        head.setUpCallBack([&](const std::string& id, HeadBar& bar, bool up) {
            calls.push_back("up " + id + (up ? " on " : " off ") + std::to_string(bar.site()));
        });
        head.setMoveCallBack([&](const std::shared_ptr<HeadBar>& copy, bool remove, scene::Point) {
            calls.push_back(std::string("move ") + (copy ? "copy " : "null ") + (remove ? "end" : "go"));
        });
        head.setChangeMartixCallBack([&](scene::Point point, std::int32_t site) {
            calls.push_back("drop " + std::to_string(site) + " at " + std::to_string(static_cast<int>(point.x)));
        });
    };
    auto roster = HeadBar::create();
    roster->setInfo("h2");
    install(*roster);
    roster->upDownMartix();
    auto board = HeadBar::create();
    board->setInfo("h1");
    board->setSite(0);
    install(*board);
    board->upDownMartix();
    // Only the first move hands over the drag copy; later moves pass null and just the point. The
    // end passes the copy once more with the remove flag, and the drop follows with the release
    // point, x = 230.
    board->dragMoved({200, 200});
    board->dragMoved({210, 200});
    board->dragMoved({220, 200});
    board->dragEnded({230, 240});
    EXPECT_EQ(calls, (std::vector<std::string>{"up h2 on 1", "up h1 off 0", "move copy go", "move null go",
                                               "move null go", "move copy end", "drop 0 at 230"}));
    EXPECT_TRUE(board->visible());
    M::setBarMove(true);
    calls.clear();
    roster->upDownMartix();
    // Installed after the ignored tap. On the next tap it is called with h2's type 2 and site 1,
    // and the up callback stays silent.
    roster->setAloneUICallBack([&](std::int32_t type, std::int32_t site) {
        calls.push_back("alone " + std::to_string(type) + " " + std::to_string(site));
    });
    M::setBarMove(false);
    roster->upDownMartix();
    EXPECT_EQ(calls, (std::vector<std::string>{"alone 2 1"})) << "ignored while moving; alone before up";
}

TEST_F(FormationWidgets, TheBoardOpensSitesByTheLocalPlayersLevel)
{
    // Keys are sites and values the levels that open them: level 5 opens sites 0 and 1, level 10
    // also site 2. Site 3 has no entry.
    const auto settings = json(R"({"junctionSetting": {"matrixLevels": {"0": 1, "1": 5, "2": 10}}})");
    game::NumberSetting::init(&settings);
    playerAtLevel(5);
    auto board = ui::KvUIBase::create<MartixUI>();
    // openNum is the highest open site counted from 0, not the number of open sites.
    EXPECT_EQ(M::openNum(), 1);
    EXPECT_FALSE(board->lock(1)->visible());
    EXPECT_TRUE(board->lock(2)->visible());
    EXPECT_FALSE(board->lock(3)->visible()) << "a site without a level keeps its lock hidden";
    playerAtLevel(10);
    // The notice is built with defaults, so the new level 10 has to come from the player record.
    board->onPlayerLevelUp(net::messages::PlayerLevelUpNotify());
    EXPECT_EQ(M::openNum(), 2);
    EXPECT_FALSE(board->lock(2)->visible());

    // Another player's board follows that player's level and never touches the local one's sites.
    auto other = ui::KvUIBase::create<MartixUI>();
    // Type 1 stands on site 0 and type 2 on site 1, for a player of level 1; site 1 needs level 5
    // and stays locked.
    other->setMatrix({{0, 1}, {1, 2}}, {}, nullptr, 1);
    // A marker: the local player's level 10 would give 2, so a 0 that survives both notices shows
    // this board left the value alone.
    M::setOpenNum(0);
    EXPECT_TRUE(other->lock(1)->visible());
    other->onPlayerLevelUp(net::messages::PlayerLevelUpNotify());
    other->onPlayerEnterWorld(net::messages::EnterWorldAnswer());
    EXPECT_EQ(M::openNum(), 0);
    EXPECT_TRUE(other->lock(1)->visible());
    EXPECT_EQ(other->linkFrame(0), "hmcc9") << "h1 up and h2 down share colour 9";
}

TEST_F(FormationWidgets, OnlyNewLinksPlayTheirEffect)
{
    auto board = ui::KvUIBase::create<MartixUI>();
    // The last number is the link and the second its colour. The up side of h1 and the down side
    // of h2 are thus two records of link 0, which must not play twice.
    M::setSkillArr({{0, 9, 0, "h1", 0}, {1, 9, 1, "h2", 0}, {0, 3, 2, "h1", 2}});
    board->reConnArr = {{0, 9, 0, "h1", 0}, {0, 4, 2, "h1", 2}};
    // Drops whatever was asked for earlier, so the list holds just the requests of setConnectImg.
    effects.codes.clear();
    board->setConnectImg();
    // Link 0 stood before with the same colour; link 2 changed colour.
    EXPECT_EQ(effects.codes, (std::vector<std::string>{std::string(MartixUI::MATRIX_LINE_V_EFF)}));
    EXPECT_EQ(board->linkFrame(0), "hmcc9");
    EXPECT_EQ(board->linkFrame(2), "hmcc3");
    EXPECT_EQ(board->linkFrame(1), "");
    EXPECT_TRUE(board->conImg(0)->visible());
    EXPECT_FALSE(board->conImg(1)->visible());
}

TEST_F(FormationWidgets, TheDetailPageTogglesEveryRowsText)
{
    auto page = ui::KvUIBase::create<DetilSkillPageUI>();
    const auto links = json(R"([{"mType": 1, "skillSet": {"0": {"condition": "c0", "result": "r0"},
                                                         "1": {"condition": "c1", "result": "r1"}}}])");
    // Replaces the fixture's link table with one that has texts for places 0 and 1 only; the third
    // row, at place 2, finds none.
    M::initConfig(&links);
    std::vector<std::shared_ptr<SkillDetilBar>> rows;
    for (std::int32_t n = 0; n < 3; ++n) {
        LinkSkill record{0, 1, n, "h1", 0, n};
        rows.push_back(SkillDetilBar::create());
        rows.back()->setInfo(record);
    }
    page->showDetils(rows);
    EXPECT_EQ(page->getNumOfSkill(), 3);
    EXPECT_EQ(rows[1]->shownText(), "c1");
    EXPECT_EQ(rows[2]->shownText(), "") << "no texts at that place";
    page->toggle();
    EXPECT_EQ(page->detilTxt()->text(), "效果");
    EXPECT_EQ(rows[0]->shownText(), "r0");
    auto fresh = SkillDetilBar::create();
    fresh->setInfo({0, 1, 0, "h1", 0, 0});
    page->showDetils({fresh});
    EXPECT_EQ(fresh->shownText(), "c0") << "new rows start with their conditions";
    // The page keeps its own mode when rows are replaced. It still stood on results, so this
    // toggle returns to conditions and the new row's text stays c0.
    page->toggle();
    EXPECT_EQ(page->detilTxt()->text(), "条件");
    EXPECT_EQ(fresh->shownText(), "c0");
    page->showDetils({});
    EXPECT_EQ(page->getNumOfSkill(), 0);
}

} // namespace
} // namespace kv::battle::test
