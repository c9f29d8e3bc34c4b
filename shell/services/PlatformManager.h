/*
 * Offers the store operations as static calls, so a screen needs no reference to the service. The
 * service is looked up afresh on each call, so a call made in a new run reaches that run's
 * service. With no service, setters and actions are dropped, while queries answer null, false or
 * an empty string.
 */
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include "shell/services/PlatformService.h"

namespace kv::shell {

// The class-wide front end of the store SDK the screens call: each call forwards to the run's PlatformService
// and holds nothing of its own. Between runs there is no adapter and every operation does nothing.
class PlatformManager {
public:
    PlatformManager() = delete;

    // Use the pointer at once and do not keep it: the service is destroyed at the end of its run.
    static PlatformService* service() { return PlatformService::current(); }

    static void setPlatformAdapter(std::shared_ptr<IPlatformAdapter> p)
    {
        if (PlatformService* s = service())
            s->setPlatformAdapter(std::move(p));
    }
    // Returned by value, so the caller shares ownership of the adapter and a null can be given
    // when there is no service.
    static std::shared_ptr<IPlatformAdapter> platformAdapter()
    {
        return service() ? service()->platformAdapter() : nullptr;
    }
    // False in two cases: no run is active, or the run has no adapter.
    static bool isPlatform() { return service() && service()->isPlatform(); }
    // Copies the text, because the service's own accessor returns a reference that would dangle
    // once the service is gone. An empty result does not tell a missing service from a missing
    // login.
    static std::string loginSid() { return service() ? service()->loginSid() : std::string(); }
    static void setLoginSid(std::string sid)
    {
        if (PlatformService* s = service())
            s->setLoginSid(std::move(sid));
    }
    static bool isWaitLogin() { return service() && service()->isWaitLogin(); }
    static void initPlatform()
    {
        if (PlatformService* s = service())
            s->initPlatform();
    }
    static void loginGame(const std::string& lastLoginSid = {})
    {
        if (PlatformService* s = service())
            s->loginGame(lastLoginSid);
    }
    static void pay(double price, double money, const std::string& gameServer, const std::string& developerTradeId,
                    const std::string& roleId, const std::string& pid, const std::string& billTitle)
    {
        if (PlatformService* s = service())
            s->pay(price, money, gameServer, developerTradeId, roleId, pid, billTitle);
    }
    static void exitPlatform()
    {
        if (PlatformService* s = service())
            s->exitPlatform();
    }
    static void showCenterView()
    {
        if (PlatformService* s = service())
            s->showCenterView();
    }
    static void setExtRoleData(const std::string& _id, const std::string& roleId, const std::string& roleName,
                               std::int32_t roleLevel, const std::string& zoneId, const std::string& zoneName,
                               std::int32_t balance, std::int32_t vip, const std::string& partyName)
    {
        if (PlatformService* s = service())
            s->setExtRoleData(_id, roleId, roleName, roleLevel, zoneId, zoneName, balance, vip, partyName);
    }
    // The receiver has to unpack data as exactly the type stored. A string literal passed here is
    // held as a const char pointer, not as std::string.
    static void doPlatformFunc(const std::string& key, std::any data = {})
    {
        if (PlatformService* s = service())
            s->doPlatformFunc(key, std::move(data));
    }
};

} // namespace kv::shell
