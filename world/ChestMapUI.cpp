/*
 * Fills the chest window of a level map and sends the request to fetch it. The layout is built
 * first and puts its controls into the registered members, then onConstructed labels and wires
 * them. showChest may be called again for another map, so it clears the old content before it
 * writes the new. The code it stores is the one onClickDraw later sends.
 */
#include "world/ChestMapUI.h"

#include <rapidjson/document.h>

#include "base/JSONUtil.h"
#include "game/item/GameItemManager.h"
#include "game/map/ActMapManager.h"
#include "net/messages/map/actMap.h"
#include "scene/display/Image.h"
#include "scene_events/Event.h"
#include "ui/KvUIManager.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvTextField.h"
#include "ui/icon/IconItem.h"
#include "ui/icon/UIIconAnchorage.h"
#include "ui/kit/WindowKit.h"
#include "ui/layout/LayoutChild.h"
#include "ui/text/DiversityManager.h"
#include "ui/tips/GameTipsUI.h"

namespace kv::world {

using base::JSONUtil;
using ui::DiversityManager;

ChestMapUI::ChestMapUI(game::CampaignModel& model, Send send)
    : IconItemUIBase(LAYOUT)
    , m_model(model)
    , m_send(std::move(send))
{
    // The names tie the layout's children to the fields. Fields may stay null, which is why later
    // code tests them.
    member("icon0", m_icon0);
    member("icon1", m_icon1);
    member("icon2", m_icon2);
    member("txtGold", m_txtGold);
    member("txtMoney", m_txtMoney);
    member("cmdClose", m_cmdClose);
    member("cmdDraw", m_cmdDraw);
}

ChestMapUI::~ChestMapUI() = default;

ui::KvUIBase::DisplayObjectPtr ChestMapUI::getOtherComponent(const ui::LayoutChild& child)
{
    // Pictures are cut from this window's own atlas; everything else is left to the base class.
    if (child.base == ui::LayoutBase::Image)
        return std::static_pointer_cast<scene::DisplayObject>(
            ui::WindowKit::childImage(UI_RES, child, ui::WindowKit::Size::Frame, FRAME_SCALE));
    auto converted = IconItemUIBase::getOtherComponent(child);
    // Collects the icon slots as the layout creates them; getIconAnchorage hands out this list.
    if (auto slot = std::dynamic_pointer_cast<ui::UIIconAnchorage>(converted))
        m_iconAnchorList.push_back(slot);
    return converted;
}

void ChestMapUI::onConstructed()
{
    // Fixes the filling order by name, independent of the order in which the layout created the
    // slots.
    m_iconArr = {m_icon0, m_icon1, m_icon2};
    if (m_cmdClose) {
        m_cmdClose->setLabel(DiversityManager::getString("actMapUI", "cmdClose"));
        m_cmdClose->addEventListener(scene::Event::TRIGGERED, [this](scene::Event&) { onClickColse(); });
    }
    if (m_cmdDraw) {
        m_cmdDraw->setLabel(DiversityManager::getString("ArenaUI", "draw"));
        m_cmdDraw->addEventListener(scene::Event::TRIGGERED, [this](scene::Event&) { onClickDraw(); });
    }
}

void ChestMapUI::showChest(const std::string& bigCode)
{
    for (auto* text : {m_txtGold.get(), m_txtMoney.get()})
        if (text)
            text->setText("");
    // Without this, a chest with fewer items would still show icons of the one before.
    for (const SlotPtr& slot : m_iconArr)
        if (slot)
            slot->clearIcon(true);
    m_levelMapCode = bigCode;
    const rapidjson::Value* map = m_model.getLevelMapConfig(bigCode);
    // A missing or non-numeric amount gives an empty text, not "0".
    const auto number = [map](const char* key) {
        const rapidjson::Value* v = JSONUtil::getObject(map, {key});
        return v && v->IsNumber() ? std::to_string(JSONUtil::getInt(map, {key})) : std::string();
    };
    if (m_txtGold)
        m_txtGold->setText(number("onceGoldAward"));
    if (m_txtMoney)
        m_txtMoney->setText(number("onceCoinAward"));
    std::size_t at = 0;
    if (const rapidjson::Value* award = JSONUtil::getObject(map, {"onceItemAward"}); award && award->IsObject()) {
        for (const auto& entry : award->GetObject()) {
            if (at >= m_iconArr.size())
                break;
            auto icon = game::GameItemManager::getGameItemIcon(entry.name.GetString());
            // An item without a configuration uses up no slot: with A, an unknown item and C, A
            // goes to the first slot and C to the second.
            if (!icon || !icon->itemConfig() || !m_iconArr[at])
                continue;
            // The member's name is the item's code and its value the count; a value that is not a
            // number counts as 0.
            icon->setItemCount(entry.value.IsNumber() ? JSONUtil::getInt(award, {entry.name.GetString()}) : 0);
            m_iconArr[at++]->addIcon(icon);
        }
    }
    // The two buttons exclude each other: a chest that is fetched or not yet due offers only the
    // close button.
    const bool fetchable = !m_model.hasFetchedLevelMap(bigCode) && m_model.canFetchLevelMap(bigCode);
    if (m_cmdDraw)
        m_cmdDraw->setVisible(fetchable);
    if (m_cmdClose)
        m_cmdClose->setVisible(!fetchable);
}

void ChestMapUI::onClickDraw()
{
    // Empty until showChest has named a map, and then there is nothing to ask for.
    if (m_levelMapCode.empty())
        return;
    auto request = std::make_shared<net::messages::FetchLevelMapAwardRequest>();
    request->levelMapCode = m_levelMapCode;
    if (m_send)
        m_send(request);
    // Closes at once without waiting for an answer, and also when no send function was given.
    ui::KvUIManager::closeUI(REG_UI_NAME);
}

void ChestMapUI::onClickColse() { ui::KvUIManager::closeUI(REG_UI_NAME); }

void ChestMapUI::onClickIcon(const IconPtr& icon, std::int32_t /*tapCount*/) { ui::GameTipsUI::showItemTips(icon); }

} // namespace kv::world
