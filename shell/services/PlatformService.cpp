/*
 * Connects the store adapter with the game for the length of one run. The constructor makes the
 * object current and the destructor takes it out again. Adapter events come in through three
 * listeners: a login becomes a game connection, while a cancel or logout is passed to the
 * environment. Payments go out through the adapter and are mirrored to the analytics collector,
 * with the order id held in between. The payment callback is static and finds the service through
 * current().
 */
#include "shell/services/PlatformService.h"

#include "base/CurrentRun.h"
#include "base/Value.h"
#include "platform/Log.h"
#include "platform/ValueText.h"
#include "shell/services/IDataCollecter.h"

namespace kv::shell {

PlatformService* PlatformService::current() { return base::CurrentRun::get<PlatformService>(base::RunLayer::Shell); }

PlatformService::PlatformService(PlatformEnvironment* environment)
    : m_environment(environment)
{
    base::CurrentRun::set(base::RunLayer::Shell, this);
}

PlatformService::~PlatformService()
{
    // The listeners capture this, and the adapter is shared and may outlive the service, so a
    // listener left behind would call into a destroyed object.
    removeListeners();
    base::CurrentRun::leave(base::RunLayer::Shell, this);
}

void PlatformService::setPlatformAdapter(std::shared_ptr<IPlatformAdapter> p)
{
    // Detaches from the adapter still held, whose keys are about to be overwritten. Passing null
    // therefore just uninstalls the adapter.
    removeListeners();
    m_platformAdapter = std::move(p);
    if (!m_platformAdapter)
        return;
    m_loginKey = m_platformAdapter->addEventListener(LoginComplateEvent::TYPE, [this](scene::Event& e) {
        // The listener receives the base event type; an event with the same TYPE text but another
        // class gives null here and is ignored.
        if (auto* login = dynamic_cast<LoginComplateEvent*>(&e))
            onPlatformLogin(*login);
    });
    m_cancelKey = m_platformAdapter->addEventListener(LoginCancelEvent::TYPE, [this] { onPlatformLoginCancel(); });
    m_logoutKey = m_platformAdapter->addEventListener(LoginOutEvent::TYPE, [this] { onPlatformLogout(); });
    // A static function is handed over rather than one bound to this, because the adapter may keep
    // it after the service has gone and removeListeners does not take it back.
    doPlatformFunc("setPayBackFunc", PlatformFunc(&PlatformService::onPaySuccess));
}

void PlatformService::initPlatform()
{
    if (m_platformAdapter)
        m_platformAdapter->init();
}

// Connects at once when a session id is stored, otherwise asks the store to log in. Traced from an
// empty id: login() is called and the wait flag set; the login event brings "sid=abc";
// onPlatformLogin stores it and calls back here; connectGame then gets "sid=abc" as the user.
void PlatformService::loginGame(const std::string& lastLoginSid)
{
    if (!m_platformAdapter)
        return;
    if (!lastLoginSid.empty())
        doPlatformFunc("setLoginSid", lastLoginSid);
    if (!m_loginSid.empty()) {
        if (m_environment)
            m_environment->connectGame(m_loginSid, "");
        else
            platform::logWarning("PlatformManager: no game connection to log in with");
    } else {
        m_platformAdapter->login();
        m_isWaitLogin = true;
    }
}

void PlatformService::onPlatformLogin(LoginComplateEvent& e)
{
    m_loginSid = e.loginStr;
    if (m_isWaitLogin)
        loginGame("");
}

void PlatformService::onPlatformLoginCancel()
{
    if (!m_environment)
        return;
    m_environment->closeReconnectUI();
    // The pop-up belongs to the login scene, so it is left out while the player is in the world;
    // the reconnect window is closed in both cases.
    if (!m_environment->isInWorld())
        m_environment->loginScenePopUpBG();
}

void PlatformService::onPlatformLogout()
{
    if (m_environment)
        m_environment->exitToLoginScene();
}

void PlatformService::pay(double price, double money, const std::string& gameServer,
                          const std::string& developerTradeId, const std::string& roleId, const std::string& pid,
                          const std::string& billTitle)
{
    if (!m_platformAdapter)
        return;
    m_platformAdapter->pay(price, money, gameServer, developerTradeId, roleId, pid, billTitle);
    // The collector is optional and looked up for each payment. A price of 30 is reported as 30
    // CNY and 300 in virtual currency.
    if (IDataCollecter* collecter = runCollecter())
        collecter->onChargeRequest(developerTradeId, platform::toText(price), price, "CNY", price * 10, "");
    m_currOrderId = developerTradeId;
}

void PlatformService::onPaySuccess()
{
    // Analytics only: the game server confirms the payment and credits the player.
    PlatformService* service = current();
    // Does nothing when the run has ended or no order is open; the second test also absorbs a
    // repeated callback for the same order.
    if (!service || service->m_currOrderId.empty())
        return;
    if (IDataCollecter* collecter = runCollecter())
        collecter->onChargeSuccess(service->m_currOrderId);
    // Done even without a collector, so the order does not stay open and get reported by a later
    // callback.
    service->m_currOrderId.clear();
}

void PlatformService::exitPlatform()
{
    if (m_platformAdapter)
        m_platformAdapter->exitSDK();
}

void PlatformService::showCenterView()
{
    if (m_platformAdapter)
        m_platformAdapter->showCenterView();
}

void PlatformService::setExtRoleData(const std::string& _id, const std::string& roleId, const std::string& roleName,
                                     std::int32_t roleLevel, const std::string& zoneId, const std::string& zoneName,
                                     std::int32_t balance, std::int32_t vip, const std::string& partyName)
{
    // Leaves early because doPlatformFunc would drop the record anyway, so building it would be
    // wasted work.
    if (!m_platformAdapter)
        return;
    base::Value record = base::Value::object();
    auto entries = record.objectEntries();
    entries->set("_id", _id);
    entries->set("roleId", roleId);
    entries->set("roleName", roleName);
    entries->set("roleLevel", roleLevel);
    entries->set("zoneId", zoneId);
    entries->set("zoneName", zoneName);
    entries->set("balance", balance);
    entries->set("vip", vip);
    entries->set("partyName", partyName);
    doPlatformFunc("sendUserToPlat", record);
}

void PlatformService::doPlatformFunc(const std::string& key, std::any data)
{
    if (m_platformAdapter)
        m_platformAdapter->doPlatformFunc(key, std::move(data));
}

void PlatformService::removeListeners()
{
    // The keys mean something only to the adapter that issued them, so each removal goes to the
    // one currently held.
    if (!m_platformAdapter)
        return;
    m_platformAdapter->removeEventListener(LoginComplateEvent::TYPE, m_loginKey);
    m_platformAdapter->removeEventListener(LoginCancelEvent::TYPE, m_cancelKey);
    m_platformAdapter->removeEventListener(LoginOutEvent::TYPE, m_logoutKey);
}

} // namespace kv::shell
