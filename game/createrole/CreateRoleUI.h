#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/CreateRoleFlow.h"
#include "net/CommandSubscription.h"
#include "net/NetCommand.h"
#include "ui/KvUIBase.h"
#include "ui/WindowName.h"

namespace kv::net {
class GameClient;
}
namespace kv::kit {
class TextInput;
}
namespace kv::scene {
class Event;
}
namespace kv::ui {
class KvButton;
}

namespace kv::game {

// The character creation window, drawn from the layout "CreateRoleUIMC": a name input, a random-name button
// and a create button on a bar along the bottom of the visible screen, over a full-screen background. The
// name checks, the request and the reactions to the answer are CreateRoleFlow's; by default the window reacts
// itself (toasts, modal boxes, closing, the next scene), or hands the reactions to the `views` it was made
// with. Drawn without its atlas or the common skins too: plain quads stand in for missing pictures.
class CreateRoleUI : public ui::KvUIBase, public ICreateRoleViews {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::createRoleUI;
    static constexpr std::string_view LAYOUT = "CreateRoleUIMC";
    static constexpr std::string_view UI_RES = "ui/createRole/createRole.atf";
    static constexpr std::array<std::string_view, 11> CREATE_EFFECT{
        "C_Create_boyEffect0",       "",
        "C_Create_girlEffect0",      "",
        "C_Create_goEffect",         "C_Create_manEquEffect",
        "C_Create_womanEquEffect",   "C_Create_manEquEffect_p2",
        "C_Create_manEquEffect_p3",  "C_Create_womanEquEffect_p2",
        "C_Create_womanEquEffect_p3"};
    // The design canvas the controls are laid out on.
    static constexpr double GAME_SIZE = 1152;
    static constexpr double GAME_HEIGHT = 768;

    explicit CreateRoleUI(ICreateRoleViews* views = nullptr);
    ~CreateRoleUI() override;

    std::vector<std::string> uiTextureResList() const override { return {std::string(UI_RES)}; }
    void onShowUI() override;
    void onUIViewChanged(const scene::Rectangle& before) override;
    void destory() override;

    void fitBySelf();
    bool checkName(std::string_view str);
    void onClickRegister();
    void onClickRandomName();
    void onCreateRoleAnswer(const net::messages::CreateRoleAnswer& answer);
    void onFocusIn();
    void onFocusOut();
    void onInputKeyUp(scene::Event& event);

    // The typed name (the hint text while untouched).
    std::string nameText() const;
    void setNameText(std::string_view text);
    std::int32_t sex() const { return m_flow.sex; }
    void setSex(std::int32_t value) { m_flow.sex = value; }
    std::int32_t nameLength() const { return m_nameLength; }

    kit::TextInput* txtName() const { return m_txtName.get(); }
    ui::KvButton* buttonName() const { return m_buttonName.get(); }
    ui::KvButton* buttonRegister() const { return m_buttonRegister.get(); }
    scene::DisplayObject* bg1() const { return m_bg1.get(); }
    scene::DisplayObject* bg2() const { return m_bg2.get(); }
    scene::DisplayObject* background() const { return m_background.get(); }
    scene::Sprite* pointGoEffect() const { return m_pointGoEffect.get(); }
    scene::DisplayObject* goEffect() const { return m_goEffect.get(); }

    // The window's own reactions (what the flow asks of the screens around it).
    void showLiteMessage(const std::string& section, const std::string& key) override;
    void showMessageBox(const std::string& section, const std::string& key) override;
    void closeCreateRole() override;
    void showResReady() override;
    void reAddMainScene() override;

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onConstructed() override;

private:
    void addListener();
    void removeListener();
    std::string enterNameText() const;

    ICreateRoleViews* m_views;
    CreateRoleFlow m_flow;
    std::shared_ptr<kit::TextInput> m_txtName;
    std::shared_ptr<ui::KvButton> m_buttonName;
    std::shared_ptr<ui::KvButton> m_buttonRegister;
    std::shared_ptr<scene::DisplayObject> m_bg1;
    std::shared_ptr<scene::DisplayObject> m_bg2;
    std::shared_ptr<scene::Sprite> m_pointGoEffect;
    std::shared_ptr<scene::DisplayObject> m_background;
    std::shared_ptr<scene::DisplayObject> m_goEffect;
    // The name while the layout gave no input.
    std::string m_name;
    std::int32_t m_nameLength = 0;
    bool m_listening = false;
    net::CommandSubscription m_createRoleAnswer;
};

} // namespace kv::game
