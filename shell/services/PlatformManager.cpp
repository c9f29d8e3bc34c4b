/*
 * Keeps one store adapter in class-wide state and turns its events into game actions through a set
 * of hooks. Installing an adapter registers three listeners on it and hands it the payment
 * callback. A login event stores the session id and, when a login is waiting, goes back through
 * loginGame to open the game connection. A payment leaves its order id in DataCollecterManager,
 * where the success callback picks it up. Without an adapter the forwarding calls do nothing.
 */
#include "shell/services/PlatformManager.h"

#include "base/RunScope.h"
#include "base/Value.h"
#include "platform/Log.h"
#include "platform/ValueText.h"
#include "shell/services/DataCollecterManager.h"

namespace kv::shell {

void PlatformManager::setHooks(Hooks hooks)
{
    s_hooks = std::move(hooks);
    // Registered here as well as in setPlatformAdapter, so the hooks are dropped at the end of the
    // run even when no adapter was installed.
    base::RunScope::atEnd("PlatformManager", &PlatformManager::clearAll);
}

void PlatformManager::setPlatformAdapter(std::shared_ptr<IPlatformAdapter> p)
{
    base::RunScope::atEnd("PlatformManager", &PlatformManager::clearAll);
    // Has to run before the assignment: the keys belong to the adapter still held, and after the
    // swap there would be no way to reach it.
    removeListeners();
    s_platformAdapter = std::move(p);
    if (!s_platformAdapter)
        return;
    s_loginKey = s_platformAdapter->addEventListener(LoginComplateEvent::TYPE, [](scene::Event& e) {
        if (auto* login = dynamic_cast<LoginComplateEvent*>(&e))
            onPlatformLogin(*login);
    });
    s_cancelKey = s_platformAdapter->addEventListener(LoginCancelEvent::TYPE, [] { onPlatformLoginCancel(); });
    s_logoutKey = s_platformAdapter->addEventListener(LoginOutEvent::TYPE, [] { onPlatformLogout(); });
    // Wrapped as PlatformFunc because std::any is unpacked by exact type; a bare function pointer
    // would not be recognised by StorePlatform.
    doPlatformFunc("setPayBackFunc", PlatformFunc(&PlatformManager::onPaySuccess));
}

void PlatformManager::initPlatform()
{
    if (s_platformAdapter)
        s_platformAdapter->init();
}

// Takes two passes while no session id is known: the first opens the store's login and sets the
// wait flag, the second comes from onPlatformLogin and connects. With an id already stored one
// pass is enough. lastLoginSid goes to the adapter only and does not replace s_loginSid.
void PlatformManager::loginGame(const std::string& lastLoginSid)
{
    if (!s_platformAdapter)
        return;
    if (!lastLoginSid.empty())
        doPlatformFunc("setLoginSid", lastLoginSid);
    if (!s_loginSid.empty()) {
        if (s_hooks.connectGame)
            s_hooks.connectGame(s_loginSid, "");
        else
            platform::logWarning("PlatformManager: no game connection to log in with");
    } else {
        s_platformAdapter->login();
        s_isWaitLogin = true;
    }
}

void PlatformManager::onPlatformLogin(LoginComplateEvent& e)
{
    // Stored before loginGame is called, since that method connects or shows the login depending
    // on whether this id is empty.
    s_loginSid = e.loginStr;
    if (s_isWaitLogin)
        loginGame("");
}

void PlatformManager::onPlatformLoginCancel()
{
    if (s_hooks.closeReconnectUI)
        s_hooks.closeReconnectUI();
    // An unset hook counts as not being in the world, so the login scene's pop-up is still tried.
    const bool inWorld = s_hooks.isInWorld && s_hooks.isInWorld();
    if (!inWorld && s_hooks.loginScenePopUpBG)
        s_hooks.loginScenePopUpBG();
}

void PlatformManager::onPlatformLogout()
{
    if (s_hooks.exitToLoginScene)
        s_hooks.exitToLoginScene();
}

void PlatformManager::pay(double price, double money, const std::string& gameServer,
                          const std::string& developerTradeId, const std::string& roleId, const std::string& pid,
                          const std::string& billTitle)
{
    if (!s_platformAdapter)
        return;
    s_platformAdapter->pay(price, money, gameServer, developerTradeId, roleId, pid, billTitle);
    DataCollecterManager::OnChargeRequest(developerTradeId, platform::toText(price), price, "CNY", price * 10, "");
    // Kept for onPaySuccess, which receives no arguments and could not tell otherwise which order
    // was paid.
    DataCollecterManager::currOrderId = developerTradeId;
}

void PlatformManager::onPaySuccess()
{
    // Analytics only: the game server confirms the payment and credits the player.
    if (DataCollecterManager::currOrderId.empty())
        return;
    DataCollecterManager::OnChargeSuccess(DataCollecterManager::currOrderId);
    // Cleared so that a repeated success callback finds no order and does not report the same
    // charge twice.
    DataCollecterManager::currOrderId.clear();
}

void PlatformManager::exitPlatform()
{
    if (s_platformAdapter)
        s_platformAdapter->exitSDK();
}

void PlatformManager::showCenterView()
{
    if (s_platformAdapter)
        s_platformAdapter->showCenterView();
}

void PlatformManager::setExtRoleData(const std::string& _id, const std::string& roleId, const std::string& roleName,
                                     std::int32_t roleLevel, const std::string& zoneId, const std::string& zoneName,
                                     std::int32_t balance, std::int32_t vip, const std::string& partyName)
{
    if (!s_platformAdapter)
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

void PlatformManager::doPlatformFunc(const std::string& key, std::any data)
{
    if (s_platformAdapter)
        s_platformAdapter->doPlatformFunc(key, std::move(data));
}

void PlatformManager::removeListeners()
{
    if (!s_platformAdapter)
        return;
    s_platformAdapter->removeEventListener(LoginComplateEvent::TYPE, s_loginKey);
    s_platformAdapter->removeEventListener(LoginCancelEvent::TYPE, s_cancelKey);
    s_platformAdapter->removeEventListener(LoginOutEvent::TYPE, s_logoutKey);
}

void PlatformManager::clearAll()
{
    // Comes before the reset, because removeListeners returns at once when no adapter is held.
    removeListeners();
    s_platformAdapter.reset();
    s_loginSid.clear();
    s_isWaitLogin = false;
    s_hooks = {};
}

} // namespace kv::shell
