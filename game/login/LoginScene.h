#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/LoginFlow.h"
#include "game/login/IServerListHost.h"
#include "ui/KvUIBase.h"
#include "ui/WindowName.h"

namespace kv::engine {
class KvMap;
}

namespace kv::kit {
class TextInput;
}

namespace kv::scene {
class Event;
class Tween;
struct Point;
} // namespace kv::scene

namespace kv::ui {
class KvButton;
class KvTextField;
} // namespace kv::ui

namespace kv::game {

class CredentialStore;

// The login window over the slowly panning "login" map: logos, the version, the account fields (hidden while
// a remembered account and digest are used), "change account", and the server list that opens from the
// invisible full-screen mask. Its logic is the login flow's; the scene draws it and stands between the flow
// and the screens around it (it closes the server list when a connection starts).
//
// Lifetime: registered as "loginScene"; an accepted login closes and destroys it, which drops its flow.
// Whoever shows it keeps a reference until the flow's answer handling has returned.
class LoginScene : public ui::KvUIBase, public ILoginViews, public IServerListHost {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::loginScene;
    static constexpr std::string_view UI_RES = "ui/login/login.atf";
    static constexpr std::string_view LAYOUT = "LoginSceneUIMC";
    static constexpr std::string_view MAP_CODE = "login";
    // A camera leg lasts LEG_MIN_S + LEG_RANDOM_S x r seconds, r uniform in [0, 1).
    static constexpr double LEG_MIN_S = 7;
    static constexpr double LEG_RANDOM_S = 4;

    // The scene registered under REG_UI_NAME, or null.
    static std::shared_ptr<LoginScene> registered();
    // The layouts the login screens are built from (the notice window's too), as resource ids, for loading
    // before the scene opens.
    static const std::vector<std::string>& layoutResources();

    // `views`: the screens around the scene (reconnect screen, failures, what follows an accepted login).
    // `platform`: a store SDK adapter logs in (no account fields).
    LoginScene(ILoginViews& views, const CredentialStore* credentials, bool platform = false);
    ~LoginScene() override;

    std::int32_t loginServerIndex() const override;
    // Tells the server list, scrolling it to the choice on the first change after the scene was made.
    void setLoginServerIndex(std::int32_t value) override;
    void setServerIndexBySid(const std::string& sid);

    void onClickLogin() override;
    void connectServer(const std::string& user, const std::string& passMD5, std::int32_t serverIndex);
    void setpopUpBGEvent();
    void onShowUI() override;
    // Held while shown, so the town does not keep the login's pictures on the GPU.
    std::vector<std::string> uiTextureResList() const override { return {std::string(UI_RES)}; }
    void onUIViewChanged(const scene::Rectangle& before) override;
    void destory() override;
    void onChangeUser();
    void onChangeServer();

    // Null after destory.
    LoginFlow* flow() const { return m_flow.get(); }
    kit::TextInput* inputUser() const { return m_inputUser.get(); }
    kit::TextInput* inputPassword() const { return m_inputPassword.get(); }
    ui::KvButton* buttonLogin() const { return m_buttonLogin.get(); }
    ui::KvButton* changeUser() const { return m_changeUser.get(); }
    ui::KvTextField* txtVer() const { return m_txtVer.get(); }
    ui::KvTextField* txtUserName() const { return m_txtUserName.get(); }
    engine::KvMap* loginMap() const { return m_loginMap.get(); }
    const scene::Point* viewPoint() const { return m_viewPoint.get(); }
    scene::Tween* tween() const { return m_tween.get(); }
    bool currState() const { return m_currState; }

    // ILoginViews: what the flow asks goes on to the screens around the scene.
    void showReconnect() override;
    void closeReconnect() override;
    void showFailure(const std::string& reason) override;
    void closeLoginScene() override;
    void showResReady() override;
    void reAddMainScene() override;
    void showCreateRolePlot() override;

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    DisplayObjectPtr getPopupMarkDisplay() override;
    void onConstructed() override;

private:
    void onComplete();
    void onClickMask(scene::Event& event);
    void syncFields();
    void syncFieldFrames();
    static void sendFirstRunEvent(const std::string& eventId);

    ILoginViews& m_views;
    bool m_platform;
    std::unique_ptr<LoginFlow> m_flow;
    bool m_acquiesce = true;
    std::shared_ptr<engine::KvMap> m_loginMap;
    std::shared_ptr<scene::Point> m_viewPoint;
    std::shared_ptr<scene::Tween> m_tween;
    bool m_currState = false;
    bool m_maskListening = false;

    std::shared_ptr<kit::TextInput> m_inputUser;
    std::shared_ptr<kit::TextInput> m_inputPassword;
    // The frames drawn around the two fields, shown with them.
    std::shared_ptr<scene::DisplayObject> m_userFrame;
    std::shared_ptr<scene::DisplayObject> m_passwordFrame;
    std::shared_ptr<ui::KvButton> m_buttonLogin;
    std::shared_ptr<ui::KvButton> m_changeUser;
    std::shared_ptr<ui::KvTextField> m_txtUserName;
    std::shared_ptr<ui::KvTextField> m_txtServerName;
    std::shared_ptr<ui::KvTextField> m_txtVer;
    std::shared_ptr<scene::DisplayObject> m_logo;
    std::shared_ptr<scene::DisplayObject> m_Tazologo;
};

} // namespace kv::game
