#pragma once

#include <cstdint>
#include <string_view>

#include "net/NetCommand.h"

namespace kv::shop {

// What the shops need of the rest of the game: the bag's room, the connection and the windows of other
// features. `app/` implements it on the bag window, the game client and the window system.
class ShopEnvironment {
public:
    virtual ~ShopEnvironment() = default;
    // True when the main bag has `lines` free cells; a shortage shows the bag's own toast.
    virtual bool checkEmptyBagCount(std::int32_t lines) = 0;
    virtual void send(const net::NetCommandPtr& request) = 0;
    // The recruit analysis window redraws after the beer shop closed (nothing while it does not exist).
    virtual void refreshRecruitAnalysis() = 0;
    // Whether the expedition window is shown (the shop gives the top bar back to it on close).
    virtual bool expeditionShown() = 0;
    // The top bar: attached beside a window, its right panel, and the layout of the window beneath.
    virtual void addCommonTopSprite(std::string_view uiName) = 0;
    virtual void setTopBarRight(bool visible) = 0;
    virtual void setCommonTopSecond() = 0;
    // The VIP window on its privileges page (where the ten-at-once exchange is explained).
    virtual void openVipPrivileges() = 0;
};

} // namespace kv::shop
