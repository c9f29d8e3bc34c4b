#include "game/scenes/GameMainScene.h"

#include "engine/sound/GameSoundManager.h"
#include "game/GameContext.h"
#include "net/GameClient.h"
#include "net/messages/login/player.h"
#include "platform/Log.h"
#include "ui/box/MessageManager.h"
#include "ui/text/DiversityManager.h"

namespace kv::game {

GameMainScene::GameMainScene()
{
    NativeDisplayObject::onAddedToStage.connect([this] { onAddedToStage(); });
}

GameMainScene::~GameMainScene() { stopListening(); }

void GameMainScene::onAddedToStage()
{
    net::GameClient* client = GameContext::gameClient();
    if (!client) {
        platform::logError("main scene: there is no game connection to enter the world on");
        return;
    }
    if (!m_enterWorld || m_listeningOn != client) {
        // Appended: the window system and the local player manager read the answer first.
        m_enterWorld = client->on<net::messages::EnterWorldAnswer>(this, &GameMainScene::onCommand);
        m_listeningOn = client;
    }
    ++m_requestsSent;
    client->sendNetComamnd(std::make_shared<net::messages::EnterWorldRequest>());
    engine::GameSoundManager::playMusic("main", false, false);
}

void GameMainScene::onCommand(const net::messages::EnterWorldAnswer& answer)
{
    if (!answer.playerInfo) {
        // The cover and the busy indicator of a ready scene stay up under the box.
        // A refusal code names its text in the language pack's login refusals; a server's own words show as sent.
        const std::string& reason = answer.failureReason;
        const std::string text =
            reason.empty() ? std::string() : ui::DiversityManager::getString("LoginRefusal", reason);
        ui::MessageManager::showMessageBox(text.empty() ? reason : text, "", {}, {}, false, true);
        return;
    }
    closeReady();
    if (parent())
        parent()->removeChild(this);
}

void GameMainScene::stopListening()
{
    m_enterWorld.reset();
    m_listeningOn = nullptr;
}

} // namespace kv::game
