/*
 * Draws one refreshing shop at a time on a fixed set of rows that are built once and refilled for
 * each type. Showing the window subscribes the buttons, writes the fee and pulls title, goods and
 * refresh time for m_shopType, so that type must be set before the window is shown. Later notices
 * either redraw the whole type from the shared stock or edit the counts of single rows. Closing
 * undoes the type's changes to the surrounding windows and returns the type to the ordinary shop.
 */
#include "shop/ShopRandomUI.h"

#include <algorithm>

#include "engine/sound/GameSoundManager.h"
#include "net/messages/records/shop.h"
#include "net/messages/shop/shop.h"
#include "scene_events/Event.h"
#include "shop/ShopEnvironment.h"
#include "shop/ShopManager.h"
#include "shop/ShopRandomItemUI.h"
#include "shop/ShopRandomManager.h"
#include "ui/KvUIManager.h"
#include "ui/common/CommonComponentManager.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvImageButton.h"
#include "ui/controls/KvTextField.h"
#include "ui/effect/CommonEffect.h"
#include "ui/kit/WindowKit.h"
#include "ui/list/KvCommonList.h"
#include "ui/list/KvMultiListBar.h"
#include "ui/text/DiversityManager.h"

namespace kv::shop {

using net::messages::ShopItemInfo;
using net::messages::ShopItemsCheckNotify;
using net::messages::ShopType;

ShopRandomUI::ShopRandomUI(ShopManager& shops, ShopRandomManager& randomShops, ShopStock& stock,
                           ShopEnvironment& environment)
    : RefreshShopUI(LAYOUT, shops, randomShops, environment)
    , m_stock(stock)
{
    member("pointShopRandom", m_pointShopRandom);
}

ShopRandomUI::~ShopRandomUI() = default;

ui::KvUIBase::DisplayObjectPtr ShopRandomUI::getOtherComponent(const ui::LayoutChild& child)
{
    // Shared components take precedence, then image buttons from this window's texture. A location
    // point becomes an empty sprite that content can be added to later, as createShopRandom does
    // with the goods list. Other children yield null.
    if (auto common = ui::CommonComponentManager::getCommonCompenent(child))
        return common;
    if (child.base == ui::LayoutBase::ImageButton)
        return ui::WindowKit::childImageButton(UI_RES, child, 0.7);
    if (child.childKind == ui::ChildKind::LocationPoint)
        return std::make_shared<scene::Sprite>();
    return nullptr;
}

void ShopRandomUI::onConstructed()
{
    readyTexts("shopRandomUI");
    createShopRandom();
    finishBackground();
}

void ShopRandomUI::createShopRandom()
{
    ui::LayoutSettings settings;
    settings.layoutAlignVertical = true;
    auto bars = std::make_shared<std::vector<std::shared_ptr<ui::KvListBarBase>>>();
    for (std::int32_t i = 0; i < BAR_COUNT; ++i) {
        auto bar = std::make_shared<ShopRandomItemUI>(m_shops, i);
        // Rows start out cleared, because no goods are known to the window until setBarInfo runs.
        bar->clearInfo();
        m_list.push_back(bar);
        bars->push_back(bar);
    }
    // m_list and bars point to the same rows: m_list keeps their concrete type for later updates,
    // while the list control takes them as base pointers.
    m_shopRandomlList = std::make_shared<ui::KvCommonList>(ui::KvMultiListBar::getMultiKvListItemBar(bars, 3, 15, true),
                                                           1070, 460, settings);
    m_shopRandomlList->setName("shopRandomList");
    if (m_pointShopRandom)
        m_pointShopRandom->addChild(m_shopRandomlList);
}

void ShopRandomUI::onShowUI()
{
    KvUIBase::onShowUI();
    engine::GameSoundManager::playEffectSound(ui::CommonEffect::SHOP_OPEN_SOUND_RES);
    addListener();
    // The fee and the info both depend on m_shopType, and the rows are refilled from the stock
    // here because a full list that arrives while the window is hidden is not drawn.
    showFee();
    setInfo(m_shopType);
    m_flateenSprite->flatten();
    m_environment.addCommonTopSprite(REG_UI_NAME);
}

void ShopRandomUI::onCloseUI()
{
    KvUIBase::onCloseUI();
    removeListener();
}

void ShopRandomUI::recoveryToInit()
{
    // The title and the fee keep their old text until the next onShowUI writes them again.
    m_shopType = ShopType::COIN;
    setBarInfo(nullptr);
    if (m_textTime)
        m_textTime->setText("");
}

void ShopRandomUI::addListener()
{
    // Dropping the old subscriptions first keeps one per button, even if the window is shown twice
    // without a close between.
    removeListener();
    if (m_closeButton)
        m_closeListener = m_closeButton->subscribe(scene::Event::TRIGGERED, [this](scene::Event&) { closeUI(); });
    if (m_buttonRefresh)
        m_refreshListener =
            m_buttonRefresh->subscribe(scene::Event::TRIGGERED, [this](scene::Event&) { onclickRefresh(); });
}

void ShopRandomUI::removeListener()
{
    m_closeListener.reset();
    m_refreshListener.reset();
}

void ShopRandomUI::showFee()
{
    if (m_textDiamond)
        m_textDiamond->setText(std::to_string(m_randomShops.nextRefreshFee(m_shopType)));
}

// The type is not stored here. Title and goods follow the argument while showTime reads
// m_shopType, so a caller must pass the type that is already set, as onShowUI and goodsNotify do.
void ShopRandomUI::setInfo(std::int32_t type)
{
    std::string title;
    switch (type) {
    case ShopType::INTEGRAL:
        title = ui::DiversityManager::getString("integralShopUI", "integralShop");
        break;
    case ShopType::BEER:
        title = ui::DiversityManager::getString("merAnalyze", "merPub");
        break;
    case ShopType::EXPEDITION:
        title = ui::DiversityManager::getString("shopRandomUI", "expedition");
        // This setting outlives the window's own display, so closeUI has to switch it back for the
        // same type.
        m_environment.setTopBarRight(false);
        break;
    default:
        title = ui::DiversityManager::getString("shopRandomUI", "shopRandomTitle");
        break;
    }
    if (m_title)
        m_title->setText(title);
    // Before the type's first full list stockOf returns null, which clears all the rows.
    setBarInfo(m_stock.stockOf(type));
    showTime();
    m_flateenSprite->flatten();
}

void ShopRandomUI::showTime()
{
    // Without a known time the text is left blank, instead of showing the sentence with a gap in
    // it.
    const std::string time = m_stock.refreshTimeOf(m_shopType);
    if (m_textTime)
        m_textTime->setText(time.empty() ? std::string()
                                         : ui::DiversityManager::getString("shopRandomUI", "nextRefresh",
                                                                           std::vector<std::string>{time}));
}

void ShopRandomUI::setBarInfo(const Stock* infoArr)
{
    // Counts filled rows, not entries read, so a null entry leaves no hole: A, null, B fill rows 0
    // and 1, and rows 2 to 8 are cleared.
    std::size_t shown = 0;
    if (infoArr)
        for (const auto& info : *infoArr) {
            if (shown >= m_list.size())
                break;
            if (!info)
                continue;
            ShopRandomItemUI& bar = *m_list[shown++];
            bar.setInfo(info->itemCode, static_cast<std::int32_t>(info->leftCount),
                        static_cast<std::int32_t>(info->totalCount), static_cast<std::int32_t>(info->buyMode));
            // The row now stands for other goods, so a selection made on its former goods must not
            // carry over.
            if (bar.isSelected())
                bar.setIsSelected(false);
        }
    // A shorter list than the grid: the rows past it show nothing and sell nothing.
    for (std::size_t i = shown; i < m_list.size(); ++i)
        m_list[i]->clearInfo();
}

// The run's stock heard the notice first: the window draws what it now holds.
void ShopRandomUI::goodsNotify(const ShopItemsCheckNotify& notify)
{
    const auto type = static_cast<std::int32_t>(notify.shopType);
    // Runs before the type check without harm: it reads the time of the type on show, so a notice
    // for another type writes the same text again.
    showTime();
    if (type != m_shopType)
        return;
    // A hidden window can skip the redraw, since the stock keeps the list and onShowUI draws from
    // it.
    if (notify.isCheckAll) {
        if (thisUiIsShow())
            setInfo(type);
        return;
    }
    // A partial notice touches just the rows whose code it names and takes the counts from the
    // notice itself. Codes without a visible row are passed over.
    for (const auto& item : notify.items)
        if (item)
            if (ShopRandomItemUI* bar = getShopRandomItemBarByCode(item->itemCode)) {
                bar->setMask(static_cast<std::int32_t>(item->leftCount));
                bar->setcount(static_cast<std::int32_t>(item->leftCount), static_cast<std::int32_t>(item->totalCount));
            }
}

void ShopRandomUI::onPlayerCountCheckNotify()
{
    if (m_shopType != ShopType::INTEGRAL)
        showFee();
}

std::int32_t ShopRandomUI::refreshType() const { return m_shopType; }

void ShopRandomUI::closeUI()
{
    // Unsubscribing before the close keeps a further click from running it twice. The steps that
    // follow still read m_shopType, which is why its reset comes last.
    removeListener();
    if (m_shopType == ShopType::BEER)
        m_environment.refreshRecruitAnalysis();
    ui::KvUIManager::closeUI(std::static_pointer_cast<ui::KvUIBase>(shared_from_this()), false, true);
    engine::GameSoundManager::playEffectSound(ui::CommonEffect::COMMON_UI_CLOSE_SOUND_RES);
    if (m_shopType == ShopType::EXPEDITION) {
        // The top bar goes back to what it showed beside the window under the shop.
        if (m_environment.expeditionShown())
            m_environment.setCommonTopSecond();
        m_environment.setTopBarRight(true);
    }
    // An opener that names no type (the town's building) opens the ordinary shop.
    m_shopType = ShopType::COIN;
}

ShopRandomItemUI* ShopRandomUI::getShopRandomItemBarByCode(std::string_view itemCode) const
{
    // A hidden row never matches, even if it still holds the code. The pointer belongs to m_list,
    // and the caller must not delete it.
    for (const auto& bar : m_list)
        if (bar->visible() && bar->itemCode() == itemCode)
            return bar.get();
    return nullptr;
}

// The record belongs to the stock and may be gone after the type's next full list or a clear(), so
// look it up again instead of keeping the pointer.
ShopItemInfo* ShopRandomUI::getShopRandomInfoByCode(std::string_view itemCode) const
{
    return m_stock.find(m_shopType, itemCode);
}

} // namespace kv::shop
