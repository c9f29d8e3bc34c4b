/*
 * Ties the stack's lifetime to its slot in the run context and routes GameMainScene's class-wide
 * calls to the current stack, with a null result or no effect when there is none.
 */
#include "game/scenes/SceneStack.h"

#include "game/RunContext.h"
#include "game/scenes/GameMainScene.h"

namespace kv::game {

SceneStack::SceneStack() { RunContext::join(&RunContext::setSceneStack, this); }

SceneStack::~SceneStack()
{
    // Resetting the pointer alone would not take the scene off its parent, so it stops listening
    // and is removed first.
    if (m_mainScene) {
        m_mainScene->stopListening();
        if (m_mainScene->parent())
            m_mainScene->parent()->removeChild(m_mainScene.get());
    }
    m_mainScene.reset();
    RunContext::leave(&RunContext::sceneStack, &RunContext::setSceneStack, this);
}

SceneStack* SceneStack::current() { return RunContext::slot(&RunContext::sceneStack); }

const std::shared_ptr<GameMainScene>& GameMainScene::inc()
{
    // The function returns a reference, so the null answer needs storage that outlives the call.
    static const std::shared_ptr<GameMainScene> none;
    SceneStack* stack = SceneStack::current();
    return stack ? stack->mainScene() : none;
}

void GameMainScene::setFlashStage(platform::NativeSprite* stage)
{
    if (SceneStack* stack = SceneStack::current())
        stack->setFlashStage(stage);
}

platform::NativeSprite* GameMainScene::flashStage()
{
    const SceneStack* stack = SceneStack::current();
    return stack ? stack->flashStage() : nullptr;
}

const std::shared_ptr<GameMainScene>& SceneStack::mainScene()
{
    if (!m_mainScene)
        m_mainScene = std::make_shared<GameMainScene>();
    return m_mainScene;
}

} // namespace kv::game
