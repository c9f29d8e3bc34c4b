#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/misc/FeatureGate.h"
#include "hud/ClientListeners.h"
#include "hud/right/PromptTimer.h"
#include "platform/EventLoop.h"
#include "scene_events/Subscription.h"
#include "ui/KvUIBase.h"
#include "ui/WindowName.h"
#include "ui/texture/AtlasUse.h"

namespace kv::scene {
class TouchEvent;
}
namespace kv::ui {
class KvButton;
}

namespace kv::hud {

// The shared two-second prompt timer of the right menus: it asks the task window whether an award waits and
// hands the answer to every registered menu. The calls forward to the run's PromptTimer; between runs a
// check is not kept (id 0) and nothing ticks.
class PopMsg {
public:
    using Check = PromptTimer::Check;

    PopMsg() = delete;

    static std::int64_t regCheck(Check check)
    {
        PromptTimer* timer = PromptTimer::current();
        return timer ? timer->regCheck(std::move(check)) : 0;
    }
    static void delCheck(std::int64_t id)
    {
        if (PromptTimer* timer = PromptTimer::current())
            timer->delCheck(id);
    }
    static bool running() { return PromptTimer::current() && PromptTimer::current()->running(); }
    // One tick (the timer's, every 2000 ms).
    static void checkMsg()
    {
        if (PromptTimer* timer = PromptTimer::current())
            timer->checkMsg();
    }
};

// The expandable menu at the right edge: a toggle drops the heroes, formation, bag, friends and tasks
// buttons over a mask; the five windows exclude each other.
class RightShowUI : public ui::KvUIBase {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::RightShowUI;
    static constexpr std::string_view LAYOUT = "rightShowUIMC";
    static constexpr std::string_view UI_RES = "ui/rightShow/rightShow.atf";
    static constexpr double FIRST_Y = 105;
    static constexpr double STEP_Y = 110;
    static constexpr double CLOSED_Y = 80;
    static constexpr double TWEEN_S = 0.3;
    static constexpr std::array<std::string_view, 5> OPEN_UI{ui::WindowName::bagUI, ui::WindowName::mercenaryNewUI,
                                                             ui::WindowName::ContinualSkill,
                                                             ui::WindowName::FriendNewUI, ui::WindowName::taskUI};

    // The gate of the feature a menu button opens (the task button: the tasks).
    static game::FeatureGate gateOf(std::string_view button);

    RightShowUI();
    ~RightShowUI() override;

    // Where the hosts put the menu: it registers its check with the prompt timer.
    void setPointADP(double x, double y);
    void openList(scene::TouchEvent& event);
    void toggle();
    void returnPoint();
    void checkOpenUI(std::string_view str);
    void checkMsg(const std::map<std::string, bool>& dic);
    void merUpChek();
    // `townMenu` finds the town's right menu when a condition asks (null: none shown); the top bar that
    // holds it sits above this menu, so it is asked through the call.
    static void regCondition(std::function<RightShowUI*()> townMenu);

    std::optional<scene::Point> getElementPoint(std::string_view targetName,
                                                scene::Point* resultPoint = nullptr) override;
    void destory() override;

    bool isOpen() const { return m_isOpen; }
    const std::vector<std::shared_ptr<ui::KvButton>>& btnList() const { return m_btnList; }
    scene::DisplayObject* clickImg() const { return m_clickImg.get(); }
    scene::DisplayObject* pImg() const { return m_pImg.get(); }
    scene::DisplayObject* mask() const { return m_mask.get(); }
    ui::KvButton* button(std::string_view name) const;
    bool hasBadge(std::string_view button) const;

    void onMercenaryHander();
    void onMatrixHander();
    void onPersonHander();
    void onClickFriend();
    void onTaskHander();

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onConstructed() override;

private:
    void setMask(bool value);
    void isShowBtnUI();
    void setToggleFrame(bool open);
    void setBadge(std::string_view button, bool on);

    std::shared_ptr<scene::DisplayObject> m_clickImg;
    std::shared_ptr<ui::KvButton> m_btnBag, m_btnMercenary, m_btnFriend, m_btnTask, m_btnMartix;
    std::vector<std::shared_ptr<ui::KvButton>> m_btnList;
    std::shared_ptr<scene::Sprite> m_clickSp;
    std::shared_ptr<scene::DisplayObject> m_pImg;
    std::shared_ptr<scene::DisplayObject> m_mask;
    std::map<std::string, std::shared_ptr<scene::DisplayObject>, std::less<>> m_badges;
    // The menu is shown inside the top bar, never on its own: it counts its atlas for as long as it is there (the
    // bar stays for the run, leaving the stage for each battle).
    ui::AtlasUse m_atlasUse{UI_RES};
    bool m_isOpen = false;
    std::int64_t m_checkId = 0;
    ClientListeners m_listeners;
    scene::Subscription m_toggleTouch;
    scene::Subscription m_maskTouch;
};

} // namespace kv::hud
