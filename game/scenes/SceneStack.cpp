#include "game/scenes/SceneStack.h"

#include "game/scenes/GameMainScene.h"

namespace kv::game {

SceneStack* SceneStack::s_current = nullptr;

SceneStack::SceneStack() { s_current = this; }

SceneStack::~SceneStack()
{
    if (m_mainScene) {
        m_mainScene->stopListening();
        if (m_mainScene->parent())
            m_mainScene->parent()->removeChild(m_mainScene.get());
    }
    m_mainScene.reset();
    if (s_current == this)
        s_current = nullptr;
}

const std::shared_ptr<GameMainScene>& SceneStack::mainScene()
{
    if (!m_mainScene)
        m_mainScene = std::make_shared<GameMainScene>();
    return m_mainScene;
}

} // namespace kv::game
