#include "app/GameLoginScreens.h"

#include "base/Environment.h"
#include "game/GameContext.h"
#include "game/LoginMessageBox.h"
#include "game/RoleName.h"
#include "game/createrole/CreateRoleUI.h"
#include "game/scenes/CreateRolePlotScene.h"
#include "game/scenes/GameMainScene.h"
#include "game/scenes/ResReadyScene.h"
#include "net/GameClient.h"
#include "net/messages/login/login.h"
#include "net/messages/login/player.h"
#include "platform/Log.h"
#include "scene/display/DisplayObjectContainer.h"
#include "scene/display/Sprite.h"
#include "scene/text/TextField.h"
#include "ui/KvUIManager.h"
#include "ui/box/MessageManager.h"
#include "ui/text/DiversityManager.h"

namespace kv::app {

namespace {

constexpr int kMaxCreateTries = 5;

} // namespace

GameLoginScreens::GameLoginScreens(Setup setup)
    : m_setup(std::move(setup))
    , m_credentials(m_setup.storage)
{
}

GameLoginScreens::~GameLoginScreens()
{
    if (m_listening) {
        if (net::GameClient* client = game::GameContext::gameClient()) {
            client->removeCommandEventListener(net::messages::CommandCodePlayer::PLAYER_ENTER_WORLD_ANW, this,
                                               &GameLoginScreens::onEnterWorldAnswer);
        }
    }
    // The scenes and the window are class-wide; none may outlive this run's loop, stage and connection.
    if (createRoleWindow())
        ui::KvUIManager::closeUI(game::CreateRoleUI::REG_UI_NAME, true);
    game::ResReadyScene::closeReadyScene();
    m_detachedResReady.reset();
    m_plot.reset();
    game::GameMainScene::clearAll();
    m_flow.reset();
}

void GameLoginScreens::showLoginScene()
{
    if (const rapidjson::Value* list = m_setup.serverList ? m_setup.serverList() : nullptr)
        game::GameContext::initServerList(*list);
    if (m_setup.gameVer)
        game::GameContext::gameVer = m_setup.gameVer();
    if (auto* root = m_setup.root ? m_setup.root() : nullptr) {
        m_title = std::make_shared<scene::TextField>(1152, 120, "LOGIN", "Verdana", 64, 0xFFFFFF, true);
        m_title->setY(120);
        root->addChild(m_title);
        m_statusField = std::make_shared<scene::TextField>(1152, 60, m_statusText, "Verdana", 28, 0xFFFFFF);
        m_statusField->setY(240);
        root->addChild(m_statusField);
    }
    m_flow = std::make_unique<game::LoginFlow>(*this, &m_credentials);
    if (m_setup.autoLoginUser.empty())
        return;
    if (m_flow->loginServerIndex() < 0)
        m_flow->setLoginServerIndex(0);
    m_flow->inputUser = m_setup.autoLoginUser;
    m_flow->inputPassword = m_setup.autoLoginPassword;
    platform::logInfo("client: logging in as " + m_setup.autoLoginUser);
    m_flow->onClickLogin();
    m_flow->inputPassword.clear();
}

void GameLoginScreens::showNotice(const std::string& text)
{
    auto* root = m_setup.root ? m_setup.root() : nullptr;
    if (!root)
        return;
    if (!m_notice) {
        m_notice = std::make_shared<scene::TextField>(960, 300, text, "Verdana", 28, 0xFFFF80);
        m_notice->setX(96);
        m_notice->setY(300);
        root->addChild(m_notice);
        return;
    }
    m_notice->setText(text);
}

void GameLoginScreens::setStatus(const std::string& text)
{
    m_statusText = text;
    if (m_statusField)
        m_statusField->setText(text);
}

void GameLoginScreens::showReconnect() { setStatus("Connecting . . ."); }

void GameLoginScreens::closeReconnect() { setStatus(""); }

void GameLoginScreens::showFailure(const std::string& reason)
{
    platform::logWarning("client: login refused: " + reason);
    const std::string text = reason.empty() ? std::string("Login failed") : reason;
    setStatus(text);
    auto* root = m_setup.root ? m_setup.root() : nullptr;
    if (!root)
        return;
    if (!m_failureBox)
        m_failureBox = game::LoginMessageBox::create();
    m_failureBox->show(*root, text);
}

void GameLoginScreens::closeLoginScene()
{
    if (m_title && m_title->parent())
        m_title->removeFromParent();
    if (m_notice && m_notice->parent())
        m_notice->removeFromParent();
    listen();
}

void GameLoginScreens::showResReady()
{
    prepareScenes();
    setStatus("Preparing the world . . .");
    auto scene = game::ResReadyScene::create();
    if (auto* root = m_setup.root ? m_setup.root() : nullptr)
        root->addChildAt(scene, 0);
    else
        m_detachedResReady = scene;
}

void GameLoginScreens::reAddMainScene() { enterWorld(); }

void GameLoginScreens::showCreateRolePlot()
{
    prepareScenes();
    setStatus("Create your role");
    m_plot = game::CreateRolePlotScene::create(this);
    if (platform::NativeSprite* stage = game::GameMainScene::flashStage())
        stage->addChild(m_plot);
    else if (!m_plot->isPlaying())
        m_plot->onBattleComplete();
    if (!m_setup.autoLoginUser.empty())
        sendCreateRole();
}

void GameLoginScreens::listen()
{
    net::GameClient* client = game::GameContext::gameClient();
    if (m_listening || !client)
        return;
    m_listening = true;
    client->addCommandEventListener(net::messages::CommandCodePlayer::PLAYER_ENTER_WORLD_ANW, this,
                                    &GameLoginScreens::onEnterWorldAnswer);
}

void GameLoginScreens::prepareScenes()
{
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
    return dynamic_cast<game::CreateRoleUI*>(
        ui::KvUIManager::getRegedUIInstance(game::CreateRoleUI::REG_UI_NAME).get());
}

void GameLoginScreens::sendCreateRole()
{
    game::CreateRoleUI* window = createRoleWindow();
    if (!window) {
        platform::logError("client: there is no character creation window to create the role in");
        return;
    }
    const std::int32_t sex = 0;
    window->setSex(sex);
    window->onClickRandomName();
    if (!game::RoleName::check(window->nameText(), "", sex).ok())
        window->setNameText("Hero" + std::to_string(static_cast<int>(base::Environment::random() * 100000)));
    ++m_createTries;
    platform::logInfo("client: creating the role " + window->nameText());
    window->onClickRegister();
}

void GameLoginScreens::showLiteMessage(const std::string& section, const std::string& key)
{
    const std::string text = ui::DiversityManager::getString(section, key);
    setStatus(text);
    ui::MessageManager::showLiteMessage(text);
}

void GameLoginScreens::showMessageBox(const std::string& section, const std::string& key)
{
    // A random name someone else took: another one, a few times.
    if (key == "hasRoleName" && !m_setup.autoLoginUser.empty() && m_createTries < kMaxCreateTries) {
        sendCreateRole();
        return;
    }
    const std::string text = ui::DiversityManager::getString(section, key);
    setStatus(text.empty() ? std::string("The role was not created") : text);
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
    setStatus("Entering the world . . .");
    if (platform::NativeSprite* stage = game::GameMainScene::flashStage()) {
        stage->addChild(game::GameMainScene::inc());
        return;
    }
    // No native layer (a bare test host): the scene still asks, as if it had been added.
    platform::logWarning("client: no native stage for the main scene; entering the world without it");
    game::GameMainScene::inc()->onAddedToStage();
}

void GameLoginScreens::onEnterWorldAnswer(const net::NetCommandPtr& cmd)
{
    // The main scene answers the request (closing the ready scene, or showing the refusal); this only reports.
    const auto answer = std::dynamic_pointer_cast<net::messages::EnterWorldAnswer>(cmd);
    if (!answer)
        return;
    if (!answer->failureReason.empty() || !answer->playerInfo) {
        setStatus(answer->failureReason.empty() ? std::string("The world refused the entry") : answer->failureReason);
        return;
    }
    m_inWorld = true;
    platform::logInfo("client: in the world as " + answer->playerInfo->playerName);
    setStatus("MAIN SCENE: " + answer->playerInfo->playerName);
}

} // namespace kv::app
