#pragma once

#include <cstdint>
#include <string>

#include <rapidjson/document.h>

namespace kv::events {

// A real-money order as the recharge window starts it.
struct VipOrder {
    double price = 0;
    double money = 0;
    std::string gameServer;
    std::string tradeId;
    std::string roleId;
    std::string billTitle;
};

// What the VIP, first-charge and login bonus screens need of the rest of the game, implemented by the run
// (app/VipSetup): the store and the products, the bag's free places and the head panel's markers.
class VipEnvironment {
public:
    virtual ~VipEnvironment() = default;
    // Hands the order to the store; nothing comes back to the window (the world credits what it verifies).
    virtual void pay(const VipOrder& order) = 0;
    // At least `count` free places in the bag; otherwise the bag's toast and false.
    virtual bool checkEmptyBagCount(std::int32_t count) = 0;
    // The head panel's recharge and sign-in dots; without a head panel nothing happens.
    virtual void setRechargeMarker(bool visible) = 0;
    virtual void setSignMarker(bool visible) = 0;
    // The remote configuration's "priceConfig", null before it arrived.
    virtual const rapidjson::Value* products() = 0;
    // Milliseconds since 1970 and a random number, for trade ids.
    virtual std::int64_t nowMs() = 0;
    virtual std::uint32_t random() = 0;
};

} // namespace kv::events
