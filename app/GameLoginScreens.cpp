#include "app/GameLoginScreens.h"

#include "base/Environment.h"
#include "game/GameContext.h"
#include "game/LoginMessageBox.h"
#include "game/RoleName.h"
#include "net/GameClient.h"
#include "net/messages/login/login.h"
#include "net/messages/login/player.h"
#include "platform/Log.h"
#include "scene/display/DisplayObjectContainer.h"
#include "scene/text/TextField.h"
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
    m_createRole.reset();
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

void GameLoginScreens::showResReady() { enterWorld(); }

void GameLoginScreens::reAddMainScene() { enterWorld(); }

void GameLoginScreens::showCreateRolePlot()
{
    // The opening plot has nothing to play yet: straight to character creation.
    setStatus("Create your role");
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

void GameLoginScreens::sendCreateRole()
{
    if (!m_createRole)
        m_createRole = std::make_unique<game::CreateRoleFlow>(*this);
    const std::int32_t sex = 0;
    std::string name = ui::DiversityManager::getRandomName(sex);
    if (!game::RoleName::check(name, "", sex).ok())
        name = "Hero" + std::to_string(static_cast<int>(base::Environment::random() * 100000));
    ++m_createTries;
    m_createRole->sex = sex;
    platform::logInfo("client: creating the role " + name);
    m_createRole->onClickRegister(name, "");
}

void GameLoginScreens::showLiteMessage(const std::string& section, const std::string& key)
{
    setStatus(ui::DiversityManager::getString(section, key));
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
}

void GameLoginScreens::closeCreateRole()
{
    // No window of its own to close here; the flow stays until these screens go (it is called from inside it).
    setStatus("");
}

void GameLoginScreens::enterWorld()
{
    if (net::GameClient* client = game::GameContext::gameClient()) {
        setStatus("Entering the world . . .");
        client->sendNetComamnd(std::make_shared<net::messages::EnterWorldRequest>());
    }
}

void GameLoginScreens::onEnterWorldAnswer(const net::NetCommandPtr& cmd)
{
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
