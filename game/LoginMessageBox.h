#pragma once

#include <memory>
#include <string>

#include "scene/display/Sprite.h"

namespace kv::scene {
class Event;
class Quad;
class TextField;
} // namespace kv::scene

namespace kv::game {

// A modal box for the login flow's failure reasons until the window system's message box is wired in: a
// dimmed layer over the whole design area that takes every touch below it, a panel with the text, and a tap
// (touch ended) anywhere on it closes it.
class LoginMessageBox : public scene::Sprite {
public:
    static constexpr double DESIGN_WIDTH = 1152;
    static constexpr double DESIGN_HEIGHT = 768;

    static std::shared_ptr<LoginMessageBox> create();
    ~LoginMessageBox() override;

    // Shows the text on top of `parent` (moved to the top when already there).
    void show(scene::DisplayObjectContainer& parent, const std::string& text);
    void close();
    const std::string& text() const;

private:
    LoginMessageBox() = default;
    void init();
    void onTouch(scene::Event& event);

    std::shared_ptr<scene::Quad> m_mask;
    std::shared_ptr<scene::Quad> m_panel;
    std::shared_ptr<scene::TextField> m_text;
};

} // namespace kv::game
