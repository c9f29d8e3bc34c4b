#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "base/JSONUtil.h"
#include "events/vip/VipChargeResources.h"
#include "net/CommandSubscription.h"
#include "scene_events/Subscription.h"
#include "ui/WindowName.h"
#include "ui/icon/IconItemUIBase.h"

namespace kv::kit {
class ProgressBar;
}
namespace kv::scene {
class Image;
}
namespace kv::ui {
class KvButton;
class KvImageButton;
class KvSTLTextField;
class KvTextField;
} // namespace kv::ui

namespace kv::events {

class VipChargeList;
class VipEnvironment;
class VipItrUI;

// The VIP window: the player's level, the recharge total against the next level's need and a bar above two
// pages, the recharge page (the products) and the privileges page (VipItrUI); one button switches. It opens on
// the recharge page. It learns nothing of a payment: the world's 273 and 691 refresh it.
class VipChargeUI : public ui::IconItemUIBase {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::VipChargeUI;
    static constexpr std::string_view LAYOUT = "vipChargeUIMC";
    static constexpr std::string_view UI_RES = VIP_CHARGE_UI_RES;
    static constexpr std::string_view TEXTS = VIP_CHARGE_TEXTS;
    static constexpr std::int32_t MAX_VIP_LEVEL = 10;
    static constexpr std::string_view CHARGE_PAGE = "_vipChargeSp";
    static constexpr std::string_view PRIVILEGES_PAGE = "_vipIntrSp";

    explicit VipChargeUI(VipEnvironment& environment);
    ~VipChargeUI() override;

    std::vector<std::string> uiTextureResList() const override { return {std::string(UI_RES)}; }
    void onShowUI() override;
    void onCloseUI() override;
    void recoveryToInit() override;
    void destory() override { }
    const std::vector<SlotPtr>* getIconAnchorage() override;
    void onClickIcon(const IconPtr& icon, std::int32_t tapCount) override;

    // Leaves the named page when it is the one shown.
    void setIsPage(std::string_view page);
    bool showRedPoint() const;
    // The figures; `uiName` is the window just shown (empty: refresh regardless).
    void setNumbers(std::string_view uiName = {});
    void onPayHander();
    void onClosed();
    // What a 273 does: the figures, then the product texts.
    void onPlayerAttrCheck();

    bool isOnItr() const { return m_isOnItr; }
    std::int32_t showVipLevel() const { return m_showVipLevel; }
    std::int32_t coinNeed() const { return m_coinNeed; }
    std::int32_t coinCharged() const { return m_coinCharged; }
    VipChargeList* chargeList() const { return m_chargelist.get(); }
    VipItrUI* itrUI() const { return m_vipItrUI.get(); }
    bool specialDotShown() const;

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object) override;
    void onConstructed() override;

private:
    void changeUI();
    void setPayLabel();
    void addListener();
    void removeListener();

    VipEnvironment& m_environment;
    std::int32_t m_coinCharged = 0;
    std::int32_t m_coinNeed = 0;
    std::int32_t m_vipLevel = 0;
    std::int32_t m_showVipLevel = 1;
    bool m_isOnItr = false;
    const base::JsonValue* m_vipInfoArr = nullptr;
    std::shared_ptr<scene::Sprite> m_vipIntrSp, m_vipChargeSp, m_bg;
    std::shared_ptr<VipItrUI> m_vipItrUI;
    std::shared_ptr<VipChargeList> m_chargelist;
    std::shared_ptr<scene::DisplayObject> m_specialRedPointImg;
    std::shared_ptr<ui::KvImageButton> m_goBlack;
    std::shared_ptr<ui::KvButton> m_btnPay;
    std::shared_ptr<ui::KvTextField> m_txtLevelContex, m_txtChargeLevel;
    std::shared_ptr<ui::KvSTLTextField> m_htest, m_txtLevelTo;
    std::shared_ptr<kit::ProgressBar> m_progressBar;
    std::shared_ptr<scene::Sprite> m_specialRedPoint;
    std::vector<net::CommandSubscription> m_lifeListeners;
    std::vector<net::CommandSubscription> m_shownListeners;
    scene::Subscription m_showListener, m_closeListener, m_payListener;
};

} // namespace kv::events
