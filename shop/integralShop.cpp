#include "shop/integralShop.h"

#include "engine/sound/GameSoundManager.h"
#include "game/GameContext.h"
#include "game/player/LocalPlayerManager.h"
#include "net/GameClient.h"
#include "net/messages/login/player.h"
#include "net/messages/records/shop.h"
#include "net/messages/shop/shop.h"
#include "platform/Log.h"
#include "scene_events/Event.h"
#include "shop/IntegralShopItemUI.h"
#include "shop/ShopEnvironment.h"
#include "shop/ShopManager.h"
#include "shop/ShopRandomManager.h"
#include "ui/KvUIManager.h"
#include "ui/box/ConfirmBoxReturnInfo.h"
#include "ui/box/MessageManager.h"
#include "ui/common/CommonComponentManager.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvImageButton.h"
#include "ui/controls/KvTextField.h"
#include "ui/effect/CommonEffect.h"
#include "ui/font/GameFontManager.h"
#include "ui/list/KvCommonList.h"
#include "ui/list/KvMultiListBar.h"
#include "ui/text/DiversityManager.h"

namespace kv::shop {

using net::messages::ShopItemInfo;
using net::messages::ShopItemsCheckNotify;
using net::messages::ShopType;

integralShop::integralShop(ShopManager& shops, ShopRandomManager& randomShops, ShopEnvironment& environment)
    : KvUIBase(LAYOUT)
    , m_shops(shops)
    , m_randomShops(randomShops)
    , m_environment(environment)
    , m_flateenSprite(std::make_shared<scene::Sprite>())
{
    member("BG_txtName", m_title);
    member("text_diamond", m_textDiamond);
    member("bg_refreshRes", m_refreshRes);
    member("text_time", m_textTime);
    member("closebutton", m_closeButton);
    member("button_refresh", m_buttonRefresh);
    member("pointIntegral", m_pointIntegral);
}

integralShop::~integralShop() = default;

ui::KvUIBase::DisplayObjectPtr integralShop::getOtherComponent(const ui::LayoutChild& child)
{
    if (auto common = ui::CommonComponentManager::getCommonCompenent(child))
        return common;
    if (child.childKind == ui::ChildKind::LocationPoint)
        return std::make_shared<scene::Sprite>();
    return nullptr;
}

void integralShop::onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object)
{
    if (object && child.name.find("BG_") != std::string::npos)
        m_flateenSprite->addChild(object);
}

void integralShop::onConstructed()
{
    for (auto* text : {m_title.get(), m_refreshRes.get()})
        if (text)
            text->setFontName(ui::GameFontManager::UI_FONT_NAME);
    if (m_title)
        m_title->setText(ui::DiversityManager::getString("integralShopUI", "integralShop"));
    if (m_buttonRefresh)
        m_buttonRefresh->setLabel(ui::DiversityManager::getString("integralShopUI", "refresh"));
    if (m_refreshRes)
        m_refreshRes->setText(ui::DiversityManager::getString("integralShopUI", "refreshRes"));
    if (m_textTime)
        m_textTime->setText("");
    ui::LayoutSettings settings;
    settings.layoutAlignVertical = true;
    settings.gap = -10;
    m_integralList = std::make_shared<ui::KvCommonList>(nullptr, 1070, 460, settings);
    m_integralList->setName("integralList");
    if (m_pointIntegral)
        m_pointIntegral->addChild(m_integralList);
    m_flateenSprite->flatten();
    m_flateenSprite->setTouchable(false);
    addChildAt(m_flateenSprite, 0);
    if (m_closeButton)
        m_closeListener = m_closeButton->subscribe(scene::Event::TRIGGERED, [this](scene::Event&) { close(); });
    if (m_buttonRefresh)
        m_refreshListener =
            m_buttonRefresh->subscribe(scene::Event::TRIGGERED, [this](scene::Event&) { onclickRefresh(); });
    if (net::GameClient* client = game::GameContext::gameClient()) {
        m_lifeListeners.push_back(client->on<ShopItemsCheckNotify>([this](const auto& n) { goodsNotify(n); }));
        m_lifeListeners.push_back(
            client->on<net::messages::PlayerCounterCheckNotify>([this](const auto&) { onPlayerCountCheckNotify(); }));
    }
    onPlayerCountCheckNotify();
}

