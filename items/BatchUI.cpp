/*
 * Runs the count picker from opening to confirmation. showBatch resets the window, stores the
 * request and fills in the texts, icon, currency pictures and slider. Slider changes then pass
 * through checkInputValue, which limits the count and rewrites the count and total texts.
 * onConfirm hands the opener's arguments plus the count to the stored callback and closes the
 * window, while the close button and the backdrop close it without a callback.
 */
#include "items/BatchUI.h"

#include "base/Numbers.h"
#include "engine/sound/GameSoundManager.h"
#include "game/item/GameItemManager.h"
#include "game/player/LocalPlayerManager.h"
#include "kit/Button.h"
#include "kit/KitEventType.h"
#include "kit/ScrollBar.h"
#include "net/messages/records/items.h"
#include "scene/display/Image.h"
#include "scene/text/TextField.h"
#include "scene/touch/TouchEvent.h"
#include "scene/touch/TouchPhase.h"
#include "scene_events/Event.h"
#include "shell/services/ConsumeEnum.h"
#include "ui/KvUIManager.h"
#include "ui/effect/CommonEffect.h"
#include "ui/font/GameFontManager.h"
#include "ui/icon/IconItem.h"
#include "ui/icon/IconItemAnchorage.h"
#include "ui/icon/ItemIconKinds.h"
#include "ui/text/DiversityManager.h"
#include "ui/texture/CommonAtlas.h"
#include "ui/tips/GameTipsUI.h"

#include <algorithm>
#include <cmath>

