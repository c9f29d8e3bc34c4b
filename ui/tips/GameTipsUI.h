#pragma once

#include "ui/KvUIBase.h"
#include "ui/WindowName.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kv::scene {
class Event;
class Image;
} // namespace kv::scene

namespace kv::ui {

class UIIconItemBase;

class IGameTips;
class KvButton;
class KvSTLTextField;
class KvTextField;

// The item tooltip: name, type line, texts, rank badge and backgrounds, the large icon, extra displays, a price
// line and a row of up to seven action buttons, all from one IGameTips supplier. Made once and kept; every
// showTips clears and refills it, closing clears it and drops the supplier.
class GameTipsUI : public KvUIBase {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::gameTipsUI;
    static constexpr std::string_view UI_RES = "ui/gameTips/gameTips.atf";
    static constexpr std::string_view LAYOUT = "GameTipsUIMC";

    static constexpr std::int32_t USE_CONTROL_FLAG = 1;
    static constexpr std::int32_t UPGRADE_CONTROL_FLAG = 2;
    static constexpr std::int32_t SELL_CONTROL_FLAG = 4;
    static constexpr std::int32_t FIGHT_CONTROL_FLAG = 8;
    static constexpr std::int32_t UNLOAD_CONTROL_FLAG = 16;
    static constexpr std::int32_t FIT_CONTROL_FLAG = 32;
    static constexpr std::int32_t EVOLVE_CONTROL_FLAG = 64;

    static constexpr double BUTTON_WIDTH = 170;
    static constexpr double BUTTON_HEIGHT = 103;
    // The button row: each shown button is centred in its equal share of this width.
    static constexpr double ROW_WIDTH = 520;
    // Upgrade materials in the bag, summed over the list, that light the upgrade badge.
    static constexpr std::int32_t UPGRADE_BADGE_COUNT = 5;

    GameTipsUI();

    // The tips window shown centred; null (logged by the window system) when none is registered.
    static std::shared_ptr<GameTipsUI> showCentred();
    // A tapped icon's tips, without buttons: what the reward and preview windows show. Icons that are not items
    // show nothing. Defined with the item icons (ui/icon/IconItem.cpp), which sit above the tips.
    static void showItemTips(const std::shared_ptr<UIIconItemBase>& icon);

    // Fills the window for `supplier_`. The buttons shown are the flags the supplier offers when showControl
    // is true, less disableFlag, plus appendFlag. A null supplier is logged and changes nothing.
    void showTips(std::shared_ptr<IGameTips> supplier_, bool showControl = false, std::int32_t disableFlag = 0,
                  std::int32_t appendFlag = 0);
    // Empties the texts and the anchors (disposing what the supplier gave), hides the buttons, drops the supplier.
    void clearContent();
    // Marks the window closed, then clears it.
    void onCloseUI() override;
    std::vector<std::string> uiTextureResList() const override { return {std::string(UI_RES)}; }

    void onClickControlButton(scene::Event& event);
    void onClickClose();

    const std::shared_ptr<IGameTips>& supplier() const { return m_supplier; }
    // In row order: unload, sell, upgrade, use, fight, fit, evolve.
    const std::array<std::shared_ptr<KvButton>, 7>& flagButtons() const { return m_flagButtons; }
    scene::Image* bgImage() const { return m_bgImage.get(); }
    scene::Image* evolveImage() const { return m_evolveImage.get(); }
    scene::Image* upgradeImage() const { return m_upgradeImage.get(); }

protected:
    DisplayObjectPtr getOtherComponent(const LayoutChild& csUI) override;
    void onConstructed() override;

private:
    void showRank(std::int32_t rank);
    void showPriceLine(IGameTips& supplier, std::int32_t shown);
    void placeButtons(std::int32_t shown);
    void showBadges(IGameTips& supplier);
    // Adds a supplier's display to an anchor; refuses one that is shown elsewhere, since the anchor disposes it.
    static void adopt(scene::Sprite* anchor, const DisplayObjectPtr& display, std::string_view what);
    std::shared_ptr<KvButton> makeButton(std::string_view labelKey, std::int32_t flag, std::string_view style);
    void closeSelf();

    std::shared_ptr<KvTextField> m_txtTopText;
    std::shared_ptr<KvTextField> m_txtNameText;
    std::shared_ptr<KvTextField> m_txtTypeText;
    std::shared_ptr<KvTextField> m_txtMainText;
    std::shared_ptr<KvSTLTextField> m_txtText1;
    std::shared_ptr<KvSTLTextField> m_txtText2;
    std::shared_ptr<KvTextField> m_txtSellPrice;
    std::shared_ptr<scene::Image> m_bgGlod;
    std::shared_ptr<scene::DisplayObject> m_numberBg;
    std::shared_ptr<scene::Image> m_rankImg;
    std::shared_ptr<KvButton> m_closeButton;
    std::shared_ptr<scene::Sprite> m_iconPoint;
    std::shared_ptr<scene::Sprite> m_topFunctionPoint;
    std::shared_ptr<scene::Sprite> m_downFunctionPoint;
    std::shared_ptr<scene::Sprite> m_controlPoint;
    std::shared_ptr<scene::Sprite> m_manTextPiont;

    std::shared_ptr<scene::Image> m_bgImage;
    std::shared_ptr<IGameTips> m_supplier;
    std::shared_ptr<KvButton> m_useButton;
    std::shared_ptr<KvButton> m_upgradeButton;
    std::shared_ptr<KvButton> m_sellButton;
    std::shared_ptr<KvButton> m_fightButton;
    std::shared_ptr<KvButton> m_fitButton;
    std::shared_ptr<KvButton> m_unloadButton;
    std::shared_ptr<KvButton> m_evolveButton;
    std::array<std::shared_ptr<KvButton>, 7> m_flagButtons;
    std::shared_ptr<scene::Image> m_evolveImage;
    std::shared_ptr<scene::Image> m_upgradeImage;
};

} // namespace kv::ui
