#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "app/FeatureSetup.h"
#include "base/RecordDocument.h"
#include "events/vip/VipEnvironment.h"
#include "net/CommandSubscription.h"
#include "ui/WindowName.h"

namespace kv::events {
class LoginBonusSession;
}
namespace kv::platform {
class EventLoop;
class HttpClient;
class StoreSandbox;
} // namespace kv::platform

namespace kv::app {

class ConfigDispatch;

// VIP, first charge and the login bonus in the client: their tables, the login bonus session, the three
// windows (made once the player is in, with what they need of the game) and the store the recharge window
// pays through. The run owns one. Without a store adapter (the demo, the tests) orders go to the store sandbox,
// which hands it to the world's store service; nothing here signs or credits anything.
class VipSetup : public FeatureSetup, public events::VipEnvironment {
public:
    explicit VipSetup(platform::EventLoop& loop);
    ~VipSetup() override;

    void registerTables(ConfigDispatch& dispatch) override;
    void install() override;
    // No payment report is on its way to the world (the fixed-step run waits for it as for a download).
    bool networkIdle() const;
    // The layouts and atlases the windows are built from.
    static std::vector<std::string> preloadList();
    std::vector<std::string> preload() const override { return preloadList(); }
    std::vector<FeatureWindow> windows() const override
    {
        return selfMade({ui::WindowName::VipChargeUI, ui::WindowName::firstChargeUI, ui::WindowName::LoginBonusUI});
    }

    void pay(const events::VipOrder& order) override;
    bool checkEmptyBagCount(std::int32_t count) override;
    void setRechargeMarker(bool visible) override;
    void setSignMarker(bool visible) override;
    const rapidjson::Value* products() override;
    std::int64_t nowMs() override;
    std::uint32_t random() override;

    platform::StoreSandbox& sandbox() { return *m_sandbox; }

private:
    void installWindows();

    platform::EventLoop& m_loop;
    std::unique_ptr<platform::HttpClient> m_http;
    std::unique_ptr<platform::StoreSandbox> m_sandbox;
    std::unique_ptr<events::LoginBonusSession> m_loginBonus;
    base::TableDocument m_openServerConfig;
    std::vector<net::CommandSubscription> m_listeners;
};

} // namespace kv::app
