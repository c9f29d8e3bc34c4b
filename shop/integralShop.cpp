/*
 * Runs the points shop's window on its own copy of the goods instead of the shared stock. Button
 * subscriptions are made once at construction, and notices update the rows whether the window is
 * shown or not, so showing it has nothing to reload. A full notice replaces the copy and rebuilds
 * every row, while a partial one only adjusts the rows it names. The fee is written at
 * construction and again at each player counter notice.
 */
#include "shop/integralShop.h"

#include "engine/sound/GameSoundManager.h"
#include "net/messages/records/shop.h"
#include "net/messages/shop/shop.h"
#include "scene_events/Event.h"
#include "shop/IntegralShopItemUI.h"
#include "shop/ShopEnvironment.h"
#include "shop/ShopManager.h"
#include "shop/ShopRandomManager.h"
#include "shop/ShopStock.h"
#include "ui/KvUIManager.h"
#include "ui/common/CommonComponentManager.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvImageButton.h"
#include "ui/controls/KvTextField.h"
#include "ui/effect/CommonEffect.h"
#include "ui/list/KvCommonList.h"
#include "ui/list/KvMultiListBar.h"
#include "ui/text/DiversityManager.h"

namespace kv::shop {

using net::messages::ShopItemInfo;
using net::messages::ShopItemsCheckNotify;
using net::messages::ShopType;

integralShop::integralShop(ShopManager& shops, ShopRandomManager& randomShops, ShopEnvironment& environment)
    : RefreshShopUI(LAYOUT, shops, randomShops, environment)
{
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

void integralShop::onConstructed()
{
    readyTexts("integralShopUI");
    if (m_title)
        m_title->setText(ui::DiversityManager::getString("integralShopUI", "integralShop"));
    ui::LayoutSettings settings;
    settings.layoutAlignVertical = true;
    settings.gap = -10;
    // The list starts without content; refreshShopGoods puts the rows in once goods are known.
    m_integralList = std::make_shared<ui::KvCommonList>(nullptr, 1070, 460, settings);
    m_integralList->setName("integralList");
    if (m_pointIntegral)
        m_pointIntegral->addChild(m_integralList);
    finishBackground();
    // Nothing here drops these subscriptions on close, so they serve each later showing without
    // being made again.
    if (m_closeButton)
        m_closeListener = m_closeButton->subscribe(scene::Event::TRIGGERED, [this](scene::Event&) { close(); });
    if (m_buttonRefresh)
        m_refreshListener =
            m_buttonRefresh->subscribe(scene::Event::TRIGGERED, [this](scene::Event&) { onclickRefresh(); });
    // Gives the fee its first text, since onShowUI does not write it.
    onPlayerCountCheckNotify();
}

void integralShop::onShowUI()
{
    KvUIBase::onShowUI();
    m_environment.addCommonTopSprite(REG_UI_NAME);
}

void integralShop::recoveryToInit()
{
    // Emptying the goods before the rebuild is what removes the rows: refreshShopGoods then has
    // nothing to make new ones from.
    m_goodsArray.clear();
    refreshShopGoods();
    if (m_textTime)
        m_textTime->setText("");
}

void integralShop::goodsNotify(const ShopItemsCheckNotify& notify)
{
    // Other shop types share this notice and must not touch this window's time or rows.
    if (notify.shopType != static_cast<std::uint32_t>(ShopType::INTEGRAL))
        return;
    if (m_textTime)
        m_textTime->setText(notify.nextRefreshTime.empty()
                                ? std::string()
                                : ui::DiversityManager::getString("integralShopUI", "nextRefresh",
                                                                  std::vector<std::string>{notify.nextRefreshTime}));
    // Only the rows change here. The counts in m_goodsArray stay those of the last full list, so
    // calling refreshShopGoods without replacing the array would bring the older counts back.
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
    // firstGoods leaves out null entries, which lets refreshShopGoods dereference each item
    // unchecked.
    m_goodsArray = ShopStock::firstGoods(notify.items, MAX_GOODS, "the points shop shows");
    refreshShopGoods();
}

// Uses m_integralList without a check, so onConstructed must have run before a full notice or
// recoveryToInit gets here.
void integralShop::refreshShopGoods()
{
    // The rows of the last list go with it: a new full list is new goods.
    m_integralList->clearAll(false);
    // The list was emptied first, so it is not left showing rows that are being destroyed.
    for (const auto& bar : m_bars)
        bar->destroy();
    m_bars.clear();
    // The same rows go into two vectors: m_bars keeps the concrete type for lookups by code, and
    // bars hands them to the list control as base pointers.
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

std::int32_t integralShop::refreshType() const { return ShopType::INTEGRAL; }

void integralShop::close()
{
    // shared_from_this requires the window to be owned by a shared_ptr.
    ui::KvUIManager::closeUI(std::static_pointer_cast<ui::KvUIBase>(shared_from_this()), false, true);
    engine::GameSoundManager::playEffectSound(ui::CommonEffect::COMMON_UI_CLOSE_SOUND_RES);
}

// The row lives until the next rebuild, so the pointer must not be kept across a full notice or
// recoveryToInit.
IntegralShopItemUI* integralShop::getShopRandomItemBarByCode(std::string_view itemCode) const
{
    for (const auto& bar : m_bars)
        if (bar->itemCode() == itemCode)
            return bar.get();
    return nullptr;
}

} // namespace kv::shop
