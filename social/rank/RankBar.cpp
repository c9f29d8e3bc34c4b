/*
 * Fills one row of a ranking list and keeps its background in step with its state. The constructor
 * builds the parts once, and refreshShow() then overwrites them for whichever player the row is
 * given next. Anything a former player left behind, such as a hero icon or a portrait, has to be
 * replaced or hidden there. The background comes from skin(), which weighs the stored player
 * record against the local player and then looks at selection and touch.
 */
#include "social/rank/RankBar.h"

#include "game/item/GameItemManager.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/ui/HeadManager.h"
#include "net/messages/records/player.h"
#include "scene/display/Image.h"
#include "scene/display/Sprite.h"
#include "scene/text/TextField.h"
#include "social/rank/RankAtlas.h"
#include "social/rank/RankManager.h"
#include "ui/controls/KvImageButton.h"
#include "ui/icon/IconItem.h"
#include "ui/icon/IconItemAnchorage.h"
#include "ui/kit/WindowKit.h"
#include "ui/layout/LayoutChild.h"
#include "ui/layout/Placeholders.h"
#include "ui/text/DiversityManager.h"
#include "ui/texture/UITextureCache.h"

namespace kv::social {

using namespace net::messages;

RankBar::RankBar()
{
    // Registered before buildRow(), which fills the row's parts from the layout.
    m_members.add("merAnchor", m_merAnchor);
    buildRow(LAYOUT, [this](const ui::LayoutChild& child) { return getOtherComponent(child); });
    if (m_rankImage)
        m_rankImage->setTouchable(false);
    if (m_merAnchor)
        m_merAnchor->setTouchable(false);
}

std::shared_ptr<scene::DisplayObject> RankBar::getOtherComponent(const ui::LayoutChild& child)
{
    if (child.childKind == ui::ChildKind::LocationPoint)
        return std::make_shared<scene::Sprite>();
    if (child.childKind != ui::ChildKind::Placeholder)
        return nullptr;
    // An image of kind "UICommonImageTP" is left out here and matches no later case either, so it
    // ends as null.
    if (child.base == ui::LayoutBase::Image && child.kind != "UICommonImageTP")
        return ui::WindowKit::childImage(RANK_UI_RES, child);
    if (child.base == ui::LayoutBase::ImageButton)
        return std::static_pointer_cast<scene::DisplayObject>(ui::WindowKit::childImageButton(RANK_UI_RES, child));
    if (child.base == ui::LayoutBase::IconAnchorage) {
        auto slot = ui::IconItemAnchorage::fromLayout(child);
        slot->setScaleX(0.8);
        slot->setScaleY(0.8);
        return slot;
    }
    return nullptr;
}

scene::TextField* RankBar::text(std::string_view name) const
{
    // Gives null both for an unknown name and for a field the layout did not supply.
    for (const auto* field : {&m_txtRank, &m_txtName, &m_txtLevel, &m_txtScore})
        if (*field && (*field)->name() == name)
            return field->get();
    return nullptr;
}

void RankBar::refreshShow(const std::shared_ptr<RankingInfo>& info, std::int32_t tpye, std::int32_t rankNum)
{
    if (!info)
        return;
    // Stored before refreshBG() at the end, because skin() compares this record's objectId with
    // the local player's.
    m_remotInfo = info;
    showNameAndLevel(info->name, info->level);
    // Arena and role level share the word under "txtScore"; other kinds use their own short name.
    // Gold, kind 1, looks up "1_1" and falls back to "1"; a value of 500 is then shown as that
    // name followed by ":500".
    const std::string label = tpye == RankingListType::ARENA || tpye == RankingListType::ROLE_LEVEL
                                  ? ui::DiversityManager::getString("rankUI", "txtScore")
                                  : RankingListType::getRankRightButName(tpye);
    if (m_txtScore)
        m_txtScore->setText(label + ":" + std::to_string(info->intValue));
    showPlace(rankNum, RANK_UI_RES, std::to_string(rankNum) + "img");
    if (m_merAnchor) {
        // Cleared for every kind, since the row may last have shown a hero. The anchor is visible
        // just for the hero score list, even if no icon was found.
        m_merAnchor->clearIcon(true);
        const bool hero = tpye == RankingListType::MERCENARY_SCORE;
        if (hero)
            if (auto icon = game::GameItemManager::getGameItemIcon(info->strValue))
                m_merAnchor->addIcon(icon);
        m_merAnchor->setVisible(hero);
    }
    refreshPlayerModelShow(info->headIndex);
    refreshBG();
}

void RankBar::refreshPlayerModelShow(std::int32_t index)
{
    // The one portrait image of the row takes the new face; disposing it would leave the row without one.
    if (!m_playerHead)
        return;
    // An index of -1 means no portrait. That case and a face that cannot be had both put in the
    // empty texture, so the former player's face does not stay on a reused row.
    std::shared_ptr<scene::Texture> head = index == -1 ? nullptr : game::HeadManager::showHeadTexture(index, 1);
    m_playerHead->setTexture(head ? head : ui::UITextureCache::emptyTexture());
    m_playerHead->readjustSize();
}

std::string_view RankBar::skin() const
{
    const auto& self = game::LocalPlayerManager::localPlayerInfo();
    // Tested first, so the player's own row keeps "9s_8" even while selected or touched.
    if (m_remotInfo && self && m_remotInfo->objectId == self->playerId)
        return "9s_8";
    return isSelected() || isTouchDown() ? "9s_2" : "9s_3";
}

void RankBar::refreshBG() { showSkin(skin()); }

void RankBar::setIsSelected(bool value)
{
    // Compared before the base class stores the new value; refreshBG() has to follow the store,
    // because skin() reads the state back. An unchanged value redraws nothing.
    const bool changed = value != isSelected();
    KvListBarBase::setIsSelected(value);
    if (changed)
        refreshBG();
}

void RankBar::setIsTouchDown(bool value)
{
    const bool changed = value != isTouchDown();
    KvListBarBase::setIsTouchDown(value);
    if (changed)
        refreshBG();
}

void RankBar::destroy()
{
    // The anchor is taken down before the base class destroys the row. With the record gone,
    // remotInfo() is null and the row counts as nobody's.
    if (m_merAnchor)
        m_merAnchor->destory();
    m_remotInfo.reset();
    KvListBarBase::destroy();
}

} // namespace kv::social
