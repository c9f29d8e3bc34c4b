#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include <rapidjson/document.h>

#include "base/RecordDocument.h"
#include "base/RunSlot.h"
#include "net/CommandSubscription.h"

namespace kv::net {
class GameClient;
}
namespace kv::net::messages {
class LoginBonusGetNotify;
}

namespace kv::events {

class EventServices;

// The run's login bonus: the table (config/loginBonus.inf) and what the world last said of the player's login
// days and fetched days (4352). The days are the player's: they go when the player leaves for the login scene.
// While it lives it fills the events services' slot, which LoginBonusManager's class-wide calls forward to.
class LoginBonusSession {
public:
    LoginBonusSession();
    ~LoginBonusSession();
    LoginBonusSession(const LoginBonusSession&) = delete;
    LoginBonusSession& operator=(const LoginBonusSession&) = delete;

    static LoginBonusSession* current();

    // Keeps a copy of the table and its day entries by their "loginDays".
    void initConfig(const rapidjson::Value* config);
    // Listens to 4352 on the client (before any window that reads the days).
    void initListener(net::GameClient& client);
    void onLoginBonusGetNotify(const net::messages::LoginBonusGetNotify& cmd);
    // The player left: no days, none fetched (the listener stays for the next player of the run).
    void leaveWorld();

    const rapidjson::Value& config() const { return m_config; }
    const rapidjson::Value* dayEntry(std::int32_t days) const;
    std::int32_t openLevel() const;
    std::int32_t loginDay() const { return m_loginDays; }
    // Null until the first 4352.
    const std::vector<std::int32_t>* loginGetDays() const { return m_hasGetDays ? &m_loginGetDays : nullptr; }

private:
    base::TableDocument m_config;
    std::map<std::int32_t, const rapidjson::Value*> m_daysConfig;
    std::int32_t m_loginDays = 0;
    std::vector<std::int32_t> m_loginGetDays;
    bool m_hasGetDays = false;
    net::CommandSubscription m_listener;
    base::RunSlotFill<EventServices, LoginBonusSession> m_slot;
};

// The class-wide calls: forwarders to the current run's session; without one, nothing (no table, no days).
class LoginBonusManager {
public:
    LoginBonusManager() = delete;
    static const rapidjson::Value* getConfig();
    static const rapidjson::Value* getDayCondition(std::int32_t days);
    static std::int32_t openLevel();
    static std::int32_t loginDay();
    static const std::vector<std::int32_t>* loginGetDays();
};

} // namespace kv::events