void integralShop::onShowUI()
{
    KvUIBase::onShowUI();
    m_environment.addCommonTopSprite(REG_UI_NAME);
}

void integralShop::recoveryToInit()
{
    m_goodsArray.clear();
    refreshShopGoods();
    if (m_textTime)
        m_textTime->setText("");
}

void integralShop::goodsNotify(const ShopItemsCheckNotify& notify)
{
    if (notify.shopType != static_cast<std::uint32_t>(ShopType::INTEGRAL))
        return;
    if (m_textTime)
        m_textTime->setText(notify.nextRefreshTime.empty()
                                ? std::string()
                                : ui::DiversityManager::getString("integralShopUI", "nextRefresh",
                                                                  std::vector<std::string>{notify.nextRefreshTime}));
    if (!notify.isCheckAll) {
        for (const auto& item : notify.items)
            if (item)
                if (IntegralShopItemUI* bar = getShopRandomItemBarByCode(item->itemCode)) {
                    bar->setMask(static_cast<std::int32_t>(item->leftCount));
                    bar->setcount(static_cast<std::int32_t>(item->leftCount),
                                  static_cast<std::int32_t>(item->totalCount));
                }
        return;
    }
    m_goodsArray.clear();
    std::size_t dropped = 0;
    for (const auto& item : notify.items) {
        if (!item)
            continue;
        if (m_goodsArray.size() >= MAX_GOODS) {
            ++dropped;
            continue;
        }
        m_goodsArray.push_back(std::make_shared<ShopItemInfo>(*item));
    }
    if (dropped > 0)
        platform::logWarning("shop: the server lists " + std::to_string(dropped) + " goods beyond the " +
                             std::to_string(MAX_GOODS) + " the points shop shows");
    refreshShopGoods();
}

void integralShop::refreshShopGoods()
{
    // The rows of the last list go with it: a new full list is new goods.
    m_integralList->clearAll(false);
    for (const auto& bar : m_bars)
        bar->destroy();
    m_bars.clear();
    auto bars = std::make_shared<std::vector<std::shared_ptr<ui::KvListBarBase>>>();
    for (const auto& item : m_goodsArray) {
        auto bar =
            std::make_shared<IntegralShopItemUI>(m_shops, item->itemCode, static_cast<std::int32_t>(item->leftCount),
                                                 static_cast<std::int32_t>(item->totalCount));
        m_bars.push_back(bar);
        bars->push_back(bar);
    }
    m_integralList->addItems(ui::KvMultiListBar::getMultiKvListItemBar(bars, 3, 15, true));
}

void integralShop::onPlayerCountCheckNotify()
{
    if (m_textDiamond)
        m_textDiamond->setText(std::to_string(m_randomShops.nextRefreshFee(ShopType::INTEGRAL)));
}

void integralShop::onclickRefresh()
{
    const std::int32_t fee = m_randomShops.nextRefreshFee(ShopType::INTEGRAL);
    if (!game::LocalPlayerManager::checkPlayerMoney(fee, true))
        return;
    std::weak_ptr<scene::DisplayObject> self = shared_from_this();
    ui::MessageManager::showConfirmMessage(
        ui::DiversityManager::getString("shopUI", "refreshRes", std::vector<std::string>{std::to_string(fee)}), "",
        [self](ui::ConfirmBoxReturnInfo& answer) {
            if (auto window = std::dynamic_pointer_cast<integralShop>(self.lock()))
                window->RefreshRequset(answer.confirm);
        },
        {}, true);
}

void integralShop::RefreshRequset(bool confirm)
{
    if (!confirm)
        return;
    auto request = std::make_shared<net::messages::ShopRefreshRequest>();
    request->shopType = static_cast<std::uint32_t>(ShopType::INTEGRAL);
    m_environment.send(request);
}

void integralShop::close()
{
    ui::KvUIManager::closeUI(std::static_pointer_cast<ui::KvUIBase>(shared_from_this()), false, true);
    engine::GameSoundManager::playEffectSound(ui::CommonEffect::COMMON_UI_CLOSE_SOUND_RES);
}

IntegralShopItemUI* integralShop::getShopRandomItemBarByCode(std::string_view itemCode) const
{
    for (const auto& bar : m_bars)
        if (bar->itemCode() == itemCode)
            return bar.get();
    return nullptr;
}

} // namespace kv::shop
