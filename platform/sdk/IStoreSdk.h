#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/stage/Signal.h"

namespace kv::platform {

// What the store's account-and-payment SDK is initialised with.
struct StoreSdkInit {
    std::int32_t appId = 0;
    std::string appKey;
    std::int32_t rechargeAmount = 0;
    bool isNslogData = false;
    bool isLongComent = false;
    bool isLogOutPushLoginView = false;
    bool isOpenRecharge = false;
    std::string closeRechargeAlertMessage;
    bool isDeviceOrientationLandscapeLeft = false;
    bool isDeviceOrientationLandscapeRight = false;
    bool isDeviceOrientationPortrait = false;
    bool isDeviceOrientationPortraitUpsideDown = false;
};

// One status event of the store SDK: its type ("PP_LOGIN_EVENT", ...) and its one text payload.
struct StoreSdkEvent {
    static constexpr std::string_view PP_LOGIN_EVENT = "PP_LOGIN_EVENT";
    static constexpr std::string_view PP_LOGOFF_EVENT = "PP_LOGOFF_EVENT";
    static constexpr std::string_view PP_PAY_EVENT = "PP_PAY_EVENT";
    static constexpr std::string_view PP_CLOSEWEBVIEW_EVENT = "PP_CLOSEWEBVIEW_EVENT";
    static constexpr std::string_view PP_CLOSEPAGEVIEW_EVENT = "PP_CLOSEPAGEVIEW_EVENT";
    static constexpr std::string_view PP_VERIFYINGUPDATEPASS_EVENT = "PP_VERIFYINGUPDATEPASS_EVENT";

    std::string type;
    std::string typeEvent;
};

// The store's account-and-payment SDK as the game reaches it: operations out, status events back on the
// loop thread. A login event's payload is the store session id: a secret of the player, never logged.
class IStoreSdk {
public:
    virtual ~IStoreSdk() = default;

    virtual void initSDKPlatform(const StoreSdkInit& init) = 0;
    virtual void showLoginView() = 0;
    virtual void showCenterView() = 0;
    virtual void logout() = 0;
    virtual void exchangeGoods(std::int32_t paramPrice, const std::string& paramBillNo,
                               const std::string& paramBillTitle, const std::string& paramRoleId,
                               std::int32_t paramZoneId) = 0;
    // 1 when a store user is logged in.
    virtual std::int32_t loginState() = 0;
    virtual void alixPayResult(const std::string& url) = 0;
    virtual void getUserInfoSecurity() = 0;
    // Ends the application.
    virtual void exitGame() = 0;

    Signal<const StoreSdkEvent&> onStatus;
};

} // namespace kv::platform
