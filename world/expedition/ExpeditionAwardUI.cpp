/*
 * Fills the award pop-up from two sources: the granted items passed in, and the amounts in that
 * floor's award table. During layout parsing, children are gathered into families by name; once
 * the layout is built, each family becomes an array whose index is the slot number. setInfo then
 * rebuilds the item row, clears the fixed slots and refills them through setIconResource. The
 * fixed slots sit in a flattened sprite, so setInfo unflattens it before changing them and
 * flattens it again at the end.
 */
#include "world/expedition/ExpeditionAwardUI.h"

#include <algorithm>

#include "base/JSONUtil.h"
#include "game/item/GameItemManager.h"
#include "scene/display/Image.h"
#include "scene/display/Sprite.h"
#include "scene/text/TextField.h"
#include "scene/touch/TouchEvent.h"
#include "ui/KvUIManager.h"
#include "ui/font/GameFontManager.h"
#include "ui/icon/IconItem.h"
#include "ui/icon/IconItemAnchorage.h"
#include "ui/kit/AtlasChild.h"
#include "ui/kit/WindowKit.h"
#include "ui/layout/LayoutChild.h"
#include "ui/text/DiversityManager.h"
#include "ui/texture/CommonAtlas.h"
#include "world/expedition/ExpeditionAtlas.h"
#include "world/expedition/ExpeditionManager.h"

