#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "base/JSONUtil.h"
#include "ui/icon/IconItemUIBase.h"

namespace kv::kit {
class ScrollText;
}
namespace kv::scene {
class Image;
}
namespace kv::ui {
class KvButton;
class KvTextField;
} // namespace kv::ui

namespace kv::events {

class VipEnvironment;

// The VIP window's privileges page: one level at a time with its privileges text and its gift (at most three
// icons, the price and ten times it struck through, a buy button). The arrows page between levels; a marker on
// each arrow tells that a gift can be fetched in that direction, a dot on the buy button that this one can.
class VipItrUI : public ui::IconItemUIBase {
public:
    static constexpr std::string_view LAYOUT = "vipIntrUIMC";
    static constexpr std::string_view VIP_EFFCODE = "C_VipRedPointEff";
    static constexpr double REDRAW_DELAY = 0.5;
    static constexpr double HEAD_MARKER_DELAY = 1.0;

    explicit VipItrUI(VipEnvironment& environment);
    ~VipItrUI() override;

    // The rows (kept, not copied: the number settings outlive the window) and the player's level; shows the
    // player's level (at least 1).
    void setInfo(const base::JsonValue* vipInfo, std::int32_t vipLevel);
    std::int32_t getShowVipLevel() const { return m_showVipLevel; }
    const std::vector<SlotPtr>* getIconAnchorage() override { return &m_iconAnchorList; }
    void onClickIcon(const IconPtr& icon, std::int32_t tapCount) override;
    // Makes the arrow markers when some gift can be fetched; true when they exist.
    bool playVipEffect();
    void vipEffectDispose();
    // Shows each marker by the rule for the shown level.
    void setMarkers(std::int32_t shown);

    void onLeftHander();
    void onRightHander();
    void onBuyHander();

    // The common red dot, or a blank in its place while the common atlas has none: the state still shows.
    static std::shared_ptr<scene::DisplayObject> redDot();

    bool hasMarkers() const { return m_leftMarker != nullptr; }
    bool leftMarkerShown() const;
    bool rightMarkerShown() const;
    bool buyDotShown() const;
    std::int32_t numGift() const { return m_numGift; }
    double giftMoney() const { return m_giftMoney; }

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object) override;
    void onConstructed() override;

private:
    void changeUI();
    void showGiftInfo();
    void changeHeadChargeRedPoint();
    std::int32_t rows() const;

    VipEnvironment& m_environment;
    const base::JsonValue* m_vipInfoArr = nullptr;
    std::int32_t m_vipLevel = 0;
    std::int32_t m_showVipLevel = 1;
    double m_giftMoney = 0;
    std::int32_t m_numGift = 0;
    std::vector<SlotPtr> m_iconAnchorList;
    std::shared_ptr<kit::ScrollText> m_scorllTxtDescribe;
    std::shared_ptr<scene::DisplayObject> m_buyRedPointImg;
    std::shared_ptr<scene::DisplayObject> m_leftMarker, m_rightMarker;
    std::shared_ptr<ui::KvTextField> m_txtVipGift, m_txtVipGiftLimit, m_txtMoney, m_txtReMoney, m_txtBuyTime;
    std::shared_ptr<scene::DisplayObject> m_deletLine, m_leftImg, m_rightImg;
    std::shared_ptr<scene::Sprite> m_leftRedPoint, m_rightRedPoint, m_buyRedPoint, m_vipImagePoint;
    std::shared_ptr<ui::KvButton> m_btnBuy;
    std::shared_ptr<scene::Sprite> m_bg;
    // Outlives the window in the juggler: a delayed redraw after the window went does nothing.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace kv::events
