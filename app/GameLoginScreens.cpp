/*
 * Takes the player from the login scene through loading or role creation into the world, and back
 * again when the session is refused. showLoginScene builds the scene and gives it this object as
 * its views. closeLoginScene then ends it and subscribes to the world-entry answer, before the
 * main scene is added to the native stage and asks for entry. onEnterWorldAnswer records the
 * outcome that status() and inWorld() report. The windows live in the class-wide window manager,
 * so both the exit and the destruction have to close them by name.
 */
#include "app/GameLoginScreens.h"

#include "app/MainUIManager.h"
#include "app/SetupKit.h"
#include "events/loginBonus/LoginBonusManager.h"
#include "game/GameContext.h"
#include "game/createrole/CreateRoleUI.h"
#include "game/login/LoginScene.h"
#include "game/login/ReConnectUI.h"
#include "game/login/ServerListUI.h"
#include "game/macro/ClientActionMacro.h"
#include "game/player/LocalPlayerManager.h"
#include "game/scenes/CreateRolePlotScene.h"
#include "game/scenes/GameMainScene.h"
#include "game/scenes/ResReadyScene.h"
#include "game/scenes/SceneStack.h"
#include "hud/head/HeadUI.h"
#include "net/GameClient.h"
#include "net/messages/login/login.h"
#include "net/messages/login/player.h"
#include "platform/Log.h"
#include "scene/display/DisplayObjectContainer.h"
#include "scene/display/Sprite.h"
#include "scene/text/TextField.h"
#include "ui/KvUIManager.h"
#include "ui/box/MessageBoxUI.h"
#include "ui/box/MessageManager.h"
#include "ui/notice/NoticeUI.h"
#include "ui/text/DiversityManager.h"
#include "ui/widgets/GameNumberTips.h"