namespace kv::world {

namespace {

// The families stack by the digit in their names, whatever order the layout lists them in.
template <class T>
std::vector<T> byDigit(std::vector<std::pair<std::string, T>> family)
{
    // Whole names are compared as text, which matches number order while the suffix is a single
    // digit: icon_1, icon_2, icon_3.
    std::stable_sort(family.begin(), family.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<T> out;
    for (auto& [name, object] : family)
        out.push_back(std::move(object));
    return out;
}

} // namespace

ExpeditionAwardUI::ExpeditionAwardUI(ExpeditionManager& model)
    : ExpeditionPopUp(LAYOUT, model)
{
    member("bg", m_bg);
    member("text_title", m_textTitle);
    member("point_goods", m_pointGoods);
}

void ExpeditionAwardUI::onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object)
{
    if (!object)
        return;
    // The search is case-sensitive, so bgIcon_1 does not match icon_ and still reaches its own
    // branch further down.
    if (child.name.find("icon_") != std::string::npos) {
        if (auto image = std::dynamic_pointer_cast<scene::Image>(object))
            m_icons.emplace_back(child.name, image);
    } else if (child.name.find("textFund_") != std::string::npos) {
        if (auto text = std::dynamic_pointer_cast<scene::TextField>(object))
            m_funds.emplace_back(child.name, text);
    } else if (child.name.find("bgIcon_") != std::string::npos) {
        m_backs.emplace_back(child.name, object);
    }
    // The item row stays out of the flattened sprite, so its slots can be replaced without
    // redrawing the cache.
    if (child.name != "point_goods")
        m_flattenSprite->addChild(object);
}

void ExpeditionAwardUI::onConstructed()
{
    // The parse-time lists are used up here; later code reads just the sorted arrays, where one
    // index picks the icon, its number and its back.
    m_iconArr = byDigit(std::move(m_icons));
    m_textFundArr = byDigit(std::move(m_funds));
    m_bgIconArr = byDigit(std::move(m_backs));
    m_flattenSprite->setTouchable(false);
    addChildAt(m_flattenSprite, 0);
    if (m_bg)
        m_bg->setAlpha(0.75);
    if (m_textTitle) {
        m_textTitle->setFontName(ui::GameFontManager::resolveFontName(ui::GameFontManager::UI_FONT_NAME));
        m_textTitle->setText(ui::DiversityManager::getString("expedition", "youGetAward"));
    }
    m_flattenSprite->flatten();
}

// Can be called again on the same window, since old items and old slot contents are cleared first.
// The floor counts from 1 and the table from 0, so floor 1 reads position 0; a floor outside the
// table leaves the fixed slots hidden.
void ExpeditionAwardUI::setInfo(const base::KeyedMap<std::uint32_t>& goodsObj, std::int32_t floor)
{
    m_goodsArray.clear();
    if (m_pointGoods)
        m_pointGoods->removeChildren(0, -1, true);
    // The row of the box the answer names, not of whatever the model holds when the answer arrives; the
    // items granted show with or without one.
    const rapidjson::Value* row = m_model.floorEntry(floor - 1);
    m_flattenSprite->unflatten();
    for (const auto& [code, count] : goodsObj) {
        if (code.empty())
            continue;
        auto icon = game::GameItemManager::getGameItemIcon(code);
        if (!icon)
            continue;
        auto slot = ui::IconItemAnchorage::create(100, 100);
        slot->setName("goods" + std::to_string(m_goodsArray.size()));
        slot->setScaleX(0.8);
        slot->setScaleY(0.8);
        icon->setItemCount(static_cast<std::int32_t>(count));
        slot->addIcon(icon);
        // Each slot starts one slot width plus 86 after the previous one. If the first slot is 80
        // wide and stands at 0, the next two stand at 166 and 332. Skipped codes leave no gap,
        // because positions follow the slots already made.
        if (!m_goodsArray.empty())
            slot->setX(m_goodsArray.back()->x() + m_goodsArray.front()->width() + 86);
        m_goodsArray.push_back(slot);
        if (m_pointGoods)
            m_pointGoods->addChild(slot);
    }
    // Hide everything first: an award that fills fewer slots than the last one would otherwise
    // leave old icons and numbers behind.
    for (std::size_t i = 0; i < m_iconArr.size(); ++i) {
        m_iconArr[i]->setVisible(false);
        if (i < m_bgIconArr.size())
            m_bgIconArr[i]->setVisible(false);
        if (i < m_textFundArr.size())
            m_textFundArr[i]->setText("");
    }
    if (const rapidjson::Value* macro = row ? base::JSONUtil::getObject(row, {"awardMacro"}) : nullptr) {
        std::size_t n = 0;
        const struct {
            const char* key;
            const char* icon;
        } fixed[] = {{"addExpeGold", "expedition"}, {"addGold", "glod1"}, {"addRoleExp", "exp"}};
        // The index moves on only for a non-zero amount, so the shown slots stay packed. With no
        // expedition gold, 500 gold and 20 experience, gold takes slot 0 and experience slot 1.
        for (const auto& slot : fixed) {
            const std::int32_t value = base::JSONUtil::getInt(macro, {slot.key});
            if (value == 0)
                continue;
            setIconResource(n++, slot.icon, std::to_string(value));
        }
    }
    // The row is centred on its point once its final width is known; the shift halves whole
    // pixels, so a width of 413 gives a pivot of 206.
    if (m_pointGoods) {
        m_pointGoods->setPivotX(static_cast<std::int32_t>(m_pointGoods->width()) >> 1);
        m_pointGoods->setPivotY(static_cast<std::int32_t>(m_pointGoods->height()) >> 1);
    }
    m_flattenSprite->flatten();
}

// An index past the icons in the layout is ignored. The back and the number are checked
// separately, as their families may be shorter.
void ExpeditionAwardUI::setIconResource(std::size_t index, std::string_view iconCode, const std::string& num)
{
    if (index >= m_iconArr.size())
        return;
    m_iconArr[index]->setVisible(true);
    if (index < m_bgIconArr.size())
        m_bgIconArr[index]->setVisible(true);
    if (auto img = ui::CommonAtlas::getCommonImage(iconCode)) {
        // The placeholder was stretched over a blank frame: the icon takes its own size, unscaled.
        m_iconArr[index]->setScaleX(1);
        m_iconArr[index]->setScaleY(1);
        m_iconArr[index]->setTexture(img->texture());
        m_iconArr[index]->readjustSize();
    }
    if (index < m_textFundArr.size())
        m_textFundArr[index]->setText(num);
}

} // namespace kv::world
