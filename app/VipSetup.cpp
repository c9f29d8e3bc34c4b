/*
 * Joins the recharge, first charge and login bonus windows to the rest of the client. Table
 * handlers fill the login bonus session and the open-server config; an init step later subscribes
 * to the game connection and registers the windows. VipChargeUI and LoginBonusUI are given this
 * object, whose VipEnvironment overrides offer them payment, bag space, head markers, product
 * prices, time and chance. The overrides that need the bag, the head window or the remote config
 * look it up on each call and do nothing, or return false or null, when it is absent.
 */
#include "app/VipSetup.h"

#include <chrono>
#include <random>

#include "app/ConfigDispatch.h"
#include "app/RemoteManager.h"
#include "app/SetupKit.h"
#include "base/Debugger.h"
#include "base/JSONUtil.h"
#include "base/RunScope.h"
#include "events/loginBonus/LoginBonusBarUI.h"
#include "events/loginBonus/LoginBonusManager.h"
#include "events/loginBonus/LoginBonusUI.h"
#include "events/vip/FirstChargeUI.h"
#include "events/vip/VipChargeItemInfoUI.h"
#include "events/vip/VipChargeUI.h"
#include "events/vip/VipItrUI.h"
#include "game/GameContext.h"
#include "game/RunContext.h"
#include "game/item/BagModel.h"
#include "hud/head/HeadUI.h"
#include "items/BagCells.h"
#include "net/GameClient.h"
#include "net/messages/bag/playerBag.h"
#include "net/messages/login/player.h"
#include "net/messages/records/player.h"
#include "net/messages/records/playerBag.h"
#include "platform/ValueText.h"
#include "platform/http/HttpClient.h"
#include "platform/sdk/StoreSandbox.h"
#include "shell/services/PlatformManager.h"
#include "ui/KvUIManager.h"
#include "ui/box/MessageManager.h"
#include "ui/text/DiversityManager.h"

