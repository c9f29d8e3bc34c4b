/*
 * Draws an item as an icon and supplies the tips window with its texts, price and sell action.
 * create makes the object and runs init, which fetches the item's row from the current tables; the
 * picture, the name, the rank and the tips texts are read from that row. Count, stars, corner mark
 * and upgrade mark are children added on demand, and a change to them ends in flattenIcon. A sale
 * goes from onTipsControl through openSellPicker to the quantity window, whose callback leads to
 * sendSellItem.
 */
#include "ui/icon/IconItem.h"

#include "base/Debugger.h"
#include "base/Numbers.h"
#include "engine/sound/GameSoundManager.h"
#include "net/messages/bag/playerBag.h"
#include "scene/display/Image.h"
#include "scene/display/Sprite.h"
#include "scene/textures/Texture.h"
#include "ui/KvUIBase.h"
#include "ui/KvUIManager.h"
#include "ui/controls/KvTextField.h"
#include "ui/effect/CommonEffect.h"
#include "ui/font/GameFontManager.h"
#include "ui/icon/GameItemEnums.h"
#include "ui/icon/IconRouteWindows.h"
#include "ui/icon/IconServices.h"
#include "ui/texture/CommonAtlas.h"
#include "ui/tips/GameTipsUI.h"
#include "ui/widgets/StarBarUI.h"

#include <algorithm>
#include <cmath>

