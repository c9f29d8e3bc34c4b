#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/StartHooks.h"

namespace kv::scene {
class DisplayObjectContainer;
class TextField;
} // namespace kv::scene

namespace kv::app {

// Stands in for the login scene and the notice window until they exist: a title and the notice text in text
// fields on the engine's root scene.
class PlaceholderLoginScreens : public IStartScreens {
public:
    // The container is found when needed: the engine's root scene exists only once the engine started.
    explicit PlaceholderLoginScreens(std::function<scene::DisplayObjectContainer*()> root);
    ~PlaceholderLoginScreens() override;

    void showLoginScene() override;
    void showNotice(const std::string& text) override;

    const std::shared_ptr<scene::TextField>& notice() const { return m_notice; }

private:
    std::function<scene::DisplayObjectContainer*()> m_root;
    std::shared_ptr<scene::TextField> m_title;
    std::shared_ptr<scene::TextField> m_notice;
};

} // namespace kv::app
