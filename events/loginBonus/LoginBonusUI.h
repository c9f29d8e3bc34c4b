#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "events/loginBonus/LoginBonusPopUp.h"
#include "events/loginBonus/LoginBonusResources.h"
#include "net/CommandSubscription.h"
#include "scene_events/Subscription.h"
#include "ui/WindowName.h"
#include "ui/icon/IconItemUIBase.h"

namespace kv::ui {
class KvImageButton;
}

namespace kv::events {

class LoginBonusBarUI;
class VipEnvironment;

// The login bonus window: one row per configured day, 150.4 apart. Each 4352 redraws the rows (fetched wins
// over reachable; a day equal to the count is reachable), sets the head panel's sign-in dot and, the first
// time in a run a day can be fetched, pops the window up. Showing it redraws from the stored days too.
class LoginBonusUI : public ui::IconItemUIBase, public LoginBonusPopUp {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::LoginBonusUI;
    static constexpr std::string_view LAYOUT = "LoginBonusUIMC";
    static constexpr std::string_view UI_RES = LOGIN_BONUS_UI_RES;
    static constexpr std::string_view TEXTS = LOGIN_BONUS_TEXTS;
    static constexpr double ROW_STEP = 150.4;
    static constexpr double ROW_X = -531;
    static constexpr double ROW_Y = -145;
    // The window's name on its title ribbon (the ribbon's picture carries no words).
    static constexpr std::string_view TITLE_NAME = "txtTitle";
    static constexpr std::uint32_t TITLE_COLOR = 0xF5E1AB;
    static constexpr double TITLE_SIZE = 30;
    // Players at this level or below never get the pop-up on entering.
    static constexpr std::uint32_t NO_POPUP_LEVEL = 11;

    explicit LoginBonusUI(VipEnvironment& environment);
    ~LoginBonusUI() override;

    std::vector<std::string> uiTextureResList() const override { return {std::string(UI_RES)}; }
    void onShowUI() override;
    void onCloseUI() override { }
    void destory() override;
    const std::vector<SlotPtr>* getIconAnchorage() override { return &m_iconAnchorList; }
    void onClickIcon(const IconPtr& icon, std::int32_t tapCount) override;

    // Redraws the rows from the stored days; true when some day can be fetched.
    bool refreshRows();
    void onLoginBonusNotify();
    void onClickBack();
    // The one-time pop-up is still allowed (the run's first notification has not been handled).
    bool isLogin() const { return m_isLogin; }
    void setIsLogin(bool value) override { m_isLogin = value; }
    // A player at NO_POPUP_LEVEL or below never gets the pop-up; an entry never allows it again, so entering
    // again without leaving the world (a reconnection) gets no second one.
    void onPlayerEnterWorld(std::uint32_t level)
    {
        if (level <= NO_POPUP_LEVEL)
            m_isLogin = false;
    }
    LoginBonusBarUI* row(std::int32_t days) const;
    std::size_t rowCount() const { return m_bonusItems.size(); }

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object) override;
    void onConstructed() override;

private:
    void createList();
    void addTitle();
    void addListener();
    void removeListener();

    VipEnvironment& m_environment;
    bool m_isLogin = true;
    std::map<std::int32_t, std::shared_ptr<LoginBonusBarUI>> m_bonusItems;
    std::vector<SlotPtr> m_iconAnchorList;
    std::shared_ptr<scene::Sprite> m_freteenSprite;
    std::shared_ptr<ui::KvImageButton> m_backButton;
    scene::Subscription m_backListener;
    net::CommandSubscription m_notify;
};

} // namespace kv::events
