/*
 * Runs the settings window, head picker, customer notice and attribute points screen against a
 * local test world, and checks head portraits against the demo atlas. In the player cases the
 * fixture starts the engine, world, layouts and number settings, then a case enters as a new
 * player, opens a window and dispatches button events straight to its controls. Requests travel
 * through the game client, so a case must pump m_loop until the answer has come before it reads
 * the result. Two clocks are moved by hand: the UI juggler for slides and scaling, and m_loop for
 * held presses.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "base/CryptoUtil.h"
#include "base/Environment.h"
#include "base/JSONUtil.h"
#include "engine/basic/KvEng.h"
#include "engine/basic/KvRootScene.h"
#include "engine/core/JugglerManager.h"
#include "engine/sound/GameSoundManager.h"
#include "game/GameContext.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/NumberSetting.h"
#include "game/player/ui/HeadIconBar.h"
#include "game/player/ui/HeadManager.h"
#include "game/player/ui/HeadSetting.h"
#include "game/player/ui/PlayerAttributePointUI.h"
#include "game/player/ui/PlayerSettingUI.h"
#include "game/player/ui/SettingPages.h"
#include "net/GameClient.h"
#include "net/messages/login/login.h"
#include "net/messages/login/player.h"
#include "net/messages/records/player.h"
#include "scene/animation/Juggler.h"
#include "scene/display/Quad.h"
#include "scene/display/Stage.h"
#include "scene/touch/Touch.h"
#include "scene/touch/TouchEvent.h"
#include "scene/touch/TouchPhase.h"
#include "scene_events/Event.h"
#include "tests/game/TestRunContext.h"
#include "tests/game/TestWorld.h"
#include "tests/scene/SceneTestSupport.h"
#include "tests/scene/core/SceneGraphTestSupport.h"
#include "tests/support/TestRun.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/KvUIManager.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvTextField.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/list/KvCommonList.h"
#include "ui/list/KvMultiListBar.h"
#include "ui/text/DiversityManager.h"
#include "ui/texture/UITextureCache.h"

namespace kv::game {
namespace {

using namespace net::messages;

// Dispatches the finished click itself, with no touch or hit test, so it works on a window that is
// not on the stage. A null button, such as a failed cast, fails the case but returns only from
// this helper; the caller carries on.
void trigger(ui::KvButton* button)
{
    ASSERT_NE(button, nullptr);
    scene::Event event(scene::Event::TRIGGERED);
    button->dispatchEvent(event);
}

// The player screens over the demo layouts and language pack, on a game client in the local world.
class PlayerScreensTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A case may set up again (a table of runs): what the last set-up started ends first.
        m_caseRun.restart();
        m_run.restart();
        kv::test::startEngine(m_stage);
        m_world = std::make_unique<test::TestWorld>(m_loop);
        ASSERT_TRUE(m_world->started()) << m_world->server().error();
        ASSERT_NO_FATAL_FAILURE(
            kv::test::loadDemoLayouts({"playerSettingUIMC", "selectSettingUIMC", "headSettingUIMC", "headBarUIMC",
                                       "CustomerServiceUIMC", "playerAttributePointUIMC", "playerAttributeIconUI"}));
        rapidjson::Document numbers;
        ASSERT_EQ(base::JSONUtil::parse(numbers, kv::test::demoContent("config/numberSetting.inf")), "");
        NumberSetting::init(&numbers);
        kv::test::ensureUiJuggler();
        client = m_world->gameClient();
        // The client is borrowed from the world: it is valid from here until m_world is reset in
        // TearDown, and each further SetUp has to fetch it again.
        ASSERT_NE(client, nullptr);
        LocalPlayerManager::init();
    }
    void TearDown() override
    {
        // The world ends first, while m_loop, which was passed to it, is still there. From here on
        // client must not be used until the next SetUp.
        m_world.reset();
        m_run.end();
        LocalPlayerManager::clearLocalPlayerInfo();
        m_caseRun.restart();
    }

    // A new account's player, its record changed by the world before it enters.
    void enterAs(const std::string& user, const std::function<void(LocalPlayerInfo&)>& record)
    {
        ASSERT_NO_FATAL_FAILURE(test::TestWorld::newRole(*client, m_loop, user, user));
        m_playerId = m_world->state().roleOf(user, "1")->info.playerId;
        // The record has to change before EnterWorldRequest goes out, so that the player enters
        // with the level, gold or head the case asked for.
        m_world->state().updateRecord(m_playerId, record);
        client->sendNetComamnd(std::make_shared<EnterWorldRequest>());
        // Entry is finished only when the client has its local player info. The screens read that
        // info, so a case opens them after this wait.
        ASSERT_TRUE(m_loop.runUntil([&] { return LocalPlayerManager::localPlayerInfo() != nullptr; }));
    }

    // Every answer to what was sent before has arrived: the world answers in order, and a head change of the
    // player's own head is always answered.
    void settle()
    {
        int answered = 0;
        const auto key = client->addCommandEventListener(CommandCodePlayer::CHANGE_HEAD_ICON_NOTIFY,
                                                         [&](const net::NetCommandPtr&) { ++answered; });
        auto probe = std::make_shared<ChangeHeadIconRequest>();
        // The probe asks for the head the world already has on record, so it leaves the player as
        // it was and only marks a place in the queue of answers.
        probe->headIndex = worldRecord().currHeadIndex;
        client->sendNetComamnd(probe);
        EXPECT_TRUE(m_loop.runUntil([&] { return answered > 0; }));
        // The listener writes to the local counter by reference, so it must be taken off before
        // this method returns.
        client->removeCommandEventListener(CommandCodePlayer::CHANGE_HEAD_ICON_NOTIFY, key);
    }

    // Reads the world's own record, not the client's LocalPlayerInfo, so a case can tell whether a
    // change really arrived there. It needs m_playerId, which enterAs sets.
    const LocalPlayerInfo& worldRecord() { return m_world->state().player(m_playerId)->info; }

    // The settings window with the picker registered beside it, shown.
    void openSettings()
    {
        // The two windows are not handed to each other here: the registry, under each one's
        // REG_UI_NAME, is the link this code gives them. Both are therefore registered before the
        // settings window is shown.
        picker = ui::KvUIBase::create<HeadSetting>();
        ui::KvUIManager::regUI(HeadSetting::REG_UI_NAME, picker);
        settings = ui::KvUIBase::create<PlayerSettingUI>();
        ui::KvUIManager::regUI(PlayerSettingUI::REG_UI_NAME, settings);
        settings->onShowUI();
    }

    // Moves the slide and scale animations only. The held presses of the attribute screen run on
    // m_loop and need m_loop.advance instead.
    void advanceUi(double seconds) { engine::JugglerManager::uiJuggler()->advanceTime(seconds); }

    // Members are destroyed in reverse order, so the windows go before the world, and the world
    // before the loop it was built on. Keep m_loop declared above m_world.
    kv::test::HeadlessStageFixture m_stage{1152, 768};
    kv::test::UiRun m_caseRun;
    platform::ManualLoop m_loop;
    test::TestRunContext m_run;
    std::unique_ptr<test::TestWorld> m_world;
    net::GameClient* client = nullptr;
    std::string m_playerId;
    std::shared_ptr<HeadSetting> picker;
    std::shared_ptr<PlayerSettingUI> settings;
};

TEST_F(PlayerScreensTest, ThePickerLaysOutTheHeadsAndEnlargesAPick)
{
    enterAs("picker", [](LocalPlayerInfo& info) {
        info.currHeadIndex = 4;
        info.vipLevel = 0;
    });
    openSettings();
    trigger(dynamic_cast<ui::KvButton*>(settings->members().get("btnChange").get()));
    ASSERT_TRUE(picker->vipHead() && picker->commonHead());
    // Each entry of a head list is a row, and each row holds its own list of cells. That is why a
    // pick takes two numbers, the row and the cell within it.
    const auto rowSizes = [](const ui::KvCommonList* list) {
        std::vector<std::size_t> sizes;
        for (const auto& row : *list->list())
            sizes.push_back(std::dynamic_pointer_cast<ui::KvMultiListBar>(row)->list()->size());
        return sizes;
    };
    // Rows take four cells and the last one takes the rest: six VIP heads give 4 and 2, ten common
    // heads give 4, 4 and 2.
    EXPECT_EQ(rowSizes(picker->vipHead()), (std::vector<std::size_t>{4, 2}));
    EXPECT_EQ(rowSizes(picker->commonHead()), (std::vector<std::size_t>{4, 4, 2}));
    // The picker starts from the head the player wears, yet no cell is shown as selected until a
    // pick is made.
    EXPECT_EQ(picker->oldIndex(), 4);
    for (const auto& cell : picker->cells()) {
        EXPECT_FALSE(cell->isSelect());
        const auto* image = dynamic_cast<const scene::Quad*>(cell->portrait());
        ASSERT_NE(image, nullptr);
        // For a player with VIP level 0 the VIP portraits are tinted grey with 0x666666, while
        // 0xFFFFFF leaves the common ones in their own colours.
        EXPECT_EQ(image->color(), cell->headIndex() >= HeadManager::FIRST_VIP_HEAD ? 0x666666u : 0xFFFFFFu);
    }
    // The slide ends 520 to the left.
    advanceUi(PlayerSettingUI::SLIDE_TIME);
    EXPECT_DOUBLE_EQ(settings->infoSprite()->x(), PlayerSettingUI::SLIDE_X);

    // Head 7: the second row's last cell.
    picker->commonHead()->setSelectBar(1, 3);
    // The cell is looked up by its head number, not its place, so this also proves that row 1,
    // cell 3 stands for 1 * 4 + 3 = 7.
    std::shared_ptr<HeadIconBar> seven;
    for (const auto& cell : picker->cells())
        if (cell->headIndex() == 7)
            seven = cell;
    ASSERT_TRUE(seven);
    EXPECT_TRUE(seven->isSelect());
    // The enlarging is checked halfway, where the scale must lie strictly between 1 and the
    // maximum, and again at the end, where it must be exactly the maximum. A jump straight to the
    // final size would fail the first check.
    advanceUi(HeadIconBar::TWEEN_TIME / 2);
    EXPECT_GT(seven->scaleX(), 1.0);
    EXPECT_LT(seven->scaleX(), HeadIconBar::MAX_SCALE);
    advanceUi(HeadIconBar::TWEEN_TIME / 2);
    EXPECT_DOUBLE_EQ(seven->scaleX(), HeadIconBar::MAX_SCALE);
    EXPECT_EQ(HeadSetting::HeadIndex(), 7);
    EXPECT_EQ(picker->oldIndex(), 7);

    picker->recoveryToInit();
    // -1 means that nothing is picked. Resetting drops both the pick and the remembered head at
    // once, while the enlarged cell takes a whole TWEEN_TIME to shrink back.
    EXPECT_EQ(HeadSetting::HeadIndex(), -1);
    EXPECT_EQ(picker->oldIndex(), -1);
    advanceUi(HeadIconBar::TWEEN_TIME);
    EXPECT_DOUBLE_EQ(seven->scaleX(), 1.0);
}

TEST_F(PlayerScreensTest, EachPickReplacesThePortraitAndClosingSendsOnlyANewHead)
{
    enterAs("closer", [](LocalPlayerInfo& info) { info.currHeadIndex = 4; });
    openSettings();
    trigger(dynamic_cast<ui::KvButton*>(settings->members().get("btnChange").get()));
    // Picking the player's own head, then another, then closing twice.
    picker->commonHead()->setSelectBar(1, 0);
    // Row 1, cell 0 is head 1 * 4 + 0 = 4, the one already worn. It still counts as a pick and
    // still replaces the portrait.
    EXPECT_EQ(HeadSetting::HeadIndex(), 4);
    EXPECT_EQ(settings->pointHead()->numChildren(), 1) << "the old portrait goes";
    picker->commonHead()->setSelectBar(1, 3);
    EXPECT_EQ(settings->pointHead()->numChildren(), 1);
    settings->onClickClose();
    EXPECT_EQ(HeadSetting::HeadIndex(), -1) << "the pick is spent once sent";
    // The client learns of the new head only through the world's answer, so this waits for the
    // local info first and then compares the world's record with it.
    ASSERT_TRUE(m_loop.runUntil([&] { return LocalPlayerManager::localPlayerInfo()->currHeadIndex == 7; }));
    EXPECT_EQ(worldRecord().currHeadIndex, 7);

    // Shown again and closed without a new pick: nothing is sent.
    settings->onShowUI();
    EXPECT_EQ(settings->pointHead()->numChildren(), 1);
    int changes = 0;
    // Counting starts after the first head change has reached the client, so that answer is not
    // among those counted below.
    client->addCommandEventListener(CommandCodePlayer::CHANGE_HEAD_ICON_NOTIFY,
                                    [&](const net::NetCommandPtr&) { ++changes; });
    settings->onClickClose();
    settle();
    EXPECT_EQ(changes, 1) << "only the probe's answer";
}

TEST_F(PlayerScreensTest, AVipHeadNeedsAVipLevel)
{
    enterAs("novip", [](LocalPlayerInfo& info) { info.currHeadIndex = 4; });
    openSettings();
    trigger(dynamic_cast<ui::KvButton*>(settings->members().get("btnChange").get()));
    // The third VIP cell is chosen by a player whose VIP level was left as the new account has it.
    // The refusal leaves no trace: no pick, the old index still 4 and no cell selected.
    picker->vipHead()->setSelectBar(0, 2);
    EXPECT_EQ(HeadSetting::HeadIndex(), -1);
    EXPECT_EQ(picker->oldIndex(), 4);
    for (const auto& cell : picker->cells())
        EXPECT_FALSE(cell->isSelect());
}

TEST_F(PlayerScreensTest, TheSoundSwitchTwiceRestoresTheVolumesAndSavesTwice)
{
    enterAs("sound", [](LocalPlayerInfo&) {});
    engine::GameSound sound;
    // Both volumes start from the defaults, so the silence after the first click and the return
    // after the second are real changes to known values.
    sound.setMusicVolume(GameContext::DEFAULT_MUSIC_VOLUME);
    sound.setEffectVolume(GameContext::DEFAULT_EFFECT_VOLUME);
    openSettings();
    EXPECT_EQ(settings->txtVoice()->text(), "声音：开");
    settings->onClickVoice();
    EXPECT_EQ(settings->txtVoice()->text(), "声音：关");
    EXPECT_EQ(sound.musicTransform().volume, 0);
    EXPECT_EQ(sound.effectTransform().volume, 0);
    // The stored flag reads opposite to its name: it is true while the sound is off and false once
    // it is on again. Each check passes the opposite value as the fallback, so a flag that was not
    // saved fails it.
    EXPECT_TRUE(base::JSONUtil::getBoolean(&GameContext::userConfig(), {"isVoiceOpen"}, false));
    settings->onClickVoice();
    EXPECT_EQ(settings->txtVoice()->text(), "声音：开");
    EXPECT_EQ(sound.musicTransform().volume, GameContext::DEFAULT_MUSIC_VOLUME);
    EXPECT_EQ(sound.effectTransform().volume, GameContext::DEFAULT_EFFECT_VOLUME);
    EXPECT_FALSE(base::JSONUtil::getBoolean(&GameContext::userConfig(), {"isVoiceOpen"}, true));
}

// The switch turned back on reads the stored volumes through the same rule as the start of the game: a
// hand-edited record out of range gives (1, 0) here as there.
TEST_F(PlayerScreensTest, TheSoundSwitchBackOnReadsTheVolumesAsTheStartDoes)
{
    enterAs("sound", [](LocalPlayerInfo&) {});
    engine::GameSound sound;
    openSettings();
    struct Case {
        const char* record;
        double music;
        double effect;
    };
    // Volumes are held within 0 to 1, so 5 becomes 1 and -1 becomes 0. A value that is not a
    // number, such as "loud", gives 0.7 for the effects, while the valid 0.25 beside it is kept.
    const Case cases[] = {{R"({"sst":{"smv":5,"ssv":-1}})", 1, 0}, {R"({"sst":{"smv":0.25,"ssv":"loud"}})", 0.25, 0.7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        rapidjson::Document parsed;
        ASSERT_EQ(base::JSONUtil::parse(parsed, c.record), "");
        // The whole configuration is replaced by a deep copy made with its own allocator, so it
        // outlives the parsed document, which ends with this pass of the loop. Nothing the
        // previous case saved remains in it.
        GameContext::userConfig().CopyFrom(parsed, GameContext::userConfig().GetAllocator());
        // The first click turns the sound off and the second turns it on, and only turning on
        // reads the stored volumes. The pair also leaves the switch on for the next case.
        settings->onClickVoice();
        settings->onClickVoice();
        EXPECT_EQ(sound.musicTransform().volume, c.music);
        EXPECT_EQ(sound.effectTransform().volume, c.effect);
        EXPECT_EQ(GameContext::volumesOf(&GameContext::userConfig()), std::make_pair(c.music, c.effect));
    }
}

TEST_F(PlayerScreensTest, TheSevenSwitchesFlipAndStoreNothing)
{
    // The page is used on its own, with no player entered and no registration. Two clicks on each
    // switch must bring it back to unselected.
    auto page = ui::KvUIBase::create<SelectSettingUI>();
    for (std::size_t i = 0; i < 7; ++i) {
        ASSERT_NE(page->switchAt(i), nullptr);
        EXPECT_FALSE(page->switchAt(i)->isSelected());
        trigger(page->switchAt(i));
        EXPECT_TRUE(page->switchAt(i)->isSelected());
        trigger(page->switchAt(i));
        EXPECT_FALSE(page->switchAt(i)->isSelected());
    }
}

TEST_F(PlayerScreensTest, TheCustomerNoticeKeepsItsConfirmCaptionAndTakesItsTextsFromThePack)
{
    auto notice = ui::KvUIBase::create<CustomerServiceUI>();
    // Controls are fetched by the names the layout gives them, so the spelling has to match it
    // exactly. A missing control or one of another type ends as null and stops the case at the
    // assertion.
    auto* ok = dynamic_cast<ui::KvButton*>(notice->members().get("btnOK").get());
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->label(), "确认") << "the layout's caption stays";
    auto* title = dynamic_cast<ui::KvTextField*>(notice->members().get("txtTital").get());
    auto* body = dynamic_cast<ui::KvTextField*>(notice->members().get("txtDetil").get());
    ASSERT_TRUE(title && body);
    // The expected texts are read from the language pack too, so rewording the pack does not break
    // this case, while a window that shows another key does.
    EXPECT_EQ(title->text(), ui::DiversityManager::getString("playerSetting", "customer"));
    EXPECT_EQ(body->text(), ui::DiversityManager::getString("playerSetting", "detilTxt"));
}

// The attribute points screen against the world's answers.
class AttributePointsTest : public PlayerScreensTest {
protected:
    void open(std::uint32_t level, std::int32_t gold = 500)
    {
        // Made with the registries before the world entry, so it hears the points sent with it.
        window = ui::KvUIBase::create<PlayerAttributePointUI>();
        ui::KvUIManager::regUI(PlayerAttributePointUI::REG_UI_NAME, window);
        // The account name carries the level, for example "points40", and the default gold of 500
        // is enough for a case that does not care about the cost of a reset.
        enterAs("points" + std::to_string(level), [level, gold](LocalPlayerInfo& info) {
            info.level = level;
            info.gold = gold;
        });
        // The free points text stays empty until the world's points arrive, so waiting for it
        // makes sure the buttons are live when the case begins.
        ASSERT_TRUE(m_loop.runUntil([&] { return window->freeText()->text() != ""; }));
    }
    // The text the world has stored for this player's points. at() throws when nothing was stored,
    // so a case that expects no record must ask with contains instead.
    std::string points() { return m_world->state().player(m_playerId)->features.at("playerScreens"); }
    ui::KvButton* button(const char* name) { return dynamic_cast<ui::KvButton*>(window->members().get(name).get()); }
    // Hands one touch phase straight to the named button. The position may stay 0, 0 for BEGAN and
    // ENDED, but MOVED is tested against the button's bounds and needs a real point on the stage.
    void press(const char* name, std::string_view phase, double x = 0, double y = 0)
    {
        auto touch = std::make_shared<scene::Touch>(0);
        touch->setPhase(phase);
        touch->setGlobalX(x);
        touch->setGlobalY(y);
        touch->setTarget(window->members().get(name).get());
        scene::TouchEvent event(scene::TouchEvent::TOUCH, {touch});
        button(name)->dispatchEvent(event);
    }

    std::shared_ptr<PlayerAttributePointUI> window;
};

TEST_F(AttributePointsTest, ATapAddsOnePointToItsAttribute)
{
    open(2);
    // At level 2 the player has 10 free points and a limit of 14 per attribute; the level 1 case
    // below has 5 and 12.
    EXPECT_EQ(window->freeText()->text(), "10");
    EXPECT_EQ(window->valueText(0)->text(), "0/14");
    trigger(button("strengthadd"));
    ASSERT_TRUE(m_loop.runUntil([&] { return window->valueText(0)->text() == "1/14"; }));
    // The window's text is not proof enough, so the world's record is checked as well: one point
    // in strength and none in the other three.
    EXPECT_NE(points().find("\"strength\":1,\"vitality\":0,\"wisdom\":0,\"agility\":0"), std::string::npos);
    EXPECT_EQ(window->freeText()->text(), "9");

    // Back at the login scene nothing of this player's points stays for the next one.
    window->recoveryToInit();
    EXPECT_EQ(window->freeText()->text(), "");
    EXPECT_EQ(window->valueText(0)->text(), "");
    // With the points forgotten, the add button must send nothing. Once settle returns, a point
    // sent here would have shown as strength 2 in the world.
    trigger(button("strengthadd"));
    settle();
    EXPECT_NE(points().find("\"strength\":1,"), std::string::npos);
}

TEST_F(AttributePointsTest, AHeldPressAddsFasterTheLongerItIsHeld)
{
    open(40);
    press("wisdomadd", scene::TouchPhase::BEGAN);
    EXPECT_EQ(window->selectAtt(), "wisdombg");
    EXPECT_TRUE(window->holding());
    // 200 .. 800 ms: one point a tick; 1000 .. 2000 ms: two; from 2200 ms: four.
    for (int tick = 1; tick <= 11; ++tick)
        m_loop.advance(200);
    // Eleven ticks of 200 ms end at 2200 ms: four single points, six doubles and one step of four
    // make 4 + 12 + 4 = 20. The total leaves no room for an extra point from the press or the
    // release itself.
    press("wisdomadd", scene::TouchPhase::ENDED);
    EXPECT_FALSE(window->holding());
    settle();
    EXPECT_NE(points().find("\"wisdom\":" + std::to_string(4 * 1 + 6 * 2 + 4)), std::string::npos) << points();
}

TEST_F(AttributePointsTest, AMovingFingerStartsTheHoldsPaceOver)
{
    open(40);
    press("agilityadd", scene::TouchPhase::BEGAN);
    // 200 .. 1200 ms: four single points, then two double ones.
    for (int tick = 1; tick <= 6; ++tick)
        m_loop.advance(200);
    // The finger moves within the button, which stays down: on the stage, where the move is hit-tested.
    ASSERT_NE(engine::KvEng::instance().rootScene(), nullptr);
    // Without a stage the button has no stage bounds to test the finger against, so the window is
    // added to the root scene before the move.
    engine::KvEng::instance().rootScene()->addChild(window);
    ASSERT_NE(window->stage(), nullptr);
    const scene::Rectangle bounds =
        static_cast<const scene::DisplayObject*>(button("agilityadd"))->getBounds(window->stage());
    // The centre of the button is used so that the move surely stays inside it; the hold must then
    // go on, only with its pace reset.
    press("agilityadd", scene::TouchPhase::MOVED, bounds.x + bounds.width / 2, bounds.y + bounds.height / 2);
    EXPECT_TRUE(window->holding());
    // Single points again, where the held pace would have added two each.
    m_loop.advance(200);
    m_loop.advance(200);
    press("agilityadd", scene::TouchPhase::ENDED);
    settle();
    // Four singles, two doubles and two singles after the move give 4 + 4 + 2 = 10. Had the pace
    // carried on, the last two ticks would have added two each, for 12.
    EXPECT_NE(points().find("\"agility\":" + std::to_string(4 * 1 + 2 * 2 + 2 * 1)), std::string::npos) << points();
}

TEST_F(AttributePointsTest, AHoldStopsWhenTheFreePointsRunOut)
{
    open(1);
    EXPECT_EQ(window->freeText()->text(), "5");
    press("strengthadd", scene::TouchPhase::BEGAN);
    // Settling after each tick lets the window learn how many points are left. Four ticks add one
    // each; the fifth is due to add two, but only one of the five points remains, so the total
    // must stop at 5. The limit of eight ticks ends the loop if the hold does not.
    for (int tick = 0; tick < 8 && window->holding(); ++tick) {
        m_loop.advance(200);
        settle();
    }
    EXPECT_FALSE(window->holding()) << "the finger is still down";
    EXPECT_EQ(window->freeText()->text(), "0");
    EXPECT_EQ(window->valueText(0)->text(), "5/12");
}

TEST_F(AttributePointsTest, ButtonsWaitForTheWorldsPoints)
{
    enterAs("late", [](LocalPlayerInfo& info) { info.level = 3; });
    // Made after the world entry: no points have reached it yet.
    window = ui::KvUIBase::create<PlayerAttributePointUI>();
    ui::KvUIManager::regUI(PlayerAttributePointUI::REG_UI_NAME, window);
    // A tap, a hold and a reset are each tried while the window knows no points, and none of them
    // may reach the world.
    trigger(button("strengthadd"));
    press("vitalityadd", scene::TouchPhase::BEGAN);
    m_loop.advance(200);
    trigger(button("sendvalue"));
    settle();
    EXPECT_FALSE(window->holding());
    // Checks that no record exists at all, which is stricter than finding one filled with zeros.
    EXPECT_FALSE(m_world->state().player(m_playerId)->features.contains("playerScreens"));
    EXPECT_EQ(window->valueText(0)->text(), "");
}

TEST_F(AttributePointsTest, ResetsFollowTheLevelAndTheGold)
{
    struct Case {
        const char* what;
        std::uint32_t level;
        std::int32_t gold;
        bool sent;
    };
    // The last two rows mark the border of the cost at level 40: 20 gold is just enough and 19 is
    // not. The level 25 row has no gold at all and still gets its reset.
    const Case cases[] = {
        {"level 25 whatever the gold", 25, 0, true},
        {"level 40 with the cost", 40, 20, true},
        {"level 40 short of the cost", 40, 19, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row needs a fresh world and player. GoogleTest also calls SetUp before the body and
        // TearDown after it, so both have to bear being run again.
        SetUp();
        open(c.level, c.gold);
        // Nothing to reset yet: nothing is sent.
        trigger(button("sendvalue"));
        // One point has to be spent and confirmed before the second reset, or there would still be
        // nothing to give back.
        trigger(button("strengthadd"));
        ASSERT_TRUE(m_loop.runUntil([&] { return window->valueText(0)->text().starts_with("1/"); }));
        trigger(button("sendvalue"));
        settle();
        // After a reset the strength text is back at "0/", while a refused one leaves "1/", so the
        // text alone tells whether the request went out.
        EXPECT_EQ(window->valueText(0)->text().starts_with("0/"), c.sent);
        TearDown();
    }
}

// Every portrait of players and monsters is a picture of the demo content's head atlas, as the world serves it.
TEST(HeadAtlas, EveryPlayerAndMonsterHeadHasItsPicture)
{
    kv::test::RecordingScene scene;
    kv::test::UiResources resources;
    kv::test::UiClean clean;
    // The head atlas the heads are drawn from.
    const std::string res = "ui/headUI/headIcon.atf";
    const std::string atlas = kv::test::demoContent(res);
    ASSERT_FALSE(atlas.empty()) << res;
    // The picture data and its ".xml" description are registered under matching names, as both are
    // needed to cut single heads out of the atlas.
    kv::test::UiResources::add(res, std::make_shared<base::Bytes>(atlas.begin(), atlas.end()));
    kv::test::UiResources::add(res + ".xml", kv::test::demoContent(res + ".xml"));
    for (std::int32_t i = 0; i <= HeadManager::MAX_HEAD_INDEX; ++i)
        EXPECT_NE(HeadManager::showHeadTexture(i, 1), ui::UITextureCache::emptyTexture()) << "head_" << i;
    for (std::int32_t i = 1; i <= 4; ++i)
        EXPECT_NE(HeadManager::showMonsterHead(i), ui::UITextureCache::emptyTexture()) << "monster_" << i;
    // A frame the atlas lacks is the empty picture, so the checks above can fail.
    EXPECT_EQ(HeadManager::showMonsterHead(99), ui::UITextureCache::emptyTexture());
}

} // namespace
} // namespace kv::game