namespace kv::ui {

using base::JSONUtil;

// Only stores the code; row and picture come with init, so an icon built without create stays
// blank.
IconItem::IconItem(std::string itemCode_)
    : m_itemCode(std::move(itemCode_))
{
}

std::shared_ptr<IconItem> IconItem::create(std::string itemCode_)
{
    auto icon = std::make_shared<IconItem>(std::move(itemCode_));
    // Runs only once a shared_ptr owns the icon, since shared_from_this and weak_from_this need
    // that owner.
    icon->init();
    return icon;
}

void IconItem::init()
{
    // Without tables, or without a row for the code, the icon still exists, but the steps that
    // need the row are skipped.
    if (IconTables* tables = IconTables::current())
        m_itemConfig = tables->itemConfig(m_itemCode);
    if (m_itemConfig) {
        setAnchorLabel(JSONUtil::getStr(m_itemConfig, {"name"}));
        setSubIconByType(JSONUtil::getInt(m_itemConfig, {"iconType"}));
    }
    // The -1 makes setStar take the number of stars from the row.
    setStar(-1, 0);
    setItemTexture();
    flattenIcon();
}

const base::JsonValue* IconItem::property(std::string_view key) const
{
    return JSONUtil::getValue(m_itemConfig, {"properties", key});
}

std::string IconItem::itemName() const { return JSONUtil::getStr(m_itemConfig, {"name"}); }

std::int32_t IconItem::itemRank() const { return JSONUtil::getInt(m_itemConfig, {"rank"}, 0); }

void IconItem::setAlwaysShowItemCount(bool value)
{
    if (value == m_alwaysShowItemCount)
        return;
    m_alwaysShowItemCount = value;
    refreshItemCountShow();
}

void IconItem::setItemCount(std::int32_t value)
{
    m_itemCount = value;
    refreshItemCountShow();
}

std::uint32_t IconItem::countTxtColor() const { return m_txtItemCount ? m_txtItemCount->color() : 0xFFFFFF; }

void IconItem::setCountTxtColor(std::uint32_t value)
{
    // Without a count text the colour is not remembered: a text made later starts white, which is
    // also what countTxtColor reports until then.
    if (!m_txtItemCount || m_txtItemCount->color() == value)
        return;
    m_txtItemCount->setColor(value);
    flattenIcon();
}

void IconItem::refreshItemCountShow()
{
    // A count of 1 shows no number and a count of 2 shows "2"; with m_alwaysShowItemCount set, 1
    // and even 0 are written too.
    if (m_itemCount > 1 || m_alwaysShowItemCount) {
        if (!m_txtItemCount) {
            m_txtItemCount =
                std::make_shared<KvTextField>(64, 32, "", GameFontManager::SMALL_NUMBER_FONT, 14, 0xFFFFFF, false);
            m_txtItemCount->setHAlign("right");
            m_txtItemCount->setTouchable(false);
            m_txtItemCount->setX(35);
            m_txtItemCount->setY(65);
        }
        m_txtItemCount->setText(std::to_string(m_itemCount));
        addChild(m_txtItemCount); // back on top
    } else if (m_txtItemCount && m_txtItemCount->parent() == this) {
        // Taken off without being disposed, so the same field, with its colour, serves again when
        // the count rises.
        removeChild(m_txtItemCount.get(), false);
    }
    flattenIcon();
}

void IconItem::centreOnBox(scene::DisplayObject& object)
{
    // The width is cut to a whole number and then halved: 31.6 becomes 31 and takes off 15. The
    // width has to be final, so callers add an object's children before centring it.
    object.setX(BOX_SIZE / 2 - (static_cast<std::int64_t>(object.width()) >> 1));
}

void IconItem::setStar(std::int32_t starNum, std::int32_t totleStar)
{
    // The two star sprites are kept between calls, so without this the new stars would pile up on
    // the old ones.
    clearStar();
    // Without a row the -1 stays and counts as no stars.
    if (starNum == -1 && m_itemConfig)
        starNum = JSONUtil::getInt(m_itemConfig, {"starNum"});
    if (starNum <= 0 && totleStar <= 0)
        return;
    // For 3 stars of 5, n is 5: positions 0 to 2 get "star", 3 and 4 get "star1". With a total of
    // 0, as init passes, n is starNum and every star is lit.
    const std::int32_t n = std::max(starNum, totleStar);
    if (!m_starBg) {
        m_starBg = std::make_shared<scene::Sprite>();
        addChild(m_starBg);
    }
    if (auto bg = CommonAtlas::getCommonImage("starBg"))
        m_starBg->addChild(bg);
    centreOnBox(*m_starBg);
    m_starBg->setY(BOX_SIZE - m_starBg->height() + 1);
    if (!m_starSprite) {
        m_starSprite = std::make_shared<scene::Sprite>();
        m_starSprite->setScaleX(0.7);
        m_starSprite->setScaleY(0.7);
        addChild(m_starSprite);
    }
    // A full count, such as 5 of 5, is drawn as one single image instead of a row of stars.
    if (totleStar == starNum) {
        m_starMaxImg = CommonAtlas::getCommonImage("equipStarMax");
        if (m_starMaxImg) {
            centreOnBox(*m_starMaxImg);
            m_starMaxImg->setY(BOX_SIZE - m_starMaxImg->height());
            addChild(m_starMaxImg);
        }
    } else {
        for (std::int32_t i = 0; i < n; ++i) {
            auto star = CommonAtlas::getCommonImage(i < starNum ? "star" : "star1");
            if (!star)
                continue;
            const scene::Texture& texture = *star->texture();
            // A trimmed texture keeps its untrimmed width in its frame. Stepping by that keeps the
            // spacing even when the star images were trimmed differently.
            const double step = texture.frame() ? texture.frame()->width : texture.width();
            star->setX(step * i);
            m_starSprite->addChild(star);
        }
        centreOnBox(*m_starSprite);
        m_starSprite->setY(BOX_SIZE - m_starSprite->height());
    }
    flattenIcon();
}

void IconItem::clearStar()
{
    // The sprites are emptied but stay attached for the next setStar; the image for a full count
    // is dropped, as setStar fetches a new one.
    if (m_starSprite)
        m_starSprite->removeChildren(0, -1, true);
    if (m_starBg)
        m_starBg->removeChildren(0, -1, true);
    if (m_starMaxImg) {
        m_starMaxImg->removeFromParent(true);
        m_starMaxImg = nullptr;
    }
    flattenIcon();
}

void IconItem::setSubIconByType(std::int32_t type)
{
    // A type without a texture leaves the present corner mark as it is; only clearSubIcon takes it
    // off.
    if (auto texture = ItemSubIconType::getSubIconTextureByType(type))
        setSubIcon(std::make_shared<scene::Image>(std::move(texture)));
}

void IconItem::setSubIcon(std::shared_ptr<scene::Image> img)
{
    if (!img)
        return;
    // The old mark has to go before the member is overwritten, or it would stay on the icon with
    // nothing left to remove it by.
    clearSubIcon();
    m_subIconImage = std::move(img);
    addChild(m_subIconImage);
    flattenIcon();
}

void IconItem::clearSubIcon()
{
    if (!m_subIconImage)
        return;
    m_subIconImage->removeFromParent(true);
    m_subIconImage = nullptr;
    flattenIcon();
}

void IconItem::setIconUpPrompt(bool v)
{
    // The image itself is the flag: a repeated request does nothing, and the removal branch can
    // count on a non-null pointer. After a failed lookup the pointer stays null, so the next
    // request tries again.
    if (static_cast<bool>(m_itemUpPromptImage) == v)
        return;
    if (v) {
        m_itemUpPromptImage = CommonAtlas::getCommonImage("levelup");
        if (!m_itemUpPromptImage) {
            base::Debugger::log("IconItem: the common atlas has no \"levelup\"");
            return;
        }
        addChild(m_itemUpPromptImage);
    } else {
        m_itemUpPromptImage->removeFromParent(true);
        m_itemUpPromptImage = nullptr;
    }
    flattenIcon();
}

std::int32_t IconItem::swallowExp() const
{
    IconTables* tables = IconTables::current();
    // Without tables the rate is 1. The product is cut towards zero: a baseExp of 25 at a rate of
    // 0.5 gives 12.
    const double exp = JSONUtil::getNumber(m_itemConfig, {"baseExp"}) * (tables ? tables->equipAbsorbExpRate() : 1.0);
    return base::toInt32(std::trunc(exp));
}

void IconItem::setItemTexture()
{
    if (m_itemConfig)
        setIconTextureByFrameUrd(JSONUtil::getStr(m_itemConfig, {"icon"}));
}

std::string IconItem::tipsNameText() const { return JSONUtil::getStr(m_itemConfig, {"name"}); }

std::string IconItem::tipsTypeText() const
{
    return GameItemSubType::getItemSubTypeName(JSONUtil::getInt(m_itemConfig, {"subtype"}));
}

std::string IconItem::tipsContentText1() const { return JSONUtil::getStr(m_itemConfig, {"remark"}); }

double IconItem::tipsSellPrice() const { return JSONUtil::getNumber(m_itemConfig, {"recycleGoldPrice"}); }

std::int32_t IconItem::tipsRank() const { return JSONUtil::getInt(m_itemConfig, {"rank"}); }

bool IconItem::canOfferSell() const
{
    // The bag cell has to fit the single byte it is sent in, and the quantity window has to be
    // registered, or there would be nothing to open. A negative cell rules the sale out.
    return JSONUtil::getBoolean(m_itemConfig, {"canRecycle"}) && m_atBagIndex >= 0 && m_atBagIndex <= MAX_WIRE_BYTE &&
           KvUIManager::isRegUI(IBatchUI::REG_UI_NAME);
}

std::int32_t IconItem::baseControlFlag() const { return canOfferSell() ? GameTipsUI::SELL_CONTROL_FLAG : 0; }

std::int32_t IconItem::tipsControlFlag() const { return baseControlFlag(); }

// A new icon, because a display object has one parent at a time: handing out this one would pull
// it from its slot.
IconItem::DisplayObjectPtr IconItem::getTipsIcon() { return IconItem::create(m_itemCode); }

IconItem::DisplayObjectPtr IconItem::getTopTipsFunctionDisplay()
{
    // Five stars with the empty ones shown and no pop: the tips window shows reach, not a gain.
    const std::int32_t lit = std::min(JSONUtil::getInt(m_itemConfig, {"starNum"}), 5);
    const std::int32_t maxStar = JSONUtil::getInt(m_itemConfig, {"properties", "maxStarNum"});
    auto bar = std::make_shared<StarBarUI>(5, 5, false, 1, false);
    bar->refreshStarShow(lit);
    // A maxStarNum of 3 hides 5 - 3 = 2 stars; 0, or 5 and more, hides none.
    if (maxStar != 0 && 5 - maxStar > 0)
        bar->hideStar(5 - maxStar);
    return bar;
}

void IconItem::onTipsControl(std::int32_t flag)
{
    if (flag == GameTipsUI::SELL_CONTROL_FLAG)
        openSellPicker();
}

void IconItem::openSellPicker()
{
    // Asked again here, because the bag cell or the registered windows may have changed since the
    // tips window got its control flag.
    if (!canOfferSell()) {
        base::Debugger::log("IconItem: " + m_itemCode + " cannot be sold from here (bag cell " +
                            std::to_string(m_atBagIndex) + ")");
        return;
    }
    KvUIManager::WindowPtr window = KvUIManager::showUI(IBatchUI::REG_UI_NAME, true, true);
    // The cast also gives null for a null window, so one test covers both cases.
    auto* picker = dynamic_cast<IBatchUI*>(window.get());
    if (!picker) {
        base::Debugger::log("IconItem: the window \"batchUI\" is no quantity picker");
        return;
    }
    std::shared_ptr<net::messages::GameItemInfo> info;
    // Without a player or an item id, info stays null and the picker gets the item code alone.
    if (IconPlayer* player = IconPlayer::current(); player && !m_itemId.empty())
        info = player->itemInfo(m_itemId);
    // The picker may outlive this icon. A weak reference neither keeps the icon alive nor dangles,
    // and once the icon is gone a confirmed quantity sells nothing.
    std::weak_ptr<IconItem> self = std::static_pointer_cast<IconItem>(shared_from_this());
    // The count passed on is capped at MAX_WIRE_BYTE, since sendSellItem refuses anything larger.
    picker->showBatch(
        [self](std::int32_t num) {
            if (auto icon = self.lock())
                icon->sendSellItem(num);
        },
        m_itemCode, std::move(info), std::min(m_itemCount, MAX_WIRE_BYTE), IBatchUI::SHOW_TYPE_SALE,
        IBatchUI::PRICE_MODE_GOLD, JSONUtil::getInt(m_itemConfig, {"recycleGoldPrice"}, 0));
}

// Runs when the quantity is confirmed, which may be long after the picker opened, so m_atBagIndex
// is the cell at that moment and is checked anew.
void IconItem::sendSellItem(std::int32_t num)
{
    // Both travel as unsigned bytes: a value outside would sell another cell or another quantity.
    if (m_atBagIndex < 0 || m_atBagIndex > MAX_WIRE_BYTE || num < 1 || num > MAX_WIRE_BYTE) {
        base::Debugger::log("IconItem: sale of " + std::to_string(num) + " from bag cell " +
                            std::to_string(m_atBagIndex) + " not sent");
        return;
    }
    IconPlayer* player = IconPlayer::current();
    if (!player) {
        base::Debugger::log("IconItem: no game connection, the sale is not sent");
        return;
    }
    // Comes after the checks, so a refused sale makes no sound; it marks the sending, not an
    // answer from the server.
    engine::GameSoundManager::playEffectSound(CommonEffect::GOOD_SALE_SOUND_RES);
    auto request = std::make_shared<net::messages::PlayerSellItemRequest>();
    request->itemIndex = static_cast<std::uint32_t>(m_atBagIndex);
    request->itemNum = static_cast<std::uint32_t>(num);
    player->sendNetComamnd(request);
}

std::shared_ptr<UIIconItemBase> IconItem::clone()
{
    // Builds a fresh icon from the code, so the row is looked up again; the bag cell is not
    // carried over.
    auto copy = IconItem::create(m_itemCode);
    copy->m_itemId = m_itemId;
    copy->m_itemCount = m_itemCount;
    return copy;
}

void IconItem::destory()
{
    // A second call stops here, before the base class is torn down again.
    if (isDestoryed())
        return;
    // Leaving the slot may drop the last owner of this icon: kept alive to the end of this call.
    auto self = weak_from_this().lock();
    clearStar();
    // Removed directly rather than through clearSubIcon, which would flatten the icon once more
    // while it is being taken apart.
    if (m_subIconImage) {
        m_subIconImage->removeFromParent(true);
        m_subIconImage = nullptr;
    }
    if (m_itemUpPromptImage) {
        m_itemUpPromptImage->removeFromParent(true);
        m_itemUpPromptImage = nullptr;
    }
    if (m_txtItemCount) {
        m_txtItemCount->removeFromParent(true);
        m_txtItemCount = nullptr;
    }
    UIIconItemBase::destory();
    // From here on setItemTexture does nothing and setStar finds no row to read a count from.
    m_itemConfig = nullptr;
}

void GameTipsUI::showItemTips(const std::shared_ptr<UIIconItemBase>& icon)
{
    // The cast comes before showCentred, so an icon of another kind, or a null one, opens no tips
    // window.
    auto item = std::dynamic_pointer_cast<IconItem>(icon);
    if (!item)
        return;
    if (auto tips = showCentred())
        tips->showTips(item, false, 0, 0);
}

} // namespace kv::ui
