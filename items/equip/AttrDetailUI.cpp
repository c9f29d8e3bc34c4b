/*
 * Fills a display-only panel with the player's attributes, one row per entry of FIELDS. The
 * constructor ties each layout name to a slot in m_fields, onConstructed adds the backdrop and
 * captions around the fields that exist, and setAttrText writes the numbers. All of it relies on
 * one shared row index.
 */
#include "items/equip/AttrDetailUI.h"

#include "game/player/LocalPlayerManager.h"
#include "net/messages/records/player.h"
#include "scene/display/Quad.h"
#include "ui/controls/KvTextField.h"
#include "ui/font/GameFontManager.h"
#include "ui/text/DiversityManager.h"

namespace kv::items {

AttrDetailUI::AttrDetailUI()
    : ui::KvUIBase(LAYOUT)
{
    for (std::size_t i = 0; i < std::size(FIELDS); ++i)
        member(FIELDS[i].first, m_fields[i]);
}

void AttrDetailUI::onConstructed()
{
    setName(std::string(REG_UI_NAME));
    // The layout holds the values alone: a backdrop and the captions from the language pack go beside them.
    auto backdrop = std::make_shared<scene::Quad>(BACKDROP_WIDTH, BACKDROP_HEIGHT, 0x1A1410);
    backdrop->setAlpha(0.88);
    // Index 0 puts the backdrop beneath the other children, so it cannot cover the values.
    addChildAt(backdrop, 0);
    for (std::size_t i = 0; i < std::size(FIELDS); ++i) {
        if (!m_fields[i])
            continue;
        auto caption =
            std::make_shared<ui::KvTextField>(150, 30, ui::DiversityManager::getString("EquipBagUI", CAPTIONS[i]),
                                              ui::GameFontManager::UI_FONT_NAME, 20, 0xF5E1AB);
        caption->setName(std::string(FIELDS[i].first) + "Caption");
        caption->setX(20);
        // Taking the field's own height keeps each caption level with its value if the layout
        // moves.
        caption->setY(m_fields[i]->y());
        addChild(caption);
    }
    // The panel only shows: touches reach the screen below it.
    setTouchable(false);
}

void AttrDetailUI::setAttrText()
{
    const auto& info = game::LocalPlayerManager::localPlayerInfo();
    // Without a player record the earlier texts stay as they are.
    if (!info)
        return;
    // Must match FIELDS in order and length. Row 0 is a rate, so 15 shows as "15%"; row 3, the hit
    // value, shows 15 as "15".
    const std::int32_t values[] = {info->maxAttackAddRate,
                                   info->hpAddRate,
                                   info->damageReduceRate,
                                   info->hit,
                                   info->dodge,
                                   info->crit,
                                   info->tough,
                                   info->firstSpeed,
                                   info->reduceHpRate,
                                   info->hitBackRate};
    for (std::size_t i = 0; i < std::size(FIELDS); ++i)
        if (m_fields[i])
            m_fields[i]->setText(std::to_string(values[i]) + (FIELDS[i].second ? "%" : ""));
}

// Gives the text as displayed, with any "%". An unknown name and a field absent from the layout
// both give an empty string.
std::string AttrDetailUI::text(std::string_view field) const
{
    for (std::size_t i = 0; i < std::size(FIELDS); ++i)
        if (FIELDS[i].first == field && m_fields[i])
            return m_fields[i]->text();
    return {};
}

} // namespace kv::items