namespace kv::app {

// m_setup is declared before the timer and the credentials, so both read the loop and the storage
// from the member, not from the moved-from parameter.
GameLoginScreens::GameLoginScreens(Setup setup)
    : m_setup(std::move(setup))
    , m_credentials(m_setup.storage)
    , m_scenes(std::make_unique<game::SceneStack>())
{
}

GameLoginScreens::~GameLoginScreens()
{
    // The subscription goes first, so no world-entry answer is handled while the scenes below are
    // being dropped.
    m_enterWorld.reset();
    // The ready scene and the window are class-wide; none may outlive this run's loop, stage and connection.
    if (createRoleWindow())
        ui::KvUIManager::closeUI(game::CreateRoleUI::REG_UI_NAME, true);
    game::ResReadyScene::closeReadyScene();
    m_detachedResReady.reset();
    m_plot.reset();
    m_scenes.reset();
    if (m_worldLine)
        m_worldLine->removeFromParent();
    m_flow.reset();
}

void GameLoginScreens::exitToLoginScene()
{
    // A request made while the timer is pending is dropped, so two refusals in a row lead to one
    // exit and one message box.
    if (!m_exitTimer.running())
        m_exitTimer.startOnce(0, [this] { doExitToLoginScene(); });
}

void GameLoginScreens::doExitToLoginScene()
{
    platform::logWarning("client: the world no longer knows this session; back to the login scene");
    if (net::GameClient* client = game::GameContext::gameClient())
        client->close();
    // Delayed macros of the last account must not reach the next one.
    game::ClientActionMacro::cancelAll();
    ui::KvUIManager::closeAllUI();
    ui::KvUIManager::recoveryAllUI();
    ui::GameNumberTips::clearAll();
    MainUIManager::closeMainUI();
    if (createRoleWindow())
        ui::KvUIManager::closeUI(game::CreateRoleUI::REG_UI_NAME, true);
    game::ResReadyScene::closeReadyScene();
    m_detachedResReady.reset();
    if (m_plot && m_plot->parent())
        m_plot->parent()->removeChild(m_plot.get());
    m_plot.reset();
    // The main scene is only taken off its parent. m_scenes stays, and enterWorld asks it for the
    // main scene again after the next login.
    if (const auto& main = m_scenes->mainScene(); main->parent())
        main->parent()->removeChild(main.get());
    m_inWorld = false;
    setStatus("");
    if (m_worldLine && m_worldLine->parent())
        m_worldLine->removeFromParent();
    game::LoginFlow::setLoginFromType(1);
    // The scene closed at the accepted login was destroyed with its flow: a new one takes the next login.
    if (auto scene = ui::KvUIManager::getRegedUIInstance(game::LoginScene::REG_UI_NAME))
        ui::KvUIManager::closeUI(scene, true);
    showLoginScene();
    // A missing text is logged, but the box still opens, with nothing in it. It comes after
    // showLoginScene, which has set up the window layer by then if there is a root.
    const std::string text = ui::DiversityManager::getString("LoginScene", "reLoginRefused");
    if (text.empty())
        platform::logError("client: the language pack has no text for a refused re-login");
    ui::MessageManager::showMessageBox(text, "", {}, {}, true, false);
}

void GameLoginScreens::showLoginScene()
{
    // Whoever played before is gone: the next account starts without any of that player's state.
    game::LocalPlayerManager::clearLocalPlayerInfo();
    // The first start passes here too, with no earlier player to drop. Every hook in the setup may
    // be empty, so each is tested before its call.
    if (m_setup.leaveWorld)
        m_setup.leaveWorld();
    if (events::LoginBonusSession* bonus = events::LoginBonusSession::current())
        bonus->leaveWorld();
    if (const rapidjson::Value* list = m_setup.serverList ? m_setup.serverList() : nullptr)
        game::GameContext::initServerList(*list);
    if (m_setup.gameVer)
        game::GameContext::setGameVer(m_setup.gameVer());
    auto* root = m_setup.root ? m_setup.root() : nullptr;
    if (root)
        ensureWindowLayer();
    // The scene and its flow are made and registered even without a root, so a run that draws
    // nothing can still log in through flow(). Only the showing below needs the root. The scene is
    // handed a pointer to m_credentials, which therefore has to live as long as the scene uses it.
    m_loginScene = ui::KvUIBase::create<game::LoginScene>(*this, &m_credentials);
    ui::KvUIManager::regUI(game::LoginScene::REG_UI_NAME, m_loginScene);
    registerOnce<ui::NoticeUI>();
    if (root) {
        ui::KvUIManager::showUI(game::LoginScene::REG_UI_NAME, true);
        m_loginScene->setpopUpBGEvent();
        // scripts/bench-startup times the start to this line.
        platform::logInfo("client: the login scene is shown");
        ui::KvUIManager::showUI(ui::NoticeUI::REG_UI_NAME, true, true);
    }
}

// The member of this type is declared last, so it is destroyed first, right after the body of the
// screens' destructor. The credentials and the other members are still there while the login scene
// is closed.
GameLoginScreens::LoginWindowsCleanup::~LoginWindowsCleanup()
{
    for (const std::string_view name :
         {game::ServerListUI::REG_UI_NAME, game::ReConnectUI::REG_UI_NAME, ui::NoticeUI::REG_UI_NAME}) {
        if (auto window = ui::KvUIManager::getRegedUIInstance(name)) {
            ui::KvUIManager::closeUI(window, true);
            ui::KvUIManager::unregUI(name);
        }
    }
    // Destroying the scene takes its map off the engine's juggler and drops its flow.
    if (auto scene = ui::KvUIManager::getRegedUIInstance(game::LoginScene::REG_UI_NAME))
        ui::KvUIManager::closeUI(scene, true);
}

game::LoginFlow* GameLoginScreens::flow() const { return m_loginScene ? m_loginScene->flow() : m_flow.get(); }

void GameLoginScreens::ensureWindowLayer()
{
    if (!ui::KvUIManager::uiSprite())
        ui::KvUIManager::initUI(std::make_shared<scene::Sprite>());
}

void GameLoginScreens::showNotice(const std::string& text)
{
    // Into the notice window whether it is open or not: it shows the text of the moment each time it opens.
    ui::NoticeUI::setNoticContent(text);
}

void GameLoginScreens::setStatus(const std::string& text) { m_statusText = text; }

void GameLoginScreens::showReconnect()
{
    // Set before the layer test, so that a run without windows still reports that it is
    // connecting.
    setStatus("connecting");
    if (!ui::KvUIManager::uiSprite())
        return;
    registerOnce<game::ReConnectUI>();
    ui::KvUIManager::centerShowUI(game::ReConnectUI::REG_UI_NAME, true);
}

void GameLoginScreens::closeReconnect()
{
    setStatus("");
    ui::KvUIManager::closeUI(game::ReConnectUI::REG_UI_NAME);
}

void GameLoginScreens::showFailure(const std::string& reason)
{
    platform::logWarning("client: login refused: " + reason);
    setStatus("login refused: " + reason);
    // Only a weak reference is kept: the window system decides how long the box lives, and
    // failureBox() copes with its end.
    m_failureBox = ui::MessageManager::showMessageBox(reason, "", {}, {}, true, false);
}

std::shared_ptr<ui::MessageBoxUI> GameLoginScreens::failureBox() const
{
    // A closed box can still be alive through someone else's reference, so having a parent is what
    // counts as being on screen.
    auto box = m_failureBox.lock();
    return box && box->parent() ? box : nullptr;
}

void GameLoginScreens::closeLoginScene()
{
    // Closing destroys the scene and its flow; the scene object stays referenced here because the flow's
    // answer handling is still on the stack.
    if (m_loginScene)
        ui::KvUIManager::closeUI(std::static_pointer_cast<ui::KvUIBase>(m_loginScene), true);
    ui::KvUIManager::closeUI(ui::NoticeUI::REG_UI_NAME);
    // Subscribed as soon as the login is accepted, before any of the scenes that follow can ask
    // for the world, so the answer is not missed.
    listen();
}

void GameLoginScreens::showResReady()
{
    prepareScenes();
    setStatus("preparing the world");
    // Index 0 puts the loading scene beneath everything the root already holds, so windows on the
    // root stay visible above it.
    auto scene = game::ResReadyScene::create();
    if (auto* root = m_setup.root ? m_setup.root() : nullptr)
        root->addChildAt(scene, 0);
    else
        m_detachedResReady = scene;
}

// Coming back takes the same path as a first entry, because adding the main scene to the stage is
// what makes it ask for the world.
void GameLoginScreens::reAddMainScene() { enterWorld(); }

void GameLoginScreens::showCreateRolePlot()
{
    prepareScenes();
    setStatus("creating a role");
    m_plot = game::CreateRolePlotScene::create(this);
    // Without a native stage the plot cannot be shown. Unless it is playing anyway, its end is
    // called by hand so that role creation goes on.
    if (platform::NativeSprite* stage = game::GameMainScene::flashStage())
        stage->addChild(m_plot);
    else if (!m_plot->isPlaying())
        m_plot->onBattleComplete();
}

void GameLoginScreens::listen()
{
    net::GameClient* client = game::GameContext::gameClient();
    // One subscription serves every login of these screens: while m_enterWorld holds, later calls
    // return here. If there is no client yet, nothing is stored and the next call tries again.
    if (m_enterWorld || !client)
        return;
    m_enterWorld = client->on<net::messages::EnterWorldAnswer>(this, &GameLoginScreens::onEnterWorldAnswer);
}

void GameLoginScreens::prepareScenes()
{
    // Both parts act only on what is missing, so each path into a scene can call this first
    // without replacing the stage or adding a second window layer.
    if (!game::GameMainScene::flashStage() && m_setup.nativeStage)
        game::GameMainScene::setFlashStage(m_setup.nativeStage());
    auto* root = m_setup.root ? m_setup.root() : nullptr;
    if (!ui::KvUIManager::uiSprite() && root) {
        auto layer = std::make_shared<scene::Sprite>();
        root->addChild(layer);
        ui::KvUIManager::initUI(layer);
    }
}

game::CreateRoleUI* GameLoginScreens::createRoleWindow() const
{
    // Null when no window is registered under the name or when it is of another type. The pointer
    // does not own the window, so it must not be kept past a close.
    return dynamic_cast<game::CreateRoleUI*>(
        ui::KvUIManager::getRegedUIInstance(game::CreateRoleUI::REG_UI_NAME).get());
}

void GameLoginScreens::showLiteMessage(const std::string& section, const std::string& key)
{
    const std::string text = ui::DiversityManager::getString(section, key);
    setStatus(text);
    ui::MessageManager::showLiteMessage(text);
}

void GameLoginScreens::showMessageBox(const std::string& section, const std::string& key)
{
    const std::string text = ui::DiversityManager::getString(section, key);
    // The status carries the key and not the translated text, so it reads the same in every
    // language.
    setStatus("role not created: " + key);
    ui::MessageManager::showMessageBox(text, "", {}, {}, true, false);
}

void GameLoginScreens::closeCreateRole()
{
    setStatus("");
    // Called from inside the window's answer handler, which keeps the window alive until it returns.
    ui::KvUIManager::closeUI(game::CreateRoleUI::REG_UI_NAME, true);
}

void GameLoginScreens::enterWorld()
{
    prepareScenes();
    setStatus("entering the world");
    if (platform::NativeSprite* stage = game::GameMainScene::flashStage()) {
        // Being added makes the scene send its request, so the method returns here; going on to
        // the manual call below would ask a second time.
        stage->addChild(m_scenes->mainScene());
        return;
    }
    // No native layer (a bare test host): the scene still asks, as if it had been added.
    platform::logWarning("client: no native stage for the main scene; entering the world without it");
    m_scenes->mainScene()->onAddedToStage();
}

void GameLoginScreens::showWorldLine()
{
    auto* root = m_setup.root ? m_setup.root() : nullptr;
    // The town is the world; the greeting stands in only where there is no main scene.
    if (ui::KvUIManager::getRegedUIInstance(hud::HeadUI::REG_UI_NAME))
        return;
    const std::string name[] = {m_playerName};
    const std::string text = ui::DiversityManager::getString("GameMainScene", "inWorld", name);
    if (!root || text.empty())
        return;
    if (!m_worldLine) {
        // The line is made once and kept for later entries. At y 354 and 60 high it reaches down
        // to 414, with its middle at 384. Touch is off so that it takes no input from what lies
        // under it.
        m_worldLine = std::make_shared<scene::TextField>(1152, 60, text, ui::KvUIBase::defaultFontName(), 30, 0xF5E1AB);
        m_worldLine->setY(354);
        m_worldLine->setTouchable(false);
    }
    // A line kept from an earlier entry still holds the old player's name, and the exit took it
    // off the root, so both the text and the parent are set again.
    m_worldLine->setText(text);
    root->addChild(m_worldLine);
}

void GameLoginScreens::onEnterWorldAnswer(const net::messages::EnterWorldAnswer& answer)
{
    // The main scene answers the request (closing the ready scene, or showing the refusal); this only reports.
    if (!answer.failureReason.empty() || !answer.playerInfo) {
        setStatus("world entry refused: " + answer.failureReason);
        return;
    }
    m_inWorld = true;
    // Stored before showWorldLine runs, which puts this name into the greeting.
    m_playerName = answer.playerInfo->playerName;
    platform::logInfo("client: in the world as " + m_playerName);
    setStatus("in the world");
    showWorldLine();
}

} // namespace kv::app
