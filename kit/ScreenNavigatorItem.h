#pragma once

#include <functional>
#include <memory>

namespace kv::scene {
class DisplayObject;
}

namespace kv::kit {

// What a navigator shows under one id: either one screen kept for the navigator's life (it is only taken
// off the display list when another screen shows), or a factory whose screen is made each time the id is
// shown and disposed when it leaves.
class ScreenNavigatorItem {
public:
    using Factory = std::function<std::shared_ptr<scene::DisplayObject>()>;

    explicit ScreenNavigatorItem(std::shared_ptr<scene::DisplayObject> screen)
        : m_screen(std::move(screen))
    {
    }
    explicit ScreenNavigatorItem(Factory factory)
        : m_factory(std::move(factory))
    {
    }

    // The screen to show: the kept one, or a new one from the factory (null when neither gives one).
    std::shared_ptr<scene::DisplayObject> getScreen() const { return m_factory ? m_factory() : m_screen; }
    // A screen made by the factory is disposed when it leaves; a kept one never is.
    bool canDispose() const { return static_cast<bool>(m_factory); }

private:
    std::shared_ptr<scene::DisplayObject> m_screen;
    Factory m_factory;
};

} // namespace kv::kit
