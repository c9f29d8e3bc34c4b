/*
 * Stores the award table and the player's login days, and answers lookups on both. The table comes
 * in through initConfig() and the days through the 4352 listener, which replaces them whole each
 * time. leaveWorld() clears the days but keeps the table and the listener. The static calls at the
 * end look up the current session on each call and fall back to null or 0 without one.
 */
#include "events/loginBonus/LoginBonusManager.h"

#include "base/JSONUtil.h"
#include "events/EventServices.h"
#include "events/loginBonus/LoginBonusPopUp.h"
#include "net/GameClient.h"
#include "net/messages/shop/loginBonus.h"
#include "ui/KvUIManager.h"
#include "ui/WindowName.h"

namespace kv::events {

// Starts with an empty object, so lookups made before initConfig() find no entries instead of
// meeting a null document.
LoginBonusSession::LoginBonusSession()
    : m_slot(&EventServices::loginBonus, this)
{
    m_config.SetObject();
}

LoginBonusSession::~LoginBonusSession() = default;

LoginBonusSession* LoginBonusSession::current() { return base::inRunSlot(&EventServices::loginBonus); }

void LoginBonusSession::initConfig(const rapidjson::Value* config)
{
    // The day map points into m_config, so it is emptied before the document it refers to is
    // replaced. A null or non-object table then leaves both empty.
    m_daysConfig.clear();
    m_config.SetObject();
    if (!config || !config->IsObject())
        return;
    m_config.CopyFrom(*config, m_config.GetAllocator());
    const base::JsonValue* awards = base::JSONUtil::getObject(&m_config, {"loginAwards"});
    if (!awards || !awards->IsArray())
        return;
    // Entries that are not objects are skipped; if two share a loginDays value, the later one is
    // kept.
    for (const auto& entry : awards->GetArray())
        if (entry.IsObject())
            m_daysConfig[base::JSONUtil::getInt(&entry, {"loginDays"})] = &entry;
}

void LoginBonusSession::initListener(net::GameClient& client)
{
    m_listener = client.on<net::messages::LoginBonusGetNotify>(this, &LoginBonusSession::onLoginBonusGetNotify);
}

void LoginBonusSession::onLoginBonusGetNotify(const net::messages::LoginBonusGetNotify& cmd)
{
    m_loginDays = static_cast<std::int32_t>(cmd.loginDays);
    m_loginGetDays.assign(cmd.loginGetDays.begin(), cmd.loginGetDays.end());
    // Set even when the list is empty, so "nothing fetched yet" differs from "not told yet", for
    // which loginGetDays() gives null.
    m_hasGetDays = true;
}

void LoginBonusSession::leaveWorld()
{
    m_loginDays = 0;
    m_loginGetDays.clear();
    m_hasGetDays = false;
    // The next player to enter may have the automatic pop-up again: only entering without having left (a
    // reconnection) goes without one.
    if (auto window = std::dynamic_pointer_cast<LoginBonusPopUp>(
            ui::KvUIManager::getRegedUIInstance(ui::WindowName::LoginBonusUI)))
        window->setIsLogin(true);
}

// The pointer refers into the session's own table: it holds until the next initConfig() or the
// session's end, so callers should not keep it.
const rapidjson::Value* LoginBonusSession::dayEntry(std::int32_t days) const
{
    const auto it = m_daysConfig.find(days);
    return it == m_daysConfig.end() ? nullptr : it->second;
}

std::int32_t LoginBonusSession::openLevel() const { return base::JSONUtil::getInt(&m_config, {"openLevel"}, 0); }

const rapidjson::Value* LoginBonusManager::getConfig()
{
    return LoginBonusSession::current() ? &LoginBonusSession::current()->config() : nullptr;
}

const rapidjson::Value* LoginBonusManager::getDayCondition(std::int32_t days)
{
    return LoginBonusSession::current() ? LoginBonusSession::current()->dayEntry(days) : nullptr;
}

std::int32_t LoginBonusManager::openLevel()
{
    return LoginBonusSession::current() ? LoginBonusSession::current()->openLevel() : 0;
}

std::int32_t LoginBonusManager::loginDay()
{
    return LoginBonusSession::current() ? LoginBonusSession::current()->loginDay() : 0;
}

const std::vector<std::int32_t>* LoginBonusManager::loginGetDays()
{
    return LoginBonusSession::current() ? LoginBonusSession::current()->loginGetDays() : nullptr;
}

} // namespace kv::events
