#pragma once

#include "ui/WindowName.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kv::net::messages {
class GameItemInfo;
}

namespace kv::ui {

// The windows the icons' tips buttons lead to, as the icons call them. The screens (built with their
// features) implement these and register under the names below; while a name is not registered, the icons do
// not offer the button that would open it.
class IBatchUI {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::batchUI;
    static constexpr std::string_view SHOW_TYPE_SALE = "show_type_sale";
    static constexpr std::string_view PRICE_MODE_GOLD = "price_mode_gold";

    virtual ~IBatchUI() = default;
    // Lets the player pick a quantity from 1 to max; on confirm calls fun with it, then closes.
    virtual void showBatch(std::function<void(std::int32_t)> fun, std::string_view itemCode,
                           std::shared_ptr<net::messages::GameItemInfo> itemInfo, std::int32_t max,
                           std::string_view showType, std::string_view showPriceMode, std::int32_t itemPrice) = 0;
};

class IBagUI {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::bagUI;
    virtual ~IBagUI() = default;
    virtual void useItemAtIndex(std::int32_t bagIndex) = 0;
};

class IAssembleUI {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::AssembleUI;
    virtual ~IAssembleUI() = default;
    virtual void showEquipUpgrade(const std::shared_ptr<net::messages::GameItemInfo>& itemInfo,
                                  std::string_view backUIName) = 0;
    virtual void showEquipAssemble(std::int32_t ruleIndex, bool isEvolve, std::string_view backUIName,
                                   const std::shared_ptr<net::messages::GameItemInfo>& upgradeItemInfo) = 0;
};

class IUpgradeUI {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::upgradeUI;
    virtual ~IUpgradeUI() = default;
    virtual void showSkill(std::string_view skillCode, std::string_view backUIName) = 0;
    virtual void showMercenary(std::string_view /*mercenaryId*/, std::string_view /*backUIName*/) { }
};

} // namespace kv::ui