namespace kv::items {

namespace {

std::string batchText(std::string_view key) { return ui::DiversityManager::getString("BatchUI", key); }

void setText(const std::shared_ptr<scene::TextField>& field, std::string_view text)
{
    if (field)
        field->setText(text);
}

} // namespace

BatchUI::BatchUI()
    : ui::IconItemUIBase(LAYOUT)
{
    // The names pair layout children with fields. Later code tests each pointer before use, so a
    // layout without one of them only loses that part.
    member("buttonClose", m_buttonClose);
    member("cmdButton", m_cmdButton);
    member("txtTip", m_txtTip);
    member("txtName", m_txtName);
    member("txtNum", m_txtNum);
    member("txtDeyOne", m_txtDeyOne);
    member("txtOne", m_txtOne);
    member("txtDeyTwo", m_txtDeyTwo);
    member("txtTwo", m_txtTwo);
    member("iconBag", m_iconBag);
    member("oneBG", m_oneBG);
    member("twoBG", m_twoBG);
    member("scrollBar", m_scrollBar);
}

BatchUI::~BatchUI() = default;

void BatchUI::onConstructed()
{
    if (m_buttonClose)
        m_listeners.push_back(
            m_buttonClose->subscribe(scene::Event::TRIGGERED, [this](scene::Event&) { closeBatch(); }));
    if (m_cmdButton)
        m_listeners.push_back(m_cmdButton->subscribe(scene::Event::TRIGGERED, [this](scene::Event&) { onConfirm(); }));
    // The slider may report fractions, so the value is cut to a whole count: 3.7 counts as 3.
    if (m_scrollBar)
        m_listeners.push_back(m_scrollBar->subscribe(
            kit::KitEventType::CHANGE, [this](scene::Event&) { checkInputValue(std::trunc(m_scrollBar->value())); }));
    if (m_txtTip)
        m_txtTip->setFontName(ui::GameFontManager::UI_FONT_NAME);
    clear();
}

// The returned views point at string literals, so they stay valid after the call.
std::string_view BatchUI::currencyFrame(std::string_view priceMode)
{
    if (priceMode == PRICE_MODE_GOLD)
        return "glod1";
    if (priceMode == PRICE_MODE_MONEY)
        return "coinIcon";
    if (priceMode == PRICE_MODE_COIN)
        return "integral";
    if (priceMode == PRICE_MODE_BEER)
        return "beer";
    if (priceMode == PRICE_MODE_EXPEGOLD)
        return "expedition";
    return {};
}

// Shared by construction, recoveryToInit and the start of showBatch, so no callback, argument or
// icon of an earlier request survives into the next one.
void BatchUI::clear()
{
    for (const auto* field : {&m_txtTip, &m_txtName, &m_txtNum, &m_txtDeyOne, &m_txtOne, &m_txtDeyTwo, &m_txtTwo})
        setText(*field, "");
    if (m_iconBag)
        m_iconBag->clearIcon(true);
    m_iconAnchorList.clear();
    m_doneFun = nullptr;
    m_doneFunPara.clear();
    // The maximum is back at 1 before the slider moves below, so a change reported by setValue is
    // limited to 1.
    m_countMax = m_countValue = 1;
    m_itemPrice = 0;
    m_showType.clear();
    m_itemCode.clear();
    m_showPriceMode.clear();
    m_itemInfo.reset();
    if (m_scrollBar)
        m_scrollBar->setValue(1);
}

void BatchUI::showBatch(DoneFun fun, Args funPara, std::string_view itemCode,
                        std::shared_ptr<net::messages::GameItemInfo> itemInfo, std::int32_t max,
                        std::string_view showType, std::string_view showPriceMode, std::int32_t itemPrice)
{
    // Must run before the fields are filled, as it would wipe them.
    clear();
    // One subscription serves repeated openings; without the test each opening would subscribe
    // again. If there is no backdrop yet, the next opening tries again.
    if (auto* backdrop = popUpBG(); backdrop && !m_backdropTouch)
        m_backdropTouch = backdrop->subscribe(scene::TouchEvent::TOUCH, [this, backdrop](scene::Event& event) {
            if (auto* touch = dynamic_cast<scene::TouchEvent*>(&event);
                touch && touch->getTouch(backdrop, scene::TouchPhase::ENDED))
                closeBatch();
        });
    m_doneFun = std::move(fun);
    m_doneFunPara = std::move(funPara);
    // A maximum of zero or less becomes 1, since the count never goes below 1.
    m_countMax = std::max(max, 1);
    m_countValue = 1;
    m_showType = showType;
    m_itemPrice = itemPrice;
    m_itemCode = itemCode;
    m_itemInfo = std::move(itemInfo);
    m_showPriceMode = showPriceMode;
    const bool sale = showType == SHOW_TYPE_SALE;
    const bool buy = showType == SHOW_TYPE_BUY;
    // Price and limit are already stored here, so a change event raised by the slider is worked
    // out with the new request's numbers. The maximum is set before the value so that a sale's
    // full amount lies within the slider's range.
    if (m_scrollBar) {
        m_scrollBar->setMaximum(m_countMax);
        m_scrollBar->setPage(m_countMax < 3 ? 0.1 : 1);
        if (sale)
            m_scrollBar->setValue(m_countMax);
    }
    // The show type doubles as the text key of the tip, so a new type needs an entry of its own
    // under "BatchUI".
    setText(m_txtTip, batchText(showType));
    setText(m_txtDeyOne, batchText("unitPrice"));
    setText(m_txtDeyTwo, buy ? batchText("allPrice") : sale ? batchText("allGain") : std::string());
    if (m_cmdButton)
        m_cmdButton->setLabel(buy ? batchText("cmdButtonBuy") : sale ? batchText("cmdButtonSale") : std::string());
    setText(m_txtName, game::GameItemManager::getItemName(itemCode));
    setText(m_txtOne, std::to_string(itemPrice));
    if (m_iconBag)
        if (auto icon = game::GameItemManager::getGameItemIcon(itemCode, m_itemInfo, false))
            m_iconBag->addIcon(icon);
    // An unknown price mode gives an empty frame and hides both pictures. Visibility is set on
    // every opening, so a later known mode brings them back.
    const std::string_view frame = currencyFrame(showPriceMode);
    for (const auto* image : {&m_oneBG, &m_twoBG}) {
        if (!*image)
            continue;
        auto texture = frame.empty() ? nullptr : ui::CommonAtlas::getCommonTexture(frame);
        (*image)->setVisible(texture != nullptr);
        if (texture)
            (*image)->setTexture(texture);
    }
    // Called directly so that the texts are filled even if the slider reported no change. A sale
    // starts at the full amount, anything else at 1.
    checkInputValue(sale ? m_countMax : 1);
    if (m_iconBag)
        m_iconAnchorList.push_back(m_iconBag);
}

void BatchUI::showBatch(std::function<void(std::int32_t)> fun, std::string_view itemCode,
                        std::shared_ptr<net::messages::GameItemInfo> itemInfo, std::int32_t max,
                        std::string_view showType, std::string_view showPriceMode, std::int32_t itemPrice)
{
    // An empty function stays an empty DoneFun, which onConfirm skips; wrapping it regardless
    // would make a callable that throws when run.
    DoneFun done;
    if (fun)
        done = [fun = std::move(fun)](const Args& args) {
            // onConfirm puts the count last, as an int32_t. The pointer form of any_cast gives
            // null for another type instead of throwing.
            if (!args.empty())
                if (const auto* count = std::any_cast<std::int32_t>(&args.back()))
                    fun(*count);
        };
    showBatch(std::move(done), {}, itemCode, std::move(itemInfo), max, showType, showPriceMode, itemPrice);
}

void BatchUI::checkInputValue(double value)
{
    // With a maximum of 20, a value of 0.4 gives 1, 7.9 gives 7 and 25 gives 20.
    m_countValue = value < 1 ? 1 : std::min(base::toInt32(std::trunc(value)), m_countMax);
    setText(m_txtNum, std::to_string(m_countValue) + "/" + std::to_string(m_countMax));
    // Multiplied in 64 bits: 3 pieces at 1000000000 make 3000000000, more than an int32_t holds.
    setText(m_txtTwo, std::to_string(static_cast<std::int64_t>(m_countValue) * m_itemPrice));
}

void BatchUI::onConfirm()
{
    // Works on a copy, so the stored arguments do not gain a count.
    Args args = m_doneFunPara;
    args.emplace_back(m_countValue);
    // The window may be shown again from the callback: take what it needs first.
    DoneFun done = m_doneFun;
    const bool goldPurchase = m_showType == SHOW_TYPE_BUY && m_showPriceMode == PRICE_MODE_GOLD;
    if (done)
        done(args);
    closeBatch();
    if (goldPurchase)
        game::LocalPlayerManager::recordPurchaseTemp(std::string(shell::ConsumeEnum::SHOP_BUY));
}

void BatchUI::closeBatch() { ui::KvUIManager::closeUI(REG_UI_NAME, false, false, false); }

void BatchUI::onClickIcon(const IconPtr& icon, std::int32_t)
{
    if (!std::dynamic_pointer_cast<ui::IconItem>(icon))
        return;
    auto tips = ui::GameTipsUI::showCentred();
    if (tips) {
        // The tips icon is built from a fresh record holding just the item code, so the details in
        // m_itemInfo do not reach the tips.
        auto info = std::make_shared<net::messages::GameItemInfo>();
        info->itemCode = m_itemCode;
        tips->showTips(ui::getGameItemIcon(m_itemCode, info), false, 0, 0);
    }
    engine::GameSoundManager::playEffectSound(ui::CommonEffect::COMMON_EQUIPBAGUI_CLICKGOODS);
}

} // namespace kv::items
