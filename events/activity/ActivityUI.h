#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "events/activity/ActivityAtlas.h"
#include "events/activity/ActivityManager.h"
#include "net/CommandSubscription.h"
#include "scene_events/Subscription.h"
#include "ui/KvUIBase.h"
#include "ui/WindowName.h"

namespace kv::scene {
class TextField;
}
namespace kv::ui {
class KvButton;
class KvImageButton;
} // namespace kv::ui

namespace kv::events {

class ActivityEnvironment;
class ActivityTollgateUI;

// The activity screen: up to three stage cards (one per enabled activity, in table order), the challenges
// left today, the running cooldown and the buy-one-more flow (its button stays hidden). A tap on an open card
// opens the activity's detail pop-up. The cooldown's end lights the town building and the campaign prompt.
class ActivityUI : public ui::KvUIBase, public ActivityCardRefresh {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::activityUI;
    static constexpr std::string_view LAYOUT = "ActivityUIMC";
    static constexpr std::string_view UI_RES = ACTIVITY_UI_RES;
    static constexpr std::string_view DETAIL_UI = ui::WindowName::activityParticular;
    static constexpr std::size_t CARDS = 3;

    ActivityUI(ActivityModel& model, ActivityEnvironment& environment);
    ~ActivityUI() override;

    std::vector<std::string> uiTextureResList() const override { return {std::string(UI_RES)}; }
    void onShowUI() override;
    void onCloseUI() override;
    void recoveryToInit() override;
    void destory() override;

    void showActivityToll(const std::string& aCode) override;
    void onCounterCheck();
    void playerVipCheck();
    void onClickBuy();
    // The cooldown's finish call: the town building's red point and the campaign prompt.
    void showRedPoint();

    ActivityTollgateUI* card(std::size_t index) const;
    ActivityTollgateUI* cardOf(const std::string& code) const;
    bool isCanBuy() const { return m_isCanBuy; }

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object) override;
    void onConstructed() override;

private:
    void onAddtoStage();
    void addListen();
    void removeListen();
    void onClickTollGate(ActivityTollgateUI& card);
    void onClose();
    void writeTimes();

    ActivityModel& m_model;
    ActivityEnvironment& m_environment;
    bool m_isCanBuy = true;
    std::array<std::shared_ptr<ActivityTollgateUI>, CARDS> m_tollGateArr;
    std::map<std::string, ActivityTollgateUI*, std::less<>> m_activityCaseObj;
    std::shared_ptr<scene::Sprite> m_flateenSprite;
    std::shared_ptr<scene::TextField> m_txtTimes;
    std::shared_ptr<scene::TextField> m_txtMoney;
    std::shared_ptr<ui::KvButton> m_cmdBuy;
    std::shared_ptr<ui::KvImageButton> m_cmdClose;
    std::shared_ptr<scene::TextField> m_downTimetext;
    std::shared_ptr<scene::TextField> m_bgTimestext;
    std::vector<scene::Subscription> m_cardTaps;
    scene::Subscription m_closeTap;
    scene::Subscription m_buyTap;
    std::vector<net::CommandSubscription> m_listeners;
};

} // namespace kv::events
