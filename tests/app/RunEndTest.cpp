#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <string>

#include "app/GameSession.h"
#include "app/MainUIManager.h"
#include "app/PlayerScript.h"
#include "base/CurrentRun.h"
#include "base/RunScope.h"
#include "battle/BattleServices.h"
#include "battle/config/BattleTables.h"
#include "battle/playback/BattleManager.h"
#include "battle/plot/PlotPlayer.h"
#include "battle/results/CommonWinLoseUI.h"
#include "battle/roles/LearnedSkills.h"
#include "battle/screens/BatterMatchUI.h"
#include "battle/screens/MatchPlayerInfoUI.h"
#include "engine/basic/KvEng.h"
#include "engine/sound/GameSoundManager.h"
#include "game/GameContext.h"
#include "game/debug/GmconsoleUI.h"
#include "game/login/LoginScene.h"
#include "game/macro/MacroRunner.h"
#include "game/misc/CharManager.h"
#include "game/misc/CheckLevelManager.h"
#include "game/misc/GiftCodes.h"
#include "game/player/CountDowns.h"
#include "game/player/DynamicVarStore.h"
#include "game/player/LocalPlayer.h"
#include "game/player/LocalPlayerManager.h"
#include "net/GameClient.h"
#include "platform/Log.h"
#include "platform/gpu/GlesContext.h"
#include "shell/services/DataCollecterManager.h"
#include "shell/services/DazManager.h"
#include "tests/app/HeadlessDemo.h"
#include "tests/app/PlayerWalk.h"
#include "tests/support/TestSupport.h"
#include "ui/KvUIManager.h"
#include "ui/WindowSystem.h"
#include "ui/text/DiversityManager.h"

