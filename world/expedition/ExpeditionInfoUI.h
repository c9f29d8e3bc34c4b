#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "scene_events/Subscription.h"
#include "ui/WindowName.h"
#include "world/expedition/ExpeditionPopUp.h"

namespace kv::scene {
class Image;
class TextField;
} // namespace kv::scene
namespace kv::ui {
class KvImageButton;
}

namespace kv::world {

class ExpeditionEnvironment;

// The target pop-up: the opposing player's level, name, portrait and score and up to six of its heroes with
// the HP they carry; its fight button hands the floor's challenge to the formation screen.
class ExpeditionInfoUI : public ExpeditionPopUp {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::ExpeditionInfoUI;
    static constexpr std::string_view LAYOUT = "ExpeInfoUIMC";
    static constexpr std::size_t MAX_BARS = 6;

    ExpeditionInfoUI(ExpeditionManager& model, ExpeditionEnvironment& environment);

    void setInfo();
    // The first back function stays for the life of the window.
    void setBackFunc(std::function<void()> func);
    // Also runs the back function.
    void onClickMask(scene::TouchEvent& event) override;
    void onFight();
    void clearPoint();

    scene::Sprite* pointMerHeader() const { return m_pointMerHeader.get(); }
    scene::TextField* text(std::string_view name) const;

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object) override;
    void onConstructed() override;

private:
    ExpeditionEnvironment& m_environment;
    std::function<void()> m_backFunc;
    std::shared_ptr<scene::Sprite> m_flateenSprite = std::make_shared<scene::Sprite>();
    std::shared_ptr<scene::DisplayObject> m_bg;
    std::shared_ptr<scene::TextField> m_textLv, m_textName, m_bgTextFight, m_textFightNum;
    std::shared_ptr<ui::KvImageButton> m_btnFight;
    std::shared_ptr<scene::Sprite> m_pointMerHeader, m_pointHead;
    std::vector<scene::Subscription> m_taps;
};

} // namespace kv::world