namespace kv::app {

namespace {

} // namespace

VipSetup::VipSetup(platform::EventLoop& loop)
    : m_loop(loop)
    , m_http(std::make_unique<platform::HttpClient>(loop))
    , m_sandbox(std::make_unique<platform::StoreSandbox>(loop))
    , m_loginBonus(std::make_unique<events::LoginBonusSession>())
{
    // Starts as an empty object, not a JSON null, because RapidJSON asserts on a member lookup in
    // a null value and the table may not have arrived yet.
    m_openServerConfig.SetObject();
    // The sandbox borrows m_http, which is declared before it and so is destroyed after it. The
    // address is given as a callback, so no RemoteManager has to exist yet when this object is
    // made.
    m_sandbox->setStore(m_http.get(), [] {
        RemoteManager* remote = RemoteManager::current();
        return remote ? remote->payNotifyUrl() : std::string();
    });
}

bool VipSetup::networkIdle() const { return m_http->runningCount() == 0; }

// Drops the subscriptions while the other members are still whole. The body has to stay out of the
// header, which only forward-declares the types the unique_ptrs delete.
VipSetup::~VipSetup() { m_listeners.clear(); }

void VipSetup::registerTables(ConfigDispatch& dispatch)
{
    dispatch.registerTable("config/loginBonus.inf",
                           [this](const rapidjson::Value* table) { m_loginBonus->initConfig(table); });
    dispatch.registerTable("config/openServerConfig.inf", [this](const rapidjson::Value* table) {
        // Emptied first, so a null or non-object table leaves an empty object and a second
        // dispatch keeps nothing of the first. The document is refilled in place because
        // FirstChargeUI holds on to its address.
        m_openServerConfig.SetObject();
        if (table && table->IsObject())
            m_openServerConfig.CopyFrom(*table, m_openServerConfig.GetAllocator());
    });
}

std::vector<std::string> VipSetup::preloadList()
{
    return PreloadList()
        .layouts({events::VipChargeUI::LAYOUT, events::VipItrUI::LAYOUT, events::VipChargeItemInfoUI::LAYOUT,
                  events::LoginBonusUI::LAYOUT, events::LoginBonusBarUI::LAYOUT, events::FirstChargeUI::LAYOUT})
        .atlases({events::VipChargeUI::UI_RES, events::LoginBonusUI::UI_RES, events::FirstChargeUI::UI_RES});
}

void VipSetup::install()
{
    game::GameContext::addInitStep("LoginBonusManager.initListener", [this] {
        net::GameClient* client = game::GameContext::gameClient();
        // Without a connection the whole step is skipped, the windows included.
        if (!client)
            return;
        m_loginBonus->initListener(*client);
        // The window is looked up at each message, so this handler can be added before
        // installWindows() has registered it. An answer without playerInfo is ignored.
        m_listeners.push_back(client->on<net::messages::EnterWorldAnswer>([](const auto& answer) {
            auto window = std::dynamic_pointer_cast<events::LoginBonusUI>(
                ui::KvUIManager::getRegedUIInstance(events::LoginBonusUI::REG_UI_NAME));
            if (window && answer.playerInfo)
                window->onPlayerEnterWorld(answer.playerInfo->level);
        }));
        installWindows();
    });
}

void VipSetup::installWindows()
{
    ui::KvUIManager::regUI(events::VipChargeUI::REG_UI_NAME, ui::KvUIBase::create<events::VipChargeUI>(*this));
    ui::KvUIManager::regUI(events::FirstChargeUI::REG_UI_NAME,
                           ui::KvUIBase::create<events::FirstChargeUI>(&m_openServerConfig));
    ui::KvUIManager::regUI(events::LoginBonusUI::REG_UI_NAME, ui::KvUIBase::create<events::LoginBonusUI>(*this));
}

void VipSetup::pay(const events::VipOrder& order)
{
    // An order takes exactly one route: the platform's payment, or the sandbox. The sandbox notice
    // carries the price as text and leaves out order.money.
    if (shell::PlatformManager::isPlatform()) {
        shell::PlatformManager::pay(order.price, order.money, order.gameServer, order.tradeId, order.roleId, {},
                                    order.billTitle);
        return;
    }
    platform::PayNotice notice;
    notice.tradeId = order.tradeId;
    notice.gameServer = order.gameServer;
    notice.roleId = order.roleId;
    notice.price = platform::toText(order.price);
    notice.billTitle = order.billTitle;
    m_sandbox->payOrder(std::move(notice));
}

bool VipSetup::checkEmptyBagCount(std::int32_t count)
{
    // Without the run's bag nothing can be placed.
    const game::BagModel* bag = game::RunContext::slot(&game::RunContext::bag);
    return bag && items::checkEmptyBagCount(*bag, count);
}

void VipSetup::setRechargeMarker(bool visible)
{
    // No effect while HeadUI is not registered or has no such image. The wish is not remembered,
    // so the marker must be set again once the head window exists.
    if (auto head =
            std::dynamic_pointer_cast<hud::HeadUI>(ui::KvUIManager::getRegedUIInstance(hud::HeadUI::REG_UI_NAME)))
        if (scene::DisplayObject* dot = head->rechargeRedImg())
            dot->setVisible(visible);
}

void VipSetup::setSignMarker(bool visible)
{
    if (auto head =
            std::dynamic_pointer_cast<hud::HeadUI>(ui::KvUIManager::getRegedUIInstance(hud::HeadUI::REG_UI_NAME)))
        if (scene::DisplayObject* dot = head->signRedImg())
            dot->setVisible(visible);
}

const rapidjson::Value* VipSetup::products()
{
    // Null while there is no RemoteManager, no remote config or no priceConfig object in it, so
    // callers have to check.
    RemoteManager* remote = RemoteManager::current();
    const rapidjson::Document* config = remote ? remote->remoteConfigObj() : nullptr;
    return config ? base::JSONUtil::getObject(config, {"priceConfig"}, nullptr) : nullptr;
}

std::int64_t VipSetup::nowMs()
{
    // Wall-clock time, which can jump when the system clock is set; it does not follow the app
    // clock that main installs.
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::uint32_t VipSetup::random()
{
    std::random_device device;
    return device();
}

} // namespace kv::app
