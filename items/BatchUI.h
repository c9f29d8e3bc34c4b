#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "scene_events/Subscription.h"
#include "ui/WindowName.h"
#include "ui/icon/IconItemUIBase.h"
#include "ui/icon/IconRouteWindows.h"

namespace kv::kit {
class Button;
class ScrollBar;
} // namespace kv::kit
namespace kv::scene {
class Image;
class TextField;
} // namespace kv::scene
namespace kv::ui {
class IconItemAnchorage;
}

namespace kv::items {

// The pop-up that picks how many pieces of one item to buy or sell: the item, the unit price with its
// currency, a slider from 1 to the maximum, "count/maximum" and the total. Confirming calls the opener back with
// its own arguments followed by the count; the callback checks and sends, the picker only picks.
class BatchUI : public ui::IconItemUIBase, public ui::IBatchUI {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::batchUI;
    static constexpr std::string_view LAYOUT = "BatchUIMC";
    static constexpr std::string_view SHOW_TYPE_BUY = "show_type_buy";
    static constexpr std::string_view SHOW_TYPE_SALE = "show_type_sale";
    static constexpr std::string_view PRICE_MODE_GOLD = "price_mode_gold";
    static constexpr std::string_view PRICE_MODE_MONEY = "price_mode_money";
    static constexpr std::string_view PRICE_MODE_COIN = "price_mode_coin";
    static constexpr std::string_view PRICE_MODE_BEER = "price_mode_beer";
    static constexpr std::string_view PRICE_MODE_EXPEGOLD = "price_mode_expegold";

    using Args = std::vector<std::any>;
    using DoneFun = std::function<void(const Args&)>;

    BatchUI();
    ~BatchUI() override;

    void showBatch(DoneFun fun, Args funPara, std::string_view itemCode,
                   std::shared_ptr<net::messages::GameItemInfo> itemInfo = nullptr, std::int32_t max = 1,
                   std::string_view showType = {}, std::string_view showPriceMode = {}, std::int32_t itemPrice = 0);
    // The icons' sale: the count alone.
    void showBatch(std::function<void(std::int32_t)> fun, std::string_view itemCode,
                   std::shared_ptr<net::messages::GameItemInfo> itemInfo, std::int32_t max, std::string_view showType,
                   std::string_view showPriceMode, std::int32_t itemPrice) override;

    void checkInputValue(double value);
    void onConfirm();
    void closeBatch();
    // The common-atlas frame of a price mode's currency; empty for an unknown mode.
    static std::string_view currencyFrame(std::string_view priceMode);

    std::int32_t countMax() const { return m_countMax; }
    std::int32_t countValue() const { return m_countValue; }
    kit::ScrollBar* scrollBar() const { return m_scrollBar.get(); }
    scene::TextField* txtNum() const { return m_txtNum.get(); }
    scene::TextField* txtTwo() const { return m_txtTwo.get(); }
    scene::TextField* txtDeyTwo() const { return m_txtDeyTwo.get(); }
    scene::TextField* txtTip() const { return m_txtTip.get(); }
    kit::Button* cmdButton() const { return m_cmdButton.get(); }
    scene::Image* oneBG() const { return m_oneBG.get(); }

    const std::vector<SlotPtr>* getIconAnchorage() override { return &m_iconAnchorList; }
    void onClickIcon(const IconPtr& icon, std::int32_t tapCount) override;
    void recoveryToInit() override { clear(); }

protected:
    void onConstructed() override;

private:
    void clear();

    std::shared_ptr<kit::Button> m_buttonClose, m_cmdButton;
    std::shared_ptr<scene::TextField> m_txtTip, m_txtName, m_txtNum, m_txtDeyOne, m_txtOne, m_txtDeyTwo, m_txtTwo;
    std::shared_ptr<ui::IconItemAnchorage> m_iconBag;
    std::shared_ptr<scene::Image> m_oneBG, m_twoBG;
    std::shared_ptr<kit::ScrollBar> m_scrollBar;
    std::vector<SlotPtr> m_iconAnchorList;
    std::vector<scene::Subscription> m_listeners;
    scene::Subscription m_backdropTouch;

    std::int32_t m_countMax = 1;
    std::int32_t m_countValue = 1;
    std::int32_t m_itemPrice = 0;
    DoneFun m_doneFun;
    Args m_doneFunPara;
    std::string m_showType, m_showPriceMode, m_itemCode;
    std::shared_ptr<net::messages::GameItemInfo> m_itemInfo;
};

} // namespace kv::items
