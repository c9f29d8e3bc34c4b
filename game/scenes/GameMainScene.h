#pragma once

#include <memory>

#include "net/CommandSubscription.h"
#include "net/NetCommand.h"
#include "platform/overlay/NativeSprite.h"
#include "platform/stage/Signal.h"

namespace kv::net {
class GameClient;
}

namespace kv::net::messages {
class EnterWorldAnswer;
}

namespace kv::game {

// The hook that enters the world: an empty sprite of the native display list. Every time it is added to the
// native stage it asks the game server to enter the world; a successful answer closes the resource-ready scene
// at once (the town's windows show on the same answer, above the cover) and takes the sprite off the stage.
// One instance for the run, held by its SceneStack: inc(), null without a stack. The class-wide calls are
// defined with the stack (SceneStack.cpp), which sits above the scene.
class GameMainScene : public platform::NativeSprite {
public:
    static const std::shared_ptr<GameMainScene>& inc();
    // The native stage the scenes of the login flow are added to (the root of the app's native layer); null, and
    // not kept, without a stack.
    static void setFlashStage(platform::NativeSprite* stage);
    static platform::NativeSprite* flashStage();

    GameMainScene();
    ~GameMainScene() override;
    GameMainScene(const GameMainScene&) = delete;
    GameMainScene& operator=(const GameMainScene&) = delete;

    void onAddedToStage();
    void onCommand(const net::messages::EnterWorldAnswer& answer);

    // Enter-world requests sent by this scene, for the screens that report progress.
    int requestsSent() const { return m_requestsSent; }

    // The listener goes (the stack, before the run tears the connection down).
    void stopListening();

private:
    // Closes the resource-ready scene: defined with it (ResReadyScene.cpp), which shows this scene.
    static void closeReady();

    net::GameClient* m_listeningOn = nullptr;
    net::CommandSubscription m_enterWorld;
    int m_requestsSent = 0;
};

} // namespace kv::game
