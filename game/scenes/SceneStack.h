#pragma once

#include <memory>

namespace kv::platform {
class NativeSprite;
}

namespace kv::game {

class GameMainScene;

// The run's scenes of the login flow: the native stage they are added to and the scene that enters the world,
// made on first use. The run's login screens make it and drop it at their end; while it lives it fills its slot of the
// game context, current(), which GameMainScene's class-wide calls forward to.
class SceneStack {
public:
    SceneStack();
    ~SceneStack();
    SceneStack(const SceneStack&) = delete;
    SceneStack& operator=(const SceneStack&) = delete;

    static SceneStack* current();

    const std::shared_ptr<GameMainScene>& mainScene();
    platform::NativeSprite* flashStage() const { return m_flashStage; }
    void setFlashStage(platform::NativeSprite* stage) { m_flashStage = stage; }

private:
    platform::NativeSprite* m_flashStage = nullptr;
    std::shared_ptr<GameMainScene> m_mainScene;
};

} // namespace kv::game
