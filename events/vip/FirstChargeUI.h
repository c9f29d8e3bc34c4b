#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "base/JSONUtil.h"
#include "scene_events/Subscription.h"
#include "ui/WindowName.h"
#include "ui/icon/IconItemUIBase.h"

namespace kv::ui {
class KvButton;
class KvImageButton;
} // namespace kv::ui

namespace kv::events {

// The first-charge gift: its items in a row (130 apart, centred on pointItems), a charge button that opens the
// VIP window on top and a close button. It sends nothing itself. The server-launch window keeps a second,
// private instance for its icon slots only (allIcons).
class FirstChargeUI : public ui::IconItemUIBase {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::firstChargeUI;
    static constexpr std::string_view LAYOUT = "FirstChargeUIMC";
    static constexpr std::string_view UI_RES = "ui/openServer/openServer.atf";
    static constexpr double SLOT_STEP = 130;

    // The first-charge table section ("firstGift"/"items" of openServerConfig.inf); null: no icons.
    explicit FirstChargeUI(const base::JsonValue* openServerConfig);

    std::vector<std::string> uiTextureResList() const override { return {std::string(UI_RES)}; }
    void onShowUI() override;
    void onCloseUI() override;
    const std::vector<SlotPtr>* getIconAnchorage() override { return &m_allIcons; }
    void onClickIcon(const IconPtr& icon, std::int32_t tapCount) override;
    const std::vector<SlotPtr>& allIcons() const { return m_allIcons; }

    void onClickClose();
    void onClickCharge();

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object) override;
    void onConstructed() override;

private:
    void initItem();

    const base::JsonValue* m_config;
    std::vector<SlotPtr> m_allIcons;
    std::shared_ptr<scene::Sprite> m_bg;
    std::shared_ptr<scene::Sprite> m_pointItems;
    std::shared_ptr<ui::KvImageButton> m_cmdClose;
    std::shared_ptr<ui::KvButton> m_btnCharge;
    scene::Subscription m_closeListener;
};

} // namespace kv::events
