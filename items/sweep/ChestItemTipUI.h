#pragma once

#include <memory>
#include <string_view>

#include "items/QueuedItemTipUI.h"
#include "ui/WindowName.h"

namespace kv::scene {
class DisplayObject;
class Sprite;
} // namespace kv::scene

namespace kv::items {

// The chest pick-up tip: what a chest gave, one item at a time, bounced in with a light and a star burst and
// the pick-up sound; a tap closes it and 200 ms later the next one opens. Silent while a sweep runs (its gains
// belong to the sweep results). Closed by any road, it lets go of its item and its bursts.
class ChestItemTipUI : public QueuedItemTipUI {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::ChestItemTipUI;
    static constexpr std::string_view LAYOUT = "ChestItemTipUIMC";
    static constexpr std::string_view UI_RES = "ui/chestItemTip/ChestItemTip.atf";
    static constexpr std::string_view CHEST_STAR = "C_ChestStar";
    static constexpr std::string_view CHEST_LIGHT = "C_ChestLight";

    explicit ChestItemTipUI(net::GameClient* client);
    ~ChestItemTipUI() override;

    void recoveryToInit() override;

    // False while a sweep runs: chest gains are then not queued at all.
    bool isShowUi() const { return m_isShowUi; }
    void setIsShowUi(bool show) { m_isShowUi = show; }

    // The bursts of the opening on show; null when none (no effect configured, or released).
    const std::shared_ptr<scene::DisplayObject>& effectLight() const { return m_effectLight; }
    const std::shared_ptr<scene::DisplayObject>& effectStar() const { return m_effectStar; }

protected:
    void onConstructed() override;
    bool takes(const net::messages::PlayerItemAddedNotify& notify) const override;
    void onPopIn() override;
    void onItemDone() override { releaseBursts(); }

private:
    void releaseBursts();

    bool m_isShowUi = true;
    std::shared_ptr<scene::Sprite> m_pointCenterTop;
    std::shared_ptr<scene::Sprite> m_pointBg;
    std::shared_ptr<scene::Sprite> m_pointCenterBottom;
    std::shared_ptr<scene::DisplayObject> m_effectLight;
    std::shared_ptr<scene::DisplayObject> m_effectStar;
};

} // namespace kv::items
