/*
 * Implements a one-sided HP panel whose bar carries prize icons at given HP percentages. setItems
 * places the icons dimmed along the bar, and as the trailing image is redrawn lower, drawBleed
 * lights those it has reached. The panel forwards HP calls for the right side only and ignores the
 * left. Round numbers go through the zoom shared with the two-sided panel. Icons belong to the
 * bar's list as well as its children, so they are taken down through clearItems, which disposal
 * also runs first.
 */
#include "battle/screens/BattleUIHpItem.h"

#include <algorithm>
#include <charconv>

#include "battle/screens/BattleHitNumberTip.h"
#include "battle/screens/BattleScreenRes.h"
#include "battle/screens/BattleUIHp.h"
#include "scene/display/Image.h"
#include "scene/filters/ColorMatrixFilter.h"
#include "scene/textures/Texture.h"
#include "ui/controls/KvTextField.h"
#include "ui/font/GameFontManager.h"
#include "ui/icon/IconItem.h"
#include "ui/icon/ItemIconKinds.h"
#include "ui/layout/LayoutChild.h"
#include "ui/texture/UITextureCache.h"

namespace kv::battle {

namespace {

std::shared_ptr<scene::Image> hudImage(std::string_view name)
{
    return ui::WindowKit::image(BattleScreenRes::HUD, name);
}

// The leading integer of a decimal text, as the prize keys are read; 0 when there is none.
std::int32_t leadingInt(const std::string& text)
{
    std::int32_t value = 0;
    const char* first = text.data();
    // std::from_chars does not skip blanks, so they are stepped over here. It leaves the value
    // untouched on failure: " 30_1" gives 30, while "abc" or a number too large for 32 bits gives
    // 0.
    while (first != text.data() + text.size() && *first == ' ')
        ++first;
    std::from_chars(first, text.data() + text.size(), value);
    return value;
}

} // namespace

HpItem::HpItem(const std::string& itemCode, std::int32_t hpPer)
    : m_itemCode(itemCode)
    , m_hpPer(hpPer)
{
    auto plate = hudImage("itemBG");
    const double w = plate ? plate->width() : 0;
    const double h = plate ? plate->height() : 0;
    if (plate)
        addChild(plate);
    if (auto icon = ui::getGameItemIcon(itemCode, nullptr)) {
        // The icon's box is larger than the plate: it is drawn to the plate's inner size.
        const double fit = w > 0 ? (w * 0.8) / ui::IconItem::BOX_SIZE : 1.0;
        icon->setScaleX(fit);
        icon->setScaleY(fit);
        icon->setTouchable(false);
        icon->setX((w - ui::IconItem::BOX_SIZE * fit) * 0.5);
        icon->setY((h - ui::IconItem::BOX_SIZE * fit) * 0.5);
        addChild(icon);
    }
    // The pivot is the plate's centre, so the x given by setItems marks the middle of the icon and
    // not its left edge.
    setPivotX(w * 0.5);
    setPivotY(h * 0.5);
    setTouchable(false);
}

void HpItem::dispose()
{
    removeChildren(0, -1, true);
    scene::Sprite::dispose();
}

BattleUIHpItemBar::BattleUIHpItemBar()
    : TrailingBar(Percent::Exact)
{
    m_barBG = hudImage("bossHpBarBG");
    m_bleed = hudImage("bossHpBar");
    m_hpBar = hudImage("bossHpBar");
    for (const auto& image : {m_barBG, m_bleed, m_hpBar}) {
        if (!image)
            continue;
        image->setScaleX(SCALE);
        image->setScaleY(SCALE);
        if (image != m_barBG) {
            image->setX(INSET);
            image->setY(INSET);
        }
        addChild(image);
    }
    if (m_bleed) {
        // The trailing image is the bar's own frame, darker and turned toward red.
        m_bleedFilter = std::make_shared<scene::ColorMatrixFilter>();
        m_bleedFilter->adjustHue(-23.0 / 180.0);
        m_bleedFilter->adjustBrightness(-0.5);
        m_bleedFilter->adjustSaturation(1);
        m_bleed->setFilter(m_bleedFilter);
        m_bleedFilter->cache();
    }
    // Taken once, while the bar is uncut and carries no icons. Icon positions need this fixed
    // size, as width() would change with the cut and with the icons added later.
    m_width = static_cast<std::int32_t>(width());
    m_height = static_cast<std::int32_t>(height());
    setTouchable(false);
}

// The ticker is started here because it needs the owning shared_ptr, which does not exist yet in
// the constructor. A bar made directly would not be advanced.
std::shared_ptr<BattleUIHpItemBar> BattleUIHpItemBar::create()
{
    auto bar = std::make_shared<BattleUIHpItemBar>();
    bar->m_ticker.start(bar);
    return bar;
}

BattleUIHpItemBar::~BattleUIHpItemBar() = default;

void BattleUIHpItemBar::cut(scene::Image* image, double per)
{
    if (!image)
        return;
    const double fraction = std::clamp(per, 0.0, 100.0) / 100.0;
    image->setTexCoordsTo(0, 0, 0);
    image->setTexCoordsTo(2, 0, 1);
    image->setTexCoordsTo(1, fraction, 0);
    image->setTexCoordsTo(3, fraction, 1);
    image->setScaleX(SCALE * fraction);
}

void BattleUIHpItemBar::drawBleed(double per)
{
    cut(m_bleed.get(), per);
    // The cached filter result still shows the previous cut, so it is renewed after each one.
    if (m_bleedFilter)
        m_bleedFilter->cache();
    checkGainItem();
}

void BattleUIHpItemBar::setItems(const net::KeyedMap<std::string>* items)
{
    // Null leaves the present icons alone, whereas an empty map removes them.
    if (!items)
        return;
    clearItems();
    for (const auto& [key, code] : *items) {
        const std::int32_t per = leadingInt(key);
        auto item = std::make_shared<HpItem>(code, per);
        // The key's number is a percentage of the bar's width: on a bar 200 wide, 30 puts the icon
        // at x 60.
        item->setX(m_width * per / 100.0);
        item->setY(y() + m_height * -0.25);
        // Dimmed by transparency: a colour matrix over the plate and its icon drew them as one dark square.
        item->setAlpha(DIM_ALPHA);
        addChild(item);
        // The pointer is moved from here, so this has to come after addChild.
        m_hpIconList.push_back(std::move(item));
    }
}

// Transparency is the only record of the lit state, so DIM_ALPHA must stay below 1.
bool BattleUIHpItemBar::isLit(const HpItem& item) { return item.alpha() >= 1.0; }

void BattleUIHpItemBar::checkGainItem()
{
    for (const auto& item : m_hpIconList) {
        // An icon at 50 stays dim while the trailing image is at 62 and lights once it is at 50 or
        // lower. Nothing here dims it again, so a later rise in HP leaves it lit.
        if (!isLit(*item) && item->hpPer() >= currentBleedPer())
            item->setAlpha(1.0);
    }
}

void BattleUIHpItemBar::clearItems()
{
    for (const auto& item : m_hpIconList) {
        // Detached without disposal first, then disposed explicitly, so each icon is disposed
        // once.
        item->removeFromParent(false);
        item->dispose();
    }
    m_hpIconList.clear();
}

void BattleUIHpItemBar::dispose()
{
    // Icons go before the base class disposes the sprite, while they are still attached and
    // listed.
    clearItems();
    scene::Sprite::dispose();
}

BattleUIHpItem::BattleUIHpItem()
    : KvUIBase(LAYOUT)
{
    member("rightHpBar", m_rightHpBar);
    member("txtRoundCount", m_txtRoundCount);
    member("pointLeftEnergy", m_pointLeftEnergy);
    member("hitTipLeft", m_hitTipLeft);
}

// Unlike on the two-sided panel, the right bar is not mirrored. Only location points are served;
// other children get null from here.
ui::KvUIBase::DisplayObjectPtr BattleUIHpItem::getOtherComponent(const ui::LayoutChild& child)
{
    if (child.childKind != ui::ChildKind::LocationPoint)
        return nullptr;
    if (child.name == "rightHpBar")
        return BattleUIHpItemBar::create();
    if (child.name == "roundBG") {
        if (auto texture = ui::UITextureCache::getSubUITextureByRes(BattleScreenRes::HUD, "leftRound"))
            return std::make_shared<scene::Image>(texture);
    }
    if (child.name.starts_with("hitTip"))
        return std::make_shared<BattleHitNumberTip>();
    return std::make_shared<scene::Sprite>();
}

void BattleUIHpItem::onConstructed()
{
    if (m_txtRoundCount) {
        m_txtRoundCount->setFontName(ui::GameFontManager::NUMBER_FONT1);
        m_txtRoundCount->setVAlign("top");
    }
    // The panel is a picture: taps go through to the battle.
    setTouchable(false);
}

void BattleUIHpItem::setRoundCount(std::int32_t v) { BattleUIHp::zoomRound(m_txtRoundCount.get(), v); }

void BattleUIHpItem::setTeamMaxHP(bool team, std::int32_t hp)
{
    if (!team && m_rightHpBar)
        m_rightHpBar->resetHP(hp);
}

void BattleUIHpItem::setTeamHP(bool team, std::int32_t hp)
{
    if (!team && m_rightHpBar)
        m_rightHpBar->setHP(hp);
}

void BattleUIHpItem::addTeamHP(bool team, std::int32_t hp, std::int32_t hpMax)
{
    if (!team && m_rightHpBar)
        m_rightHpBar->addHP(hp, hpMax);
}

// Removes the prize icons but leaves HP and the round counter as they are.
void BattleUIHpItem::clearItemInfo()
{
    if (m_rightHpBar)
        m_rightHpBar->clearItems();
}

void BattleUIHpItem::dispose()
{
    // The icons are cleared while the bar is still intact; if the bar is later disposed too, its
    // own clearItems finds an empty list.
    clearItemInfo();
    KvUIBase::dispose();
}

} // namespace kv::battle
