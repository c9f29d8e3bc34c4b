#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/TimeLimiter.h"
#include "items/weapons/WeaponScreenLinks.h"
#include "net/CommandSubscription.h"
#include "scene_events/Subscription.h"
#include "ui/KvUIBase.h"
#include "ui/WindowName.h"

namespace kv::net::messages {
class RobFragmentListCheckNotify;
}
namespace kv::scene {
class TextField;
}
namespace kv::ui {
class KvButton;
class KvImageButton;
class PlayerShowBoothBox;
} // namespace kv::ui

namespace kv::items {

// The rob target list for one fragment: four booths with the candidates of the lowest levels and the graded
// chance, a rob button under each, the attempts left, the purchases left and the next price. Its four message
// handlers listen from its making on (behind the weapon model and the counters), so counts and candidates
// follow the world whether it is shown or not; the records go to the model, which the records window reads.
class WeaponEquipRobListUI : public ui::KvUIBase {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::weaponEquipRobListUI;
    static constexpr std::string_view LAYOUT = "WeaponEquipRobListUIMC";
    static constexpr std::string_view ROB_INFO_UI = ui::WindowName::weaponEquipRobInfo;
    static constexpr std::string_view EQUIP_UI = ui::WindowName::weaponEquipUI;
    static constexpr std::string_view ROB_BUY_TIMES = "$robBuyTimes";
    static constexpr std::int64_t ROB_LOCK_MS = 5000;
    static constexpr std::int64_t BUY_LOCK_MS = 1000;
    static constexpr std::int64_t REFRESH_MS = 1000;

    explicit WeaponEquipRobListUI(WeaponScreenContext context);
    ~WeaponEquipRobListUI() override;

    void onShowUI() override;
    // The exit to the login scene: no candidate, fragment, lock or count of this player stays.
    void recoveryToInit() override;
    void setRobFragmentCode(const std::string& fragmentCode);
    void refreshRobList();
    void onClickRefresh();
    void clearRoleList();
    void onRobListCheck(const net::messages::RobFragmentListCheckNotify& notify);
    void onRobCounts(bool counters);
    void onClickRob(std::size_t index);
    void onClickBuy();

    const std::string& currentFragmentCode() const { return m_currentFragmentCode; }
    const std::vector<std::shared_ptr<ui::PlayerShowBoothBox>>& roleBoxList() const { return m_roleBoxList; }
    // The grade each booth shows, -1 for an empty booth.
    const std::array<std::int32_t, 4>& grades() const { return m_grades; }
    std::string robCountText() const;
    std::string reCountText() const;
    std::string buyCostText() const;

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object) override;
    void onConstructed() override;

private:
    void addListener();

    WeaponScreenContext m_context;
    std::int32_t m_buyRobCount = 0;
    std::string m_currentFragmentCode;
    std::optional<base::TimeLimiter> m_robTimeInv, m_buyTimeInv, m_refreshTimeInv;
    std::vector<std::shared_ptr<ui::PlayerShowBoothBox>> m_roleBoxList;
    std::array<std::shared_ptr<ui::KvButton>, 4> m_robButtons;
    std::array<std::int32_t, 4> m_grades{-1, -1, -1, -1};
    std::shared_ptr<ui::KvImageButton> m_buttonClose;
    std::shared_ptr<ui::KvButton> m_buttonBuyRobCount, m_buttonRefresh, m_buttonRobInfo;
    std::shared_ptr<scene::TextField> m_txtCountPrompt, m_txtReTime, m_txtRobCount, m_txtReCount, m_txtBuyGoldCast;
    std::shared_ptr<scene::Sprite> m_bgCon;
    std::vector<scene::Subscription> m_subscriptions;
    std::vector<net::CommandSubscription> m_listeners;
};

} // namespace kv::items
