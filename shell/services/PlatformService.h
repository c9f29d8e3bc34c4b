#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include "shell/services/IPlatformAdapter.h"
#include "shell/services/IPush.h"
#include "shell/services/PlatformAdapterEvents.h"
#include "shell/services/PlatformEnvironment.h"

namespace kv::shell {

class AnalyticsService;
class AppLifecycle;
class IDataCollecter;

// The run's front end of the store SDK's adapter: login and logout, the user centre, payment and the keyed
// platform functions. Without an adapter every operation does nothing, so the same game code runs in builds
// without a store SDK. The SDK's login result becomes the game login: its session id is the game connection's
// user. The run makes one and drops it at its end; while it lives it is current(), which PlatformManager's
// class-wide calls forward to. It is the shell's one way in: the run's analytics and lifecycle, made elsewhere,
// fill its slots while they live.
class PlatformService {
public:
    // Without an environment the SDK's login, cancel and logout reach nothing above the shell (logged).
    explicit PlatformService(PlatformEnvironment* environment = nullptr);
    ~PlatformService();
    PlatformService(const PlatformService&) = delete;
    PlatformService& operator=(const PlatformService&) = delete;

    // The instance of the running run, null between runs.
    static PlatformService* current();

    // The shell's push object (PushManager forwards to it); null: none.
    void setPush(std::shared_ptr<IPush> push) { m_push = std::move(push); }
    const std::shared_ptr<IPush>& push() const { return m_push; }

    void setPlatformAdapter(std::shared_ptr<IPlatformAdapter> p);
    const std::shared_ptr<IPlatformAdapter>& platformAdapter() const { return m_platformAdapter; }
    bool isPlatform() const { return m_platformAdapter != nullptr; }

    // The SDK's session id: unset (empty, not known) at start, "" after returning to the login scene.
    const std::string& loginSid() const { return m_loginSid; }
    void setLoginSid(std::string sid) { m_loginSid = std::move(sid); }
    bool isWaitLogin() const { return m_isWaitLogin; }
    // The order id of the payment in progress, empty when none is.
    const std::string& currOrderId() const { return m_currOrderId; }

    void initPlatform();
    void loginGame(const std::string& lastLoginSid = {});
    void pay(double price, double money, const std::string& gameServer, const std::string& developerTradeId,
             const std::string& roleId, const std::string& pid, const std::string& billTitle);
    void exitPlatform();
    void showCenterView();
    // Sends the role record (a base::Value object, members in the order below) with "sendUserToPlat".
    void setExtRoleData(const std::string& _id, const std::string& roleId, const std::string& roleName,
                        std::int32_t roleLevel, const std::string& zoneId, const std::string& zoneName,
                        std::int32_t balance, std::int32_t vip, const std::string& partyName);
    void doPlatformFunc(const std::string& key, std::any data = {});

    // The run's analytics and lifecycle; null while none is made. Each fills its slot when made and empties it
    // when it ends.
    AnalyticsService* analytics() const { return m_analytics; }
    void setAnalytics(AnalyticsService* analytics) { m_analytics = analytics; }
    AppLifecycle* lifecycle() const { return m_lifecycle; }
    void setLifecycle(AppLifecycle* lifecycle) { m_lifecycle = lifecycle; }

private:
    void onPlatformLogin(LoginComplateEvent& e);
    void onPlatformLoginCancel();
    void onPlatformLogout();
    // Analytics only; the SDK may call it back after the run that handed it over has ended.
    static void onPaySuccess();
    // The running run's analytics collector, or null: defined with the analytics (AnalyticsService.cpp), which
    // sit above this service.
    static IDataCollecter* runCollecter();
    // A replaced adapter keeps no listener of the service.
    void removeListeners();

    PlatformEnvironment* m_environment;
    std::shared_ptr<IPlatformAdapter> m_platformAdapter;
    std::shared_ptr<IPush> m_push;
    std::string m_loginSid;
    bool m_isWaitLogin = false;
    std::string m_currOrderId;
    scene::ListenerKey m_loginKey;
    scene::ListenerKey m_cancelKey;
    scene::ListenerKey m_logoutKey;
    AnalyticsService* m_analytics = nullptr;
    AppLifecycle* m_lifecycle = nullptr;
};

} // namespace kv::shell