namespace kv {
namespace {

using app::PlayerState;

// What a run in the world holds class-wide, each probe true while held.
struct Held {
    const char* what;
    std::function<bool()> held;
};

const Held kHeldInTheWorld[] = {
    {"the window layer", [] { return ui::KvUIManager::uiSprite() != nullptr; }},
    {"the head panel", [] { return ui::KvUIManager::isRegUI(ui::WindowName::headUI); }},
    {"the town", [] { return app::MainUIManager::mainMap() != nullptr; }},
    {"the windows' font", [] { return !ui::KvUIBase::defaultFontName().empty(); }},
    {"the language pack", [] { return ui::DiversityManager::diversityStrConfig() != nullptr; }},
    {"the game connection", [] { return game::GameContext::gameClient() != nullptr; }},
    {"the player", [] { return game::LocalPlayerManager::localPlayerInfo() != nullptr; }},
    {"the sound output", [] { return engine::GameSoundManager::audioOutput() != nullptr; }},
    {"the analytics", [] { return shell::DataCollecterManager::collecter() != nullptr; }},
};

// A run that went through two accounts ends what it started, while its GPU context is still there, so the next
// run in the same process starts with nothing of the first one's; its login scene holds no player and no
// connection of the last account.
TEST(RunEnd, ARunEndsWhatItStartedAndASecondRunStartsClean)
{
    KV_WALK_NEEDS_GPU();
    base::RunScope::end();
    test::PlayerWalk walk;
    walk.addAccount("veteran", "veteran-password", "Veteran");

    walk.startClient();
    auto first = walk.script();
    test::PlayerWalk::newPlayer(*first, "newcomer", "Newcomer");
    first->waitSettled(PlayerState::World);
    // The world restarts and refuses the session: back at the login scene, the second account logs in.
    first->then([&walk] { walk.restartWorld(); });
    first->waitUntil("the lost connection noticed", [](app::ClientApp&) {
        return !game::GameContext::gameClient() || !game::GameContext::gameClient()->isConnected();
    });
    first->deactivate().activate();
    first->waitForWindow(ui::WindowName::messageBoxUI).tap(ui::WindowName::messageBoxUI, "buttonOK");
    first->waitFor(PlayerState::Login)
        .dismissNotice()
        .changeAccount("veteran", "veteran-password")
        .waitSettled(PlayerState::World)
        .waitForWindow(ui::WindowName::headUI);
    ASSERT_TRUE(walk.play(*first)) << walk.why();
    for (const Held& probe : kHeldInTheWorld)
        EXPECT_TRUE(probe.held()) << probe.what << " is not held in the world";
    // The login scene's pictures went through the shared texture caches.
    EXPECT_GT(base::RunScope::size(), 0u);
    walk.stopClient();
    EXPECT_EQ(base::RunScope::size(), 0u);
    for (const Held& probe : kHeldInTheWorld)
        EXPECT_FALSE(probe.held()) << probe.what << " outlived the run";

    walk.startClient();
    auto second = walk.script();
    second->waitSettled(PlayerState::Login);
    ASSERT_TRUE(walk.play(*second)) << walk.why();
    EXPECT_NE(game::LoginScene::registered(), nullptr);
    EXPECT_EQ(game::LocalPlayerManager::localPlayerInfo(), nullptr);
    EXPECT_EQ(game::GameContext::gameClient(), nullptr);
    EXPECT_FALSE(ui::KvUIManager::isRegUI(ui::WindowName::headUI));
    EXPECT_GT(base::RunScope::size(), 0u);
    walk.stopClient();
    EXPECT_EQ(base::RunScope::size(), 0u);
    EXPECT_EQ(game::LoginScene::registered(), nullptr);
    for (const Held& probe : kHeldInTheWorld)
        EXPECT_FALSE(probe.held()) << probe.what << " outlived the second run";
}

// From the login scene: `user` (password user + "-password") logs in, opens the match list through the console
// and taps an opponent, until the match plays.
void startAMatch(app::PlayerScript& script, const std::string& user)
{
    const std::string list(battle::BatterMatchUI::REG_UI_NAME);
    const std::string console(game::GmconsoleUI::REG_UI_NAME);
    test::PlayerWalk::logIn(script, user);
    script.waitForWindow(ui::WindowName::headUI);
    script.key('P');
    script.waitForWindow(console)
        .tap(console, "textimport")
        .type("showUI BatterMatchUI true false")
        .tap(console, "sendButton")
        .waitForWindow(list)
        .waitUntil("the opponents the world pushed",
                   [list](app::ClientApp&) {
                       auto shown =
                           std::dynamic_pointer_cast<battle::BatterMatchUI>(ui::KvUIManager::getRegedUIInstance(list));
                       return shown && shown->rolesInfo()[1] && !shown->rolesInfo()[1]->playerId().empty();
                   })
        .waitFrames(test::PlayerWalk::kFps)
        .tap(list, "playerCard1");
    script.setTimeoutFrames(6000);
    script.waitUntil("the match plays", [](app::ClientApp&) { return battle::BattleManager::isInBattle(); });
}

// Two whole runs in one process, each as a player plays it: the first account logs in and fights a match to
// its result, the run ends (back to nothing), and a second run logs in as another account. The second run's
// instances are its own, and it hears, fights and holds nothing of the first.
TEST(RunEnd, ASecondRunInOneProcessSeesNothingOfTheFirstRunsFight)
{
    KV_WALK_NEEDS_GPU();
    base::RunScope::end();
    const std::string list(battle::BatterMatchUI::REG_UI_NAME);
    const std::string result(battle::CommonWinLoseUI::REG_UI_NAME);
    test::PlayerWalk walk;
    walk.addAccount("duelist", "duelist-password", "Duelist");
    walk.addAccount("second", "second-password", "Second");

    walk.startClient();
    engine::GameSound* firstSound = engine::GameSound::current();
    ASSERT_NE(firstSound, nullptr) << "the run made its sound";
    auto first = walk.script();
    startAMatch(*first, "duelist");
    first->waitForWindow(result);
    ASSERT_TRUE(walk.play(*first, 40000)) << walk.why();
    EXPECT_EQ(engine::GameSound::current(), firstSound);
    EXPECT_NE(shell::DazManager::lifecycle(), nullptr) << "the run's lifecycle started with the main module";
    EXPECT_TRUE(battle::BattleManager::isInBattle());
    // The run's battle instances are reached through its battle layer, the app's own through its session.
    ASSERT_NE(battle::BattleServices::current(), nullptr);
    EXPECT_NE(battle::BattleTables::current(), nullptr);
    EXPECT_NE(battle::PlotPlayer::current(), nullptr);
    EXPECT_NE(battle::LearnedSkills::current(), nullptr);
    ASSERT_NE(app::GameSession::current(), nullptr);
    EXPECT_NE(app::GameSession::current()->mail.get(), nullptr);
    EXPECT_NE(app::GameSession::current()->activity.get(), nullptr);
    const std::string fightSound(battle::BattleManager::SOUND_BATTLE_FIGHT_RES);
    const auto heard = [&fightSound] {
        const std::deque<std::string> sounds = engine::GameSoundManager::effectSoundList();
        return std::find(sounds.begin(), sounds.end(), fightSound) != sounds.end();
    };
    EXPECT_TRUE(heard()) << "the fight was heard";
    EXPECT_EQ(engine::GameSoundManager::currentMusicId(), std::optional<std::string>("battle"));
    const std::weak_ptr<ui::KvUIBase> firstList = ui::KvUIManager::getRegedUIInstance(list);
    const std::weak_ptr<ui::KvUIBase> firstResult = ui::KvUIManager::getRegedUIInstance(result);
    EXPECT_FALSE(firstList.expired());
    EXPECT_FALSE(firstResult.expired());
    walk.stopClient();
    EXPECT_TRUE(firstList.expired()) << "the first run's match list outlived it";
    EXPECT_TRUE(firstResult.expired()) << "the first run's result screen outlived it";
    EXPECT_EQ(engine::GameSound::current(), nullptr) << "the sound went with its run";
    EXPECT_EQ(shell::DazManager::lifecycle(), nullptr) << "the lifecycle went with its run";
    EXPECT_EQ(battle::BattleSession::current(), nullptr);
    EXPECT_EQ(battle::BattleServices::current(), nullptr) << "the battle layer went with its run";
    EXPECT_EQ(battle::BattleTables::current(), nullptr);
    EXPECT_EQ(battle::PlotPlayer::current(), nullptr);
    EXPECT_EQ(app::GameSession::current(), nullptr) << "the session went with its run";
    EXPECT_EQ(game::RunContext::current(), nullptr) << "the game context went with its run";
    EXPECT_EQ(game::LocalPlayer::current(), nullptr) << "the player went with its run";
    EXPECT_EQ(game::DynamicVarStore::current(), nullptr) << "the variables went with their run";
    EXPECT_EQ(game::CountDowns::current(), nullptr) << "the countdowns went with their run";
    EXPECT_EQ(game::MacroRunner::current(), nullptr) << "the macro interpreter went with its run";
    EXPECT_EQ(game::GiftCodes::current(), nullptr) << "the gift-code redemption went with its run";
    EXPECT_EQ(game::LevelGates::current(), nullptr) << "the level gates went with their run";
    EXPECT_EQ(game::TemplateSources::current(), nullptr) << "the placeholders' sources went with their run";
    EXPECT_EQ(ui::WindowSystem::current(), nullptr) << "the window system went with its run";
    EXPECT_EQ(base::RunScope::size(), 0u);

    walk.startClient();
    auto second = walk.script();
    second->waitFor(PlayerState::Login).then([&heard] {
        EXPECT_NE(engine::GameSound::current(), nullptr);
        EXPECT_FALSE(heard()) << "no sound of the first run's fight";
        EXPECT_EQ(engine::GameSoundManager::currentMusicId(), std::optional<std::string>("login"));
        EXPECT_FALSE(shell::DazManager::isSuspend());
    });
    // The storage remembers the first account: the second is typed after "change account".
    second->dismissNotice().changeAccount("second", "second-password");
    second->waitSettled(PlayerState::World).waitForWindow(ui::WindowName::headUI);
    ASSERT_TRUE(walk.play(*second)) << walk.why();
    EXPECT_FALSE(heard());
    EXPECT_FALSE(battle::BattleManager::isInBattle());
    EXPECT_EQ(battle::BattleManager::currentBattle(), nullptr);
    EXPECT_FALSE(app::PlayerScript::isShown(walk.client(), result)) << "no result screen in the second run";
    ASSERT_NE(game::LocalPlayerManager::localPlayerInfo(), nullptr);
    EXPECT_EQ(game::LocalPlayerManager::localPlayerInfo()->playerName, "Second");
    EXPECT_TRUE(walk.showsText("Second"));
    EXPECT_FALSE(walk.showsText("Duelist"));
    walk.stopClient();
    EXPECT_EQ(engine::GameSound::current(), nullptr);
    EXPECT_EQ(base::RunScope::size(), 0u);
}

// A run that ends in the middle of a fight leaves nothing started behind it, though ending the battle gives
// the town its windows back.
TEST(RunEnd, ARunEndedMidFightLeavesNothingStarted)
{
    KV_WALK_NEEDS_GPU();
    base::RunScope::end();
    test::PlayerWalk walk;
    walk.addAccount("duelist", "duelist-password", "Duelist");
    walk.startClient();
    auto script = walk.script();
    startAMatch(*script, "duelist");
    script->waitFrames(test::PlayerWalk::kFps);
    ASSERT_TRUE(walk.play(*script, 40000)) << walk.why();
    walk.stopClient();
    EXPECT_EQ(base::RunScope::size(), 0u);
    EXPECT_EQ(engine::GameSound::current(), nullptr);
    EXPECT_EQ(battle::BattleSession::current(), nullptr);
}

// What a run made current goes with it, the engine a lazy caller made while the demo drew without one too: the
// next run in the process starts with none of it, and the run's end has nothing to report.
TEST(RunEnd, AHeadlessRunLeavesNoCurrentObjectBehind)
{
    std::string reason;
    KV_GPU_OR_SKIP(platform::GlesContext::createHeadless(16, 16, &reason) != nullptr, reason);
    test::HeadlessDemo demo(10);
    const base::CurrentRun::Held before = base::CurrentRun::held();
    platform::LogCapture log;
    EXPECT_EQ(demo.run(), 0);
    EXPECT_EQ(base::CurrentRun::names(base::CurrentRun::left(before)), "");
    EXPECT_EQ(engine::KvEng::current(), nullptr);
    EXPECT_FALSE(log.contains("the run ended")) << "the run's end reported what it left";
}

} // namespace
} // namespace kv
